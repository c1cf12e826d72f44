/*
 * Aims FastKickToDir along the direction from the kicker to the point and takes over its command.
 */
#include "skills/FastKickToPoint.h"

#include "skills/FastKickToDir.h"
#include "worldmodel/Body.h"

FastKickToPoint::FastKickToPoint(float x, float y, const Ball& ball, const Body& body)
{
    const Vector toTarget = Vector(x, y) - body.getPos();
    FastKickToDir kick(toTarget.getDirection(), ball, body);
    takeOver(kick);
}
