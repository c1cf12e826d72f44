#ifndef SKILLS_KICKTOPOINTARRIVEVELOCITY_H
#define SKILLS_KICKTOPOINTARRIVEVELOCITY_H

#include "skills/BasicKick.h"

class Ball;
class Body;

// Kicks the ball towards a point (seen from the ball) so that its speed on
// the step that reaches the point is the arrival speed: first speed
// ball_decay x arrivalSpeed + (1 - ball_decay) x distance.
class KickToPointArriveVelocity : public BasicKick {
public:
    KickToPointArriveVelocity(float x, float y, float arrivalSpeed, const Ball& ball, const Body& body, float powerMargin);
};

#endif
