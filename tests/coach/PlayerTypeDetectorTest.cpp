// The coach's opponent player-type detection, on motion made with the
// server's rules for players of known types, on the recorded coach
// transcript, and on hand-made cycles for the single tests.

#include "coach/AdvancedCoach.h"
#include "coach/CoachWorldModel.h"
#include "coach/PlayerTypeDetector.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "support/CoachDirectory.h"
#include "support/CoachTranscript.h"
#include "support/DrivenCoach.h"
#include "support/Fixtures.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModelHear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double PI = 3.14159265358979323846;

// The values of the recorded player types that the motion needs.
struct TypeMotion {
    double decay;
    double inertia;
    double dashPowerRate;
    double effortMax;
};

std::map<std::string, double> typeValues(const std::string& message)
{
    std::map<std::string, double> values;
    const std::unique_ptr<SExpression> msg = SExpression::parseMessage(message);
    for (int i = 1; i < msg->size(); ++i) {
        const SExpression& pair = msg->listAt(static_cast<unsigned int>(i));
        values[pair.atomAt(0).asString()] = std::stod(pair.atomAt(1).asString());
    }
    return values;
}

TypeMotion recordedType(int id)
{
    std::map<std::string, double> v = typeValues(coachTranscript().playerTypes[static_cast<std::size_t>(id)]);
    return {v["player_decay"], v["inertia_moment"], v["dash_power_rate"], v["effort_max"]};
}

// One player moving by the server's rules without noise, in the server's
// frame (degrees, y down): a turn turns the body by moment / (1 + inertia x
// speed); a dash adds power x dash_power_rate x effort along the body; then
// the player moves by his velocity and the velocity decays.
struct MovingPlayer {
    TypeMotion type;
    double x, y, vx, vy, body;

    void turn(double moment)
    {
        body += moment / (1 + type.inertia * std::hypot(vx, vy));
        body = std::remainder(body, 360.0);
        step();
    }
    void dash(double power)
    {
        const double accel = power * type.dashPowerRate * type.effortMax;
        vx += accel * std::cos(body * PI / 180);
        vy += accel * std::sin(body * PI / 180);
        step();
    }
    void step()
    {
        x += vx;
        y += vy;
        vx *= type.decay;
        vy *= type.decay;
    }
    // The see_global entry as the server prints it (six significant
    // digits, whole degrees).
    std::string entry(const std::string& team, int unum, bool goalie) const
    {
        std::ostringstream out;
        out << std::setprecision(6) << "((p \"" << team << "\" " << unum << (goalie ? " goalie" : "") << ") " << x
            << " " << y << " " << vx << " " << vy << " " << std::lround(body) << " 0)";
        return out.str();
    }
};

class PlayerTypeDetectorTest : public ::testing::Test {
protected:
    PlayerTypeDetectorTest() : workspace("[Server]\nOffline = True\n")
    {
        AdvancedCoach::resetProcessState();
        workspace.enter();
    }
    ~PlayerTypeDetectorTest() override
    {
        coach.reset();
        Logger::reset();
        Config::reset();
        AdvancedCoach::resetProcessState();
    }

    void startCoach()
    {
        coach.reset(new DrivenCoach<AdvancedCoach>);
        coach->feed({"(init l ok)", "(ok team_names (team l Alpha) (team r Beta))"});
        coach->feed(coachTranscript().parameters());
    }

    std::vector<std::string> freeforms() const
    {
        std::vector<std::string> found;
        for (const std::string& text : coach->server().getSent())
            if (text.compare(0, 16, "(say (freeform \"") == 0)
                found.push_back(text);
        return found;
    }

    CoachDirectory workspace;
    std::unique_ptr<DrivenCoach<AdvancedCoach>> coach;
};

// Our players (1 to ourPlayers) stand still along our goal line; the ball
// lies still unless the entry says otherwise.
std::string staticPart(const std::string& ball = "((b) 0 30 0 0)", int ourPlayers = 11)
{
    std::ostringstream out;
    out << "((g r) 52.5 0) ((g l) -52.5 0) " << ball;
    for (int unum = 1; unum <= ourPlayers; ++unum)
        out << " ((p \"Alpha\" " << unum << (unum == 1 ? " goalie" : "") << ") -50 " << (unum * 5 - 30)
            << " 0 0 0 0)";
    return out.str();
}

}

// Eleven opponents of known types run and turn in turn, each in a field of
// his own: every type is found, and then said once, as "T" and a character
// per opponent, at the next stoppage; a player reads the same types from it.
// A team of ten (our player 11 never shown: not on the field, though his
// slot counts as tracked) is told the types as well.
TEST_F(PlayerTypeDetectorTest, FindsTheTypesOfOpponentsMovingByTheServersRules)
{
    const int types[11] = {0, 3, 5, 7, 9, 11, 13, 15, 17, 2, 0};
    for (int ourPlayers : {11, 10}) {
        SCOPED_TRACE(std::to_string(ourPlayers) + " players of ours");
        coach.reset();
        Logger::reset();
        Config::reset();
        AdvancedCoach::resetProcessState();
        workspace.enter();
        startCoach();
        std::vector<MovingPlayer> opponents;
        for (int i = 0; i < 11; ++i)
            opponents.push_back({recordedType(types[i]), -30.0 + 10 * (i % 6), -20.0 + 20 * (i / 6), 0, 0, 30.0 * i});
        coach->feed({"(hear 1 referee play_on)"});
        for (int cycle = 1; cycle <= 12; ++cycle) {
            std::string text = "(see_global " + std::to_string(cycle) + " " + staticPart("((b) 0 30 0 0)", ourPlayers);
            for (int i = 0; i < 11; ++i)
                text += " " + opponents[static_cast<std::size_t>(i)].entry("Beta", i + 1, i == 0);
            coach->feed({text + ")"});
            for (MovingPlayer& p : opponents)
                cycle % 2 == 1 ? p.dash(100) : p.turn(60);
        }
        const PlayerTypeDetector& detector = coach->getTypeDetector();
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(detector.getOpponent(i).type, types[i]) << i + 1;
            EXPECT_EQ(coach->getWorldModel()->fullPlayer(TID_OPPONENT, i)->getPlayerType(), types[i]) << i + 1;
        }
        EXPECT_TRUE(detector.isAllTypesKnown());
        // In play on the freeform window opens only after 600 cycles.
        EXPECT_TRUE(freeforms().empty());

        coach->feed({"(hear 13 referee free_kick_l)", "(see_global 13 " + staticPart("((b) 0 30 0 0)", ourPlayers) + ")"});
        coach->feed({"(see_global 14 " + staticPart("((b) 0 30 0 0)", ourPlayers) + ")"});
        EXPECT_EQ(freeforms(), std::vector<std::string>{"(say (freeform \"T03579BDFH20\"))"});
    }

    // Player 10 of ours reads the types back.
    WorldModelHear player;
    WorldModelBuilder build(player);
    player.parseHear(*SExpression::parseMessage("(hear 13 online_coach_left (freeform \"T03579BDFH20\"))"));
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(player.fullPlayer(TID_OPPONENT, i)->getPlayerType(), types[i]) << i + 1;
}

// The recorded game from the other side: the coach of Beta watches Alpha,
// whose coach gave players 2 to 11 the types 1 to 10 (the goalkeeper keeps
// type 0). The detection finds them all, none wrong.
TEST_F(PlayerTypeDetectorTest, FindsNoWrongTypeInTheRecordedGame)
{
    Config::reset();
    CoachDirectory beta("[Server]\nOffline = True\n[Public]\nTeamName = Beta\n");
    beta.enter();
    coach.reset(new DrivenCoach<AdvancedCoach>);
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("coach-left.txt"))
        if (!line.text.empty())
            coach->feed({line.text});
    const PlayerTypeDetector& detector = coach->getTypeDetector();
    int found = 0;
    for (int i = 0; i < 11; ++i) {
        const int type = detector.getOpponent(i).type;
        if (type == -1)
            continue;
        ++found;
        EXPECT_EQ(type, i == 0 ? 0 : i) << "Alpha " << i + 1;
    }
    EXPECT_EQ(found, 11);
    coach.reset();
}

namespace {

// Hand-made cycles for the single tests: opponent 5 (index 4) moves as the
// test says, everybody else stands far apart; play on from cycle 1.
class PlayerTypeDetectorCycleTest : public PlayerTypeDetectorTest {
protected:
    void SetUp() override
    {
        startCoach();
        coach->feed({"(hear 1 referee play_on)"});
    }

    // A see_global with opponent 5 at (x, y), velocity (vx, vy), body
    // direction body (server frame), everybody else standing still, the ball
    // as given.
    void see(int cycle, double x, double y, double vx, double vy, double body,
             const std::string& ball = "((b) 0 30 0 0)")
    {
        std::ostringstream text;
        text << std::setprecision(8) << "(see_global " << cycle << " " << staticPart(ball);
        for (int unum = 1; unum <= 11; ++unum) {
            if (unum == 5)
                text << " ((p \"Beta\" 5) " << x << " " << y << " " << vx << " " << vy << " " << body << " 0)";
            else
                text << " ((p \"Beta\" " << unum << (unum == 1 ? " goalie" : "") << ") " << 40 << " "
                     << (unum * 5 - 30) << " 0 0 0 0)";
        }
        coach->feed({text.str() + ")"});
    }

    std::vector<int> excluded() const
    {
        std::vector<int> found;
        for (int t = 0; t < 18; ++t)
            if (coach->getTypeDetector().isExcluded(4, t))
                found.push_back(t);
        return found;
    }
};

}

// A turn of 30 degrees at speed 2 rules out the types whose largest turn,
// 1.1 x 180 / (2 x inertia_moment + 1), is smaller: all but 3 (2.787) and 6
// (2.651) of the recorded types. The opponent does not move, so there is no
// decay sample.
TEST_F(PlayerTypeDetectorCycleTest, ATurnRulesOutTheTypesThatCannotTurnSoFar)
{
    see(1, 0, 0, 2, 0, 0);
    see(2, 0, 0, 2, 0, -30);
    std::vector<int> expected;
    for (int t = 0; t < 18; ++t)
        if (t != 3 && t != 6)
            expected.push_back(t);
    EXPECT_EQ(excluded(), expected);
}

// A turning opponent shows his decay: speed / distance moved. One sample
// rules out every type farther than 0.0005 from it; with exactly one type
// left it is his, and no other opponent can have it.
TEST_F(PlayerTypeDetectorCycleTest, TheDecayOfATurnGivesTheType)
{
    const TypeMotion type7 = recordedType(7);
    see(1, 0, 0, 0.5, 0, 0);
    see(2, 0.5, 0, 0.5 * type7.decay, 0, -20);
    see(3, 0.5, 0, 0.5 * type7.decay, 0, -20);
    EXPECT_EQ(coach->getTypeDetector().getOpponent(4).type, 7);
    EXPECT_EQ(coach->getWorldModel()->fullPlayer(TID_OPPONENT, 4)->getPlayerType(), 7);
    EXPECT_TRUE(coach->getTypeDetector().isExcluded(3, 7));
    EXPECT_FALSE(coach->getTypeDetector().isExcluded(3, 0));
}

// A decay no type has rules out every type: they are all cleared again and
// the opponent plays as the default type meanwhile.
TEST_F(PlayerTypeDetectorCycleTest, ADecayNoTypeHasStartsAgain)
{
    see(1, 0, 0, 0.5, 0, 0);
    see(2, 0.5, 0, 0.5 * 0.9, 0, -20);
    EXPECT_EQ(coach->getTypeDetector().getOpponent(4).type, -1);
    EXPECT_TRUE(excluded().empty());
    EXPECT_EQ(coach->getWorldModel()->fullPlayer(TID_OPPONENT, 4)->getPlayerType(), 0);
}

// Touching another player spoils the sample: no decay test that cycle, no
// dash test; and a cycle that does not follow the last analysed one (after
// a stoppage) only takes the snapshot.
TEST_F(PlayerTypeDetectorCycleTest, CollisionsAndStoppagesGiveNoSample)
{
    see(1, 39.6, 0, 0.5, 0, 0);
    see(2, 40.1, 0, 0.5 * 0.9, 0, -20);  // at opponent 6's place (40, 0)
    EXPECT_TRUE(excluded().empty());
    EXPECT_EQ(coach->getTypeDetector().getOpponent(4).decaySamples, 0u);

    see(3, 0, 0, 0.5, 0, -20);
    see(5, 0.5, 0, 0.5 * 0.9, 0, -40);  // cycle 4 missing
    EXPECT_TRUE(excluded().empty());
    EXPECT_EQ(coach->getTypeDetector().getOpponent(4).decaySamples, 0u);
}

// A kick: the ball leaves its course with one opponent alone near it, who
// stood 1.1 m from it; the types whose kickable_margin + player_size (0.3)
// + ball size (0.085) is below that are ruled out. With two possible kickers
// nobody is.
TEST_F(PlayerTypeDetectorCycleTest, AKickRulesOutTheTypesThatCannotReachSoFar)
{
    // Opponent 5 beside opponent 6 (who stands at (40, 0)), both 1.1 m from
    // the ball.
    see(1, 39.2, 0, 0, 0, 0, "((b) 39.6 1.025 0 0)");
    see(2, 39.2, 0, 0, 0, 0, "((b) 40 2 0.376 0.282)");
    EXPECT_TRUE(excluded().empty());

    coach->feed({"(hear 10 referee play_on)"});
    see(10, 10, 0, 0, 0, 0, "((b) 11.1 0 0 0)");
    see(11, 10, 0, 0, 0, 0, "((b) 11.5 0.3 0.376 0.282)");
    std::vector<int> expected;
    for (int t = 0; t < 18; ++t)
        if (typeValues(coachTranscript().playerTypes[static_cast<std::size_t>(t)])["kickable_margin"] + 0.3 + 0.085 <
            1.1)
            expected.push_back(t);
    EXPECT_EQ(excluded(), expected);
    EXPECT_EQ(expected.size(), 9u);
}

// After cycle 500 each opponent not yet known takes the type nearest the
// mean of his decay samples; a stationary cycle gives no sample and does not
// spoil the mean.
TEST_F(PlayerTypeDetectorCycleTest, AfterCycle500TheNearestMeanDecides)
{
    const TypeMotion type12 = recordedType(12);
    // Samples a little off type 12 (0.339106), too far for the narrow test.
    see(1, 0, 0, 0.5, 0, 0);
    see(2, 0.5, 0, 0.5 * (type12.decay + 0.002), 0, -20);
    EXPECT_EQ(coach->getTypeDetector().getOpponent(4).type, -1);
    coach->feed({"(hear 500 referee play_on)"});
    see(500, 0, 0, 0.5, 0, 0);
    see(501, 0, 0, 0, 0, 0);  // standing
    EXPECT_EQ(coach->getTypeDetector().getOpponent(4).type, 12);
}
