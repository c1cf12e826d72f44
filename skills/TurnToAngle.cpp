/*
 * Turns an absolute direction into a relative turn and takes over the TurnAngle result.
 */
#include "skills/TurnToAngle.h"

#include "skills/TurnAngle.h"
#include "worldmodel/Player.h"

TurnToAngle::TurnToAngle(float direction, const Player& player, float tolerance)
{
    TurnAngle inner(direction - player.getBodyDir(), player, tolerance);
    takeOver(inner);
}
