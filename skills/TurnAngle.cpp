/*
 * Finds the turn moment for a relative angle, and, when it is out of range, the angle actually
 * reached and its error.
 */
#include "skills/TurnAngle.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "worldmodel/Player.h"

#include <cmath>

TurnAngle::TurnAngle(float angle, const Player& player, float tolerance)
{
    this->angle = angle;
    direction = player.getBodyDir() + angle;
    const float needed = getTurnMoment(angle, player);
    // Within range the turn is exact, so the error is zero.
    if (needed >= player.getMinMoment() && needed <= player.getMaxMoment()) {
        moment = needed;
        turnedAngle = normalizeAngle(angle);
        angleError = 0;
        possible = true;
    } else {
        // Clipping to the nearer bound gets as close as one command can.
        moment = needed < player.getMinMoment() ? player.getMinMoment() : player.getMaxMoment();
        turnedAngle = getTurnAngle(moment, player);
        angleError = std::fabs(turnedAngle - normalizeAngle(angle));
        possible = angleError <= tolerance;
    }
    command = std::make_unique<TurnCommand>(moment);
}
