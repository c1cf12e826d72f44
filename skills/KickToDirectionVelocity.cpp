#include "skills/KickToDirectionVelocity.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

namespace {

// The power a possible kick may need, beyond the caller's margin.
constexpr float POWER_LIMIT = 100;

} // namespace

KickToDirectionVelocity::KickToDirectionVelocity(float direction, float speed, const Ball& ball, const Body& body,
                                                 float powerMargin)
{
    Vector needed;
    needed.setByPolar(speed, direction);
    needed -= ball.getVel();
    needed.rotate(-body.getBodyDir());
    const float power = needed.getMagnitude() / getKickEffectiveness(body, ball) / ball.getKickPowerRate();
    kickVector.setByPolar(power, needed.getDirection());
    possible = power <= POWER_LIMIT + powerMargin;
    command = std::make_unique<KickCommand>(power, normalizeAngle(kickVector.getDirection()));
}
