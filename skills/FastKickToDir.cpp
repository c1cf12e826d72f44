/*
 * Computes a full-power kick whose direction leans against the ball's sideways speed across the
 * wanted direction, cancelling as much of it as the kick's acceleration allows.
 */
#include "skills/FastKickToDir.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

#include <algorithm>
#include <cmath>

FastKickToDir::FastKickToDir(float direction, const Ball& ball, const Body& body)
{
    const float accel = ball.getKickPowerRate() * body.getMaxPower() * getKickEffectiveness(body, ball);
    const Vector& v = ball.getVel();
    const float off = normalizeAngle(v.getDirection() - direction);
    const float across = std::fabs(v.getMagnitude() * sinDeg(off));
    // A sideways speed above accel clamps the ratio to 1, which gives a 90-degree lean.
    const float lean = asinDeg(std::min(across, accel) / accel);
    const float kickDirection = off > 0 ? direction - lean : direction + lean;
    command =
        std::make_unique<KickCommand>(body.getMaxPower(), withinMomentRange(kickDirection - body.getBodyDir(), body));
}
