/*
 * Passes the object's position to TurnToPoint, so the aim is taken from the player's predicted
 * position.
 */
#include "skills/TurnToObject.h"

#include "skills/TurnToPoint.h"
#include "worldmodel/Object.h"
#include "worldmodel/Player.h"

TurnToObject::TurnToObject(const Object& target, const Player& player, float tolerance)
{
    TurnToPoint inner(target.getPos().getX(), target.getPos().getY(), player, tolerance);
    takeOver(inner);
}
