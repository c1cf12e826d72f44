#include "skills/KickToPointCycles.h"

#include "skills/KickToDirectionVelocity.h"
#include "worldmodel/Ball.h"

#include <cmath>

KickToPointCycles::KickToPointCycles(float x, float y, float cycles, const Ball& ball, const Body& body,
                                     float powerMargin)
{
    const Vector toTarget = Vector(x, y) - ball.getPos();
    const double decay = ball.getDecay();
    const double speed = toTarget.getMagnitude() * (decay - 1) / (std::pow(decay, cycles) - 1);
    KickToDirectionVelocity kick(toTarget.getDirection(), static_cast<float>(speed), ball, body, powerMargin);
    takeOver(kick);
}
