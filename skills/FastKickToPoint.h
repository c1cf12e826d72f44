#ifndef SKILLS_FASTKICKTOPOINT_H
#define SKILLS_FASTKICKTOPOINT_H

#include "skills/BasicKick.h"

class Ball;
class Body;

// A FastKickToDir towards a point, the direction taken from the kicker's
// position (not the ball's).
class FastKickToPoint : public BasicKick {
public:
    FastKickToPoint(float x, float y, const Ball& ball, const Body& body);
};

#endif
