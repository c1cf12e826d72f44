#include "skills/KickToPointArriveVelocity.h"

#include "skills/KickToDirectionVelocity.h"
#include "worldmodel/Ball.h"

KickToPointArriveVelocity::KickToPointArriveVelocity(float x, float y, float arrivalSpeed, const Ball& ball,
                                                     const Body& body, float powerMargin)
{
    const Vector toTarget = Vector(x, y) - ball.getPos();
    const float decay = ball.getDecay();
    const float speed = decay * (arrivalSpeed - (1 - 1 / decay) * toTarget.getMagnitude());
    KickToDirectionVelocity kick(toTarget.getDirection(), speed, ball, body, powerMargin);
    takeOver(kick);
}
