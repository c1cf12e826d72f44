#include "skills/BasicKick.h"

#include "foundation/Angle.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

#include <algorithm>
#include <cmath>

namespace {

// The share of a kick's power each of the gap and the angle can take away.
constexpr float GAP_SHARE = 0.25f;
constexpr float ANGLE_SHARE = 0.25f;

float effectiveness(const Vector& bodyRelPos, const Player& body, const Ball& ball)
{
    const float gap = bodyRelPos.getMagnitude() - body.getSize() - ball.getSize();
    return 1 - GAP_SHARE * gap / body.getKickableMargin()
           - ANGLE_SHARE * std::fabs(normalizeAngle(bodyRelPos.getDirection())) / 180;
}

} // namespace

float BasicKick::getKickEffectiveness(const Body& body, const Ball& ball)
{
    return effectiveness(ball.getBodyRelPos(), body, ball);
}

float BasicKick::compensateEffectiveness(float acceleration, const Body& body, const Ball& ball)
{
    return acceleration / getKickEffectiveness(body, ball);
}

float BasicKick::getKickDirection(float direction, const Body& body, const Ball& ball, float power)
{
    const Vector& v = ball.getVel();
    const float across = sinDeg(direction) * v.getX() - cosDeg(direction) * v.getY();
    const float rate = power * ball.getKickPowerRate() * getKickEffectiveness(body, ball);
    return normalizeAngle(direction + asinDeg(across / rate));
}

float BasicKick::withinMomentRange(float direction, const Player& kicker)
{
    return std::min(std::max(normalizeAngle(direction), kicker.getMinMoment()), kicker.getMaxMoment());
}

void BasicKick::takeOver(BasicKick& inner)
{
    command = inner.getCommand();
    kickVector = inner.kickVector;
    possible = inner.possible;
}

float maxOneKickAccel(const Player& body, const Ball& ball)
{
    Vector rel = ball.getPos() - body.getPos();
    rel.rotate(-body.getBodyDir());
    return std::min(ball.getKickPowerRate() * effectiveness(rel, body, ball) * body.getMaxPower(),
                    ball.getAccelMax());
}

float maxOneKickSpeed(float direction, const Player& body, const Ball& ball)
{
    return maxOneKickSpeed(direction, maxOneKickAccel(body, ball), ball.getVel(), ball.getSpeedMax());
}

float maxOneKickSpeed(float direction, float maxAccel, const Vector& ballVel, float ballSpeedMax)
{
    const double accel = maxAccel;
    // Points t x u of the ray (u the unit vector of the direction, t >= 0) on
    // the circle about the ball's velocity c: t^2 - 2 t (u . c) + |c|^2 - A^2 = 0.
    const double ux = cosDeg(direction);
    const double uy = sinDeg(direction);
    const double cx = ballVel.getX();
    const double cy = ballVel.getY();
    const double along = ux * cx + uy * cy;
    const double discriminant = along * along - (cx * cx + cy * cy) + accel * accel;
    if (discriminant < 0)
        return 0;
    const double root = std::sqrt(discriminant);
    const double high = along + root;
    if (high < 0)
        return 0;
    // A low crossing behind the origin means the origin lies inside the disc:
    // every speed from 0 up to the high crossing is reachable.
    const double low = std::max(along - root, 0.0);
    const double speedMax = ballSpeedMax;
    if (high <= speedMax)
        return static_cast<float>(high);
    if (low <= speedMax)
        return static_cast<float>(speedMax);
    return 0;
}
