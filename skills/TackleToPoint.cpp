/*
 * Predicts the ball's velocity after a tackle towards the target and decides whether that tackle
 * is worth sending.
 */
#include "skills/TackleToPoint.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

TackleToPoint::TackleToPoint(const WorldModel* worldModel, Point target, const Body&, bool)
{
    const Ball& ball = *worldModel->getBall();
    const float direction = (Vector(target) - ball.getPos()).getDirection();
    const float relative = normalizeAngle(direction - worldModel->getBody()->getBodyDir());

    tackleAccel = worldModel->getTackleAccel(direction);
    Vector accel;
    accel.setByPolar(std::fmin(tackleAccel, ball.getAccelMax()), direction);
    ballVelocity = ball.getVel() + accel;
    if (ballVelocity.getMagnitude() > ball.getSpeedMax())
        ballVelocity.setByPolar(ball.getSpeedMax(), ballVelocity.getDirection());

    // Three conditions must all hold: enough tackle probability, a resulting velocity within 90
    // degrees of the aim, and a minimum speed. A ball running against the aim faster than the push
    // can reverse fails the angle test.
    possible = worldModel->getSelfTackleProbability() >= MIN_PROBABILITY
               && std::fabs(normalizeAngle(ballVelocity.getDirection() - direction)) <= 90
               && ballVelocity.getMagnitude() >= MIN_BALL_SPEED;
    command = std::make_unique<TackleCommand>(-relative, false);
}
