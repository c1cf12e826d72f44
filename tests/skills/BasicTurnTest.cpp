#include "skills/BasicTurn.h"

#include "foundation/Command.h"
#include "foundation/SExpression.h"
#include "skills/TurnAngle.h"
#include "skills/TurnToAngle.h"
#include "skills/TurnToObject.h"
#include "skills/TurnToPoint.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class BasicTurnTest : public SkillFixture {
protected:
    // A body moving at the speed along the x axis: the inertia factor is 1 + 5 x speed.
    Body& moving(float speed, float bodyDir = 0)
    {
        build->body(0, 0, bodyDir);
        body().getVel().setByCartesian(speed, 0);
        return body();
    }
};

TEST_F(BasicTurnTest, TurnAngleClipsTheMomentAndMeasuresTheShortfall)
{
    struct Case {
        float angle;
        float tolerance;
        const char* text;
        float turned;
        float error;
        bool possible;
    };
    // Speed 0.4: the factor is 3, a full turn of 180 turns 60 degrees.
    const Case cases[] = {
        {90, 0, "(turn -180.00)", 60, 30, false},
        {90, 30, "(turn -180.00)", 60, 30, true},
        {-90, 0, "(turn 180.00)", -60, 30, false},
        {30, 0, "(turn -90.00)", 30, 0, true},
        {0, 0, "(turn -0.00)", 0, 0, true},
        {420, 0, "(turn -180.00)", 60, 0, true},
    };
    for (const Case& c : cases) {
        TurnAngle turn(c.angle, moving(0.4f, 10), c.tolerance);
        EXPECT_EQ(text(turn.getCommand()), c.text) << c.angle;
        EXPECT_NEAR(turn.getTurnedAngle(), c.turned, 1e-4) << c.angle;
        EXPECT_NEAR(turn.getAngleError(), c.error, 1e-4) << c.angle;
        EXPECT_EQ(turn.isPossible(), c.possible) << c.angle;
        EXPECT_EQ(turn.getAngle(), c.angle);
        EXPECT_EQ(turn.getDirection(), 10 + c.angle);
    }
}

TEST_F(BasicTurnTest, TheCommandIsHandedOverOnce)
{
    TurnAngle turn(30, body(), 0);
    std::unique_ptr<Command> first = turn.getCommand();
    ASSERT_TRUE(first);
    EXPECT_FALSE(turn.getCommand());
}

TEST_F(BasicTurnTest, TurnToAngleKeepsTheRawAngleAndTurnsTheShortWay)
{
    // 170 seen from -170 is 340 as requested, -20 as turned.
    TurnToAngle turn(170, moving(0.4f, -170), 0);
    EXPECT_EQ(text(turn.getCommand()), "(turn 60.00)");
    EXPECT_FLOAT_EQ(turn.getAngle(), 340);
    EXPECT_TRUE(turn.isPossible());

    // At speed 2 the factor is 11: -20 needs -220 and is clipped; the error is
    // measured against -20, not 340.
    TurnToAngle clipped(170, moving(2, -170), 0);
    EXPECT_EQ(text(clipped.getCommand()), "(turn 180.00)");
    EXPECT_NEAR(clipped.getAngleError(), 20 - 180.0f / 11, 1e-4);
    EXPECT_FALSE(clipped.isPossible());
}

TEST_F(BasicTurnTest, TurnToPointAimsFromWhereThePlayerWillBe)
{
    build->body(0, 0, 0);
    body().getVel().setByCartesian(0, 0.5f);
    // From (0, 0.5) the point (1, 1.5) lies at 45 degrees; the factor is 3.5.
    TurnToPoint turn(1, 1.5f, body(), 0);
    EXPECT_EQ(text(turn.getCommand()), "(turn -157.50)");
    EXPECT_NEAR(turn.getDirection(), 45, 1e-4);
}

TEST_F(BasicTurnTest, TurnToObjectFacesTheObject)
{
    build->ball(0, 10);
    TurnToObject turn(*model->getBall(), body(), 0);
    EXPECT_EQ(text(turn.getCommand()), "(turn -90.00)");
}

TEST_F(BasicTurnTest, ActionsToTurnAngleCountsFullTurns)
{
    struct Case {
        float angle;
        float speed;
        float tolerance;
        int count;
    };
    const Case cases[] = {
        {30, 0, 30, 0},   {0, 0.4f, 0, 0},  {180, 0, 0, 1},   {181, 0, 0, 2},
        {-181, 0, 0, 2},  {90, 0.4f, 0, 2}, {60, 0.4f, 0, 1}, {200, 1, 0, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BasicTurn::actionsToTurnAngle(c.angle, moving(c.speed), c.tolerance), c.count)
            << c.angle << " at " << c.speed;
}

// A server's moment range need not be symmetric: minmoment -45 (maxmoment
// 180) is the range [-180, 45] in the program's convention, since the
// program writes the moment negated. A turn is tested by its signed moment
// and clipped to the bound on its own side.
TEST_F(BasicTurnTest, TurnAngleKeepsToAnUnevenMomentRange)
{
    model->initServerParam(*parse("(server_param (minmoment -45))"));
    struct Case {
        float angle;
        float speed;
        const char* text;
        float turned;
        bool possible;
    };
    // Speed 0.4: the factor is 3.
    const Case cases[] = {
        {-70, 0, "(turn 70.00)", -70, true},
        {70, 0, "(turn -45.00)", 45, false},
        {15, 0.4f, "(turn -45.00)", 15, true},
        {20, 0.4f, "(turn -45.00)", 15, false},
        {-90, 0.4f, "(turn 180.00)", -60, false},
        {-170, 0, "(turn 170.00)", -170, true},
    };
    for (const Case& c : cases) {
        TurnAngle turn(c.angle, moving(c.speed), 0);
        EXPECT_EQ(text(turn.getCommand()), c.text) << c.angle;
        EXPECT_NEAR(turn.getTurnedAngle(), c.turned, 1e-4) << c.angle;
        EXPECT_EQ(turn.isPossible(), c.possible) << c.angle;
        EXPECT_GE(turn.getMoment(), -180);
        EXPECT_LE(turn.getMoment(), 45);
    }
}

// Full turns go the way the angle goes, with the bound of the moment range
// on that side; past ten turns the count gives up at ten.
TEST_F(BasicTurnTest, ActionsToTurnAngleTakesTheBoundOnItsSideAndGivesUpAfterTenTurns)
{
    model->initServerParam(*parse("(server_param (minmoment -45) (maxmoment 10))"));
    // At rest the range [-10, 45]: 90 needs two turns, -30 three.
    EXPECT_EQ(BasicTurn::actionsToTurnAngle(90, moving(0), 0), 2);
    EXPECT_EQ(BasicTurn::actionsToTurnAngle(-30, moving(0), 0), 3);
    // -180 would need 18 turns of 10.
    EXPECT_EQ(BasicTurn::actionsToTurnAngle(-180, moving(0), 0), BasicTurn::MAX_TURN_COUNT);
    EXPECT_EQ(BasicTurn::actionsToTurnAngle(10000, moving(0), 0), BasicTurn::MAX_TURN_COUNT);

    // A range with nothing on one side never turns that way.
    model->initServerParam(*parse("(server_param (minmoment 0) (maxmoment 180))"));
    EXPECT_EQ(BasicTurn::actionsToTurnAngle(30, moving(0), 0), BasicTurn::MAX_TURN_COUNT);
    EXPECT_EQ(BasicTurn::actionsToTurnAngle(-30, moving(0), 0), 1);
    Body copy = moving(0);
    EXPECT_EQ(BasicTurn::turnsToPoint(Point(0, 10), copy), BasicTurn::MAX_TURN_COUNT);
    Body other = moving(0);
    EXPECT_EQ(BasicTurn::turnsToPoint(Point(0, -10), other), 1);
}

TEST_F(BasicTurnTest, GetTurnAngleRefusesMomentsOutOfRange)
{
    EXPECT_FLOAT_EQ(BasicTurn::getTurnAngle(90, moving(0.4f)), 30);
    EXPECT_DEATH(BasicTurn::getTurnAngle(181, body()), "moment <= player.getMaxMoment");
}

TEST_F(BasicTurnTest, TurnsToPointSimulatesTheTurnsItNeeds)
{
    // At rest any direction is one turn away.
    for (float y : {0.0f, 5.0f, -5.0f}) {
        Body copy = moving(0);
        EXPECT_EQ(BasicTurn::turnsToPoint(Point(-10, y), copy), 1) << y;
    }
    // Running at speed 1 away from a point behind: 30 degrees in the first
    // cycle (factor 6), 60 in the second (speed 0.4), then the rest fits.
    Body copy = moving(1);
    EXPECT_EQ(BasicTurn::turnsToPoint(Point(-20, 1), copy), 3);
    EXPECT_NEAR(copy.getPos().getX(), 1.4f, 1e-4);
    EXPECT_NEAR(copy.getBodyDir(), 90, 1e-3);
}

TEST_F(BasicTurnTest, TurnsToPointGivesUpAfterTenCycles)
{
    Body copy = moving(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(BasicTurn::turnsToPoint(Point(nan, nan), copy), BasicTurn::MAX_TURN_COUNT);
}

} // namespace
