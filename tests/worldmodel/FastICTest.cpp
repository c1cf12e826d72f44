#include "worldmodel/FastIC.h"

#include "foundation/ConfigGroup.h"
#include "foundation/SExpression.h"
#include "foundation/Types.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/WorldModelBuilder.h"
#include "support/WorldModelFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModelHear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const TRANSCRIPT = "player-left-10.txt";

// The model with access to what teammates said.
class HeardModel : public WorldModelHear {
public:
    void hearFastest(int messageCycle, Vector ballPos, Vector ballVel, int oppUnum, int oppReach, int tmmUnum,
                     int tmmReach)
    {
        fastICHearCycle = getCurCycle();
        heardFastICCycle = messageCycle;
        heardFastICBallPos = ballPos;
        heardFastICBallVel = ballVel;
        heardFastICOppUnum = oppUnum;
        heardFastICOppReachCycle = oppReach;
        heardFastICTmmUnum = tmmUnum;
        heardFastICTmmReachCycle = tmmReach;
    }
    void hearBallOwner(int owner)
    {
        heardBallCycle = getCurCycle() - 1;
        ballHearUpdateCycle = getCurCycle();
        heardBallOwner = owner;
    }
};

// One player type's motion by the server's rules, worked out here from the
// type's announced parameters: full dashes (power 100) from rest facing the
// ball, speed capped, velocity decayed each cycle.
struct TypeMotion {
    float dashPowerRate;
    float effortMax;
    float decay;
    float speedMax;
    float accelMax;
    float kickableRadius;

    TypeMotion(const WorldModelHear& model, int type)
    {
        const ConfigGroup& group = model.getPlayerTypeParam(type);
        dashPowerRate = group["dash_power_rate"].asFloat();
        effortMax = group["effort_max"].asFloat();
        decay = group["player_decay"].asFloat();
        speedMax = group["player_speed_max"].asFloat();
        accelMax = model.getServerParam()["player_accel_max"].asFloat();
        kickableRadius = model.getServerParam()["ball_size"].asFloat() + group["kickable_margin"].asFloat() +
                         group["player_size"].asFloat() - 0.055f;
    }

    // Metres after dashes full dashes from rest.
    double dashDistance(int dashes) const
    {
        double x = 0;
        double v = 0;
        for (int i = 0; i < dashes; ++i) {
            v += std::min(100.0 * dashPowerRate * effortMax, static_cast<double>(accelMax));
            v = std::min(v, static_cast<double>(speedMax));
            x += v;
            v *= decay;
        }
        return x;
    }
};

// The first cycle at which a player standing still at `player` gets the
// ball (moving from `ball` with `velocity`, decaying by 0.94) within his
// radius, when his dashes start after `lost` cycles.
int referenceReachCycle(const TypeMotion& motion, Point player, Point ball, Point velocity, int lost, float radius)
{
    for (int cycle = 0; cycle < 100; ++cycle) {
        const double distance = std::hypot(ball.x - player.x, ball.y - player.y);
        if (motion.dashDistance(std::max(0, cycle - lost)) + radius > distance)
            return cycle;
        ball.x += velocity.x;
        ball.y += velocity.y;
        velocity.x *= 0.94f;
        velocity.y *= 0.94f;
    }
    return -1;
}

class FastICTest : public WorldModelFixture {
protected:
    void SetUp() override
    {
        WorldModelFixture::SetUp();
        FastIC::resetTypeTable();
        model.reset(new HeardModel);
        build.reset(new WorldModelBuilder(*model));
        // The body's stamina as the server reports it at kick-off.
        model->getBody()->parseSenseBody(*parse(fixtures::firstMessage(TRANSCRIPT, "(sense_body ")), SI_LEFT);
        build->body(0, 0);
        model->setCurCycle(100);
    }

    void TearDown() override
    {
        FastIC::resetTypeTable();
        table = FastIC();
        build.reset();
        model.reset();
        WorldModelFixture::TearDown();
    }

    // The global table of the model, as the world model refreshes it.
    FastIC& globalTable()
    {
        table = FastIC(model.get(), true);
        table.addAllPlayers();
        table.setUntilSelfReaches(true);
        table.refreshEntries();
        table.setMaxCycle(60);
        table.calculate();
        return table;
    }

    int resultCycle(const Player* player) const
    {
        for (const FastICResult& result : table.getResults())
            if (result.player == player)
                return result.reachCycle;
        return -1;
    }

    // Made in SetUp, once the configuration it reads is there.
    std::unique_ptr<HeardModel> model;
    std::unique_ptr<WorldModelBuilder> build;
    FastIC table;
};

// ------------------------------------------------------------ type records

TEST_F(FastICTest, TypeRecordsFollowTheAnnouncedTypes)
{
    FastIC full(model.get(), false);
    ASSERT_TRUE(FastIC::isTypeTableFilled());
    for (int type : {0, 5, 13, 17}) {
        const TypeMotion motion(*model, type);
        const FastICTypeTable& record = FastIC::getTypeTable(type);
        EXPECT_NEAR(record.kickableRadius, motion.kickableRadius, 1e-5) << type;
        EXPECT_NEAR(record.catchableRadius, std::sqrt(1.2 * 1.2 + 0.5 * 0.5), 1e-5) << type;
        EXPECT_FLOAT_EQ(record.decay, motion.decay) << type;
        EXPECT_FLOAT_EQ(record.speedMax, motion.speedMax) << type;
        EXPECT_EQ(record.dashDistance[0], 0) << type;
        for (int k : {1, 2, 5, 20, 60})
            EXPECT_NEAR(record.dashDistance[k], motion.dashDistance(k), 1e-3) << type << " " << k;
    }
}

TEST_F(FastICTest, TurnCyclesFollowInertiaAndSpeed)
{
    FastIC full(model.get(), false);
    const FastICTypeTable& record = FastIC::getTypeTable(0);
    // Standing, any turn up to 180 degrees takes one cycle; no turn none.
    EXPECT_EQ(FastIC::getTurnCycles(record, 0, 0), 0);
    EXPECT_EQ(FastIC::getTurnCycles(record, 0, 9), 0);
    EXPECT_EQ(FastIC::getTurnCycles(record, 0, 90), 1);
    EXPECT_EQ(FastIC::getTurnCycles(record, 0, 179), 1);
    // At 0.5 m a cycle (row 4: speed 0.42), a 90 degree turn: 180 / 3.1 =
    // 58.1 degrees in the first cycle, the remaining 31.9 at speed 0.168 in
    // the second.
    EXPECT_EQ(FastIC::getTurnCycles(record, 0.5f, 90), 2);
    // At full speed (row 9: 0.945), 170 degrees: 180 / 5.725 = 31.4, then at
    // 0.378 (2.89) 62.3, then at 0.151 (1.756) the remaining 76.3.
    EXPECT_EQ(FastIC::getTurnCycles(record, 1.05f, 170), 3);
    // Rows and columns are cut to the table.
    EXPECT_EQ(FastIC::getTurnCycles(record, 50, 1000), record.turnCycles[9][17]);
    EXPECT_EQ(FastIC::getTurnCycles(record, -1, std::nanf("")), 0);
}

// ---------------------------------------------------------- reach cycles

TEST_F(FastICTest, StillBallReachCyclesMatchTheServersMotion)
{
    const TypeMotion motion(*model, 0);
    for (float distance : {0.5f, 1.5f, 3.0f, 5.0f, 9.0f, 20.0f}) {
        build->ball(distance, 0);
        globalTable();
        const int expected = referenceReachCycle(motion, Point(0, 0), Point(distance, 0), Point(0, 0), 0,
                                                 motion.kickableRadius);
        EXPECT_EQ(table.getSelfReachCycle(), expected) << distance;
        EXPECT_EQ(table.getFastestTeammateReachPoint(true), Point(distance, 0)) << distance;
    }
    // By hand: 5 m needs 3.97 m of dashes: 0.6, 1.44, 2.38, 3.35, 4.34.
    build->ball(5, 0);
    EXPECT_EQ(globalTable().getSelfReachCycle(), 5);
}

TEST_F(FastICTest, RollingBallTowardsAndAwayFromThePlayer)
{
    const TypeMotion motion(*model, 0);
    struct Case {
        float ballX;
        float velX;
    };
    for (const Case c : {Case{15, -1.5f}, Case{25, -2.5f}, Case{3, 1.2f}, Case{2, 2.0f}, Case{-4, -0.8f}}) {
        Ball& ball = build->ball(c.ballX, 0);
        ball.getVel().setByCartesian(c.velX, 0);
        // Facing the ball's side: no turn needed.
        build->body(0, 0, c.ballX > 0 ? 0 : 180);
        globalTable();
        const int expected =
            referenceReachCycle(motion, Point(0, 0), Point(c.ballX, 0), Point(c.velX, 0), 0, motion.kickableRadius);
        ASSERT_GT(expected, 0);
        EXPECT_EQ(table.getSelfReachCycle(), expected) << c.ballX << " " << c.velX;
        // The reach point is where the ball is at that cycle.
        Point at(c.ballX, 0);
        float v = c.velX;
        for (int i = 0; i < expected; ++i) {
            at.x += v;
            v *= 0.94f;
        }
        EXPECT_NEAR(table.getFastestTeammateReachPoint(true).x, at.x, 1e-4) << c.ballX;
    }
}

TEST_F(FastICTest, TurnsAndDelaysComeBeforeTheDashes)
{
    const TypeMotion motion(*model, 0);
    build->ball(5, 0);
    // Facing the ball or turning the back to it needs no turn; sideways one.
    struct Case {
        float bodyDir;
        int lost;
    };
    for (const Case c : {Case{0, 0}, Case{180, 0}, Case{90, 1}, Case{-60, 1}, Case{5, 0}}) {
        build->body(0, 0, c.bodyDir);
        EXPECT_EQ(globalTable().getSelfReachCycle(),
                  referenceReachCycle(motion, Point(0, 0), Point(5, 0), Point(0, 0), c.lost, motion.kickableRadius))
            << c.bodyDir;
    }

    // A far player whose body direction is stale loses a cycle; a half-known
    // player one more; within his radius a player reaches at once whatever
    // his delay.
    build->body(-30, 0);
    Player& seen = build->player(TID_TEAMMATE, 7, 0, 8);
    Player& half = build->halfPlayer(TID_TEAMMATE, 0, 0, -8);
    Player& near = build->halfPlayer(TID_OPPONENT, 3, 5.5f, 0.5f);
    globalTable();
    EXPECT_EQ(resultCycle(&near), 0);
    // The ball stays where the opponent got it, so both teammates still run to (5, 0).
    const double far = std::hypot(5.0, 8.0);
    int free = 0;
    while (motion.dashDistance(free) + motion.kickableRadius <= far)
        ++free;
    EXPECT_EQ(resultCycle(&seen), free + 1);
    EXPECT_EQ(resultCycle(&half), free + 2);
}

TEST_F(FastICTest, OnlyTheOpponentGoalieCatchesInsideHisArea)
{
    // 1.2 m from the ball: beyond the kickable radius (1.03), inside the
    // catchable one (1.30 - 0.055).
    struct Case {
        TeamId team;
        bool goalie;
        float ballX;
        int expected;
    };
    for (const Case c : {Case{TID_OPPONENT, true, 45, 0}, Case{TID_OPPONENT, true, 52.5f, 0},
                         Case{TID_OPPONENT, false, 45, 1}, Case{TID_TEAMMATE, true, 45, 1},
                         Case{TID_OPPONENT, true, 30, 1}, Case{TID_OPPONENT, true, -45, 1}}) {
        build->ball(c.ballX, 19);
        Player& keeper = build->player(c.team, 1, c.ballX - 1.2f, 19, c.goalie);
        globalTable();
        EXPECT_EQ(resultCycle(&keeper), c.expected) << c.team << " " << c.goalie << " " << c.ballX;
        WorldModelBuilder::forget(keeper);
    }
    // Just outside the area's side line the goalie is a field player again.
    build->ball(45, 20.5f);
    Player& keeper = build->player(TID_OPPONENT, 1, 43.8f, 20.5f, true);
    globalTable();
    EXPECT_EQ(resultCycle(&keeper), 1);
}

TEST_F(FastICTest, HeterogeneousTypeMovesAndReachesByItsOwnRecord)
{
    const TypeMotion standard(*model, 0);
    const TypeMotion hetero(*model, 13);
    build->body(-40, 0);
    build->ball(0, 0);
    // Standing 4.1 m from the ball, within 5 m: no lost cycle.
    Player& plain = build->player(TID_OPPONENT, 4, -4.1f, 0);
    Player& other = build->player(TID_OPPONENT, 9, 0, 4.1f);
    other.setPlayerType(13, model->getPlayerTypeParam(13));
    table = FastIC(model.get(), false);
    table.addPlayer(&plain, 0, 1, 1, 0, false);
    table.addPlayer(&other, 0, 1, 1, 0, false);
    table.setBall(*model->getBall(), 0);
    table.setMaxOpponents(5);
    table.refreshEntries();
    table.calculate();

    const int plainCycle = referenceReachCycle(standard, Point(-4.1f, 0), Point(0, 0), Point(0, 0), 0,
                                               standard.kickableRadius);
    const int heteroCycle = referenceReachCycle(hetero, Point(0, 4.1f), Point(0, 0), Point(0, 0), 0,
                                                hetero.kickableRadius);
    ASSERT_NE(plainCycle, heteroCycle);
    EXPECT_EQ(resultCycle(&plain), plainCycle);
    EXPECT_EQ(resultCycle(&other), heteroCycle);

    // The extra factor on opponents of other types: with 0.5 the radius of
    // the type-13 opponent shrinks and he needs one more dash.
    table.setOppHeteroReachScale(0.5f);
    table.refreshEntries();
    table.calculate();
    EXPECT_EQ(resultCycle(&plain), plainCycle);
    EXPECT_EQ(resultCycle(&other), referenceReachCycle(hetero, Point(0, 4.1f), Point(0, 0), Point(0, 0), 0,
                                                       hetero.kickableRadius * 0.5f));
}

TEST_F(FastICTest, UnannouncedTypeUsesTheDefaultRecordAndIsLoggedOnce)
{
    build->ball(3, 0);
    Player& stranger = build->player(TID_TEAMMATE, 6, 0, 3);
    stranger.setPlayerTypeId(25);
    Player& standard = build->player(TID_TEAMMATE, 5, 0, -3);
    globalTable();
    EXPECT_GE(resultCycle(&stranger), 0);
    EXPECT_EQ(resultCycle(&stranger), resultCycle(&standard));
    stranger.setPlayerTypeId(-1);
    globalTable();
    EXPECT_EQ(resultCycle(&stranger), resultCycle(&standard));
    const std::string text = mainLog->text();
    const std::string line = "has no record; the default type's is used.";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find(line), text.rfind(line));
}

TEST_F(FastICTest, DelaysAndSpentStaminaByHand)
{
    build->body(-40, 0);
    build->ball(0, 0);
    Player& waiting = build->player(TID_TEAMMATE, 3, -1.5f, 0);
    Player& tired = build->player(TID_TEAMMATE, 4, 0, 5);
    Player& close = build->player(TID_TEAMMATE, 5, 0.5f, -0.5f);
    table = FastIC(model.get(), false);
    // Dashes count from cycle 4 on: 0.6 m then; 0.47 m are missing.
    table.addPlayer(&waiting, 3, 1, 1, 0, false);
    table.addPlayer(&tired, 0, 1, 1, 0, false);
    table.addPlayer(&close, 3, 1, 1, 0, false);
    table.setBall(*model->getBall(), 0);
    table.setMaxTeammates(5);
    table.refreshEntries();
    // Three full dashes (2.376 m), then 0.45 m a cycle: 3.97 m after cycle 7.
    table.getEntries()[1].cycleLimit = 3;
    table.calculate();
    EXPECT_EQ(resultCycle(&close), 0);
    EXPECT_EQ(resultCycle(&waiting), 4);
    EXPECT_EQ(resultCycle(&tired), 7);
}

TEST_F(FastICTest, UnknownPlayersTakePartUntilASecondReachCycle)
{
    build->body(-40, 0);
    build->ball(0, 0);
    build->player(TID_OPPONENT, 2, 1.5f, 0);
    Player& unknown = *model->unknownPlayer(0);
    unknown.setTeamId(TID_UNKNOWN);
    unknown.getPos().setByCartesian(0, 5.5f);
    unknown.getVel().setByCartesian(0, 0);
    unknown.setSimCounter(0);
    // The opponent reaches at cycle 1, the unknown player after six dashes
    // and two lost cycles (the delay of a player of unknown team, and a
    // stale body direction far from the ball) at cycle 8: his is the second
    // reach cycle, so he is still in the race.
    globalTable();
    EXPECT_EQ(resultCycle(&unknown), 8);
    // A teammate reaching at cycle 3, after the opponent, ends it.
    build->player(TID_TEAMMATE, 7, -2.5f, 0);
    globalTable();
    EXPECT_EQ(resultCycle(&unknown), -1);
    // A table without unknown players never counts him.
    table = FastIC(model.get(), false);
    table.addAllPlayers();
    table.refreshEntries();
    table.calculate();
    EXPECT_EQ(resultCycle(&unknown), -1);
}

TEST_F(FastICTest, EntriesWithoutPlayerAndParametersWithoutTurnsStaySafe)
{
    // A server that allows no turn at all: the turn records still end, with
    // turns no calculation can wait for.
    model->initServerParam(*parse("(server_param (maxmoment 0) (minmoment 0))"));
    build->ball(5, 0);
    build->body(0, 0, 90);
    table = FastIC(model.get(), false);
    EXPECT_GE(FastIC::getTurnCycles(FastIC::getTypeTable(0), 0, 90), 60);
    EXPECT_EQ(FastIC::getTurnCycles(FastIC::getTypeTable(0), 0, 0), 0);

    // An entry without a player takes no part; nor does a player whose type
    // was never loaded move first by a division by his zero decay.
    Player& unloaded = build->player(TID_TEAMMATE, 3, 5, 0.5f);
    unloaded.setDecay(0);
    unloaded.getVel().setByCartesian(0.5f, 0);
    table.getEntries().push_back(FastICEntry(model.get(), 0, 1, 1, nullptr, 0, false));
    table.addPlayer(&unloaded, 0, 1, 1, 0, true);
    table.addPlayer(model->getBody(), 0, 1, 1, 0, false);
    table.refreshEntries();
    EXPECT_EQ(table.getEntries()[1].pos, Point(5, 0.5f));
    table.setBall(*model->getBall(), 0);
    table.calculate();
    ASSERT_EQ(table.getResults().size(), 1u);
    EXPECT_EQ(table.getFastestPlayer(), &unloaded);
    EXPECT_EQ(table.getSelfReachCycle(), FastIC::NO_REACH_CYCLE);
}

// ------------------------------------------------------- results and limits

TEST_F(FastICTest, TeammatesAndOpponentsInOrderOfReach)
{
    build->ball(10, 0);
    build->body(0, 0);
    Player& opponent = build->player(TID_OPPONENT, 8, 12, 0);
    Player& teammate = build->player(TID_TEAMMATE, 7, 10, 3);
    build->player(TID_OPPONENT, 2, 10, -4);
    globalTable();
    ASSERT_GE(table.getResults().size(), 3u);
    EXPECT_EQ(table.getFastestOpponent(), &opponent);
    EXPECT_EQ(table.getFastestTeammate(false), &teammate);
    EXPECT_EQ(table.getFastestPlayer(), &opponent);
    EXPECT_FALSE(table.isSelfFastestTeammate());
    EXPECT_FALSE(table.isSelfFastestPlayer());
    EXPECT_LT(table.getFastestOpponentReachCycle(), table.getFastestTeammateReachCycle(false));
    for (std::size_t i = 1; i < table.getResults().size(); ++i)
        EXPECT_LE(table.getResults()[i - 1].reachCycle, table.getResults()[i].reachCycle);
}

TEST_F(FastICTest, EqualReachCyclesKeepTheOrderOfInsertion)
{
    // Everybody stands at the ball: 22 results of cycle 0, in the order the
    // candidates were added (opponents, teammates, the body last).
    build->body(0, 0.5f);
    build->ball(0, 0);
    std::vector<const Player*> expected;
    for (unsigned int unum = 1; unum <= 11; ++unum)
        expected.push_back(&build->player(TID_OPPONENT, unum, 0.1f * unum, 0));
    for (unsigned int unum = 1; unum <= 11; ++unum)
        if (unum != 10)
            expected.push_back(&build->player(TID_TEAMMATE, unum, -0.09f * unum, 0));
    expected.push_back(model->getBody());
    // A heard ball owner joins them at cycle 0 after the others.
    model->getBall()->updateByHear(0, 0, 0, 0, *model->getBody());
    model->hearBallOwner(4);
    expected.erase(std::find(expected.begin(), expected.end(), model->fullPlayer(TID_TEAMMATE, 3)));
    expected.push_back(model->fullPlayer(TID_TEAMMATE, 3));

    globalTable();
    ASSERT_EQ(table.getResults().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table.getResults()[i].player, expected[i]) << i;
        EXPECT_EQ(table.getResults()[i].reachCycle, 0) << i;
    }
}

TEST_F(FastICTest, CountLimitsWaitForTheBodyWhenAsked)
{
    build->ball(20, 0);
    build->body(0, 0);
    build->player(TID_OPPONENT, 2, 20.5f, 0);
    build->player(TID_OPPONENT, 3, 20, 2);
    build->player(TID_OPPONENT, 4, 20, -2.5f);
    build->player(TID_OPPONENT, 5, 17, 0);

    table = FastIC(model.get(), false);
    table.addAllPlayers();
    table.setMaxOpponents(1);
    table.refreshEntries();
    table.calculate();
    // The first opponent ends it.
    ASSERT_EQ(table.getResults().size(), 1u);
    EXPECT_EQ(table.getSelfReachCycle(), FastIC::NO_REACH_CYCLE);

    table.setUntilSelfReaches(true);
    table.refreshEntries();
    table.calculate();
    EXPECT_EQ(table.getResults().back().player, model->getBody());
    EXPECT_EQ(table.getResults().size(), 5u);
}

TEST_F(FastICTest, BallLeavingTheFieldStopsTheCalculation)
{
    build->body(-30, 0);
    Ball& ball = build->ball(50, 0);
    ball.getVel().setByCartesian(3, 0);
    globalTable();
    // 53 after the first cycle (still inside), 55.8 after the second.
    EXPECT_TRUE(table.isBallOut());
    EXPECT_EQ(table.getBallOutCycle(), 1);
    EXPECT_TRUE(table.getResults().empty());

    table.refreshEntries();
    EXPECT_FALSE(table.isBallOut());
}

TEST_F(FastICTest, LastCycleBoundsTheSimulation)
{
    build->ball(30, 0);
    table = FastIC(model.get(), false);
    table.addAllPlayers();
    table.setMaxCycle(10);
    table.refreshEntries();
    table.calculate();
    EXPECT_TRUE(table.getResults().empty());
    // Far beyond the dash table and the stamina of the entries, indexes stay
    // inside the tables.
    table.setMaxCycle(400);
    build->ball(-52, 34);
    build->body(52, -34);
    table.addAllPlayers();
    table.refreshEntries();
    table.calculate();
    const int tiring = table.getSelfReachCycle();
    EXPECT_GT(tiring, 100);
    EXPECT_LT(tiring, 400);
    // With stamina for all 150 dashes the last dash distance counts for
    // every later cycle: he gets there about as soon (with an index past the
    // table he would seem to have covered almost nothing, and need 400).
    table.refreshEntries();
    table.getEntries().back().cycleLimit = FastICTypeTable::DASH_STEPS;
    table.calculate();
    EXPECT_GT(table.getSelfReachCycle(), 100);
    EXPECT_LT(table.getSelfReachCycle(), tiring + 10);
}

TEST_F(FastICTest, AdvanceSelfMovesOnlyTheBody)
{
    build->ball(10, 0);
    Body& body = *model->getBody();
    body.getVel().setByCartesian(1, 0);
    Player& teammate = build->player(TID_TEAMMATE, 3, -5, 0);
    teammate.getVel().setByCartesian(1, 0);
    table = FastIC(model.get(), false);
    table.addAllPlayers();
    table.refreshEntries();
    table.advanceSelf(2);
    const FastICEntry& self = table.getEntries().back();
    EXPECT_NEAR(self.pos.x, 1 + body.getDecay(), 1e-6);
    EXPECT_NEAR(self.vel.x, body.getDecay() * body.getDecay(), 1e-6);
    EXPECT_EQ(self.extraCycles, 2);
    EXPECT_EQ(table.getEntries().front().pos, Point(-5, 0));

    // A player who moves first starts one step ahead, his velocity kept.
    table.addPlayer(&teammate, 0, 1, 1, 0, true);
    table.refreshEntries();
    const float decay = teammate.getDecay();
    EXPECT_NEAR(table.getEntries().back().pos.x, -5 + 1 / decay, 1e-5);
    EXPECT_EQ(table.getEntries().back().vel, Point(1, 0));
}

// ---------------------------------------------------------------- heard

TEST_F(FastICTest, HeardFastestPlayersReplaceOlderEstimates)
{
    build->body(-30, 0);
    build->ball(0, 0);
    Player& stale = build->player(TID_OPPONENT, 5, 20, 0);
    stale.setSimCounter(4);
    Player& fresh = build->player(TID_TEAMMATE, 6, 15, 0);
    // The message is two cycles old: the opponent's estimate is older, the
    // teammate's newer.
    model->hearFastest(98, Vector(10, 0), Vector(1, 0), 5, 4, 6, 2);
    globalTable();

    Point expected(10, 0);
    float speed = 1;
    for (int i = 0; i < 4; ++i) {
        expected.x += speed;
        speed *= 0.94f;
    }
    int found = 0;
    for (const FastICResult& result : table.getResults()) {
        if (result.player == &stale) {
            ++found;
            EXPECT_EQ(result.reachCycle, 4);
            EXPECT_FALSE(result.teammate);
            EXPECT_NEAR(result.reachPoint.x, expected.x, 1e-4);
        }
        EXPECT_FALSE(result.player == &fresh && result.reachCycle == 2);
    }
    EXPECT_EQ(found, 1);

    // A reach cycle of 30 means "not known"; a message of another cycle is
    // not used.
    model->hearFastest(98, Vector(10, 0), Vector(1, 0), 5, 30, 6, 2);
    globalTable();
    EXPECT_NE(resultCycle(&stale), 4);
    model->hearFastest(98, Vector(10, 0), Vector(1, 0), 5, 4, 6, 2);
    model->setCurCycle(101);
    globalTable();
    EXPECT_NE(resultCycle(&stale), 4);
}

TEST_F(FastICTest, HeardBallOwnerComesOneCycleBeforeTheFastest)
{
    build->body(-30, 0);
    build->ball(10, 0);
    Player& opponent = build->player(TID_OPPONENT, 2, 13, 0);
    model->getBall()->updateByHear(10, 0, 0, 0, *model->getBody());
    model->hearBallOwner(8);
    globalTable();
    const int opponentCycle = resultCycle(&opponent);
    ASSERT_GT(opponentCycle, 0);
    EXPECT_EQ(table.getFastestPlayer(), model->fullPlayer(TID_TEAMMATE, 7));
    EXPECT_EQ(table.getFastestReachCycle(), opponentCycle - 1);
    EXPECT_TRUE(table.isOurTeamBallPossessor());
    EXPECT_TRUE(logged("Player (TMM, 8) added To FastIC. Cycle = " + std::to_string(opponentCycle - 1)));

    // A table filled by hand takes in nothing heard.
    table = FastIC(model.get(), false);
    table.addPlayer(&opponent, 0, 1, 1, 0, false);
    table.setBallState(Point(10, 0), Point(0, 0), 0, FastIC::MODEL_BALL_DECAY);
    table.refreshEntries();
    table.calculate();
    ASSERT_EQ(table.getResults().size(), 1u);
    EXPECT_EQ(table.getFastestPlayer(), &opponent);
}

// ---------------------------------------------------------------- queries

class FastICQueryTest : public FastICTest {
protected:
    // Results as the table would hold them: (unum, teammate, reach cycle).
    void results(std::initializer_list<FastICResult> list)
    {
        table = FastIC(model.get(), false);
        table.getResults().assign(list);
    }
    FastICResult opponent(int unum, int cycle)
    {
        model->fullPlayer(TID_OPPONENT, unum - 1)->setTeamId(TID_OPPONENT);
        return FastICResult{unum, false, cycle, Point(static_cast<float>(cycle), 0),
                            model->fullPlayer(TID_OPPONENT, unum - 1)};
    }
    FastICResult teammate(int unum, int cycle)
    {
        return FastICResult{unum, true, cycle, Point(static_cast<float>(cycle), 1),
                            model->fullPlayer(TID_TEAMMATE, unum - 1)};
    }
    FastICResult unknown(int cycle)
    {
        model->unknownPlayer(0)->setTeamId(TID_UNKNOWN);
        return FastICResult{0, false, cycle, Point(static_cast<float>(cycle), 2), model->unknownPlayer(0)};
    }
};

TEST_F(FastICQueryTest, NoResultsGiveTheSentinels)
{
    results({});
    EXPECT_EQ(table.getFastestPlayer(), nullptr);
    EXPECT_EQ(table.getFastestTeammate(true), nullptr);
    EXPECT_EQ(table.getFastestOpponent(), nullptr);
    EXPECT_EQ(table.getFastestReachCycle(), 9999);
    EXPECT_EQ(table.getFastestTeammateReachCycle(true), 9999);
    EXPECT_EQ(table.getFastestOpponentReachCycle(), 9999);
    EXPECT_EQ(table.getSelfReachCycle(), 9999);
    EXPECT_EQ(table.getFastestTeammateReachPoint(true), Point(1000, 1000));
    EXPECT_EQ(table.getFastestOpponentReachPoint(), Point(1000, 1000));
    EXPECT_FALSE(table.isOurTeamBallPossessor());
    EXPECT_FALSE(table.isSelfFastestTeammate());
    EXPECT_FALSE(table.isSelfFastestPlayer());
    EXPECT_FALSE(table.isUnknownPlayerFastest());

    // A default table (no model) answers the same and calculates nothing.
    FastIC empty;
    empty.calculate();
    EXPECT_EQ(empty.getFastestReachCycle(), 9999);
    EXPECT_FALSE(empty.isSelfFastestPlayer());
}

TEST_F(FastICQueryTest, SelfFastestAndPossessionOnTies)
{
    struct Case {
        std::vector<FastICResult> list;
        bool selfFastest;
        bool possessor;
    };
    const Case cases[] = {
        {{opponent(3, 3), teammate(10, 3)}, true, true},
        {{opponent(2, 2), teammate(10, 3)}, false, false},
        {{teammate(10, 4), opponent(3, 5)}, true, true},
        {{teammate(7, 2), teammate(10, 2)}, true, true},
        {{teammate(7, 1), teammate(10, 2)}, false, true},
        {{opponent(3, 200), teammate(10, 200)}, false, true},
        {{opponent(3, 1000), opponent(4, 1000), teammate(7, 1000)}, false, true},
        {{opponent(3, 1000), opponent(4, 1001), teammate(7, 1001)}, false, false},
        {{unknown(3), teammate(10, 3)}, true, true},
        {{opponent(2, 1)}, false, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        table = FastIC(model.get(), false);
        table.getResults() = c.list;
        EXPECT_EQ(table.isSelfFastestPlayer(), c.selfFastest) << i;
        EXPECT_EQ(table.isOurTeamBallPossessor(), c.possessor) << i;
        ++i;
    }
}

TEST_F(FastICQueryTest, FastestTeammateWithAndWithoutTheBody)
{
    results({opponent(4, 1), teammate(10, 2), unknown(3), teammate(6, 5)});
    EXPECT_EQ(table.getFastestTeammate(true), model->getBody());
    EXPECT_EQ(table.getFastestTeammate(false), model->fullPlayer(TID_TEAMMATE, 5));
    EXPECT_EQ(table.getFastestTeammateReachCycle(false), 5);
    EXPECT_EQ(table.getFastestTeammateReachPoint(false), Point(5, 1));
    EXPECT_EQ(table.getSelfReachCycle(), 2);
    EXPECT_TRUE(table.isSelfFastestTeammate());

    results({unknown(1), teammate(10, 2), opponent(4, 3)});
    EXPECT_EQ(table.getFastestTeammate(false), nullptr);
    EXPECT_EQ(table.getFastestTeammateReachCycle(false), 9999);
    // The reach point counts any non-teammate; the opponent queries only
    // players of the other team.
    EXPECT_EQ(table.getFastestOpponentReachPoint(), Point(1, 2));
    EXPECT_EQ(table.getFastestOpponent(), model->fullPlayer(TID_OPPONENT, 3));
    EXPECT_EQ(table.getFastestOpponentReachCycle(), 3);
    EXPECT_TRUE(table.isUnknownPlayerFastest());
}

TEST_F(FastICQueryTest, FastestPlayersAreLogged)
{
    results({opponent(4, 1), teammate(10, 2)});
    table.logFastestPlayers();
    EXPECT_TRUE(logged("Fastest Players : "));
    EXPECT_TRUE(logged("Player (0,4) ReachCycle = 1 "));
    EXPECT_TRUE(logged("Player (1,10) ReachCycle = 2 "));
}

} // namespace
