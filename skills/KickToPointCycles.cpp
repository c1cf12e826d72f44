#include "skills/KickToPointCycles.h"

#include "skills/KickToDirectionVelocity.h"
#include "worldmodel/Ball.h"

#include <cmath>

namespace {

// Nearer than this to 1, ball_decay is taken as 1: the geometric sum's
// quotient is then 0/0 or lost to rounding, and its limit r / cycles holds.
constexpr double UNIT_DECAY_TOLERANCE = 1e-6;

} // namespace

KickToPointCycles::KickToPointCycles(float x, float y, float cycles, const Ball& ball, const Body& body,
                                     float powerMargin)
{
    const Vector toTarget = Vector(x, y) - ball.getPos();
    const double decay = ball.getDecay();
    const double distance = toTarget.getMagnitude();
    const double speed = std::fabs(decay - 1) < UNIT_DECAY_TOLERANCE
                             ? distance / cycles
                             : distance * (decay - 1) / (std::pow(decay, cycles) - 1);
    KickToDirectionVelocity kick(toTarget.getDirection(), static_cast<float>(speed), ball, body, powerMargin);
    takeOver(kick);
}
