#include "worldmodel/Body.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/MatchRecord.h"
#include "support/ParameterGroup.h"
#include "worldmodel/FieldData.h"
#include "worldmodel/FieldFlag.h"
#include "worldmodel/FieldGoal.h"
#include "worldmodel/FieldLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The parameters of the recorded match: the server's, and those of player
// type 0 (dash_power_rate 0.006, inertia_moment 5, stamina_inc_max 45 ...).
ConfigGroup recordedServerParam()
{
    return parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(server_param "));
}

ConfigGroup recordedPlayerType0()
{
    return parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(player_type (id 0)"));
}

// A body loaded with the recorded parameters, after the given replacements
// of server parameters and of player-type parameters.
Body bodyWith(const std::map<std::string, std::string>& serverChanges = {},
              const std::map<std::string, std::string>& typeChanges = {})
{
    ConfigGroup serverParam = recordedServerParam();
    for (const auto& change : serverChanges)
        serverParam.add(change.first, change.second);
    ConfigGroup playerType = recordedPlayerType0();
    for (const auto& change : typeChanges)
        playerType.add(change.first, change.second);
    Body body;
    body.initServerParam(serverParam);
    body.setPlayerType(0, playerType);
    return body;
}

// A protocol-13 sense_body whose parts can be replaced one at a time. The
// counters hold distinct values so that a value read into the wrong field
// shows.
struct SenseBodyText {
    std::string time = "12";
    std::string viewMode = "(view_mode high normal)";
    std::string stamina = "(stamina 7000.5 0.9 120000)";
    std::string speed = "(speed 0.5 -30)";
    std::string headAngle = "(head_angle 45)";
    std::string counters = "(kick 1) (dash 2) (turn 3) (say 4) (turn_neck 5) (catch 6) (move 7) (change_view 8)";
    std::string arm = "(arm (movable 9) (expires 10) (target 11.5 -20) (count 12))";
    std::string focus = "(focus (target none) (count 13))";
    std::string tackle = "(tackle (expires 14) (count 15))";
    std::string tail = " (collision none)";

    std::string str() const
    {
        return "(sense_body " + time + " " + viewMode + " " + stamina + " " + speed + " " + headAngle + " " +
               counters + " " + arm + " " + focus + " " + tackle + tail + ")";
    }
};

void parseSenseBody(Body& body, const std::string& text, Side side = SI_LEFT)
{
    body.parseSenseBody(*SExpression::parseMessage(text), side);
}

// The thirteen executed tests, in the order of the counters they compare.
std::vector<bool> executedTests(const Body& b)
{
    return {b.isKickExecuted(),      b.isDashExecuted(),        b.isTurnExecuted(),
            b.isSayExecuted(),       b.isTurnNeckExecuted(),    b.isCatchExecuted(),
            b.isMoveExecuted(),      b.isChangeViewExecuted(),  b.isArmExpiresChanged(),
            b.isPointToExecuted(),   b.isAttentionToExecuted(), b.isTackleExpiresChanged(),
            b.isTackleExecuted()};
}

// The values as one comparable list.
template <class... Values>
std::vector<double> listOf(Values... values)
{
    return {static_cast<double>(values)...};
}

// Every value parseSenseBody may write, and the executed tests, so that a
// refused message can be shown to have changed nothing.
std::vector<double> sensedState(const Body& b)
{
    std::vector<double> state =
        listOf(b.getSenseBodyTime(), b.getViewQuality(), b.getViewWidth(), b.getViewAngle(), b.getStamina(),
               b.getEffort(), b.getCapacity(), b.getSpeedAmount(), b.getSpeedDir(), b.getHeadAngle(),
               b.getHeadDir(), b.getBodyDir(), b.getKickCount(), b.getDashCount(), b.getTurnCount(),
               b.getSayCount(), b.getTurnNeckCount(), b.getCatchCount(), b.getMoveCount(), b.getChangeViewCount(),
               b.getArmMovable(), b.getArmExpires(), b.getArmTargetDist(), b.getArmTargetDir(), b.getArmCount(),
               b.getFocusUnum(), b.getFocusTeam(), b.getFocusCount(), b.getTackleExpires(), b.getTackleCount(),
               b.isCollidedWithBall(), b.isCollidedWithPlayer(), b.isCollidedWithPost());
    for (const bool executed : executedTests(b))
        state.push_back(executed);
    return state;
}

// What the motion operations may write.
std::vector<double> motionState(const Body& b)
{
    return listOf(b.getPos().getX(), b.getPos().getY(), b.getVel().getX(), b.getVel().getY(), b.getBodyDir(),
                  b.getHeadDir(), b.getStamina(), b.getPosDeviation(), b.getVelDeviation(), b.getSimCounter());
}

size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class BodyTest : public ::testing::Test {
protected:
    void SetUp() override { mainLog = &CapturingLogStream::install("MainLog"); }
    void TearDown() override { Logger::reset(); }

    // Starts the main log afresh.
    void clearLog()
    {
        Logger::reset();
        mainLog = &CapturingLogStream::install("MainLog");
    }

    CapturingLogStream* mainLog = nullptr;
};

// ----------------------------------------------------------------- sense_body

TEST_F(BodyTest, StartsAsAnIdentifiedPlayerWithNothingSensed)
{
    const Body body;
    EXPECT_EQ(body.getIdentLevel(), 2);
    EXPECT_FALSE(body.isSeeSynch());
    EXPECT_FALSE(body.isCollided());
    EXPECT_EQ(body.getViewAngle(), 0);
    EXPECT_EQ(body.getEffort(), 0);
    EXPECT_EQ(body.getFocusTeam(), 0);
    EXPECT_FALSE(body.isKickExecuted());
    EXPECT_FALSE(body.isTackleExecuted());
}

// The body is told apart from other players by its dynamic type, also when
// it is reached as a plain Player (as in its teammate slot).
TEST_F(BodyTest, IsBodyTellsTheAgentFromOtherPlayers)
{
    const Body body;
    const Player teammate(Player::IDENT_FULL);
    const Player& bodyAsPlayer = body;
    EXPECT_TRUE(Player::isBody(&bodyAsPlayer));
    EXPECT_FALSE(Player::isBody(&teammate));
    EXPECT_FALSE(Player::isBody(nullptr));
}

TEST_F(BodyTest, ReadsEveryFieldOfASenseBody)
{
    Body body;
    body.setBodyDir(170);
    parseSenseBody(body, SenseBodyText().str());

    EXPECT_EQ(body.getSenseBodyTime(), 12);
    EXPECT_EQ(body.getViewQuality(), VQ_HIGH);
    EXPECT_EQ(body.getViewWidth(), VW_NORMAL);
    EXPECT_EQ(body.getViewAngle(), 45);
    EXPECT_EQ(body.getStamina(), 7000.5f);
    EXPECT_EQ(body.getEffort(), 0.9f);
    EXPECT_EQ(body.getCapacity(), 120000);
    EXPECT_EQ(body.getSpeedAmount(), 0.5f);
    // The server's directions are negated into the program's convention.
    EXPECT_EQ(body.getSpeedDir(), 30);
    EXPECT_EQ(body.getHeadAngle(), -45);
    EXPECT_EQ(body.getArmTargetDist(), 11.5f);
    EXPECT_EQ(body.getArmTargetDir(), 20);
    // The head follows the body direction known so far and the neck angle.
    EXPECT_EQ(body.getBodyDir(), 170);
    EXPECT_EQ(body.getHeadDir(), 125);
    const std::vector<int> counters = {body.getKickCount(),     body.getDashCount(),      body.getTurnCount(),
                                       body.getSayCount(),      body.getTurnNeckCount(),  body.getCatchCount(),
                                       body.getMoveCount(),     body.getChangeViewCount(), body.getArmMovable(),
                                       body.getArmExpires(),    body.getArmCount(),       body.getFocusCount(),
                                       body.getTackleExpires(), body.getTackleCount()};
    EXPECT_EQ(counters, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}));
    EXPECT_EQ(body.getFocusUnum(), 0);
    EXPECT_FALSE(body.isCollided());
    const std::string log = mainLog->text();
    EXPECT_NE(log.find("collision NONE!"), std::string::npos) << log;
    EXPECT_NE(log.find("h = 0"), std::string::npos) << log;
    EXPECT_LT(log.find("collision NONE!"), log.find("h = 0")) << log;

    // Sensed again with the neck turned the other way; the body direction
    // still only comes from a turn or a localisation.
    SenseBodyText next;
    next.headAngle = "(head_angle -90)";
    parseSenseBody(body, next.str());
    EXPECT_EQ(body.getHeadDir(), -100);
    EXPECT_EQ(body.getBodyDir(), 170);
}

TEST_F(BodyTest, ViewModeGivesQualityWidthAndHalfViewAngle)
{
    struct Case {
        const char* viewMode;
        bool seeSynch;
        int quality;
        int width;
        float angle;
    };
    const std::vector<Case> cases = {
        {"(view_mode high narrow)", false, VQ_HIGH, VW_NARROW, 22.5f},
        {"(view_mode high narrow)", true, VQ_HIGH, VW_NARROW, 30},
        {"(view_mode low normal)", false, VQ_LOW, VW_NORMAL, 45},
        {"(view_mode low normal)", true, VQ_LOW, VW_NORMAL, 60},
        {"(view_mode high wide)", false, VQ_HIGH, VW_WIDE, 90},
        {"(view_mode low wide)", true, VQ_LOW, VW_WIDE, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.viewMode) + (c.seeSynch ? " synchronised" : ""));
        Body body;
        body.setSeeSynch(c.seeSynch);
        SenseBodyText text;
        text.viewMode = c.viewMode;
        parseSenseBody(body, text.str());
        EXPECT_EQ(body.getViewQuality(), c.quality);
        EXPECT_EQ(body.getViewWidth(), c.width);
        EXPECT_EQ(body.getViewAngle(), c.angle);
        EXPECT_EQ(body.calcViewAngle(c.width), c.angle);
    }
}

TEST_F(BodyTest, SetViewWidthKeepsTheAngleForAWidthThatIsNone)
{
    Body body;
    body.setViewWidth(VW_NARROW);
    EXPECT_EQ(body.getViewAngle(), 22.5f);
    body.setSeeSynch(true);
    body.setViewWidth(VW_NORMAL);
    EXPECT_EQ(body.getViewAngle(), 60);
    for (const int width : {3, -1}) {
        EXPECT_EQ(body.calcViewAngle(width), 0) << width;
        body.setViewWidth(width);
        EXPECT_EQ(body.getViewWidth(), width);
        EXPECT_EQ(body.getViewAngle(), 60) << width;
    }
}

TEST_F(BodyTest, FocusTargetGivesNumberAndTeamRelativeToOurSide)
{
    struct Case {
        Side side;
        const char* target;
        int unum;
        int team;
    };
    // Each case follows the one before on the same body, so "none" shows
    // that the team is kept.
    const std::vector<Case> cases = {
        {SI_LEFT, "(target r 7)", 7, TID_OPPONENT},  {SI_LEFT, "(target none)", 0, TID_OPPONENT},
        {SI_LEFT, "(target l 3)", 3, TID_TEAMMATE},  {SI_LEFT, "(target none)", 0, TID_TEAMMATE},
        {SI_RIGHT, "(target l 2)", 2, TID_OPPONENT}, {SI_RIGHT, "(target r 11)", 11, TID_TEAMMATE},
    };
    Body body;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        SenseBodyText text;
        text.focus = std::string("(focus ") + c.target + " (count 2))";
        parseSenseBody(body, text.str(), c.side);
        EXPECT_EQ(body.getFocusUnum(), c.unum);
        EXPECT_EQ(body.getFocusTeam(), c.team);
        EXPECT_EQ(body.getFocusCount(), 2);
    }
}

TEST_F(BodyTest, CollisionFlagsAreSetByKindAndClearedOnlyByNone)
{
    struct Step {
        const char* tail;
        bool ball;
        bool player;
        bool post;
        std::vector<const char*> lines;
    };
    const std::vector<Step> steps = {
        {" (collision (ball) (post))", true, false, true, {"collision BALL!", "collision POST!", "h = 1"}},
        // No collision entry: every flag stays.
        {"", true, false, true, {"h = 1"}},
        // A later protocol's element after the collision entry is not read.
        {" (collision (player)) (foul (charged 0) (card none))", true, true, true, {"collision PLAYER!", "h = 1"}},
        // Another kind is passed over.
        {" (collision (wall))", true, true, true, {"h = 1"}},
        {" (collision none)", false, false, false, {"collision NONE!", "h = 0"}},
    };
    Body body;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tail);
        clearLog();
        SenseBodyText text;
        text.tail = step.tail;
        parseSenseBody(body, text.str());
        EXPECT_EQ(body.isCollidedWithBall(), step.ball);
        EXPECT_EQ(body.isCollidedWithPlayer(), step.player);
        EXPECT_EQ(body.isCollidedWithPost(), step.post);
        EXPECT_EQ(body.isCollided(), step.ball || step.player || step.post);
        const std::string log = mainLog->text();
        size_t from = 0;
        for (const char* line : step.lines) {
            const size_t at = log.find(line, from);
            EXPECT_NE(at, std::string::npos) << line << " in order in\n" << log;
            from = at == std::string::npos ? from : at;
        }
        EXPECT_EQ(countOf(log, "collision "), step.lines.size() - 1) << log;
    }
}

TEST_F(BodyTest, ExecutedTestsCompareWithTheMessageBefore)
{
    Body body;
    // Right after the first message every test compares with 0.
    SenseBodyText first;
    first.counters = "(kick 0) (dash 1) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 1) (change_view 0)";
    first.arm = "(arm (movable 0) (expires 0) (target 0 0) (count 0))";
    first.focus = "(focus (target none) (count 0))";
    first.tackle = "(tackle (expires 0) (count 0))";
    parseSenseBody(body, first.str());
    EXPECT_TRUE(body.isDashExecuted());
    EXPECT_TRUE(body.isMoveExecuted());
    EXPECT_FALSE(body.isKickExecuted());
    EXPECT_FALSE(body.isTurnExecuted());

    // The same counters: nothing was executed, whatever was sent.
    parseSenseBody(body, first.str());
    EXPECT_EQ(executedTests(body), std::vector<bool>(13, false));

    // Each counter moved: every test sees its own one.
    parseSenseBody(body, SenseBodyText().str());
    EXPECT_EQ(executedTests(body), std::vector<bool>(13, true));
}

TEST_F(BodyTest, RefusesAMalformedSenseBodyAndKeepsItsState)
{
    SenseBodyText valid;
    std::vector<std::string> messages;
    const auto with = [&](std::string SenseBodyText::*part, const std::string& text) {
        SenseBodyText changed = valid;
        changed.*part = text;
        messages.push_back(changed.str());
    };
    messages.push_back("(sense_bodies 12 (view_mode high normal))");
    messages.push_back("(sense_body)");
    messages.push_back("(see 12 ((b) 3 0))");
    with(&SenseBodyText::time, "soon");
    with(&SenseBodyText::time, "(12)");
    with(&SenseBodyText::viewMode, "(view_mod high normal)");
    with(&SenseBodyText::viewMode, "(view_mode medium normal)");
    with(&SenseBodyText::viewMode, "(view_mode high nice)");
    with(&SenseBodyText::viewMode, "(view_mode high n)");
    with(&SenseBodyText::viewMode, "(view_mode high)");
    with(&SenseBodyText::viewMode, "(view_mode (high) normal)");
    with(&SenseBodyText::stamina, "(stamina 8000 1)");
    with(&SenseBodyText::stamina, "(stamina nan 1 130600)");
    with(&SenseBodyText::stamina, "(stamina 8000 1 full)");
    with(&SenseBodyText::speed, "(speed 0.5 inf)");
    with(&SenseBodyText::speed, "speed");
    with(&SenseBodyText::headAngle, "(head_angle (45))");
    const std::string lastCounters = " (say 4) (turn_neck 5) (catch 6) (move 7) (change_view 8)";
    with(&SenseBodyText::counters, "(kick 1) (dash x) (turn 3)" + lastCounters);
    with(&SenseBodyText::counters, "(kick 1) (turn 3) (dash 2)" + lastCounters);
    with(&SenseBodyText::counters, "(kick 1) (dash 2) (turn 3) (say 4) (turn_neck 5) (catch 6) (move 7)");
    with(&SenseBodyText::arm, "(arm (movable 9) (expires 10) (count 12))");
    with(&SenseBodyText::arm, "(arm (movable 9) (expires 10) (target 11.5) (count 12))");
    with(&SenseBodyText::arm, "(arm movable 9)");
    with(&SenseBodyText::focus, "(focus (target x 3) (count 13))");
    with(&SenseBodyText::focus, "(focus (target l) (count 13))");
    with(&SenseBodyText::focus, "(focus (target none))");
    with(&SenseBodyText::focus, "(focus (aim none) (count 13))");
    with(&SenseBodyText::tackle, "(tackle (expires 14))");
    with(&SenseBodyText::tackle, "(tackles (expires 14) (count 15))");
    with(&SenseBodyText::tail, " (collision)");
    with(&SenseBodyText::tail, " (collision maybe)");
    with(&SenseBodyText::tail, " (collision ball)");
    with(&SenseBodyText::tail, " (collision (ball) player)");
    with(&SenseBodyText::tail, " (collision (ball) (pz))");
    with(&SenseBodyText::tail, " (collision (p))");
    with(&SenseBodyText::tail, " (collision ())");
    with(&SenseBodyText::tail, " (collisions none)");
    with(&SenseBodyText::tail, " collision");

    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        Body body;
        body.setBodyDir(40);
        SenseBodyText before;
        before.tail = " (collision (post))";
        parseSenseBody(body, before.str());
        clearLog();
        const std::vector<double> state = sensedState(body);
        EXPECT_THROW(parseSenseBody(body, message), MessageError);
        EXPECT_EQ(sensedState(body), state);
        EXPECT_EQ(mainLog->text(), "");
    }
}

// Every sense_body of both recorded players is read, the collisions they
// report are counted, and the executed tests agree with the commands the
// server received (match.rcl): a counter moved in the sense_body of cycle T
// exactly when the server received that command in cycle T - 1.
TEST_F(BodyTest, ReadsTheRecordedSenseBodiesAndTheirExecutedCommands)
{
    struct Transcript {
        const char* file;
        Side side;
    };
    for (const Transcript& transcript : {Transcript{"player-left-10.txt", SI_LEFT},
                                         Transcript{"goalie-right-1.txt", SI_RIGHT}}) {
        const char* file = transcript.file;
        const Side side = transcript.side;
        SCOPED_TRACE(file);
        clearLog();
        Body body;
        int messages = 0;
        for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(file)) {
            if (line.text.compare(0, 12, "(sense_body ") != 0)
                continue;
            ASSERT_NO_THROW(parseSenseBody(body, line.text, side)) << line.text;
            EXPECT_EQ(body.getStamina(), SExpression::parseMessage(line.text)->listAt(3).atomAt(1).asFloat());
            ++messages;
        }
        EXPECT_GT(messages, 450);
        const std::string log = mainLog->text();
        const bool field = side == SI_LEFT;
        EXPECT_EQ(countOf(log, "collision BALL!"), field ? 2u : 0u);
        EXPECT_EQ(countOf(log, "collision PLAYER!"), field ? 22u : 0u);
        EXPECT_EQ(countOf(log, "collision NONE!"), size_t(messages) - (field ? 24u : 0u));
        EXPECT_EQ(countOf(log, "h = "), size_t(messages));
    }

    // Body commands of Alpha's player 10 by the cycle in which the server
    // received them while the clock ran.
    // The lines read "12,0<tab>Recv Alpha_10: (dash 80)".
    std::map<int, std::set<std::string>> commands;
    const std::string received = ",0\tRecv Alpha_10: (";
    std::ifstream rcl(fixtures::serverV13Path("match.rcl"));
    for (std::string line; std::getline(rcl, line);) {
        const size_t at = line.find(received);
        if (at == std::string::npos || line.find_first_not_of("0123456789") != at)
            continue;
        const size_t name = at + received.size();
        commands[std::stoi(line.substr(0, at))].insert(line.substr(name, line.find_first_of(" )", name) - name));
    }
    std::map<int, int> timesSeen;
    std::vector<std::string> senseBodies;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("player-left-10.txt")) {
        if (line.text.compare(0, 12, "(sense_body ") == 0) {
            senseBodies.push_back(line.text);
            ++timesSeen[SExpression::parseMessage(line.text)->atomAt(1).asInt()];
        }
    }
    Body body;
    int compared = 0;
    int previousTime = -1;
    for (const std::string& text : senseBodies) {
        parseSenseBody(body, text);
        const int time = body.getSenseBodyTime();
        // Only where the clock ran from one message to the next.
        if (previousTime == time - 1 && timesSeen[time] == 1 && timesSeen[previousTime] == 1) {
            const std::set<std::string>& sent = commands[previousTime];
            EXPECT_EQ(body.isDashExecuted(), sent.count("dash") == 1) << text;
            EXPECT_EQ(body.isTurnExecuted(), sent.count("turn") == 1) << text;
            EXPECT_EQ(body.isKickExecuted(), sent.count("kick") == 1) << text;
            EXPECT_EQ(body.isMoveExecuted(), sent.count("move") == 1) << text;
            ++compared;
        }
        previousTime = time;
    }
    EXPECT_GT(compared, 250);
}

// ------------------------------------------------------------------ parameters

TEST_F(BodyTest, LoadsVisibleDistanceBesideThePlayerParameters)
{
    Body body = bodyWith();
    EXPECT_EQ(body.getVisibleDistance(), 3);
    EXPECT_EQ(body.getMaxMoment(), 180);
    EXPECT_EQ(body.getSideDashRate(), 0.4f);
    EXPECT_EQ(mainLog->text(), "");

    ConfigGroup withoutIt = recordedServerParam();
    withoutIt.add("visible_distance", "far");
    body.initServerParam(withoutIt);
    EXPECT_EQ(body.getVisibleDistance(), 3);
    EXPECT_NE(mainLog->text().find("visible_distance"), std::string::npos) << mainLog->text();
}

// ------------------------------------------------------------------ simulation

// A dash: the resulting velocity from rest, with body direction 30, effort 1,
// dash_power_rate 0.006, side_dash_rate 0.4 and back_dash_rate 0.6.
TEST_F(BodyTest, DashAcceleratesByTheDirectionRate)
{
    struct Case {
        float power;
        float direction;  // server's sense
        float speed;      // resulting speed along the acceleration's direction
        float velDir;     // program's sense
    };
    const std::vector<Case> cases = {
        {100, 0, 0.6f, 30},
        {100, 180, 0.36f, -150},
        {100, -180, 0.36f, -150},
        {100, 90, 0.24f, -60},
        {100, -45, 0.42f, 75},   // r = 0.4 + 0.6 x 0.5
        {100, 135, 0.3f, -105},  // r = 0.6 - 0.2 x 0.5
        {50, 0, 0.3f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Body body = bodyWith({{"back_dash_rate", "0.6"}});
        body.setEffort(1);
        body.setBodyDir(30);
        const DashCommand dash(c.power, c.direction);
        body.simulateByAction(&dash, true);
        EXPECT_NEAR(body.getVel().getMagnitude(), c.speed, 1e-6);
        EXPECT_NEAR(angleDifference(body.getVel().getDirection(), c.velDir), 0, 1e-4);
    }
}

TEST_F(BodyTest, DashUsesEffortAndTheExactOrderOfTheRateProduct)
{
    Body body = bodyWith();
    body.setEffort(0.963986f);
    body.setBodyDir(-12.5f);
    const DashCommand dash(80, -33);
    body.simulateByAction(&dash, true);
    // The rate for 33 degrees off the body, then P x r x dash_power_rate x
    // effort, all in float, in this order.
    const float rate = 0.4f + (1 - 0.4f) * (1 - 33.0f / 90);
    Vector expected;
    expected.setByPolar(80 * rate * 0.006f * 0.963986f, -12.5f + 33);
    EXPECT_EQ(body.getVel().getX(), expected.getX());
    EXPECT_EQ(body.getVel().getY(), expected.getY());
}

TEST_F(BodyTest, DashIsCutToTheAccelerationAndSpeedMaxima)
{
    // dash_power_rate 0.02 asks for an acceleration of 2; player_accel_max is 1.
    Body strong = bodyWith({}, {{"dash_power_rate", "0.02"}});
    strong.setEffort(1);
    const DashCommand full(100, 0);
    strong.simulateByAction(&full, true);
    EXPECT_FLOAT_EQ(strong.getVel().getMagnitude(), 1);

    // Already at speed 1 along the body: 1.6 is cut to player_speed_max 1.05,
    // keeping the direction.
    Body fast = bodyWith();
    fast.setEffort(1);
    fast.setBodyDir(60);
    fast.getVel().setByPolar(1, 60);
    fast.simulateByAction(&full, true);
    EXPECT_FLOAT_EQ(fast.getVel().getMagnitude(), 1.05f);
    EXPECT_FLOAT_EQ(fast.getVel().getDirection(), 60);
}

TEST_F(BodyTest, DashCostsStaminaOnlyWhenLookingAhead)
{
    struct Case {
        float power;
        float stamina;
        bool noStamina;
        float left;
    };
    const std::vector<Case> cases = {
        {80, 8000, false, 7920},
        {-50, 8000, false, 7900},  // backwards costs twice the power
        {100, 30, false, 0},       // floored at 0
        {-50, 8000, true, 8000},   // the sensed stamina already holds the cost
        {300, 8000, false, 7700},  // the power is not clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        Body body = bodyWith();
        SenseBodyText text;
        text.stamina = "(stamina " + std::to_string(c.stamina) + " 1 130600)";
        parseSenseBody(body, text.str());
        const DashCommand dash(c.power, 0);
        body.simulateByAction(&dash, c.noStamina);
        EXPECT_EQ(body.getStamina(), c.left);
    }

    // A negative power accelerates backwards: the stored magnitude is
    // negative and is never cut.
    Body body = bodyWith({}, {{"dash_power_rate", "0.1"}});
    body.setEffort(1);
    const DashCommand back(-50, 0);
    body.simulateByAction(&back, true);
    EXPECT_FLOAT_EQ(body.getVel().getX(), -1.05f);  // cut only by the speed maximum
    EXPECT_NEAR(body.getVel().getY(), 0, 1e-6);
}

TEST_F(BodyTest, TurnIsSlowedByInertiaAndMovesTheHeadWithTheBody)
{
    struct Case {
        float moment;
        float speed;
        float bodyDir;
        float newBodyDir;
    };
    const std::vector<Case> cases = {
        {60, 1, 0, 10},         // 60 / (1 + 5 x 1)
        {60, 0, 0, 60},
        {-180, 0.5f, 0, -180 / 3.5f},
        {30, 0, 170, -160},     // normalised
        {180, 0, -90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        Body body = bodyWith();
        body.setBodyDir(c.bodyDir);
        body.setHeadAngle(20);
        body.getVel().setByPolar(c.speed, 45);
        const TurnCommand turn(c.moment);
        body.simulateByAction(&turn, false);
        EXPECT_FLOAT_EQ(body.getBodyDir(), c.newBodyDir);
        EXPECT_FLOAT_EQ(body.getHeadDir(), normalizeAngle(c.newBodyDir + 20));
    }
}

TEST_F(BodyTest, MoveSetsOnlyThePosition)
{
    Body body = bodyWith();
    body.getVel().setByCartesian(0.3f, -0.2f);
    body.setBodyDir(15);
    const MoveCommand move(-10, 5);
    body.simulateByAction(&move, false);
    EXPECT_EQ(body.getPos().getX(), -10);
    EXPECT_EQ(body.getPos().getY(), 5);
    EXPECT_EQ(body.getVel().getX(), 0.3f);
    EXPECT_EQ(body.getBodyDir(), 15);

    // Any other command, or none, changes nothing.
    const std::vector<double> before = motionState(body);
    const KickCommand kick(100, 0);
    const TurnNeckCommand neck(30);
    body.simulateByAction(&kick, false);
    body.simulateByAction(&neck, false);
    body.simulateByAction(nullptr, false);
    EXPECT_EQ(motionState(body), before);
}

// A turn moment outside the moment range is held to it, as the server holds
// the moment it receives: minmoment -45 is the range [-180, 45] in the
// program's convention (the program writes the moment negated). The turn
// after the inertia is not checked: the server bounds the moment, not the
// turn, which a negative inertia makes larger than the moment.
TEST_F(BodyTest, TurnOutsideTheMomentRangeIsHeldToIt)
{
    struct Case {
        float moment;
        float newBodyDir;
        const char* line;
    };
    const Case cases[] = {
        {60, 45, "Simulated turn held to the moment range: 60.00 -> 45.00"},
        {-70, -70, nullptr},
        {-181, -180, "Simulated turn held to the moment range: -181.00 -> -180.00"},
        {45, 45, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        mainLog->clear();
        Body body = bodyWith({{"minmoment", "-45"}});
        ASSERT_FLOAT_EQ(body.getMinMoment(), -180);
        ASSERT_FLOAT_EQ(body.getMaxMoment(), 45);
        const TurnCommand turn(c.moment);
        body.simulateByAction(&turn, false);
        EXPECT_FLOAT_EQ(body.getBodyDir(), c.newBodyDir);
        if (c.line != nullptr)
            EXPECT_NE(mainLog->text().find(c.line), std::string::npos) << mainLog->text();
        else
            EXPECT_EQ(mainLog->text(), "");
    }

    // Inertia -0.5 at speed 1: the divisor is 0.5, a moment of 120 turns 240.
    Body odd = bodyWith({}, {{"inertia_moment", "-0.5"}});
    odd.getVel().setByPolar(1, 0);
    const TurnCommand wide(120);
    odd.simulateByAction(&wide, false);
    EXPECT_FLOAT_EQ(odd.getBodyDir(), -120);

    // A moment that is no number turns nothing.
    Body body = bodyWith();
    body.setBodyDir(30);
    const TurnCommand none(std::numeric_limits<float>::quiet_NaN());
    body.simulateByAction(&none, false);
    EXPECT_FLOAT_EQ(body.getBodyDir(), 30);
    EXPECT_NE(mainLog->text().find("Simulated turn not taken, its moment is not finite: nan"), std::string::npos);
}

TEST_F(BodyTest, OneCycleOfMotion)
{
    Body body = bodyWith();
    body.getPos().setByCartesian(-8, 2);
    body.getVel().setByCartesian(0.5f, -0.25f);
    body.setPosDeviation(19.8f);
    body.setPosDeviation2(3);
    body.setVelDeviation(4.99f);
    body.setSimCounter(4);
    body.setEffort(0.8f);
    SenseBodyText text;
    text.stamina = "(stamina 7980 0.8 130000)";
    parseSenseBody(body, text.str());

    body.simulateByDynamics(true);
    EXPECT_FLOAT_EQ(body.getPos().getX(), -7.5f);
    EXPECT_FLOAT_EQ(body.getPos().getY(), 1.75f);
    // player_decay 0.4
    EXPECT_FLOAT_EQ(body.getVel().getX(), 0.2f);
    EXPECT_FLOAT_EQ(body.getVel().getY(), -0.1f);
    EXPECT_EQ(body.getPosDeviation(), 20);
    EXPECT_EQ(body.getVelDeviation(), 5);
    EXPECT_EQ(body.getPosDeviation2(), 3);
    EXPECT_EQ(body.getSimCounter(), 5u);
    EXPECT_EQ(body.getStamina(), 7980);
    EXPECT_EQ(body.getEffort(), 0.8f);

    // Looking ahead, stamina recovers by stamina_inc_max up to stamina_max.
    body.simulateByDynamics(false);
    EXPECT_EQ(body.getStamina(), 8000);
    body.setPosDeviation(1);
    body.setVelDeviation(0);
    body.simulateByDynamics(false);
    EXPECT_EQ(body.getPosDeviation(), 1.5f);
    EXPECT_EQ(body.getVelDeviation(), 0.02f);
    EXPECT_EQ(body.getSimCounter(), 7u);
}

// -------------------------------------------------------------- localisation

// The markers of one see, parsed and placed the way the world model does it,
// with the pointer arrays localize takes.
class SeenMarkers {
public:
    SeenMarkers(const FieldData& field, const SExpression& see)
    {
        const unsigned int time = static_cast<unsigned int>(see.atomAt(1).asInt());
        for (int i = 2; i < see.size(); ++i)
            add(field, see.listAt(static_cast<unsigned int>(i)), time);
    }

    // From entries alone, such as "((l r) 10 30)".
    SeenMarkers(const FieldData& field, const std::vector<std::string>& entries)
    {
        for (const std::string& entry : entries)
            add(field, *SExpression::parseMessage(entry), 1);
    }

    void localize(Body& body) const
    {
        body.localize(flagPointers.data(), goalPointers.data(), linePointers.data(),
                      static_cast<unsigned int>(flagPointers.size()), static_cast<unsigned int>(goalPointers.size()),
                      static_cast<unsigned int>(linePointers.size()));
    }

    size_t flagCount() const { return flagPointers.size(); }

private:
    // Fills the next free marker of the entry's kind; "(F)", "(G)" and the
    // like (markers too far to be named), the ball and players are skipped.
    void add(const FieldData& field, const SExpression& entry, unsigned int time)
    {
        const SExpression& name = entry.listAt(0);
        const std::string& kind = name.atomAt(0).asString();
        if (kind == "f" && name.size() > 1) {
            FieldFlag& flag = flags[flagPointers.size()];
            flag.parse(field.getFlagId(name), entry, time);
            flag.updateBySee(field);
            flagPointers.push_back(&flag);
        } else if (kind == "g" && name.size() > 1) {
            FieldGoal& goal = goals[goalPointers.size()];
            goal.parse(field.getGoalId(name), entry, time);
            goal.updateBySee(field);
            goalPointers.push_back(&goal);
        } else if (kind == "l") {
            FieldLine& line = lines[linePointers.size()];
            line.parse(field.getLineId(name), entry, time);
            line.updateBySee(field);
            linePointers.push_back(&line);
        }
    }

    FieldFlag flags[FieldData::FLAG_COUNT];
    FieldGoal goals[FieldData::GOAL_COUNT];
    FieldLine lines[FieldData::LINE_COUNT];
    std::vector<const FieldFlag*> flagPointers;
    std::vector<const FieldGoal*> goalPointers;
    std::vector<const FieldLine*> linePointers;
};

TEST_F(BodyTest, LocalizeTurnsHeadAndBodyByTheNearestLine)
{
    struct Case {
        int sideSign;
        std::vector<std::string> lines;
        float headDir;  // with the neck at 20 the body is 20 less
    };
    const std::vector<Case> cases = {
        // The right line (outward direction 0) seen 30 degrees to the right:
        // t = -30 + 90 = 60, head 0 - 60.
        {1, {"((l r) 10 30)"}, -60},
        // The top line (outward 90) seen 30 degrees to the left: t = -60.
        {1, {"((l t) 10 -30)"}, 150},
        // The nearer line counts; of two equally near lines the first.
        {1, {"((l r) 20 30)", "((l t) 10 -30)"}, 150},
        {1, {"((l r) 10 30)", "((l t) 10 -30)"}, -60},
        // A line without a direction is passed over.
        {1, {"((l t) 5)", "((l r) 10 30)"}, -60},
        // For a team playing from the right the right line points to 180.
        {-1, {"((l r) 10 30)"}, 120},
        // The line seen straight across (90 degrees): head along its normal.
        {1, {"((l b) 3.5 -90)"}, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front() + (c.sideSign < 0 ? " right" : ""));
        FieldData field;
        field.setSideSign(c.sideSign);
        Body body;
        body.setHeadAngle(20);
        SeenMarkers(field, c.lines).localize(body);
        EXPECT_FLOAT_EQ(body.getHeadDir(), c.headDir);
        EXPECT_FLOAT_EQ(body.getBodyDir(), normalizeAngle(c.headDir - 20));
    }
}

TEST_F(BodyTest, LocalizeWithoutLinesOrFlagsKeepsTheEstimate)
{
    const FieldData field;
    for (const std::vector<std::string>& entries :
         {std::vector<std::string>{}, std::vector<std::string>{"((l r) 12)", "((f c) 30)", "((g r) 40 10)"}}) {
        // A line or flag without a direction says nothing; goals take no part.
        SCOPED_TRACE(entries.size());
        Body body = bodyWith();
        body.setBodyDir(33);
        parseSenseBody(body, SenseBodyText().str());  // neck 45 -> -45, speed 0.5 at -30 -> 30
        body.getPos().setByCartesian(-8, 3);
        body.getVel().setByCartesian(0.1f, 0.1f);
        body.setPosDeviation(2.5f);
        body.setPosDeviation2(7);
        body.setSimCounter(3);
        SeenMarkers(field, entries).localize(body);
        EXPECT_EQ(body.getBodyDir(), 33);
        EXPECT_EQ(body.getHeadDir(), -12);
        EXPECT_EQ(body.getPos().getX(), -8);
        EXPECT_EQ(body.getPos().getY(), 3);
        EXPECT_EQ(body.getPosDeviation(), 2.5f);
        // Whatever was seen: the deviations agree, the counter restarts and
        // the velocity is the sensed one in the head's frame.
        EXPECT_EQ(body.getPosDeviation2(), 2.5f);
        EXPECT_EQ(body.getSimCounter(), 0u);
        EXPECT_FLOAT_EQ(body.getVel().getMagnitude(), 0.5f);
        EXPECT_FLOAT_EQ(body.getVel().getDirection(), 18);
    }
}

float median(std::vector<float> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Replays the sense_body and see messages of Alpha's player 10 and localises
// a copy of the body at each see of a cycle the server recorded once. The
// copies start from nothing known (no prior box), so each position comes
// from that see's flags alone.
TEST_F(BodyTest, LocalisesWhereTheServerRecordedThePlayer)
{
    const MatchRecord record("match.rcg");
    const std::vector<fixtures::TranscriptLine> transcript = fixtures::loadTranscript("player-left-10.txt");
    // Several sees of one time mean that the clock stood still (after a goal,
    // after the end) while the players still moved.
    std::map<int, int> seesAt;
    for (const fixtures::TranscriptLine& line : transcript) {
        if (line.text.compare(0, 5, "(see ") == 0)
            ++seesAt[SExpression::parseMessage(line.text)->atomAt(1).asInt()];
    }
    const FieldData field;
    Body body = bodyWith();
    std::vector<float> posErrors;
    std::vector<float> headErrors;
    for (const fixtures::TranscriptLine& line : transcript) {
        if (line.text.compare(0, 12, "(sense_body ") == 0) {
            parseSenseBody(body, line.text);
            body.updateBySenseBody();
            continue;
        }
        if (line.text.compare(0, 5, "(see ") != 0)
            continue;
        const std::unique_ptr<SExpression> see = SExpression::parseMessage(line.text);
        const int time = see->atomAt(1).asInt();
        // Only cycles in which the server's clock ran (recorded once).
        if (!record.hasCycle(time) || record.stepCount(time) != 1 || seesAt[time] > 1)
            continue;
        const SeenMarkers markers(field, *see);
        ASSERT_GT(markers.flagCount(), 0u) << line.text;
        Body probe = body;
        markers.localize(probe);
        const MatchRecord::State real = record.player(SI_LEFT, 10, time);
        posErrors.push_back(probe.getDistance(real.position(SI_LEFT).asPoint()));
        headErrors.push_back(std::fabs(angleDifference(probe.getHeadDir(), real.headDirection(SI_LEFT))));
        EXPECT_TRUE(std::isfinite(probe.getPosDeviation()));
        EXPECT_LT(probe.getPosDeviation(), 1) << line.text;
    }
    // Measured over 198 sees: position error median 0.26 m, largest 0.89 m;
    // head direction error median 0.25 degrees, largest 0.46 degrees.
    ASSERT_GT(posErrors.size(), 150u);
    EXPECT_LT(median(posErrors), 0.4f);
    EXPECT_LT(*std::max_element(posErrors.begin(), posErrors.end()), 1.5f);
    EXPECT_LT(median(headErrors), 0.5f);
    EXPECT_LT(*std::max_element(headErrors.begin(), headErrors.end()), 1);
}

// A player outside the field sees the nearest line from its far side; the
// line alone then gives the opposite of the true direction. Two sees of a
// goalkeeper standing beyond the top line in a real game (the server's record
// of the game gives where it stood and its body direction, here in our
// frame): before the kick-off at (-3, 37) facing 0 with the neck at 27, and
// in play at (1.73, 39) facing 33.2 with the neck at 82.
TEST_F(BodyTest, LocalisesAPlayerOutsideTheFieldFromItsFlags)
{
    const FieldData field;
    struct Case {
        const char* senseBody;
        const char* see;
        float x, y, bodyDir;  // where the server had the player
    };
    const Case cases[] = {
        {"(sense_body 19 (view_mode high normal) (stamina 8000 1 130600) (speed 0 -27) (head_angle 27) (kick 0) "
         "(dash 0) (turn 0) (say 0) (turn_neck 50) (catch 0) (move 0) (change_view 31) (arm (movable 0) (expires 0) "
         "(target 0 0) (count 0)) (focus (target none) (count 95)) (tackle (expires 0) (count 0)) (collision none))",
         "(see 19 ((f c) 37 57 0 0) ((f c t) 4.3 17 0 0) ((f c b) 70.8 60) ((f r t) 55.7 -25) ((f r b) 90 24) "
         "((f g r b) 70.8 10) ((g r) 66.7 6) ((f g r t) 62.8 0) ((f p r b) 69.4 28) ((f p r c) 53.5 15) "
         "((f p r t) 42.5 -5) ((f t r 10) 13.2 -37 0 0) ((f t r 20) 23.1 -33 0 0) ((f t r 30) 33.1 -31) "
         "((f t r 40) 42.9 -31) ((f t r 50) 53 -30) ((f b 0) 75.9 60) ((f b r 10) 77.5 52) ((f b r 20) 79 45) "
         "((f b r 30) 83.1 39) ((f b r 40) 87.4 32) ((f b r 50) 92.8 27) ((f r 0) 70.8 3) ((f r t 10) 66 -4) "
         "((f r t 20) 62.8 -12) ((f r t 30) 60.9 -21) ((f r b 10) 76.7 10) ((f r b 20) 83.1 15) ((f r b 30) 90 20) "
         "((b) 36.6 57) ((l r) 62.8 62) ((l t) 6.4 -28))",
         -3, 37, 0},
        {"(sense_body 109 (view_mode high normal) (stamina 7715 1 130285) (speed 0.42 -83) (head_angle 82) (kick 0) "
         "(dash 6) (turn 0) (say 0) (turn_neck 50) (catch 0) (move 0) (change_view 31) (arm (movable 0) (expires 0) "
         "(target 0 0) (count 0)) (focus (target none) (count 95)) (tackle (expires 0) (count 0)) (collision none))",
         "(see 109 ((f c) 38.9 44) ((f c b) 73 43) ((f r t) 50.9 -43) ((f r b) 89.1 6) ((f g r b) 68.7 -7) "
         "((g r) 64.1 -11) ((f g r t) 59.7 -17) ((f p r b) 68 11) ((f p r c) 51.9 0) ((f p r t) 39.3 -20) "
         "((F) 1.7 131) ((f t r 10) 8.2 -49 -0.328 1.7) ((f t r 20) 18.4 -49 -0.368 0.8) "
         "((f t r 30) 28.2 -49 -0.564 0.5) ((f t r 40) 38.1 -49) ((f t r 50) 48.4 -49) ((f b 0) 78.3 42) "
         "((f b r 10) 78.3 35) ((f b r 20) 79.8 28) ((f b r 30) 83.1 21) ((f b r 40) 86.5 15) ((f b r 50) 91.8 9) "
         "((f b l 10) 79 50) ((f b l 20) 80.6 57) ((f r 0) 68 -14) ((f r t 10) 62.8 -21) ((f r t 20) 59.1 -30) "
         "((f r t 30) 56.3 -40) ((f r b 10) 74.4 -8) ((f r b 20) 81.5 -2) ((f r b 30) 89.1 2) ((b) 40.4 44) "
         "((l r) 77.5 41) ((l t) 6.6 -49))",
         1.73f, 39, 33.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.see);
        Body body = bodyWith();
        parseSenseBody(body, c.senseBody);
        SeenMarkers(field, *SExpression::parseMessage(c.see)).localize(body);
        EXPECT_NEAR(angleDifference(body.getBodyDir(), c.bodyDir), 0, 2);
        EXPECT_NEAR(body.getPos().getX(), c.x, 1);
        EXPECT_NEAR(body.getPos().getY(), c.y, 1);
    }
}

// A single flag cannot tell the two directions apart: the line's direction
// stands, as it does inside the field (seen at 28 in our frame, the top
// line's normal at 90: 90 - (28 - 90) = 152), though the first see above
// shows the true one is the opposite.
TEST_F(BodyTest, LocalizeKeepsTheLineDirectionWithOneFlag)
{
    const FieldData field;
    Body body = bodyWith();
    SeenMarkers(field, {"((l t) 6.4 -28)", "((f c t) 4.3 17)"}).localize(body);
    EXPECT_FLOAT_EQ(body.getHeadDir(), 152);
}

// A player 4 m beyond the touch line sees that line from outside: the line
// alone would put its head 180 degrees off, and its place on the far side
// of the field. The flags settle the direction. The see and the true state
// (left side: (0.22, 37.87), body -126.54, neck 82.5 in the server's frame)
// were recorded in a match.
TEST_F(BodyTest, LocalizeBeyondTheTouchLineTrustsTheFlagsOverTheLine)
{
    const FieldData field;
    const std::unique_ptr<SExpression> see = SExpression::parseMessage(
        "(see 693 ((f r t) 89.1 -10) ((f g r b) 60.9 13) ((g r) 64.7 8) ((f g r t) 68.7 3) ((f p r b) 40 18) "
        "((f p r c) 51.9 -3) ((f p r t) 68 -14) ((f t r 30) 82.3 -25) ((f t r 40) 86.5 -19) ((f t r 50) 91.8 -13) "
        "((F) 1.2 145) ((f r 0) 68.7 11) ((f r t 10) 74.4 4) ((f r t 20) 81.5 -1) ((f r t 30) 89.1 -6) "
        "((f r b 10) 63.4 18) ((f r b 20) 59.7 27) ((l r) 73 -46) ((l b) 5.6 44))");
    Body body = bodyWith();
    body.setHeadAngle(-82.5f);
    body.setPosDeviation(20);
    SeenMarkers(field, *see).localize(body);
    EXPECT_NEAR(angleDifference(body.getHeadDir(), 126.54f - 82.5f), 0, 1);
    EXPECT_NEAR(body.getBodyDir(), 126.54f, 1);
    EXPECT_LT(body.getDistance(Point(0.22f, -37.87f)), 1.5f) << body.getPos();

    // Inside the field the line's direction stands: at (-3, -30.5) with the
    // head at -90 (program frame), (f c b) and (f b 0) seen as they lie.
    SeenMarkers(field, {"((l b) 3.5 -90)", "((f c b) 4.6 -40.6)", "((f b 0) 9 -19.4)"}).localize(body);
    EXPECT_FLOAT_EQ(body.getHeadDir(), -90);
    EXPECT_LT(body.getDistance(Point(-3, -30.5f)), 1) << body.getPos();
}

// One flag alone leaves a ring sector some 3 m deep (distance 30 with
// quantize_step 0.1); a previous estimate known within less than 5 m narrows
// it to a box around that estimate.
TEST_F(BodyTest, LocalizeNarrowsTheFlagRingByThePreviousEstimate)
{
    const FieldData field;
    struct Case {
        float deviation;
        float x;  // expected, about
    };
    for (const Case& c : {Case{20, -30}, Case{5, -30}, Case{0.5f, -29}}) {
        SCOPED_TRACE(c.deviation);
        Body body = bodyWith();
        body.setHeadDir(0);
        body.getPos().setByCartesian(-29, 0);
        body.setPosDeviation(c.deviation);
        SeenMarkers(field, {"((f c) 30 0)"}).localize(body);
        EXPECT_NEAR(body.getPos().getX(), c.x, 0.15f);
        EXPECT_NEAR(body.getPos().getY(), 0, 0.15f);
        EXPECT_GT(body.getPosDeviation(), 0);
        EXPECT_LT(body.getPosDeviation(), c.deviation);
        EXPECT_EQ(body.getPosDeviation2(), body.getPosDeviation());
    }
}

TEST_F(BodyTest, SensedSpeedAndArmAreTurnedIntoFieldDirections)
{
    Body body;
    body.setBodyDir(10);
    parseSenseBody(body, SenseBodyText().str());  // speed 0.5 at -30, neck 45, arm target at -20
    body.updateBySenseBody();
    EXPECT_EQ(body.getHeadDir(), -35);
    EXPECT_FLOAT_EQ(body.getVel().getMagnitude(), 0.5f);
    EXPECT_FLOAT_EQ(body.getVel().getDirection(), -5);
    EXPECT_EQ(body.getPointDir(), -15);
}

}
