#include "decision/OffensePlan.h"

#include "foundation/Command.h"
#include "foundation/SExpression.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class OffensePlanTest : public DecisionFixture {
protected:
    std::string decidePlan()
    {
        refreshFastIC();
        OffensePlan plan(*model);
        plan.decide(form);
        return text(plan.getCommand());
    }
};

TEST_F(OffensePlanTest, DashPowerExamples)
{
    struct Case {
        float x, y;
        float expected;
    };
    // Player 10 at (0, 0), onside (the offside line is the ball at 10).
    ball(10, 0);
    for (const Case& c : {Case{3, 0, 100}, Case{0, 1, 50}, Case{0, 3, 75}, Case{40, 0, 100}})
        EXPECT_FLOAT_EQ(OffensePlan(*model).getDashPower(Point(c.x, c.y)), c.expected) << c.x << " " << c.y;
    // Behind the offside line, a target 3 m behind.
    EXPECT_FLOAT_EQ(OffensePlan(*model).getDashPower(Point(-3, 0)), 40);
}

TEST_F(OffensePlanTest, PlayMakersRunShortOfStaminaAndNeverAbove75)
{
    // Player 8 holds post 6.
    useBody(8, 0, 0);
    ball(10, 0);
    EXPECT_FLOAT_EQ(OffensePlan(*model).getDashPower(Point(10, 0)), 75);
    body().setStamina(5500);
    EXPECT_FLOAT_EQ(OffensePlan(*model).getDashPower(Point(10, 0)), 60);
    body().setStamina(4000);
    EXPECT_FLOAT_EQ(OffensePlan(*model).getDashPower(Point(10, 0)), 50);
}

TEST_F(OffensePlanTest, FastestAttackerIntercepts)
{
    ball(5, 0, -0.5f, 0);
    at(300);
    const std::string command = decidePlan();
    EXPECT_TRUE(logged("Intercept selected!"));
    EXPECT_TRUE(command.rfind("(dash", 0) == 0 || command.rfind("(turn", 0) == 0) << command;
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_BALL);
}

TEST_F(OffensePlanTest, TeammateAheadInTheRaceMakesItPositioning)
{
    // No opponent: a teammate nearer the ball is fastest, and our own lead
    // over the (absent) opponents does not matter.
    ball(5, 0);
    teammate(9, 5.5f, 0);
    at(301);
    EXPECT_NE(decidePlan(), "");
    EXPECT_TRUE(logged("Positioning selected!"));
    EXPECT_TRUE(logged("Dashing to"));
    EXPECT_EQ(form.headForm.tnMode, TNM_OFFENSIVE_LOOK);
}

TEST_F(OffensePlanTest, OnlyOneOfTwoKickersKicks)
{
    // Players 10 and 9 both have the ball within reach: 9 kicks, 10 leaves it.
    ball(0.5f, 0);
    teammate(9, 1, 0);
    at(300);
    decidePlan();
    EXPECT_TRUE(logged("we have another TmmKickable"));
    EXPECT_FALSE(logged("ball is in my kickable, so Kick"));

    useBody(9, 0, 0);
    ball(0.5f, 0);
    teammate(10, 1, 0);
    mainLog->clear();
    decidePlan();
    EXPECT_TRUE(logged("ball is in my kickable, so Kick"));
}

// The two-kickers line is written when a teammate can kick the ball too,
// that is, as well as the player; a ball only a teammate can kick writes
// none.
TEST_F(OffensePlanTest, TheTwoKickersLineNeedsTheBallWithinThePlayersOwnReach)
{
    ball(5, 0);
    teammate(9, 5.5f, 0);
    at(300);
    ASSERT_TRUE(model->isBallKickableForTeammate());
    ASSERT_FALSE(model->isBallKickable());
    decidePlan();
    EXPECT_FALSE(logged("we have another TmmKickable"));
}

TEST_F(OffensePlanTest, KickOffNeckFollowsTheBallForFifteenDecisions)
{
    ball(20, 0);
    teammate(9, 20.3f, 0);
    at(301);
    Share::cyclesSinceKickOff = 14;
    decidePlan();
    EXPECT_TRUE(logged("Now looking for ball!"));
    Share::cyclesSinceKickOff = 1000;
    form.reset();
    decidePlan();
    EXPECT_EQ(form.headForm.tnMode, TNM_OFFENSIVE_LOOK);
}

TEST_F(OffensePlanTest, ForwardsSayTheWindowInTurnOrTheirNextPosition)
{
    struct Case {
        unsigned int unum;
        int cycle;
        bool window;
    };
    for (const Case& c : {Case{11, 303, true}, Case{11, 304, false}, Case{9, 306, true}, Case{9, 303, false},
                          Case{10, 303, true}, Case{10, 306, false}}) {
        SCOPED_TRACE(c.unum * 1000 + c.cycle);
        useBody(c.unum, 10, 20);
        ball(20, 0);
        teammate(c.unum == 9 ? 10 : 9, 20.3f, 0);
        opponent(2, 30, 5);
        opponent(3, 35, -5);
        at(c.cycle);
        form.reset();
        decidePlan();
        EXPECT_EQ(says(SAY_WINDOW), c.window);
        EXPECT_EQ(says(SAY_POSITIONING), !c.window);
        if (c.window) {
            // Largest x first; the third slot stays empty.
            EXPECT_EQ(form.sayForm.windowUnums[0], 3);
            EXPECT_EQ(form.sayForm.windowUnums[1], 2);
            EXPECT_EQ(form.sayForm.windowUnums[2], 0);
        } else {
            EXPECT_EQ(form.sayForm.positioningUnum, static_cast<int>(c.unum));
        }
    }
}

TEST_F(OffensePlanTest, PositioningSayCarriesThePositionAfterTheCommand)
{
    // Standing still with an empty command, the body stays where it is.
    useBody(9, 10, 20);
    ball(20, 0);
    teammate(10, 20.3f, 0);
    at(304);
    decidePlan();
    ASSERT_TRUE(says(SAY_POSITIONING));
    EXPECT_FLOAT_EQ(form.sayForm.positioningPos.x, 10);
    EXPECT_FLOAT_EQ(form.sayForm.positioningPos.y, 20);
}

// On a server started with minmoment -45 (the range [-180, 45] for the
// program's moments, which it writes negated), the forward's positioning
// turn keeps to the range, and the say of where the command takes him
// simulates that turn as the server would: at rest a turn leaves him where
// he is.
TEST_F(OffensePlanTest, WithAnUnevenMomentRangeThePositioningTurnKeepsToIt)
{
    useBody(11, 10, 20);
    model->initServerParam(*SExpression::parseMessage("(server_param (minmoment -45))"));
    ball(20, 0);
    teammate(10, 20.3f, 0);
    at(304);
    const std::string command = decidePlan();
    ASSERT_EQ(command.rfind("(turn ", 0), 0u) << command;
    const float moment = std::strtof(command.c_str() + 6, nullptr);
    EXPECT_GE(moment, -45) << command;
    EXPECT_LE(moment, 180) << command;
    ASSERT_TRUE(says(SAY_POSITIONING));
    EXPECT_FLOAT_EQ(form.sayForm.positioningPos.x, 10);
    EXPECT_FLOAT_EQ(form.sayForm.positioningPos.y, 20);
    EXPECT_FALSE(logged("Simulated turn held"));
}

TEST_F(OffensePlanTest, FastestTeammateAndPlayMakersAreSaidOnlyWithSayableNumbers)
{
    useBody(11, -5, 20);
    ball(20, 0);
    teammate(9, 20.3f, 0);
    at(304);
    decidePlan();
    EXPECT_TRUE(says(SAY_OFF_ATTENTION));
    EXPECT_EQ(form.sayForm.offAttentionUnum, 9);
    EXPECT_EQ(form.sayForm.offAttentionCycle, 304u);
    EXPECT_TRUE(says(SAY_PLAY_MAKERS));
    EXPECT_EQ(form.sayForm.playMakers[0], 8);
    EXPECT_EQ(form.sayForm.playMakers[1], 6);

    // A fastest teammate of unknown number is not said.
    useBody(11, -5, 20);
    ball(20, 0);
    build->halfPlayer(TID_TEAMMATE, 0, 20.3f, 0);
    form.reset();
    decidePlan();
    EXPECT_FALSE(says(SAY_OFF_ATTENTION));
}

TEST_F(OffensePlanTest, CommanderLooksAtOurGoalkeeperAfterPositioning)
{
    // Player 11, the opponents with the ball in our half: the commander runs.
    useBody(11, -5, 20);
    ball(-10, 0);
    opponent(9, -10.3f, 0);
    at(300);
    decidePlan();
    EXPECT_TRUE(logged("execute Commander"));
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_NORMALLY_TO_OUR_GOALIE);
}

TEST_F(OffensePlanTest, AttentionChangeReplacesEarlierSays)
{
    // The opponents have the ball at x 20 (beyond 10): player 11 asks for
    // the change; no forward's say follows to replace it.
    useBody(11, 10, 20);
    ball(20, 0);
    opponent(4, 20.3f, 0);
    at(304);
    form.sayForm.addSayType(SAY_FAST_IC);
    decidePlan();
    EXPECT_TRUE(logged("bayad begam attention avaz she"));
    EXPECT_TRUE(says(SAY_ATTENTION));
    EXPECT_FALSE(says(SAY_FAST_IC));
}

TEST_F(OffensePlanTest, AfterAPassThePasserReportsTheOwnerOnEvenCyclesAndWatchesOnOddOnes)
{
    // An opponent reaches the passed ball first and a teammate before
    // this player: he takes his place.
    ball(10, 0, 1, 0);
    opponent(5, 10.5f, 0);
    teammate(7, 12, 3);
    Share::passChosen = true;
    Share::lastPassCycle = 295;
    Share::lastPassReceiver = 7;
    at(300);
    decidePlan();
    ASSERT_TRUE(says(SAY_BALL_OWNER));
    EXPECT_EQ(form.sayForm.ballOwnerUnum, 7);
    EXPECT_FLOAT_EQ(form.sayForm.ballOwnerBallPos.x, 10);

    form.reset();
    model->getBall()->setSimCounter(1);
    at(301);
    decidePlan();
    EXPECT_FALSE(says(SAY_BALL_OWNER));
    EXPECT_TRUE(logged("Niga kon be toop ke cycle ba'd say koni"));
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_BALL);

    // Fifteen cycles after the pass, nothing more.
    form.reset();
    model->getBall()->setSimCounter(0);
    at(310);
    decidePlan();
    EXPECT_FALSE(says(SAY_BALL_OWNER));
}

}
