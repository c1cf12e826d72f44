#include "skills/KickToPointArriveVelocity.h"

#include "skills/KickToDirectionVelocity.h"
#include "worldmodel/Ball.h"

KickToPointArriveVelocity::KickToPointArriveVelocity(float x, float y, float arrivalSpeed, const Ball& ball,
                                                     const Body& body, float powerMargin)
{
    const Vector toTarget = Vector(x, y) - ball.getPos();
    const float decay = ball.getDecay();
    // decay x (arrivalSpeed - (1 - 1 / decay) x distance), written without
    // the division so that a decay of 0 takes its limit (the ball moves on
    // the kick's step only: first speed = distance).
    const float speed = decay * arrivalSpeed + (1 - decay) * toTarget.getMagnitude();
    KickToDirectionVelocity kick(toTarget.getDirection(), speed, ball, body, powerMargin);
    takeOver(kick);
}
