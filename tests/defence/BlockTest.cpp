#include "defence/Block.h"

#include "foundation/Command.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "support/Vector2DExpectations.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string turnText(double moment)
{
    char text[32];
    std::snprintf(text, sizeof text, "(turn %.2f)", -moment);
    return text;
}

double directionOf(double dx, double dy)
{
    return std::atan2(dy, dx) * 180 / M_PI;
}

class BlockTest : public DecisionFixture {
protected:
    // Decides with the real fast intercept table.
    std::string decide(bool useSideDash = false)
    {
        refreshFastIC();
        return decideAsIs(useSideDash);
    }
    // Decides with the fast intercept table as the test left it.
    std::string decideAsIs(bool useSideDash = false)
    {
        from = mainLog->text().size();
        block = std::make_unique<Block>(*model, useSideDash);
        block->decide(form);
        return text(block->getCommand());
    }
    // The fast intercept table with a single result: the opponent reaches
    // the ball at the point in so many cycles.
    void onlyResult(Player& opponent, int reachCycle, Point reachPoint)
    {
        refreshFastIC();
        std::vector<FastICResult>& results = model->getFastIC().getResults();
        results.clear();
        results.push_back(FastICResult{static_cast<int>(opponent.getUniNum()), false, reachCycle, reachPoint, &opponent});
    }
    bool loggedNow(const std::string& text) const { return mainLog->text().find(text, from) != std::string::npos; }

    std::unique_ptr<Block> block;
    size_t from = 0;
};

TEST_F(BlockTest, WithoutAFastestOpponentThePlayerInterceptsTheBall)
{
    useBody(4, -5, 0, 0);
    ball(0, 0, -0.5f, 0);
    teammate(7, 10, 10);
    at(50);
    const std::string command = decide();
    EXPECT_TRUE(loggedNow("gerefti maro?! fastestOpponent isn't exist"));
    EXPECT_TRUE(command.rfind("(dash ", 0) == 0 || command.rfind("(turn ", 0) == 0) << command;
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_BALL);
    EXPECT_EQ(Share::lastOppRouteCycle, 0);
}

TEST_F(BlockTest, AnOpponentFarFromAFreeBallIsBlockedAheadOfIt)
{
    useBody(4, -20, 5, 0);
    ball(0, 0, -0.3f, 0);
    opponent(9, 8, 3);
    at(50);
    decide();
    EXPECT_TRUE(loggedNow(
        "fastestOpponenReachCycle > interceptBlockCycle, so return BlockIntercept, interceptBlockCycle is 3"));
    EXPECT_TRUE(loggedNow("Entering InterceptBlock::decide"));
    EXPECT_EQ(Share::lastInterceptBlockCycle, 50);
    EXPECT_EQ(Share::lastOppRouteCycle, 0);
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL);
    EXPECT_EQ(form.headForm.targetNum, 9);
}

TEST_F(BlockTest, TheInterceptBlockThresholdIsLowerNearOurGoalAndHeldForOneMoreCycle)
{
    struct Case {
        float oppX;
        int reachCycle;
        // Cycles since the intercept block last ran.
        int since;
        int threshold;
        bool interceptBlock;
    };
    const Case cases[] = {
        {-30, 3, 50, 2, true}, {-30, 2, 1, 2, true}, {-30, 2, 2, 2, false}, {-30, 1, 1, 2, false},
        {-29, 3, 1, 3, true},  {-29, 3, 3, 3, false}, {-29, 4, 9, 3, true},
    };
    for (const Case& c : cases) {
        useBody(4, -40, 10, 0);
        ball(c.oppX - 0.5f, 0);
        Player& opp = opponent(9, c.oppX, 0);
        at(100);
        Share::lastInterceptBlockCycle = 100 - c.since;
        onlyResult(opp, c.reachCycle, Point(c.oppX - 0.5f, 0));
        decideAsIs();
        EXPECT_EQ(block->getInterceptBlockCycle(), c.threshold) << c.oppX;
        EXPECT_EQ(loggedNow("Entering InterceptBlock::decide"), c.interceptBlock)
            << c.oppX << " reach " << c.reachCycle << " since " << c.since;
    }
}

TEST_F(BlockTest, TheOpponentPlaysFromTheReceivePointWhenItLiesInTheFieldAwayFromHim)
{
    struct Case {
        const char* what;
        Point opp, receive, ballPos;
        Vector2D predicted;
    };
    const Case cases[] = {
        {"receive point 4.24 away", Point(2, 0), Point(5, 3), Point(5, 3), Vector2D(5, 3)},
        {"receive point 0.71 away", Point(2, 0), Point(2.5f, 0.5f), Point(2.5f, 0.5f), Vector2D(2, 0)},
        {"out of the field: the ball", Point(53, 0), Point(60, 0), Point(10, 0), Vector2D(10, 0)},
        {"opponent and ball out of the field", Point(53, 35), Point(60, 0), Point(54, 0), Vector2D(54, 35)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(4, -20, 0, 0);
        ball(c.ballPos.x, c.ballPos.y);
        Player& opp = opponent(9, c.opp.x, c.opp.y);
        at(100);
        onlyResult(opp, 0, c.receive);
        decideAsIs();
        expectVector2DNear(block->getPredictedOppPos(), c.predicted, 1e-5);
    }
}

TEST_F(BlockTest, FixedRoutesNearOurGoal)
{
    struct Case {
        const char* what;
        Point opp, receive;
        Vector2D route;
    };
    const Case cases[] = {
        {"in front of the penalty area", Point(-40, 0), Point(-40.5f, 0), Vector2D(-50, 0)},
        {"in front of the goal", Point(-45, 3), Point(-45.5f, 3), Vector2D(-52, 0)},
        {"in the corner beside the goal", Point(-35.5f, 21), Point(-35, 20), Vector2D(-46, 9)},
        {"in the other corner", Point(-35.5f, -21), Point(-35, -20), Vector2D(-46, -9)},
        // Standing still and receiving at x -30: our goal's centre.
        {"slow, receiving in front of our area", Point(-30, 9.8f), Point(-30, 8.5f), Vector2D(-52, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(4, -40, -15, 0);
        ball(c.receive.x, c.receive.y);
        Player& opp = opponent(9, c.opp.x, c.opp.y);
        at(100);
        onlyResult(opp, 0, c.receive);
        decideAsIs();
        expectVector2DNear(block->getRoutePoint(), c.route, 1e-5);
    }
    // Just outside both corner tests: the route comes from the candidates.
    useBody(4, -40, -15, 0);
    ball(-34, 20);
    Player& opp = opponent(9, -34.5f, 21);
    onlyResult(opp, 0, Point(-34, 20));
    decideAsIs();
    EXPECT_TRUE(loggedNow("Ball is in Other Places"));
    EXPECT_FALSE(loggedNow("sari' bargard aghab!!!!"));
}

TEST_F(BlockTest, RouteCandidatesInFrontOfTheGoalMouthOrAlongOurGoalLine)
{
    struct Case {
        const char* what;
        Point me, opp;
        std::vector<Vector2D> candidates;
    };
    const Case cases[] = {
        // Along our goal line; the player 8 above the opponent in y keeps
        // only the candidates not above himself.
        {"player above the opponent", Point(-20, 10), Point(-10, 2),
         {Vector2D(-52, -16), Vector2D(-52, 0), Vector2D(-52, -28)}},
        // The player more than 3 further up the field than an opponent in
        // the upper corner zone: no (-52, 28), but (-46, 9).
        {"opponent in the upper zone", Point(-20, 24), Point(-28, 24),
         {Vector2D(-52, -16), Vector2D(-52, 0), Vector2D(-52, 16), Vector2D(-52, -28), Vector2D(-46, 9)}},
        // In front of the goal mouth: the three points at x -50 and, above
        // y 14, the side point (-46, 9), each more than 4 from him.
        {"danger field", Point(-40, 0), Point(-44, 12), {Vector2D(-50, -6), Vector2D(-50, 0), Vector2D(-50, 6)}},
        {"danger field, upper side", Point(-40, 0), Point(-44, 16),
         {Vector2D(-50, -6), Vector2D(-50, 0), Vector2D(-50, 6), Vector2D(-46, 9)}},
        {"danger field, (-50, 6) 3.9 from him", Point(-40, 0), Point(-47, 8.5f),
         {Vector2D(-50, -6), Vector2D(-50, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(4, c.me.x, c.me.y, 0);
        ball(c.opp.x - 0.5f, c.opp.y);
        opponent(9, c.opp.x, c.opp.y);
        at(100);
        decide();
        const std::vector<Vector2D>& candidates = block->getRouteCandidates();
        ASSERT_EQ(candidates.size(), c.candidates.size());
        for (size_t i = 0; i < candidates.size(); ++i)
            expectVector2DNear(candidates[i], c.candidates[i], 1e-9);
    }
    EXPECT_TRUE(logged(":D"));
}

TEST_F(BlockTest, ADribblingOpponentRunsWhereHisBodyPoints)
{
    // The opponent dribbles from (-10, 5) toward our goal line. Seen from
    // him, the sines of the directions to the candidates (-52, -16), (-52, 0),
    // (-52, 16), (-52, 28), (-52, -28) are -0.447, -0.118, 0.253, 0.480,
    // -0.618; the route is the candidate whose sine is nearest his body's.
    struct Case {
        float bodyDir, vx;
        Vector2D route;
    };
    for (const Case& c : {Case{180, -0.5f, Vector2D(-52, 0)}, Case{170, -0.5f, Vector2D(-52, 16)},
                          Case{-160, -0.5f, Vector2D(-52, -16)},
                          // Running toward the opponents' goal: our goal's centre.
                          Case{-160, 0.5f, Vector2D(-52, 0)}}) {
        useBody(4, -25, 0, 0);
        ball(-10.5f, 5, c.vx, 0);
        Player& opp = opponent(9, -10, 5);
        opp.getVel().setByCartesian(c.vx, 0);
        opp.setBodyDir(c.bodyDir);
        at(100);
        Share::lastOppRoutePoint = Vector2D(0, 0);
        Share::lastOppRouteCycle = 0;
        decide();
        SCOPED_TRACE(c.bodyDir);
        expectVector2DNear(block->getRoutePoint(), c.route, 1e-5);
        EXPECT_EQ(block->getRouteCandidates().size(), 5u);
    }
    EXPECT_TRUE(logged("mire samte darvaze khodeshun, return Vector2D(-52, 0)"));
}

TEST_F(BlockTest, ADribblerWhoseBodyStillPointsAtLastCyclesRouteKeepsIt)
{
    // Body -160: the best candidate is (-52, -16); last cycle's route point
    // (-52, -10) lies 0.35 degrees off his body. Kept only when the last
    // decision was in the previous cycle; the memory takes the candidate.
    for (const int since : {1, 2}) {
        useBody(4, -25, 0, 0);
        ball(-10.5f, 5, -0.5f, 0);
        Player& opp = opponent(9, -10, 5);
        opp.getVel().setByCartesian(-0.5f, 0);
        opp.setBodyDir(-160);
        at(100);
        Share::lastOppRoutePoint = Vector2D(-52, -10);
        Share::lastOppRouteCycle = 100 - since;
        decide();
        expectVector2DNear(block->getRoutePoint(), since == 1 ? Vector2D(-52, -10) : Vector2D(-52, -16), 1e-5);
        expectVector2DNear(Share::lastOppRoutePoint, Vector2D(-52, -16), 1e-5);
        EXPECT_EQ(loggedNow("fastestOppDir do not much change from last cycle, so use lastOppRoute"), since == 1);
    }
}

TEST_F(BlockTest, StandingOnTheLineInFrontOfTheOpponentThePlayerStraightBlocks)
{
    useBody(4, 1, 0.5f, 0);
    ball(4.6f, 0);
    opponent(9, 5, 0);
    at(100);
    EXPECT_EQ(decide(), "(dash 90.00 90.00)");
    EXPECT_TRUE(loggedNow("retutn StraightBlock"));
    expectVector2DNear(block->getRoutePoint(), Vector2D(-52, 0), 1e-5);
    EXPECT_EQ(Share::lastOppRouteCycle, 0);
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL);
    EXPECT_EQ(form.headForm.targetNum, 9);
    // The ball not seen for two cycles: the neck goes to the ball.
    model->getBall()->setSimCounter(2);
    decide();
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_NORMALLY_TO_BALL);
}

TEST_F(BlockTest, OnTheRouteCloseToTheOpponentThePlayerGoesForTheBall)
{
    // The opponent at (-19, 0) has the ball 0.6 ahead of him and runs at
    // (-52, 0). The player stands 0.5 off that line, between.
    const Point ballPos(-18.4f, 0);
    const auto situation = [&](float meX, float meY, float bodyDir) {
        useBody(4, meX, meY, bodyDir);
        ball(ballPos.x, ballPos.y);
        opponent(9, -19, 0);
        at(100);
    };
    // 0.94 from the opponent, the ball 1.49 away: turned toward it he tackles
    // with 0.83 next cycle.
    situation(-19.8f, 0.5f, 0);
    EXPECT_EQ(decide(), turnText(directionOf(1.4, -0.5)));
    EXPECT_TRUE(loggedNow("use sideDashGetBall"));
    EXPECT_TRUE(loggedNow("execute turn, next cycle i can tackle ball"));
    EXPECT_TRUE(loggedNow("getBall value is true"));
    EXPECT_EQ(Share::lastOppRouteCycle, 100);

    // 2.8 from him: runs to the ball.
    situation(-21.8f, 0.3f, 0);
    EXPECT_EQ(decide().rfind("(dash ", 0), 0u);
    EXPECT_TRUE(loggedNow("use sideDashGetBall 2"));
    EXPECT_FALSE(loggedNow("execute turn"));

    // Side-dash mode: the body first square to the line toward him (the
    // nearer of the two), then a side dash toward the ball.
    const double toOpp = directionOf(0.8, -0.5);
    situation(-19.8f, 0.5f, 0);
    EXPECT_EQ(decide(true), turnText(toOpp + 90));
    EXPECT_TRUE(loggedNow("need to change bodyDir :("));
    situation(-19.8f, 0.5f, static_cast<float>(toOpp + 90));
    char dash[32];
    std::snprintf(dash, sizeof dash, "(dash 100.00 %.2f)", toOpp + 90 - directionOf(1.4, -0.5));
    EXPECT_EQ(decide(true), dash);
    EXPECT_TRUE(loggedNow("dont need to change bodyDir :)"));

    // The side dash's power by stamina.
    struct Power {
        float stamina;
        const char* power;
    };
    for (const Power& p : {Power{2800, "(dash 100.00 "}, Power{2600, "(dash 80.00 "}, Power{2499, "(dash 20.00 "}}) {
        situation(-19.8f, 0.5f, static_cast<float>(toOpp + 90));
        body().setStamina(p.stamina);
        EXPECT_EQ(decide(true).rfind(p.power, 0), 0u) << p.stamina;
    }
}

TEST_F(BlockTest, FarFromTheRouteThePlayerRunsOntoIt)
{
    // The opponent stands at (-10, 0), 1.2 behind a still ball, and will run
    // at (-52, 0). A tired player (no straight block) stands on that line 10
    // behind him facing our goal. The route's points within 2/5 x 10 of
    // balance lie between x -17 and -13: the walk in steps of 0.45 takes
    // x = -13.15 to -16.75, nine points; the middle one is (-14.95, 0).
    useBody(4, -20, 0, 180).setStamina(3000);
    ball(-11.2f, 0);
    opponent(9, -10, 0);
    at(100);
    EXPECT_EQ(decide().rfind("(turn ", 0), 0u);
    EXPECT_TRUE(loggedNow("stamina is less than 3500"));
    EXPECT_TRUE(loggedNow("return goCloseToBall"));
    const std::vector<Vector2D>& points = block->getBlockPoints();
    ASSERT_EQ(points.size(), 9u);
    expectVector2DNear(points.front(), Vector2D(-13.15, 0), 1e-6);
    expectVector2DNear(points.back(), Vector2D(-16.75, 0), 1e-6);
    EXPECT_TRUE(loggedNow("[FINAL] myRoute is -14.95, 0.00"));
    EXPECT_EQ(Share::lastOppRouteCycle, 100);

    // Facing the route from its side, between the block points, with the
    // body's line crossing it at (-15, 0) in the field: the player runs on.
    useBody(4, -15, -4, 90).setStamina(3000);
    ball(-11.2f, 0);
    opponent(9, -10, 0);
    at(101);
    EXPECT_EQ(decide().rfind("(dash ", 0), 0u);
    EXPECT_TRUE(loggedNow("my body direction is to a target point, so continue"));
    EXPECT_TRUE(loggedNow("[FINAL] myRoute is -15.00, 0.00"));
}

TEST_F(BlockTest, WithNoBalancedPointOnTheRouteTheBlockPointsAreTakenBackFromTheRoutePoint)
{
    // The opponent at (-10, 0) runs at (-52, 0) (the route along the field:
    // steps of 0.45); the tired player stands 5 behind him. Every point of
    // the route is 5 nearer the opponent than the player, never within 2/5
    // x 5 of balance. The walk back starts one step beyond the route point,
    // x -52.45, and keeps the points in the field until it has six: up to
    // x -50.2. The middle one, index 3, is (-51.1, 0); turning toward it
    // from 90 is worth it, and the opponent is too far for the crossing.
    useBody(4, -5, 0, 90).setStamina(3000);
    ball(-11.2f, 0);
    opponent(9, -10, 0);
    at(100);
    decide();
    EXPECT_TRUE(loggedNow("return goCloseToBall"));
    EXPECT_TRUE(loggedNow("good points are not in the field!! searching for valid points"));
    const std::vector<Vector2D>& points = block->getBlockPoints();
    ASSERT_EQ(points.size(), 6u);
    for (size_t i = 0; i < points.size(); ++i)
        expectVector2DNear(points[i], Vector2D(-52.45 + 0.45 * static_cast<double>(i), 0), 1e-6);
    EXPECT_TRUE(loggedNow("==="));
    EXPECT_TRUE(loggedNow("[FINAL] myRoute is -51.10, 0.00"));
}

TEST_F(BlockTest, CloseToTheOpponentThePlayerRunsWhereHisBodyMeetsTheRouteJustBeyondTheMiddlePoint)
{
    // The opponent at (-10, 0) runs at (-52, 0); the tired player at (-12.5,
    // 1), 2.69 from him. The points of balance (within 2/5 of that) are x
    // -10.9, -11.35 and -11.8: the middle one 1.35 from the opponent, 41
    // degrees below the player's x axis. Facing -90 his body meets the route
    // at (-12.5, 0), 2.5 from the opponent: beyond the middle point, within
    // 4 and twice its distance, so he runs on to it. Facing -120 it meets
    // the route at x -12.5 - tan(30) = -13.08, more than twice as far: the
    // middle point.
    struct Case {
        float bodyDir;
        bool crossing;
        const char* route;
    };
    for (const Case& c : {Case{-90, true, "[FINAL] myRoute is -12.50, 0.00"},
                          Case{-120, false, "[FINAL] myRoute is -11.35, 0.00"}}) {
        SCOPED_TRACE(c.bodyDir);
        useBody(4, -12.5f, 1, c.bodyDir).setStamina(3000);
        ball(-11.2f, 0);
        opponent(9, -10, 0);
        at(100);
        decide();
        EXPECT_TRUE(loggedNow("return goCloseToBall"));
        const std::vector<Vector2D>& points = block->getBlockPoints();
        ASSERT_EQ(points.size(), 3u);
        expectVector2DNear(points.front(), Vector2D(-10.9, 0), 1e-6);
        expectVector2DNear(points.back(), Vector2D(-11.8, 0), 1e-6);
        EXPECT_TRUE(loggedNow("my body direction isn't to a target point, so change body direction"));
        EXPECT_EQ(loggedNow("age turn kone gand mikhore"), c.crossing);
        EXPECT_EQ(loggedNow("==="), !c.crossing);
        EXPECT_TRUE(loggedNow(c.route));
    }
}

TEST_F(BlockTest, ARouteWithoutDirectionStillGivesARun)
{
    // On our goal line the opponent's route point is his own place: no line,
    // no ball winning, no block point; the player runs at the route point.
    useBody(4, -45, 5, 0);
    ball(-51.5f, 0.3f);
    opponent(9, -52, 0);
    at(100);
    const std::string command = decide();
    EXPECT_TRUE(command.rfind("(dash ", 0) == 0 || command.rfind("(turn ", 0) == 0) << command;
    EXPECT_TRUE(loggedNow("kickable = 2"));
    EXPECT_TRUE(block->getBlockPoints().empty());
    EXPECT_TRUE(loggedNow("no block point on the route, going to -52.00, 0.00"));
}

}
