#include "decision/NonPlayOnDecision.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Command.h"
#include "foundation/SExpression.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// A place far from every ball of these tests and more than 40 m from every
// body, so that a teammate whose target it is never holds a kick up.
const Point FAR_PLACE(50, 30);

// The set-play decision on the player's whole world model. The play modes
// come from referee messages heard by a left-side player, so that the
// countdown starts as the server's messages start it; the tables are small
// hand-made ones.
class NonPlayOnDecisionTest : public DecisionFixture {
protected:
    void SetUp() override
    {
        DecisionFixture::SetUp();
        model->setSide(SI_LEFT);
    }
    void TearDown() override
    {
        decision.reset();
        DecisionFixture::TearDown();
    }

    Body& useBody(unsigned int unum, float x, float y, float bodyDir = 0)
    {
        decision.reset();
        Body& self = DecisionFixture::useBody(unum, x, y, bodyDir);
        model->setSide(SI_LEFT);
        return self;
    }

    // The referee's word as the server says it; the countdown starts.
    void referee(const std::string& word)
    {
        model->parseHear(*SExpression::parseMessage("(hear " + std::to_string(model->getCurCycle())
                                                    + " referee " + word + ")"));
    }
    // The countdown lowered, once per sense_body, down to remain.
    void countDownTo(int remain)
    {
        for (int i = 0; i < 1000 && model->getPlayModeRemainCycle() > remain; ++i)
            model->decPlayModeRemainCycle();
        ASSERT_EQ(model->getPlayModeRemainCycle(), remain);
    }
    // A server that never drops the ball: the set-play countdown starts at
    // 200, as with older servers. The recorded server's is 100.
    void useServerWithoutDropTime()
    {
        model->initServerParam(*SExpression::parseMessage("(server_param (drop_ball_time 0))"));
        ASSERT_EQ(model->getSetPlayCycles(), 200);
    }

    // A server that drops the ball this many cycles after the call.
    void useDropTime(int cycles)
    {
        model->initServerParam(
            *SExpression::parseMessage("(server_param (drop_ball_time " + std::to_string(cycles) + "))"));
        ASSERT_EQ(model->getSetPlayCycles(), cycles);
    }

    // A table whose every row puts uniform number u at places[u] (its post's
    // column, the goalkeeper's column for 1) and everybody else at FAR_PLACE,
    // for any ball: five equal rows, so the weighted lookup gives the places
    // exactly.
    static PositioningTable table(const std::map<int, Point>& places)
    {
        const char* const file = "hand-made-table.conf";
        std::ofstream out(file);
        for (int row = 0; row < 5; ++row) {
            Point columns[12];
            for (Point& p : columns)
                p = FAR_PLACE;
            for (const auto& [unum, place] : places)
                columns[unum == 1 ? 1 : WorldModelUtilities::getPostNum(unum)] = place;
            out << -90 - row << "\t" << -90;
            for (int column = 1; column <= 11; ++column)
                out << "\t" << columns[column].x << "\t" << columns[column].y;
            out << "\n";
        }
        out.close();
        return PositioningTable(file);
    }
    static void setPlayTable(const std::map<int, Point>& places)
    {
        WorldModelUtilities::getNonPlayOnPositioning() = table(places);
    }

    Player& readyTeammate(unsigned int unum, float x, float y)
    {
        Player& player = teammate(unum, x, y);
        player.setStamina(8000);
        return player;
    }

    // One decision with the real fast intercept table; the command's text.
    std::string decide()
    {
        refreshFastIC();
        form = DecideCommonTypes();
        decision = std::make_unique<NonPlayOnDecision>(*model);
        decision->decide(form);
        return text(decision->getCommand());
    }
    Point target(int unum) const { return decision->getTargetPoint(unum); }

    std::unique_ptr<NonPlayOnDecision> decision;
};

void expectPoint(Point actual, Point expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// ------------------------------------------------------------ play modes

TEST_F(NonPlayOnDecisionTest, PlayModesAreGroupedByWhoTakesTheKick)
{
    using Group = NonPlayOnDecision::PlayModeGroup;
    struct Case { PlayMode mode; Group group; };
    const Case cases[] = {
        {PM_TIME_UP_WITHOUT_A_TEAM, Group::NOTHING}, {PM_TIME_UP, Group::NOTHING},
        {PM_PLAY_ON, Group::NOTHING},                {PM_BEFORE_KICK_OFF, Group::BEFORE_KICK_OFF},
        {PM_KICK_OFF_OPP, Group::BEFORE_KICK_OFF},   {PM_GOAL, Group::BEFORE_KICK_OFF},
        {PM_GOAL_OPP, Group::BEFORE_KICK_OFF},       {PM_KICK_OFF, Group::OUR_KICK_OFF},
        {PM_FREE_KICK, Group::OUR_SET_PLAY},         {PM_KICK_IN, Group::OUR_SET_PLAY},
        {PM_GOAL_KICK, Group::OUR_SET_PLAY},         {PM_CORNER_KICK, Group::OUR_SET_PLAY},
        {PM_BACK_PASS_OPP, Group::OUR_SET_PLAY},     {PM_FOUL_CHARGE_OPP, Group::OUR_SET_PLAY},
        {PM_FREE_KICK_OPP, Group::THEIR_SET_PLAY},   {PM_KICK_IN_OPP, Group::THEIR_SET_PLAY},
        {PM_GOAL_KICK_OPP, Group::THEIR_SET_PLAY},   {PM_CORNER_KICK_OPP, Group::THEIR_SET_PLAY},
        {PM_BACK_PASS, Group::THEIR_SET_PLAY},       {PM_FOUL_CHARGE, Group::THEIR_SET_PLAY},
        // The faults: "offside_l" heard on the left means we were offside,
        // and the server gives the free kick to the other side.
        {PM_OFFSIDE, Group::THEIR_SET_PLAY},         {PM_OFFSIDE_OPP, Group::OUR_SET_PLAY},
        {PM_CATCH_FAULT, Group::THEIR_SET_PLAY},     {PM_CATCH_FAULT_OPP, Group::OUR_SET_PLAY},
        {PM_FREE_KICK_FAULT, Group::THEIR_SET_PLAY}, {PM_FREE_KICK_FAULT_OPP, Group::OUR_SET_PLAY},
        {PM_PENALTY_SETUP, Group::PENALTY},          {PM_PENALTY_SETUP_OPP, Group::PENALTY},
        {PM_PENALTY_READY, Group::PENALTY},          {PM_PENALTY_READY_OPP, Group::PENALTY},
        {static_cast<PlayMode>(30), Group::NOTHING}, {static_cast<PlayMode>(-1), Group::NOTHING},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NonPlayOnDecision::getPlayModeGroup(c.mode), c.group) << c.mode;
}

TEST_F(NonPlayOnDecisionTest, NothingToDoAtTimeUpYetTheKickerIsNamed)
{
    setPlayTable({{4, Point(5, 0)}, {7, Point(-10, 0)}});
    ball(0, 0);
    at(3000, PM_TIME_UP);
    EXPECT_EQ(decide(), "");
    EXPECT_EQ(decision->getKicker(), 4);
    EXPECT_EQ(decision->getReceiver(), 7);
    EXPECT_TRUE(logged("PlayMode is 1\n"));
    EXPECT_TRUE(logged("kicker : 4\n"));
    EXPECT_TRUE(logged("receiver : 7\n"));
}

// ------------------------------------------------- targets, kicker, receiver

// 7 is nearest (10.3 m), 4 next (10.8 m): nearly equal, so the lower number
// kicks. The goalkeeper's line target never makes it the kicker.
TEST_F(NonPlayOnDecisionTest, NearlyEquallyPlacedKickerAndReceiverSwap)
{
    setPlayTable({{7, Point(10.3f, 0)}, {4, Point(-10.8f, 0)}});
    useBody(10, 20, 20);
    ball(0, 0);
    at(500);
    referee("free_kick_l");
    decide();
    EXPECT_TRUE(logged("swap kicker and receiver :D"));
    EXPECT_TRUE(logged("kicker : 4\n"));
    EXPECT_TRUE(logged("receiver : 7\n"));
    EXPECT_EQ(decision->getKicker(), 4);
    // The receiver, more than 8 m away, is drawn a third of the way to the ball.
    expectPoint(target(7), Point(10.3f * 2 / 3, 0), "receiver");

    // 1.5 m apart in distance: no swap.
    setPlayTable({{7, Point(10.3f, 0)}, {4, Point(-11.8f, 0)}});
    decide();
    EXPECT_EQ(decision->getKicker(), 7);
    EXPECT_EQ(decision->getReceiver(), 4);
}

TEST_F(NonPlayOnDecisionTest, NobodyKicksWhenNoTargetIsNearTheBall)
{
    setPlayTable({{10, Point(0, 0)}}); // 10 in place
    ball(-2000, 0);                     // no target within 1000 m
    at(500);
    referee("free_kick_l");
    EXPECT_EQ(decide(), "(turn -80.00)");
    EXPECT_EQ(decision->getKicker(), NonPlayOnDecision::NOBODY);
    EXPECT_EQ(decision->getReceiver(), NonPlayOnDecision::NOBODY);
    EXPECT_TRUE(logged("kicker : 0\n"));
    EXPECT_TRUE(logged("no set-play target near the ball: nobody kicks"));
}

TEST_F(NonPlayOnDecisionTest, BackPassPutsOneToEightOnTheGoalLine)
{
    setPlayTable({{9, Point(-20, -10)}, {10, Point(-20, 10)}, {11, Point(-25, 0)}});
    useBody(10, -20, 10);
    ball(-45, 20);
    at(500);
    referee("back_pass_l"); // we passed back: their free kick
    decide();
    // The receiver (7) is drawn toward the ball afterwards.
    const float goalLineY[8] = {0, -6.5f, -4.5f, -2.5f, -0.5f, 1.5f, 3.5f, 5.5f};
    ASSERT_EQ(decision->getReceiver(), 7);
    for (int unum = 1; unum <= 6; ++unum)
        expectPoint(target(unum), Point(-51.5f, goalLineY[unum - 1]), "player " + std::to_string(unum));
    expectPoint(target(8), Point(-51.5f, 5.5f), "player 8");
    expectPoint(target(9), Point(-20, -10), "player 9");
    expectPoint(target(11), Point(-25, 0), "player 11");
    EXPECT_TRUE(logged("Back Pass"));
    // The kicker is the field player whose target is nearest the ball
    // (-45, 20): 8 at (-51.5, 5.5).
    EXPECT_EQ(decision->getKicker(), 8);
}

TEST_F(NonPlayOnDecisionTest, GoalLineTargetsForTheirFreeKickNearOurGoalOrIndirect)
{
    setPlayTable({{4, Point(-30, 5)}});
    useBody(10, -20, 10);
    at(500);
    struct Case { float ballX; const char* word; bool goalLine; };
    for (const Case& c : {Case{-52 + 13.4f, "free_kick_r", true}, Case{-52 + 13.5f, "free_kick_r", false},
                          Case{-20, "indirect_free_kick_r", true}, Case{-52 + 13.4f, "foul_charge_l", true},
                          Case{-20, "foul_charge_l", false}}) {
        ball(c.ballX, 0);
        referee("play_on");
        referee(c.word);
        decide();
        expectPoint(target(4), c.goalLine ? Point(-51.5f, -2.5f) : Point(-30, 5),
                    std::string(c.word) + " ball x " + std::to_string(c.ballX));
    }
}

TEST_F(NonPlayOnDecisionTest, ForwardsHoldBackAtTheirRestartsNearTheirGoal)
{
    // 4 and 5 kick and receive; the forwards keep their targets.
    setPlayTable({{4, Point(30, -30)}, {5, Point(29, -30)}, {9, Point(35, -10)}, {10, Point(35, 10)},
                  {11, Point(38, 0)}});
    useBody(4, -20, 0);
    at(500);
    struct Case { const char* word; float ballX; bool heldBack; };
    for (const Case& c : {Case{"kick_in_r", 31, true}, Case{"kick_in_r", 30, false}, Case{"goal_kick_r", 31, true},
                          Case{"offside_l", 40, true}, Case{"free_kick_r", 31, true}, Case{"kick_in_l", 40, false}}) {
        ball(c.ballX, -34);
        referee(c.word);
        decide();
        const std::string what = std::string(c.word) + " ball x " + std::to_string(c.ballX);
        if (c.heldBack) {
            expectPoint(target(9), Point(20, -15), what);
            expectPoint(target(10), Point(20, 15), what);
            expectPoint(target(11), Point(20, 0), what);
        } else {
            EXPECT_GT(target(9).x, 30) << what;
            EXPECT_GT(target(11).x, 30) << what;
        }
    }
}

TEST_F(NonPlayOnDecisionTest, GoalKickPlacesByDefensiveArea)
{
    ball(-47, -20);
    NonPlayOnDecision positions(*model);
    // 7's area is 2: half the ball's y.
    expectPoint(positions.GoalKickPositioning(6), Point(-31, -10), "7");
    expectPoint(positions.GoalKickPositioning(1), Point(-34, -25), "2");
    expectPoint(positions.GoalKickPositioning(7), Point(-29, 15), "8");
    expectPoint(positions.GoalKickPositioning(9), Point(-34, 0), "10: no area");
    EXPECT_TRUE(logged("nonPlayOn x : -31.00\n"));
    EXPECT_TRUE(logged("nonPlayOn y : -10.00\n"));
    // A heard marking table that puts 7 in area 0.
    model->hearMarkPair(0, 7, 3);
    model->hearMarkPair(2, 2, 0);
    expectPoint(positions.GoalKickPositioning(6), Point(-34, -25), "7 in area 0");
}

TEST_F(NonPlayOnDecisionTest, GoalKickSendsTheFirstReceiverIntoThePenaltyArea)
{
    setPlayTable({{9, Point(-30, -20)}, {10, Point(-25, -20)}});
    useBody(10, -25, -20);
    ball(-47, -9.16f);
    at(500);
    referee("goal_kick_l");
    decide();
    for (int unum = 2; unum <= 8; ++unum)
        EXPECT_LE(target(unum).x, -29) << unum;
    EXPECT_TRUE(logged("prepare first receiver to receiver, going to new pos"));
    expectPoint(target(decision->getReceiver()), Point(-40, -15), "receiver");
    // The goalkeeper keeps its line; it is no kicker.
    EXPECT_LT(target(1).x, -47);
    EXPECT_NE(decision->getKicker(), 1);
}

// --------------------------------------------------------- before kick-off

TEST_F(NonPlayOnDecisionTest, BeforeKickOffMovesToTheTablePlaceThenFacesTheCentre)
{
    // Player 10 holds post 9: column 9 of the row.
    WorldModelUtilities::getBeforeKickOffPositioning() = table({{10, Point(-10, 5)}});
    for (PlayMode mode : {PM_BEFORE_KICK_OFF, PM_GOAL, PM_GOAL_OPP, PM_KICK_OFF_OPP}) {
        useBody(10, -30, -30);
        at(0, mode);
        EXPECT_EQ(decide(), "(move -10.00 -5.00)") << mode;
        EXPECT_TRUE(logged("Before Kick Off Point: (-10.00,5.00)"));
        EXPECT_TRUE(logged("after command"));
    }
    // In place: turn toward (0, 0), 26.57 degrees to the right of the body.
    useBody(10, -10, 5);
    at(0, PM_BEFORE_KICK_OFF);
    EXPECT_EQ(decide(), "(turn 26.57)");
    // 1 cm off is not in place.
    useBody(10, -10, 5.02f);
    at(0, PM_BEFORE_KICK_OFF);
    EXPECT_EQ(decide(), "(move -10.00 -5.00)");
}

// ---------------------------------------------------------------- kick-off

TEST_F(NonPlayOnDecisionTest, OnlyElevenKicksOffAfterTheWaitAndWithRestedTeammates)
{
    for (bool oldServer : {false, true}) {
        useBody(11, -0.5f, 0);
        if (oldServer)
            useServerWithoutDropTime();
        const int start = oldServer ? 200 : 100;
        at(1000);
        referee("kick_off_l");
        countDownTo(start - 20);
        EXPECT_EQ(decide(), "") << start;
        countDownTo(start - 21);
        EXPECT_TRUE(startsWith(decide(), "(kick 100.00 ")) << start;
        EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 1000);

        // A tired teammate holds the kick-off up, down to 30 cycles left.
        Share::lastNonPlayOnCycleWithMyKick = 0;
        readyTeammate(4, -30, 0).setStamina(6400);
        EXPECT_EQ(decide(), "") << start;
        EXPECT_TRUE(logged("Bad Stamina Player: 4 D: "));
        countDownTo(30);
        EXPECT_EQ(decide(), "") << start;
        countDownTo(29);
        EXPECT_TRUE(startsWith(decide(), "(kick ")) << start;
    }
}

TEST_F(NonPlayOnDecisionTest, KickOffIsKickedTowardTheGoalkeepersKickOffPlace)
{
    useBody(11, -0.5f, 0);
    at(1000);
    referee("kick_off_l");
    countDownTo(0);
    // The shipped table's goalkeeper place (-50, 0): straight back.
    EXPECT_EQ(decide(), "(kick 100.00 -180.00)");
    EXPECT_TRUE(logged("kick off to (-50.00,0.00)"));
}

TEST_F(NonPlayOnDecisionTest, KickOffTakerOutOfReachWalksToTheBall)
{
    useBody(11, -5, 0);
    at(1000);
    referee("kick_off_l");
    countDownTo(0);
    EXPECT_EQ(decide(), "(dash 100.00)");
    EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 0);
}

TEST_F(NonPlayOnDecisionTest, AtOurKickOffSevenRestartsTheCountAndOthersWait)
{
    useBody(7, -20, 0);
    at(1000);
    referee("kick_off_l");
    countDownTo(0);
    EXPECT_EQ(decide(), "");
    EXPECT_EQ(Share::cyclesSinceKickOff, 0);
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_BALL);

    useBody(10, -0.5f, 0);
    at(1000);
    referee("kick_off_l");
    countDownTo(0);
    EXPECT_EQ(decide(), "");
    EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 0);
}

// --------------------------------------------------------------- our set play

// Player 10 is the kicker on the ball at (0, 0); 9 receives, 7 m away and
// in place. The rest stand far off.
class SetPlayKickTest : public NonPlayOnDecisionTest {
protected:
    void kickerOnTheBall(bool oldServer)
    {
        useBody(10, -0.6f, 0);
        if (oldServer)
            useServerWithoutDropTime();
        setPlayTable({{10, Point(-1, 0)}, {9, Point(6, 4)}});
        ball(0, 0);
        readyTeammate(9, 6, 4);
        // Their defenders far up the field: 9 is not offside.
        opponent(2, 30, -20);
        opponent(3, 30, 20);
        at(1000);
    }
    int start(bool oldServer) const { return oldServer ? 200 : 100; }
};

TEST_F(SetPlayKickTest, KickerWaitsTheFirstFortySixCyclesThenPasses)
{
    for (bool oldServer : {false, true}) {
        kickerOnTheBall(oldServer);
        referee("free_kick_l");
        countDownTo(start(oldServer) - 45);
        EXPECT_EQ(decide(), "(turn -80.00)") << start(oldServer);
        EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 0);
        countDownTo(start(oldServer) - 46);
        EXPECT_TRUE(startsWith(decide(), "(kick ")) << start(oldServer);
        EXPECT_TRUE(logged("isAllPlayersReady and i'm kicker"));
        EXPECT_TRUE(logged("passValue is "));
        EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 1000);
        Share::lastNonPlayOnCycleWithMyKick = 0;
    }
}

TEST_F(SetPlayKickTest, TeammateOutOfPlaceNearbyHoldsTheKickUpTillTwentyNineCyclesAreLeft)
{
    for (bool oldServer : {false, true}) {
        kickerOnTheBall(oldServer);
        // 8's target is 20 m from the kicker and 8 stands 5 m off it.
        setPlayTable({{10, Point(-1, 0)}, {9, Point(6, 4)}, {8, Point(-20, 0)}});
        readyTeammate(8, -20, 5);
        referee("corner_kick_l");
        countDownTo(30);
        EXPECT_EQ(decide(), "(turn -80.00)") << start(oldServer);
        EXPECT_TRUE(logged("Bad Player: 8 Distance: 5.00"));
        countDownTo(29);
        EXPECT_TRUE(startsWith(decide(), "(kick ")) << start(oldServer);

        // The same teammate 5 m off a target 45 m away does not count.
        setPlayTable({{10, Point(-1, 0)}, {9, Point(6, 4)}, {8, Point(-45, 0)}});
        readyTeammate(8, -45, 5);
        referee("corner_kick_l");
        countDownTo(start(oldServer) - 46);
        EXPECT_TRUE(startsWith(decide(), "(kick ")) << start(oldServer);
    }
}

TEST_F(SetPlayKickTest, AfterTheirOffsideTheKickIsTakenAtOnce)
{
    for (bool oldServer : {false, true}) {
        kickerOnTheBall(oldServer);
        referee("offside_r"); // they were offside: our free kick, 30 cycles
        EXPECT_EQ(model->getPlayModeRemainCycle(), 30);
        EXPECT_TRUE(startsWith(decide(), "(kick ")) << start(oldServer);

        // Our own offside is their free kick: nobody of ours kicks.
        referee("offside_l");
        EXPECT_FALSE(startsWith(decide(), "(kick ")) << start(oldServer);
        EXPECT_TRUE(logged("Positioning targetPoint: "));
    }
}

TEST_F(SetPlayKickTest, WithoutAPassTheKickerKeepsWaiting)
{
    kickerOnTheBall(false);
    // Nobody to pass to: the receiver gone, opponents all round.
    WorldModelBuilder::forget(*model->fullPlayer(TID_TEAMMATE, 8));
    for (unsigned int unum = 1; unum <= 8; ++unum)
        opponent(unum, 3.0f * (static_cast<float>(unum) - 4.5f), 3);
    referee("free_kick_l");
    countDownTo(NonPlayOnDecision::LAST_CHANCE_REMAIN + 1);
    EXPECT_EQ(decide(), "(turn -80.00)");
    EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 0);
}

// Waiting on would lose the set play to the drop ball: from ten cycles left
// the kicker without a pass kicks toward the opponents' goal, straight ahead
// of a kicker that faces it with the ball in front.
TEST_F(SetPlayKickTest, WithoutAPassTheKickerKicksToTheGoalJustBeforeTheDrop)
{
    for (int remain : {NonPlayOnDecision::LAST_CHANCE_REMAIN, 1}) {
        kickerOnTheBall(false);
        WorldModelBuilder::forget(*model->fullPlayer(TID_TEAMMATE, 8));
        for (unsigned int unum = 1; unum <= 8; ++unum)
            opponent(unum, 3.0f * (static_cast<float>(unum) - 4.5f), 3);
        referee("kick_in_l");
        countDownTo(remain);
        const std::string kick = decide();
        ASSERT_TRUE(startsWith(kick, "(kick ")) << remain << " " << kick;
        float power = 0, direction = 99;
        ASSERT_EQ(std::sscanf(kick.c_str(), "(kick %f %f)", &power, &direction), 2);
        EXPECT_GT(power, 50) << kick;
        EXPECT_NEAR(direction, 0, 1) << kick;
        EXPECT_TRUE(logged("no pass and the drop is near: kick to the goal"));
        EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 1000);
        Share::lastNonPlayOnCycleWithMyKick = 0;
    }
}

// The server's drop time S below KICK_WAIT + FORCED_KICK_REMAIN (75): a
// kick on readiness still waits till S - 46 cycles are left, but the forced
// kick comes at 29 cycles left all the same; with S below 46 the set play
// is not lost to the drop. Teammate 8 stands on its target 20 m from the
// kicker, or 5 m off it.
TEST_F(SetPlayKickTest, TheForcedKickComesAtTwentyNineCyclesLeftWhateverTheDropTime)
{
    struct Case {
        int dropTime;
        bool ready;
        int lastWait, firstKick;
    };
    const Case cases[] = {
        {100, true, 55, 54}, {100, false, 30, 29}, {60, true, 30, 29},
        {60, false, 30, 29}, {40, true, 30, 29},   {40, false, 30, 29},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.dropTime) + (c.ready ? " ready" : " not ready");
        kickerOnTheBall(false);
        useDropTime(c.dropTime);
        setPlayTable({{10, Point(-1, 0)}, {9, Point(6, 4)}, {8, Point(-20, 0)}});
        readyTeammate(8, -20, c.ready ? 0 : 5);
        referee("free_kick_l");
        ASSERT_EQ(model->getPlayModeRemainCycle(), c.dropTime) << what;
        countDownTo(c.lastWait);
        EXPECT_EQ(decide(), "(turn -80.00)") << what;
        countDownTo(c.firstKick);
        EXPECT_TRUE(startsWith(decide(), "(kick ")) << what;
    }
}

// Without a pass, the kick toward the goal still comes ten cycles before the
// drop when the server's drop time is short.
TEST_F(SetPlayKickTest, WithAShortDropTimeTheLastChanceKickStillComesBeforeTheDrop)
{
    for (int dropTime : {60, 40}) {
        kickerOnTheBall(false);
        useDropTime(dropTime);
        WorldModelBuilder::forget(*model->fullPlayer(TID_TEAMMATE, 8));
        for (unsigned int unum = 1; unum <= 8; ++unum)
            opponent(unum, 3.0f * (static_cast<float>(unum) - 4.5f), 3);
        referee("corner_kick_l");
        countDownTo(NonPlayOnDecision::LAST_CHANCE_REMAIN + 1);
        EXPECT_EQ(decide(), "(turn -80.00)") << dropTime;
        countDownTo(NonPlayOnDecision::LAST_CHANCE_REMAIN);
        EXPECT_TRUE(startsWith(decide(), "(kick ")) << dropTime;
        EXPECT_TRUE(logged("no pass and the drop is near: kick to the goal")) << dropTime;
        EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 1000) << dropTime;
        Share::lastNonPlayOnCycleWithMyKick = 0;
    }
}

// Our goal kick, from the spot (-47.5, -9) unless the ball has moved on;
// the ball 0.6 m in front of the player, who faces +x. The set-play table
// keeps 9, 10 and 11 far off, so that the defenders' goal-kick places name
// the kicker and the receiver. Their players are far up the field. The
// referee's call stops the ball; a ball that rolls is set after it.
class GoalKickTest : public NonPlayOnDecisionTest {
protected:
    void goalKick(unsigned int unum, Point ballAt, float ballVx = 0, bool oldServer = false)
    {
        setPlayTable({});
        useBody(unum, ballAt.x - 0.6f, ballAt.y);
        if (oldServer)
            useServerWithoutDropTime();
        ball(ballAt.x, ballAt.y);
        opponent(9, 30, 20);
        opponent(10, 30, -20);
        at(1000);
        referee("goal_kick_l");
        ball(ballAt.x, ballAt.y, ballVx, 0);
        Share::lastNonPlayOnCycleWithMyKick = 0;
    }
    // One cycle after the command (no other command), the ball's distance
    // from the player by the ball and body models.
    float distanceAfter(const Command* command)
    {
        Ball next = *model->getBall();
        next.simulateByAction(body(), command, false);
        next.simulateByDynamics(body(), 0, BS_NONE, Object::NO_COUNT);
        Body self = body();
        self.simulateByDynamics(false);
        return next.getDistance(self);
    }
};

// Waiting for his teammates (countdown 100, the kick waits till 54), the
// kicker kicks at once when the ball would leave his reach in the next
// cycle on its own: rolling on from 0.6 m ahead of him, it is 0.6 + v m off
// then, beyond r = ball 0.085 + player 0.3 + margin 0.7 - 0.1 = 0.985 when v
// is 0.42, within it when v is 0.35. He passes (to 7, the first receiver,
// on his target (-40, -15)), or, with nobody to pass to, keeps the ball with
// the hold kick.
TEST_F(GoalKickTest, TheKickerKicksWhenTheBallWouldRollOutOfHisReach)
{
    struct Case {
        const char* what;
        float ballVx;
        bool teammates;
        const char* line;  // nullptr: he waits
        bool pass;
    };
    const Case cases[] = {
        {"0.95 m next cycle: waits", 0.35f, true, nullptr, false},
        {"1.02 m next cycle: passes", 0.42f, true, "passValue is ", true},
        {"1.02 m, nobody to pass to: holds the ball", 0.42f, false, "passValue is -200", false},
        {"0.95 m, nobody to pass to: waits", 0.35f, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        goalKick(3, Point(-47.5f, -9), c.ballVx);
        if (c.teammates)
            readyTeammate(7, -40, -15);
        ASSERT_EQ(model->getPlayModeRemainCycle(), 100);
        mainLog->clear();
        const std::string command = decide();
        ASSERT_EQ(decision->getKicker(), 3);
        ASSERT_EQ(decision->getReceiver(), 7);
        if (c.line == nullptr) {
            EXPECT_EQ(command, "(turn -80.00)");
            EXPECT_FALSE(logged("isAllPlayersReady and i'm kicker"));
            EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 0);
            continue;
        }
        EXPECT_TRUE(logged("isAllPlayersReady and i'm kicker"));
        EXPECT_TRUE(logged(c.line));
        ASSERT_TRUE(startsWith(command, "(kick ")) << command;
        EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 1000);
        EXPECT_EQ(form.sayForm.passReceiver, c.pass ? 7 : 0);
        if (!c.pass) {
            const std::unique_ptr<Command> kick = decision->getCommand();
            EXPECT_LT(distanceAfter(kick.get()), 1.085f);
        }
    }
}

// The goal kick's pass has reached a defender away from both spots while
// the mode lasts: he passes on from S - 51 cycles left (149 of the older
// servers' 200, 49 of a drop time of 100), and with no pass he keeps a ball
// that would leave his reach with the hold kick; otherwise he waits, turning
// like every player on his target. With the ball at (-40, -15) the kicker
// is 3 and the receiver 6, whose target is the ball. Within 2 m of a spot no
// relay: that is the kicker's place.
TEST_F(GoalKickTest, ADefenderWhomTheGoalKickReachedPassesOnWhileTheModeLasts)
{
    struct Case {
        const char* what;
        bool oldServer;
        int remain;
        bool teammates;
        float ballVx;
        const char* command;  // nullptr: a kick
        bool pass;
    };
    const Case cases[] = {
        {"S 100, 50 left: waits", false, 50, true, 0, "(turn -80.00)", false},
        {"S 100, 49 left: passes on", false, 49, true, 0, nullptr, true},
        {"S 200, 150 left: waits", true, 150, true, 0, "(turn -80.00)", false},
        {"S 200, 149 left: passes on", true, 149, true, 0, nullptr, true},
        {"no pass, the ball rolling out of reach: holds it", false, 49, false, 0.42f, nullptr, false},
        {"no pass, the ball at rest: waits", false, 49, false, 0, "(turn -80.00)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        goalKick(6, Point(-40, -15), c.ballVx, c.oldServer);
        if (c.teammates)
            readyTeammate(9, -25, -15);
        countDownTo(c.remain);
        mainLog->clear();
        const std::string command = decide();
        ASSERT_EQ(decision->getKicker(), 3);
        ASSERT_EQ(decision->getReceiver(), 6);
        EXPECT_TRUE(logged("behem pass reside vali hanuz goal kicke"));
        EXPECT_TRUE(logged("passValue : "));
        // With 9 to pass to the pass is there; only the countdown holds it.
        EXPECT_EQ(logged("passValue : -200"), !c.teammates);
        if (c.command != nullptr) {
            EXPECT_EQ(command, c.command);
            EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 0);
            continue;
        }
        ASSERT_TRUE(startsWith(command, "(kick ")) << command;
        EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 1000);
        EXPECT_EQ(form.sayForm.passReceiver, c.pass ? 9 : 0);
        if (!c.pass) {
            const std::unique_ptr<Command> kick = decision->getCommand();
            EXPECT_LT(distanceAfter(kick.get()), 1.085f);
        }
    }

    // Near the spot: 1.9 m from it no relay, 2.1 m a relay.
    for (float fromSpot : {1.9f, 2.1f}) {
        goalKick(6, Point(-47.5f + fromSpot + 0.6f, -9));
        readyTeammate(9, -25, -15);
        countDownTo(49);
        mainLog->clear();
        decide();
        EXPECT_NE(decision->getKicker(), 6);
        EXPECT_EQ(logged("behem pass reside vali hanuz goal kicke"), fromSpot > 2) << fromSpot;
    }
}

// At our set plays with the ball beyond x 36, forward 9 stands at y 7 when
// the ball's y is above 0, else forward 10 at y -7; each keeps its x. 4
// kicks from beside the ball and 7 receives; 9 and 10 stand at x 30, 12 m
// off the middle.
TEST_F(NonPlayOnDecisionTest, ForwardsNineOrTenMoveToSevenOffTheMiddleWithTheBallBeyondXThirtySix)
{
    struct Case {
        Point ball;
        float y9, y10;
    };
    const Case cases[] = {
        {Point(36.5f, 5), 7, 12},  {Point(36.5f, -5), -12, -7}, {Point(36.5f, 0), -12, -7},
        {Point(36, 5), -12, 12},   {Point(36, -5), -12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ball at " + std::to_string(c.ball.x) + ", " + std::to_string(c.ball.y));
        setPlayTable({{4, Point(36, 0)}, {7, Point(33, 0)}, {9, Point(30, -12)}, {10, Point(30, 12)}});
        useBody(10, 30, 12);
        ball(c.ball.x, c.ball.y);
        at(500);
        referee("free_kick_l");
        decide();
        ASSERT_EQ(decision->getKicker(), 4);
        ASSERT_EQ(decision->getReceiver(), 7);
        expectPoint(target(9), Point(30, c.y9), "9");
        expectPoint(target(10), Point(30, c.y10), "10");
    }
}

// Everybody but the kicker walks to its target at dash power 30 and waits
// there turning.
TEST_F(NonPlayOnDecisionTest, OthersWalkToTheirTargetsSlowlyAndWaitTurning)
{
    setPlayTable({{4, Point(1, 0)}, {5, Point(3, 0)}, {10, Point(30, 0)}});
    useBody(10, 20, 0);
    ball(0, 0);
    at(500);
    referee("free_kick_l");
    EXPECT_EQ(decide(), "(dash 30.00)");
    EXPECT_TRUE(logged("target point: (30.00,0.00)"));
    useBody(10, 29.5f, 0);
    ball(0, 0);
    referee("free_kick_l");
    EXPECT_EQ(decide(), "(turn -80.00)");
}

TEST_F(NonPlayOnDecisionTest, KickInTakerStepsOutBeyondTheBallThenToTheBall)
{
    setPlayTable({{10, Point(10, -28)}});
    ball(10, -34);
    at(500);
    referee("kick_in_l");

    // First the point 1.1 m beyond the ball (y -35.1), to within 0.3 m.
    useBody(10, 10, -28, -90);
    ball(10, -34);
    referee("kick_in_l");
    EXPECT_EQ(decide(), "(dash 100.00)"); // the kicker walks at full power
    EXPECT_TRUE(logged("target point: (10.00,-35.10)"));
    useBody(10, 10.4f, -35.1f, 180);
    ball(10, -34);
    referee("kick_in_l");
    EXPECT_TRUE(startsWith(decide(), "(turn ")); // 0.4 m off: turns toward it

    // Within 0.5 m of it: to the ball, and there turn to the ball.
    useBody(10, 10, -34.8f, 90);
    ball(10, -34);
    referee("kick_in_l");
    mainLog->clear();
    EXPECT_EQ(decide(), "(dash 100.00)");
    EXPECT_TRUE(logged("target point: (10.00,-34.00)"));
    useBody(10, 10.1f, -34.65f, 90);
    ball(10, -34);
    referee("kick_in_l");
    const std::string turn = decide();
    EXPECT_TRUE(startsWith(turn, "(turn ")) << turn;
    EXPECT_NE(turn, "(turn -80.00)");
}

// Player 9 takes player 6 for the kicker (6's place is nearest the ball),
// but 6 stands 24 m away: with 45 cycles or fewer left and nobody of ours
// within 2 m of the ball, 9, the nearest, takes the kick himself and walks
// to the point beyond the ball at full power. Earlier, or with a teammate at
// the ball, he keeps his own role.
TEST_F(NonPlayOnDecisionTest, NearestPlayerTakesAKickNobodyWalksTo)
{
    struct Case {
        int remain;
        Point sixAt;
        bool takesOver;
    };
    for (const Case& c : {Case{40, Point(-8, -10), true}, Case{50, Point(-8, -10), false},
                          Case{40, Point(-8, -33), false}}) {
        SCOPED_TRACE(c.remain);
        setPlayTable({{6, Point(-8, -31)}, {9, Point(-1, -31.9f)}});
        useBody(9, -1, -31.9f, -155.4f);
        ball(-8, -34);
        readyTeammate(6, c.sixAt.x, c.sixAt.y);
        at(500);
        referee("kick_in_l");
        countDownTo(c.remain);
        mainLog->clear();
        const std::string command = decide();
        EXPECT_EQ(logged("nobody takes the kick, i take it (kicker was 6)"), c.takesOver);
        if (c.takesOver) {
            EXPECT_EQ(command, "(dash 100.00)");
            EXPECT_TRUE(logged("target point: (-8.00,-35.10)"));
        } else {
            EXPECT_NE(command, "(dash 100.00)");
        }
    }
}

TEST_F(NonPlayOnDecisionTest, GoalkeeperAfterACatchMovesThenTurnsUntilItKicks)
{
    struct Case { float ballY; const char* move; };
    for (const Case& c : {Case{5, "(move -38.00 -10.00)"}, Case{-5, "(move -38.00 10.00)"}}) {
        useBody(1, -46, c.ballY);
        ball(-45.5f, c.ballY);
        at(500);
        referee("goalie_catch_ball_l");
        referee("free_kick_l");
        EXPECT_EQ(decide(), c.move) << c.ballY;
        EXPECT_EQ(decision->getKicker(), 1);
        expectPoint(target(1), Point(-38, c.ballY < 0 ? -10 : 10), "goalkeeper");
    }
    // On the spot with the ball: turns in place while the countdown is high.
    useBody(1, -38, 10);
    ball(-37.5f, 10);
    at(500);
    referee("goalie_catch_ball_l");
    referee("free_kick_l");
    countDownTo(100 - 45);
    EXPECT_EQ(decide(), "(turn -80.00)");
    EXPECT_EQ(Share::lastNonPlayOnCycleWithMyKick, 0);
}

// The goalkeeper's place on his line is worked out, and written as
// "goalie pos : ", wherever it is his target; at his own free kick after a
// catch his target is the fixed kicking spot, and neither happens.
TEST_F(NonPlayOnDecisionTest, TheGoalkeepersLinePlaceIsWrittenOnlyWhereItIsHisTarget)
{
    useBody(1, -46, 5);
    ball(-45.5f, 5);
    at(500);
    referee("goalie_catch_ball_l");
    referee("free_kick_l");
    decide();
    EXPECT_FALSE(logged("goalie pos : "));

    useBody(1, -50, 0);
    ball(-30, 34);
    at(600);
    referee("kick_in_l");
    mainLog->clear();
    decide();
    EXPECT_TRUE(logged("goalie pos : "));
}

// The move put the goalkeeper exactly on its spot; what its estimate says
// 0.7 m or 1.9 m off is noise, and a third move would be refused by the
// server. Farther off it moves again (the move's text is in the server's
// convention, the mirror of the program's y).
TEST_F(NonPlayOnDecisionTest, GoalkeeperOnItsSpotDoesNotMoveAgainForLocalisationNoise)
{
    struct Case { float y; const char* command; };
    for (const Case& c : {Case{10.8f, "(turn -80.00)"}, Case{11.9f, "(turn -80.00)"}, Case{12.5f, "(move -38.00 -10.00)"}}) {
        useBody(1, -38, c.y);
        ball(-37.5f, c.y);
        at(500);
        referee("goalie_catch_ball_l");
        referee("free_kick_l");
        countDownTo(100 - 45);
        EXPECT_EQ(decide(), c.command) << c.y;
    }
}

// ---------------------------------------------------------- their set play

class TheirSetPlayTest : public NonPlayOnDecisionTest {
protected:
    // The coach's mark table: the target of each teammate 2 to 10.
    void coachMarks(const std::map<int, int>& targets)
    {
        std::string text = "KKKKKKKKKU";
        for (const auto& [unum, target] : targets)
            text[unum - 2] = target >= 10 ? static_cast<char>('A' + target - 10) : static_cast<char>('0' + target);
        model->parseHear(*SExpression::parseMessage("(hear " + std::to_string(model->getCurCycle())
                                                    + " online_coach_left (info (" + std::to_string(model->getCurCycle())
                                                    + " (true) \"" + text + "\")))"));
    }
};

TEST_F(TheirSetPlayTest, MarkerWhoseOpponentIsUnknownLooksAround)
{
    useBody(4, -30, 0);
    ball(0, 0);
    at(501);
    coachMarks({{4, 9}});
    EXPECT_EQ(model->getCoachMarkTarget(4), 9);
    referee("free_kick_r");
    EXPECT_EQ(decide(), "(turn -100.00)");
    EXPECT_TRUE(logged("my markTarget : 9"));
    EXPECT_TRUE(logged("my target is not valid"));
    EXPECT_EQ(form.headForm.tnMode, TNM_KEEP_NECK);
    at(502);
    referee("free_kick_r");
    EXPECT_EQ(decide(), "");
}

TEST_F(TheirSetPlayTest, DefendersMarkTheCoachsOpponentAnywhereForwardsOnlyNearTheirTarget)
{
    setPlayTable({{4, Point(-30, -10)}, {10, Point(20, 10)}});
    struct Case { unsigned int unum; bool marks; };
    for (const Case& c : {Case{4, true}, Case{10, false}}) {
        useBody(c.unum, 0, 0);
        ball(10, 0);
        at(501);
        coachMarks({{static_cast<int>(c.unum), 5}});
        // The opponent 30 m or more from the player's set-play target.
        opponent(5, -5, 25);
        referee("free_kick_r");
        decide();
        EXPECT_EQ(logged("execute NonPlayOnMark"), c.marks) << c.unum;
        EXPECT_EQ(logged("I'm not marker!"), !c.marks) << c.unum;
        if (c.marks) {
            EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL);
            EXPECT_EQ(form.headForm.targetNum, 5);
        }
        mainLog->clear();
    }
}

TEST_F(TheirSetPlayTest, OpponentDeepInOurHalfAndAwayFromTheBallIsMarkedClosely)
{
    struct Case { float oppX; float oppY; const char* line; };
    for (const Case& c : {Case{-30, 12, "execute playOn PhysicalMark"}, Case{-20, 12, "execute NonPlayOnMark"},
                          Case{-30, 8, "execute NonPlayOnMark"}}) {
        useBody(4, -35, 5);
        ball(-30, 0);
        at(501);
        coachMarks({{4, 5}});
        opponent(5, c.oppX, c.oppY);
        referee("free_kick_r");
        decide();
        EXPECT_TRUE(logged(c.line)) << c.oppX << " " << c.oppY;
        mainLog->clear();
    }
    // The close mark's opponent more than 6 m away: the block.
    useBody(4, -45, 0);
    ball(-30, 0);
    at(501);
    coachMarks({{4, 5}});
    opponent(5, -30, 12);
    referee("free_kick_r");
    EXPECT_TRUE(startsWith(decide(), "(")) << "a command";
    EXPECT_TRUE(logged("return BlockOpponent"));
}

TEST_F(TheirSetPlayTest, DefenderWithoutMarkHoldsItsAreaOutsideTheBallsCircle)
{
    // 7 with its own area, 2; the ball at (0, 0) gives the defence line two
    // thirds of the way up from our goal line: (-17.5, 0).
    for (bool inHeardTable : {true, false}) {
        useBody(7, -40, 0);
        if (!inHeardTable)
            model->hearMarkPair(2, 2, 0); // a marking table without 7
        ball(0, 0);
        at(501);
        referee("kick_in_r");
        mainLog->clear();
        EXPECT_EQ(decide(), "(dash 30.00)");
        EXPECT_TRUE(logged("I'm not marker!"));
        EXPECT_EQ(logged("my area is 99"), !inHeardTable);
        EXPECT_TRUE(logged("my area : 2"));
        EXPECT_TRUE(logged("homePos : (-17.50,0.00)"));
        EXPECT_TRUE(logged("Use DashNormalGotoPoint"));
    }

    // 14 m from the ball: around the circle of 10 m about it.
    useBody(7, -14, 0.5f);
    ball(0, 0);
    at(501);
    referee("kick_in_r");
    mainLog->clear();
    decide();
    EXPECT_TRUE(logged("Use ForbiddenAreaGotoPoint"));
}

TEST_F(TheirSetPlayTest, ForwardWithoutMarkKeepsItsOwnPlaceWhenNearItsTarget)
{
    setPlayTable({{9, Point(10, -10)}});
    useBody(9, 11, -10.5f); // 1.1 m from its target
    ball(-20, 0);
    at(501);
    referee("corner_kick_r");
    decide();
    EXPECT_TRUE(logged("Positioning targetPoint: (11.00,-10.50)"));
    EXPECT_TRUE(logged("homePos : (11.00,-10.50)"));
}

TEST_F(TheirSetPlayTest, GoalkeeperKeepsItsLine)
{
    useBody(1, -50, 0, 90);
    ball(-20, 10);
    at(501);
    referee("free_kick_r");
    decide();
    EXPECT_TRUE(logged("goalie pos : "));
    EXPECT_LT(target(1).x, -47);
    EXPECT_FALSE(logged("my markTarget"));
}

} // namespace
