#ifndef SKILLS_KICKTOPOINTVELOCITY_H
#define SKILLS_KICKTOPOINTVELOCITY_H

#include "skills/BasicKick.h"

class Ball;
class Body;

// Kicks the ball towards a point (seen from the ball) with the given speed.
class KickToPointVelocity : public BasicKick {
public:
    KickToPointVelocity(float x, float y, float speed, const Ball& ball, const Body& body, float powerMargin);
};

#endif
