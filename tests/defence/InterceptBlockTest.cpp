#include "defence/InterceptBlock.h"

#include "foundation/Command.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

class InterceptBlockTest : public DecisionFixture {
protected:
    std::string decide(Point finalPoint, bool& decided)
    {
        refreshFastIC();
        InterceptBlock block(finalPoint.x, finalPoint.y, *model);
        decided = block.decide(form);
        return text(block.getCommand());
    }
    // An opponent 0.5 m beyond a still ball at the centre: he has it now,
    // and it will roll toward our goal along y = 0.
    void opponentOnTheBall()
    {
        ball(0, 0);
        opponent(9, 0.5f, 0);
        at(123);
    }
};

TEST_F(InterceptBlockTest, WithoutAFastestOpponentThereIsNothingToBlock)
{
    ball(0, 0);
    teammate(7, 1, 0);
    at(123);
    bool decided = true;
    EXPECT_EQ(decide(Point(-50, 0), decided), "null");
    EXPECT_FALSE(decided);
    EXPECT_TRUE(logged("fastestOpponent isn't valid !!! so return false  :("));
    EXPECT_EQ(Share::lastInterceptBlockCycle, 0);
}

TEST_F(InterceptBlockTest, FarBehindThePlayerRunsToTheFirstPointOfTheBallsWayHeGetsToFirst)
{
    // The ball will go from the centre toward (-50, 0) at 0.75 per cycle.
    // From (-10, 0): the opponent's 0.5 + the ball's 0.75 i + 1 beats the
    // player's 10 - 0.75 i from i = 6, at (-4.5, 0).
    useBody(4, -10, 0, 90);
    opponentOnTheBall();
    bool decided = false;
    EXPECT_EQ(decide(Point(-50, 0), decided), "(turn 90.00)");
    EXPECT_TRUE(decided);
    EXPECT_TRUE(logged("i've find a good enough point, curBallPos : -4.50, 0.00"));
    EXPECT_TRUE(logged("cycle : 6"));
    EXPECT_TRUE(logged("final point is -4.50, 0.00"));
    EXPECT_EQ(Share::lastInterceptBlockCycle, 123);
}

TEST_F(InterceptBlockTest, ABodyPointingCloseToThePointKeepsRunningStraight)
{
    struct Case {
        float meX, bodyDir;
        bool straight;
    };
    // The point is (-4.5, 0), straight along +x from the player. Within 10
    // degrees he always runs on; within 20 only with the opponent more than
    // 10 m away (10.5 from x -10, 9.7 from x -9.2).
    for (const Case& c : {Case{-10, 9, true}, Case{-10, 12, true}, Case{-9.2f, 12, false}, Case{-10, 25, false}}) {
        useBody(4, c.meX, 0, c.bodyDir);
        opponentOnTheBall();
        const size_t from = mainLog->text().size();
        bool decided = false;
        decide(Point(-50, 0), decided);
        EXPECT_TRUE(decided);
        EXPECT_EQ(mainLog->text().find("** changing targetPoint", from) != std::string::npos, c.straight)
            << c.meX << " " << c.bodyDir;
    }
    EXPECT_TRUE(logged("target point is -0.12, 1.56"));
}

TEST_F(InterceptBlockTest, AReceivePointNearTheFinalPointIsTakenAtOnce)
{
    // 1 m from the final point, and exactly on it: the step toward it is
    // then zero, and the receive point is still taken.
    for (const bool coincide : {false, true}) {
        useBody(4, -10, 0, 90);
        opponentOnTheBall();
        refreshFastIC();
        const Point receive = model->getFastIC().getResults().front().reachPoint;
        const Point finalPoint = coincide ? receive : Point(receive.x - 1, receive.y);
        const size_t from = mainLog->text().size();
        bool decided = false;
        const std::string command = decide(finalPoint, decided);
        EXPECT_TRUE(decided);
        EXPECT_EQ(command.rfind("(turn ", 0), 0u) << command;
        const std::string log = mainLog->text().substr(from);
        EXPECT_NE(log.find("curBallPos distance to final point is less than 1.5, use curBallPos"), std::string::npos);
        if (coincide) {
            EXPECT_NE(log.find("myPoint = (0.00,0.00)"), std::string::npos);
        }
    }
}

TEST_F(InterceptBlockTest, NotFarBehindThePlayerInterceptsWhereTheOpponentWouldGetTheBall)
{
    // A still ball between the player and the opponent: the interception
    // meets it where the fast intercept table does.
    useBody(4, -1.5f, 0, 0);
    ball(0, 0);
    opponent(9, 2, 0);
    at(124);
    bool decided = false;
    const std::string command = decide(Point(-50, 0), decided);
    EXPECT_TRUE(decided);
    EXPECT_TRUE(logged("Intercepting ball!!!"));
    EXPECT_EQ(command.rfind("(dash ", 0), 0u) << command;
    EXPECT_EQ(Share::lastInterceptBlockCycle, 124);
}

TEST_F(InterceptBlockTest, WhenItsInterceptionLiesAwayFromTheReceivePointThePlayerRunsToThatPoint)
{
    // The ball rolls across, along +y; the opponent gets it two cycles from
    // now, the player's interception would meet it farther up, more than
    // 2 m beyond: he runs to the opponent's receive point, turning first.
    useBody(4, -1.5f, 6, 0);
    ball(0, 0, 0, 1.2f);
    opponent(9, 1.2f, 2.5f);
    at(125);
    refreshFastIC();
    const Point receive = model->getFastIC().getResults().front().reachPoint;
    ASSERT_EQ(model->getFastIC().getFastestOpponentReachCycle(), 2);
    bool decided = false;
    const std::string command = decide(Point(-50, 0), decided);
    EXPECT_TRUE(decided);
    EXPECT_TRUE(logged("return ... :D going to receivePoint"));
    const double direction = std::atan2(receive.y - 6, receive.x + 1.5) * 180 / M_PI;
    char expected[32];
    std::snprintf(expected, sizeof expected, "(turn %.2f)", -direction);
    EXPECT_EQ(command, expected);
    EXPECT_EQ(Share::lastInterceptBlockCycle, 125);
}

TEST_F(InterceptBlockTest, SimulatedReachByDashingStraightAheadOrBack)
{
    // From rest, power 100 at rate 0.006 and decay 0.4 covers 0.6, 1.44,
    // 2.376, 3.35 m after 1 to 4 cycles; the reach is 1.085 m.
    struct Case {
        float x;
        int maxCycles;
        int cycles;
    };
    useBody(4, 0, 0, 0);
    ball(20, 20);
    const InterceptBlock block(-50, 0, *model);
    for (const Case& c : {Case{3, 10, 3}, Case{0.5f, 10, 0}, Case{-3, 10, 3}, Case{3, 2, -1}, Case{30, 10, -1}})
        EXPECT_EQ(block.simulateReachCycle(Point(c.x, 0), c.maxCycles), c.cycles) << c.x << " " << c.maxCycles;
}

}
