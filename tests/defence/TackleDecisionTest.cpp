#include "defence/TackleDecision.h"

#include "foundation/Command.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The recorded server's tackle area: 2 m ahead (nothing behind), 1.25 m
// wide, exponent 6, so a ball d metres straight ahead is tackled with
// probability 1 - (d / 2)^6: 0.822 at 1.5, 0.783 at 1.55, 0.738 at 1.6,
// 0.685 at 1.65 and 0.551 at 1.75. The player kicks within 1.03 m, an
// opponent within 1.085 m. Ball decay 0.94.
class TackleDecisionTest : public DecisionFixture {
protected:
    // Decides with the real fast intercept table; the command's text.
    std::string decide(bool& tackles)
    {
        refreshFastIC();
        TackleDecision decision(*model);
        tackles = decision.decide(form);
        return text(decision.getCommand());
    }
    static bool isTackle(const std::string& command) { return command.rfind("(tackle ", 0) == 0; }
};

TEST_F(TackleDecisionTest, TheBlockTackleNeedsMoreThanItsProbabilityLowerNearOurGoal)
{
    struct Case {
        const char* what;
        float x;
        float ballAhead;
        bool tackles;
    };
    const Case cases[] = {
        {"midfield, 0.822 > 0.8", 0, 1.5f, true},
        {"midfield, 0.783 <= 0.8", 0, 1.55f, false},
        {"near our goal, 0.783 > 0.7", -42, 1.55f, true},
        {"near our goal, 0.685 <= 0.7", -42, 1.65f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(4, c.x, 0, 0);
        ball(c.x + c.ballAhead, 0);
        // The opponent has the ball at his feet on the far side.
        opponent(9, c.x + c.ballAhead + 0.8f, 0);
        at(200);
        const size_t from = mainLog->text().size();
        bool tackles = false;
        const std::string command = decide(tackles);
        EXPECT_EQ(tackles, c.tackles);
        EXPECT_EQ(mainLog->text().find("Block Tackle", from) != std::string::npos, c.tackles);
        if (c.tackles)
            EXPECT_TRUE(isTackle(command)) << command;
        else
            EXPECT_EQ(command, "null");
    }
}

TEST_F(TackleDecisionTest, TheRequiredProbabilityIsLowerWithTheBallInFrontOfOurGoal)
{
    struct Case {
        float x, y;
        float prob;
    };
    for (const Case& c : {Case{-36, 10, 0.7f}, Case{-53, -10, 0.7f}, Case{-44, 0, 0.7f}, Case{-35.9f, 0, 0.8f},
                          Case{-40, 10.1f, 0.8f}, Case{0, 0, 0.8f}}) {
        ball(c.x, c.y);
        EXPECT_FLOAT_EQ(TackleDecision(*model).getMinTackleProb(), c.prob) << c.x << " " << c.y;
    }
}

TEST_F(TackleDecisionTest, NeverWhenOurTeamHasTheBall)
{
    struct Case {
        const char* what;
        float ballX;
        bool teammateAtBall;
    };
    // The player faces the ball, so every tackle would be likely.
    for (const Case& c : {Case{"the player can kick it", 0.8f, false}, Case{"a teammate can kick it", 1.3f, true}}) {
        SCOPED_TRACE(c.what);
        useBody(4, 0, 0, 0);
        ball(c.ballX, 0);
        opponent(9, c.ballX + 0.9f, 0);
        if (c.teammateAtBall)
            teammate(7, c.ballX, 0.5f);
        at(200);
        bool tackles = true;
        EXPECT_EQ(decide(tackles), "null");
        EXPECT_FALSE(tackles);
        EXPECT_TRUE(logged("toop male mas, mage marizam tackle bezanam"));
    }
}

TEST_F(TackleDecisionTest, ABallRollingIntoOurGoalIsTackledTowardTheSideItCrossesOn)
{
    struct Case {
        float ballY, ballVy, meY;
        const char* route;
        const char* direction;
    };
    // The ball 1.28 m in front of the player, who faces our goal; it passes
    // x = -52 in the next cycle, so nobody reaches it before. The route's y
    // at the goal line is 0 (straight in: the +80 side) or -1.40.
    for (const Case& c : {Case{0, 0, 0.8f, "ballRoute.getY(-52.5) : 0.00", "tackle direction : 80.00"},
                          Case{-1, -0.5f, -0.2f, "ballRoute.getY(-52.5) : -1.40", "tackle direction : -80.00"}}) {
        useBody(3, -49.5f, c.meY, 180);
        ball(-50.5f, c.ballY, -2.5f, c.ballVy);
        opponent(9, -30, 10);
        at(300);
        bool tackles = false;
        const std::string command = decide(tackles);
        EXPECT_TRUE(tackles);
        EXPECT_TRUE(isTackle(command)) << command;
        EXPECT_TRUE(logged("tackle nazanam rafte too goal"));
        EXPECT_TRUE(logged(c.route)) << c.route;
        EXPECT_TRUE(logged(c.direction)) << c.direction;
    }
}

TEST_F(TackleDecisionTest, OutOfReachOfABallRollingIntoOurGoalThePlayerTurnsToTackleItNextCycle)
{
    // The ball rolls at 3 m per cycle along y = 0.5 into our goal, past the
    // player on the goal line, who faces +y and can neither touch it now nor
    // kick it before it leaves the field. One cycle ahead it lies 1.97 m
    // from him: turned toward it he would tackle it with 0.08.
    useBody(3, -52, 2.45f, 90);
    ball(-49.3f, 0.5f, -3, 0);
    opponent(9, -30, 10);
    at(300);
    bool tackles = false;
    const std::string command = decide(tackles);
    EXPECT_TRUE(tackles);
    EXPECT_TRUE(logged("toop dare mire too goal, ye khaki be sar konam"));
    EXPECT_TRUE(logged("i found a good direction for turn : "));
    // Where the ball is one cycle ahead, and the turn from 90 toward it.
    const double direction = std::atan2(0.5 - 2.45, -49.3 - 3 + 52) * 180 / M_PI;
    double moment = direction - 90;
    if (moment < -180)
        moment += 360;
    char expected[32];
    std::snprintf(expected, sizeof expected, "(turn %.2f)", -moment);
    EXPECT_EQ(command, expected);
}

TEST_F(TackleDecisionTest, FarFromTheRouteOfABallRollingIntoOurGoalThereIsNothingToDo)
{
    useBody(3, -51, 8, 90);
    ball(-45.5f, 0.5f, -3, 0);
    opponent(9, -30, 10);
    at(300);
    bool tackles = true;
    EXPECT_EQ(decide(tackles), "null");
    EXPECT_FALSE(tackles);
    EXPECT_TRUE(logged("goal khordim!!!"));
    EXPECT_TRUE(logged("tackle value is false"));
}

TEST_F(TackleDecisionTest, InFrontOfOurGoalItTacklesABallTheOpponentsWillGetAboveProbabilitySixTenths)
{
    struct Case {
        float ballAhead;
        bool tackles;
    };
    // The ball rolls away from the player toward an opponent 3.4 m beyond it,
    // who gets it first, inside the front of our goal.
    for (const Case& c : {Case{1.6f, true}, Case{1.75f, false}}) {
        useBody(4, -42, 0, 0);
        ball(-42 + c.ballAhead, 0, 1, 0);
        opponent(9, -42 + c.ballAhead + 3.4f, 0);
        at(200);
        const size_t from = mainLog->text().size();
        bool tackles = false;
        const std::string command = decide(tackles);
        EXPECT_EQ(tackles, c.tackles) << c.ballAhead;
        EXPECT_EQ(mainLog->text().find("to mohavvate daran pass kari mikonan", from) != std::string::npos, c.tackles);
        EXPECT_EQ(isTackle(command), c.tackles) << command;
    }
}

TEST_F(TackleDecisionTest, ABallRollingAcrossTheGoalMouthHasNoRouteIntoOurGoal)
{
    // The ball rolls along the goal line, 1.8 m in front of the player
    // (0.469), with an opponent at it behind x = -52: its route never
    // crosses the goal line, so it is not tackled away.
    useBody(3, -50.4f, -2, 180);
    ball(-52.2f, -2, 0, 1);
    opponent(9, -52.2f, -2.6f);
    at(300);
    bool tackles = true;
    EXPECT_EQ(decide(tackles), "null");
    EXPECT_FALSE(tackles);
    EXPECT_TRUE(logged("Ball Route = 17976931348623157"));
    EXPECT_FALSE(logged("tackle nazanam rafte too goal"));
    EXPECT_FALSE(logged("toop dare mire too goal"));
    EXPECT_TRUE(logged("tackle value is false"));
}

TEST_F(TackleDecisionTest, TheTackleIsTheClearsWhereTheClearFindsOneElseTowardTheSide)
{
    struct Case {
        const char* what;
        bool clears;
        const char* command;
    };
    const Case cases[] = {
        // The block tackle in midfield, the opponent beside the ball: the
        // tackle along the body sends the ball farthest, and he reaches it
        // last there. The side tackle would go to +80 (the ball at y 0).
        {"block tackle", true, "(tackle -0.00 false)"},
        // A ball rolling into our goal, the player facing it: no tackle keeps
        // it out, so the side tackle toward +80 (the route meets the goal
        // line at y 0), 100 degrees right of his body.
        {"ball into our goal", false, "(tackle 100.00 false)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.clears) {
            useBody(4, 0, 0, 0);
            ball(1.4f, 0);
            opponent(9, 1.4f, -1);
            at(200);
        } else {
            useBody(3, -49.5f, 0.8f, 180);
            ball(-50.5f, 0, -2.5f, 0);
            opponent(9, -30, 10);
            at(300);
        }
        const size_t from = mainLog->text().size();
        bool tackles = false;
        EXPECT_EQ(decide(tackles), c.command);
        EXPECT_TRUE(tackles);
        EXPECT_EQ(mainLog->text().find("Executing Tackle Clear.", from) != std::string::npos, c.clears);
    }
}

TEST_F(TackleDecisionTest, InFrontOfOurGoalABallNoOpponentGetsFirstIsClearedByTackleAboveEightyFiveHundredths)
{
    // A player of unknown team is at the ball, in front of our goal; the
    // player faces +x with the ball 1.45 ahead (0.855) or 1.5 (0.822). No
    // opponent is in the clear's table, so every tackle is safe and the
    // first one of the scan from -180 that does not point into our goal
    // wins: from (-40.55, 0) the posts at y +-7.5 widened by 7.5 degrees
    // reach to about -140.4, so -140, a back tackle 140 degrees left of his
    // body with 100 x (1 - 140 / 180) x 0.027 = 0.6 m per cycle.
    struct Case {
        float ballAhead;
        bool clears;
    };
    for (const Case& c : {Case{1.45f, true}, Case{1.5f, false}}) {
        SCOPED_TRACE(c.ballAhead);
        useBody(4, -42, 0, 0);
        ball(-42 + c.ballAhead, 0);
        Player& unknown = *model->unknownPlayer(0);
        unknown.getPos().setByCartesian(-41.7f + c.ballAhead, 0.3f);
        unknown.getVel().setByCartesian(0, 0);
        unknown.setTeamId(TID_UNKNOWN);
        unknown.setSimCounter(0);
        at(200);
        const size_t from = mainLog->text().size();
        bool tackles = !c.clears;
        const std::string command = decide(tackles);
        EXPECT_EQ(tackles, c.clears);
        EXPECT_EQ(command, c.clears ? "(tackle 140.00 false)" : "null");
        const std::string log = mainLog->text().substr(from);
        EXPECT_EQ(log.find("are Dge!! bezar clear konim!") != std::string::npos, c.clears);
        EXPECT_EQ(log.find("Executing Tackle Clear.") != std::string::npos, c.clears);
        EXPECT_EQ(log.find("tackle value is false") != std::string::npos, !c.clears);
        EXPECT_EQ(log.find("to mohavvate daran pass kari mikonan"), std::string::npos);
    }
}

}

// The same ball on the other side, on a server started with minmoment -45:
// its range is [-180, 45] in the program's convention, which holds the turn
// of about -171 toward the ball. The decision simulates that turn first and
// then sends it; the body's simulation takes it as the server would.
TEST_F(TackleDecisionTest, WithAnUnevenMomentRangeThePlayerTurnsToTackleWithinIt)
{
    useBody(3, -52, -2.45f, -90);
    model->initServerParam(*SExpression::parseMessage("(server_param (minmoment -45))"));
    ball(-49.3f, -0.5f, -3, 0);
    opponent(9, -30, -10);
    at(300);
    bool tackles = false;
    const std::string command = decide(tackles);
    EXPECT_TRUE(tackles);
    EXPECT_TRUE(logged("i found a good direction for turn : "));
    const double direction = std::atan2(-0.5 + 2.45, -49.3 - 3 + 52) * 180 / M_PI;
    double moment = direction + 90;
    if (moment > 180)
        moment -= 360;
    ASSERT_LT(moment, -45);
    char expected[32];
    std::snprintf(expected, sizeof expected, "(turn %.2f)", -moment);
    EXPECT_EQ(command, expected);
    EXPECT_FALSE(logged("Simulated turn held"));
}
