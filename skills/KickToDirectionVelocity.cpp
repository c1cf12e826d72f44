#include "skills/KickToDirectionVelocity.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

#include <cmath>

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
    if (!std::isfinite(power) || !std::isfinite(needed.getDirection())) {
        // An absurd velocity (of the ball, or asked for): no kick gives it,
        // and no number that is not finite goes into a command.
        logger["MainLog"] << "KickToDirectionVelocity: no finite kick, power " << power << std::endl;
        kickVector = Vector();
        possible = false;
        command = std::make_unique<KickCommand>(0, 0);
        return;
    }
    kickVector.setByPolar(power, needed.getDirection());
    // A direction beyond the moment range is not what the kick needs.
    const float kickDirection = normalizeAngle(kickVector.getDirection());
    const float sentDirection = withinMomentRange(kickDirection, body);
    possible = power <= POWER_LIMIT + powerMargin && sentDirection == kickDirection;
    command = std::make_unique<KickCommand>(power, sentDirection);
}
