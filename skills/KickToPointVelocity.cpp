/*
 * Aims from the ball's position at the point and lets KickToDirectionVelocity build the kick at
 * the given speed, then takes its command over.
 */
#include "skills/KickToPointVelocity.h"

#include "skills/KickToDirectionVelocity.h"
#include "worldmodel/Ball.h"

KickToPointVelocity::KickToPointVelocity(float x, float y, float speed, const Ball& ball, const Body& body,
                                         float powerMargin)
{
    const Vector toTarget = Vector(x, y) - ball.getPos();
    KickToDirectionVelocity kick(toTarget.getDirection(), speed, ball, body, powerMargin);
    takeOver(kick);
}
