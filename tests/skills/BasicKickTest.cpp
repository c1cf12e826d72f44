#include "skills/BasicKick.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/SExpression.h"
#include "skills/FastKickToDir.h"
#include "skills/FastKickToPoint.h"
#include "skills/KickToDirectionVelocity.h"
#include "skills/KickToPointArriveVelocity.h"
#include "skills/KickToPointCycles.h"
#include "skills/KickToPointVelocity.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The ball touching the body straight ahead: no gap, no angle, effectiveness 1.
constexpr float TOUCHING = 0.385f;

// Kicks of the body at (0, 0) facing 0 (or as a test turns it), checked
// against the world model's own kick simulation.
class BasicKickTest : public SkillFixture {
protected:
    // The ball after the kick of the command (Ball::simulateByAction).
    Ball kicked(const std::unique_ptr<Command>& command)
    {
        Ball after = *model->getBall();
        after.simulateByAction(body(), command.get(), false);
        return after;
    }
    static void expectVelocity(const Ball& b, float speed, float direction)
    {
        Vector wanted;
        wanted.setByPolar(speed, direction);
        EXPECT_NEAR(b.getVel().getX(), wanted.getX(), 1e-4);
        EXPECT_NEAR(b.getVel().getY(), wanted.getY(), 1e-4);
    }
};

TEST_F(BasicKickTest, EffectivenessFallsWithGapAndAngle)
{
    EXPECT_FLOAT_EQ(BasicKick::getKickEffectiveness(body(), ball(TOUCHING, 0)), 1);
    // At the edge of the kickable area straight behind: a quarter off each.
    EXPECT_NEAR(BasicKick::getKickEffectiveness(body(), ball(-TOUCHING - 0.7f, 0)), 0.5f, 1e-5);
    EXPECT_NEAR(BasicKick::compensateEffectiveness(1, body(), ball(-TOUCHING - 0.7f, 0)), 2, 1e-4);
}

TEST_F(BasicKickTest, KickToDirectionVelocityCommands)
{
    struct Case {
        float ballX, ballY, ballVx, ballVy, direction, speed;
        const char* text;
        bool possible;
    };
    const Case cases[] = {
        {TOUCHING, 0, 0, 0, 0, 1.35f, "(kick 50.00 -0.00)", true},
        {TOUCHING, 0, 0, 0, 90, 1.35f, "(kick 50.00 -90.00)", true},
        {TOUCHING, 0, 0, 0, 0, 2.727f, "(kick 101.00 -0.00)", false},
        // Effectiveness 0.5 needs twice the power.
        {-TOUCHING - 0.7f, 0, 0, 0, 180, 1.3f, "(kick 96.30 -180.00)", true},
        // Speed 0 for a moving ball: a kick against its motion.
        {TOUCHING, 0, 1.08f, 0, 0, 0, "(kick 40.00 -180.00)", true},
    };
    for (const Case& c : cases) {
        ball(c.ballX, c.ballY, c.ballVx, c.ballVy);
        KickToDirectionVelocity kick(c.direction, c.speed, *model->getBall(), body(), 0);
        EXPECT_EQ(kick.isPossible(), c.possible) << c.text;
        EXPECT_NEAR(kick.getKickVector().getMagnitude(), std::atof(c.text + 6), 0.005) << c.text;
        EXPECT_EQ(text(kick.getCommand()), c.text);
    }
}

TEST_F(BasicKickTest, KickToDirectionVelocityGivesTheBallTheWantedVelocity)
{
    struct Case {
        float ballX, ballY, ballVx, ballVy, bodyDir, direction, speed;
    };
    const Case cases[] = {
        {TOUCHING, 0, 0, 0, 0, 0, 1.35f},
        {0.3f, 0.5f, 0.4f, -0.2f, 30, 120, 1.8f},
        {-0.6f, -0.2f, 0.8f, 0.3f, -100, -170, 1.2f},
        {0.1f, -0.7f, -0.5f, 0.5f, 175, 0, 0},
    };
    for (const Case& c : cases) {
        build->body(0, 0, c.bodyDir);
        ball(c.ballX, c.ballY, c.ballVx, c.ballVy);
        KickToDirectionVelocity kick(c.direction, c.speed, *model->getBall(), body(), 0);
        ASSERT_TRUE(kick.isPossible()) << c.direction;
        expectVelocity(kicked(kick.getCommand()), c.speed, c.direction);
    }
}

TEST_F(BasicKickTest, PointKicksSendTheBallToThePoint)
{
    ball(0.3f, 0.4f, 0.3f, -0.3f);
    // One cycle: the ball is on the point after one step of its motion.
    for (float cycles : {1.0f, 2.0f, 4.0f}) {
        KickToPointCycles kick(2, 1.5f, cycles, *model->getBall(), body(), 0);
        ASSERT_TRUE(kick.isPossible()) << cycles;
        Ball after = kicked(kick.getCommand());
        for (int i = 0; i < static_cast<int>(cycles); ++i)
            after.simulateByDynamics(body(), 0, BS_NONE, Object::NO_COUNT);
        EXPECT_NEAR(after.getPos().getX(), 2, 1e-4) << cycles;
        EXPECT_NEAR(after.getPos().getY(), 1.5f, 1e-4) << cycles;
    }

    KickToPointVelocity toward(-3, 4.4f, 1.5f, *model->getBall(), body(), 0);
    expectVelocity(kicked(toward.getCommand()), 1.5f, atan2Deg(4, -3.3f));

    // The ball's own position as target stops it.
    KickToPointCycles stop(0.3f, 0.4f, 1, *model->getBall(), body(), 0);
    expectVelocity(kicked(stop.getCommand()), 0, 0);
}

TEST_F(BasicKickTest, PointKickSpeeds)
{
    // With the kick effectiveness 1 the power is the speed / 0.027.
    ball(TOUCHING, 0);
    KickToPointCycles twoCycles(TOUCHING + 10, 0, 2, *model->getBall(), body(), 0);
    EXPECT_NEAR(twoCycles.getKickVector().getMagnitude() * 0.027f, 10 * -0.06f / (0.8836f - 1), 1e-3);
    EXPECT_FALSE(twoCycles.isPossible());

    // Arriving with speed 0: the speed that brings the ball to rest on the point.
    KickToPointArriveVelocity arrive(TOUCHING + 10, 0, 0, *model->getBall(), body(), 0);
    EXPECT_NEAR(arrive.getKickVector().getMagnitude() * 0.027f, 0.6f, 1e-4);
    KickToPointArriveVelocity faster(TOUCHING + 10, 0, 1, *model->getBall(), body(), 0);
    EXPECT_NEAR(faster.getKickVector().getMagnitude() * 0.027f, 0.94f + 0.6f, 1e-4);
}

// With a moment range of +-90 no kick is aimed further round: a velocity
// that needs it is not possible, and the command keeps to the bound.
TEST_F(BasicKickTest, KicksKeepToTheMomentRange)
{
    model->initServerParam(*SExpression::parseMessage("(server_param (maxmoment 90) (minmoment -90))"));
    ball(TOUCHING, 0);
    KickToDirectionVelocity within(60, 1.35f, *model->getBall(), body(), 0);
    EXPECT_TRUE(within.isPossible());
    EXPECT_EQ(text(within.getCommand()), "(kick 50.00 -60.00)");
    KickToDirectionVelocity behind(135, 1.35f, *model->getBall(), body(), 0);
    EXPECT_FALSE(behind.isPossible());
    EXPECT_EQ(text(behind.getCommand()), "(kick 50.00 -90.00)");
    FastKickToDir fast(-150, *model->getBall(), body());
    EXPECT_EQ(text(fast.getCommand()), "(kick 100.00 90.00)");
}

// A ball that never slows (ball_decay 1) covers the distance r in n cycles
// at r / n, the limit of the geometric sum; the quotient itself is 0/0.
TEST_F(BasicKickTest, PointKickWithADecayOfOneTakesTheLimitOfTheSum)
{
    model->initServerParam(*SExpression::parseMessage("(server_param (ball_decay 1))"));
    ASSERT_EQ(model->getBall()->getDecay(), 1);
    for (float cycles : {1.0f, 2.0f, 4.0f}) {
        ball(TOUCHING, 0);
        KickToPointCycles kick(TOUCHING + 2, 0, cycles, *model->getBall(), body(), 0);
        ASSERT_TRUE(kick.isPossible()) << cycles;
        EXPECT_NEAR(kick.getKickVector().getMagnitude() * 0.027f, 2 / cycles, 1e-4) << cycles;
        Ball after = kicked(kick.getCommand());
        for (int i = 0; i < static_cast<int>(cycles); ++i)
            after.simulateByDynamics(body(), 0, BS_NONE, Object::NO_COUNT);
        EXPECT_NEAR(after.getPos().getX(), TOUCHING + 2, 1e-4) << cycles;
    }
}

// With ball_decay 0 the ball moves on the kick's step only: to arrive at a
// point 1.5 m away its first speed is the distance, whatever the arrival
// speed asked (the limit of decay x arrival + (1 - decay) x distance), and
// the simulated ball stops on the point.
TEST_F(BasicKickTest, PointKickArrivingWithADecayOfZeroTakesTheLimit)
{
    model->initServerParam(*SExpression::parseMessage("(server_param (ball_decay 0))"));
    ASSERT_EQ(model->getBall()->getDecay(), 0);
    for (float arrival : {0.0f, 1.0f}) {
        ball(TOUCHING, 0);
        KickToPointArriveVelocity kick(TOUCHING + 1.5f, 0, arrival, *model->getBall(), body(), 0);
        EXPECT_TRUE(kick.isPossible()) << arrival;
        EXPECT_NEAR(kick.getKickVector().getMagnitude() * 0.027f, 1.5f, 1e-4) << arrival;
        Ball after = kicked(kick.getCommand());
        after.simulateByDynamics(body(), 0, BS_NONE, Object::NO_COUNT);
        EXPECT_NEAR(after.getPos().getX(), TOUCHING + 1.5f, 1e-4) << arrival;
        EXPECT_EQ(after.getVel().getMagnitude(), 0) << arrival;
    }
}

// No number that is not finite goes into a kick, whatever the ball's
// velocity: an absurd one gives an impossible kick of power 0.
TEST_F(BasicKickTest, AbsurdBallVelocityGivesAFiniteImpossibleKick)
{
    for (float speed : {3e38f, std::numeric_limits<float>::infinity()}) {
        ball(TOUCHING, 0, -speed, speed);
        KickToDirectionVelocity kick(0, 2, *model->getBall(), body(), 0);
        EXPECT_FALSE(kick.isPossible()) << speed;
        EXPECT_EQ(text(kick.getCommand()), "(kick 0.00 -0.00)") << speed;
    }
}

TEST_F(BasicKickTest, FastKicksLeanAgainstTheBallsMotion)
{
    ball(TOUCHING, 0);
    FastKickToDir still(30, *model->getBall(), body());
    EXPECT_EQ(text(still.getCommand()), "(kick 100.00 -30.00)");

    // A ball rolling across the line at 0.5: the full kick of 2.7 leans
    // asin(0.5 / 2.7) against it and the ball leaves along the line.
    ball(TOUCHING, 0, 0, 0.5f);
    FastKickToDir across(0, *model->getBall(), body());
    const Ball after = kicked(across.getCommand());
    EXPECT_NEAR(after.getVel().getY(), 0, 1e-4);
    EXPECT_GT(after.getVel().getX(), 2.6f);

    // Towards a point the direction is taken from the kicker, not the ball.
    build->body(0, 0, 90);
    ball(0, TOUCHING);
    FastKickToPoint toPoint(10, 10, *model->getBall(), body());
    EXPECT_EQ(text(toPoint.getCommand()), "(kick 100.00 45.00)");
}

TEST_F(BasicKickTest, MaxOneKickSpeed)
{
    struct Case {
        float ballVx, ballVy, direction, speed;
    };
    const Case cases[] = {
        {0, 0, 0, 2.7f},                      // at rest: the full kick in any direction
        {0, 0, -135, 2.7f},
        {2.9f, 0, 0, 3},                      // capped at ball_speed_max
        {2.9f, 0, 180, 0},                    // against a ball faster than a kick
        {2.9f, 0, 90, 0},                     // no kick turns it that far
        {1, 0, 90, std::sqrt(2.7f * 2.7f - 1)},
        {-1, 0, 0, 1.7f},
    };
    for (const Case& c : cases) {
        ball(TOUCHING, 0, c.ballVx, c.ballVy);
        const float speed = maxOneKickSpeed(c.direction, body(), *model->getBall());
        EXPECT_NEAR(speed, c.speed, 1e-4) << c.ballVx << " towards " << c.direction;
        if (speed > 0 && speed < 2.99f) {
            // The speed is just within one kick.
            KickToDirectionVelocity kick(c.direction, speed, *model->getBall(), body(), 0);
            EXPECT_NEAR(kick.getKickVector().getMagnitude(), 100, 0.01) << c.ballVx << " towards " << c.direction;
        }
    }
}

} // namespace
