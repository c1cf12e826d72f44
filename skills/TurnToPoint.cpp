/*
 * Aims at the point from the player's position plus velocity, and hands the resulting absolute
 * direction to TurnToAngle, taking over its result.
 */
#include "skills/TurnToPoint.h"

#include "foundation/Vector.h"
#include "skills/TurnToAngle.h"
#include "worldmodel/Player.h"

TurnToPoint::TurnToPoint(float x, float y, const Player& player, float tolerance)
{
    const Vector reference = player.getPos() + player.getVel();
    const Vector toTarget = Vector(x, y) - reference;
    TurnToAngle inner(toTarget.getDirection(), player, tolerance);
    takeOver(inner);
}
