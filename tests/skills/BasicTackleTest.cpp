#include "skills/BasicTackle.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/ConfigGroup.h"
#include "skills/TackleToDir.h"
#include "skills/TackleToPoint.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

namespace {

// Tackles of the body at (0, 0) with the recorded server's tackle
// parameters: tackle_dist 2, tackle_back_dist 0, tackle_width 1.25,
// tackle_exponent 6, tackle_power_rate 0.027 (a full tackle straight ahead
// gives 2.7, just ball_accel_max).
class BasicTackleTest : public SkillFixture {};

TEST_F(BasicTackleTest, CommandsCarryTheServersRelativeDirection)
{
    struct Case {
        float bodyDir, ballX, ballY, direction;
        const char* text;
    };
    const Case cases[] = {
        {30, 0.8f, 0.5f, 90, "(tackle -60.00 false)"},
        {0, 1, 0, -45, "(tackle 45.00 false)"},
        {170, -1, 0.2f, -170, "(tackle -20.00 false)"},
        {0, 1, 0, 180, "(tackle -180.00 false)"},
    };
    for (const Case& c : cases) {
        build->body(0, 0, c.bodyDir);
        ball(c.ballX, c.ballY);
        TackleToDir toDir(model.get(), c.direction, body(), false);
        EXPECT_EQ(text(toDir.getCommand()), c.text) << c.direction;
        // The same tackle towards a point along the direction, seen from the ball.
        Vector along;
        along.setByPolar(3, c.direction);
        TackleToPoint toPoint(model.get(), Point(c.ballX + along.getX(), c.ballY + along.getY()), body(), false);
        EXPECT_EQ(text(toPoint.getCommand()), c.text) << c.direction;
    }
}

TEST_F(BasicTackleTest, TackleToDirAimsTenMetresFromTheBall)
{
    build->body(0, 0, 20);
    ball(1, 0.4f, 0.3f, -0.2f);
    TackleToDir toDir(model.get(), 0, body(), false);
    TackleToPoint toPoint(model.get(), Point(11, 0.4f), body(), false);
    EXPECT_EQ(text(toDir.getCommand()), text(toPoint.getCommand()));
    EXPECT_FLOAT_EQ(toDir.getTackleAccel(), toPoint.getTackleAccel());
    EXPECT_FLOAT_EQ(toDir.getBallVelocity().getX(), toPoint.getBallVelocity().getX());
    EXPECT_FLOAT_EQ(toDir.getBallVelocity().getY(), toPoint.getBallVelocity().getY());
    EXPECT_EQ(toDir.isPossible(), toPoint.isPossible());
}

// Whether the tackle helps, on hand-built situations: the body at (0, 0)
// facing 0 and the ball at rest or rolling in front of it.
TEST_F(BasicTackleTest, WhetherTheTackleHelps)
{
    struct Case {
        const char* name;
        float ballX, ballY, ballVx, ballVy, direction;
        float accel, velX, velY;
        bool possible;
    };
    const Case cases[] = {
        {"straight ahead at rest", 1, 0, 0, 0, 0, 2.7f, 2.7f, 0, true},
        {"sideways: half the tackle", 1, 0, 0, 0, 90, 1.35f, 0, 1.35f, true},
        {"backwards: the tackle does nothing", 1, 0, 0, 0, 180, 0, 0, 0, false},
        {"rolling back too fast to be turned", 1, 0, -2.9f, 0, 0, 2.7f, -0.2f, 0, false},
        {"rolling back, almost stopped", 1, 0, -2.65f, 0, 0, 2.7f, 0.05f, 0, false},
        {"rolling back, turned", 1, 0, -2.5f, 0, 0, 2.7f, 0.2f, 0, true},
        // (2.7, 2) is faster than ball_speed_max: cut to 3 along its direction.
        {"rolling across, cut to the speed limit", 1, 0, 0, 2, 0, 2.7f, 3 * 2.7f / 3.36006f, 3 * 2 / 3.36006f, true},
        // Left with (-2, -0.05): just over 90 degrees off the wanted direction.
        {"rolling away sideways", 1, 0, -2, -1.4f, 90, 1.35f, -2, -0.05f, false},
        // (0.9991 / 2)^6 is 0.995: the tackle succeeds with 0.005.
        {"at the edge of the tackle area", 1.9983f, 0, 0, 0, 0, 2.7f, 2.7f, 0, false},
        {"just inside the tackle area", 1.96f, 0, 0, 0, 0, 2.7f, 2.7f, 0, true},
    };
    for (const Case& c : cases) {
        ball(c.ballX, c.ballY, c.ballVx, c.ballVy);
        TackleToDir tackle(model.get(), c.direction, body(), false);
        EXPECT_EQ(tackle.isPossible(), c.possible) << c.name;
        EXPECT_NEAR(tackle.getTackleAccel(), c.accel, 1e-4) << c.name;
        EXPECT_NEAR(tackle.getBallVelocity().getX(), c.velX, 1e-4) << c.name;
        EXPECT_NEAR(tackle.getBallVelocity().getY(), c.velY, 1e-3) << c.name;
    }
}

TEST_F(BasicTackleTest, StrongTackleIsCutToTheBallsAccelerationLimit)
{
    ConfigGroup strong;
    strong.add("tackle_power_rate", "0.04");
    ball(1, 0).initServerParam(strong);
    TackleToDir tackle(model.get(), 0, body(), false);
    // The stored acceleration keeps the uncut value.
    EXPECT_NEAR(tackle.getTackleAccel(), 4, 1e-4);
    EXPECT_NEAR(tackle.getBallVelocity().getX(), 2.7f, 1e-4);
    EXPECT_TRUE(tackle.isPossible());
}

} // namespace
