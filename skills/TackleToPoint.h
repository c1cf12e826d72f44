#ifndef SKILLS_TACKLETOPOINT_H
#define SKILLS_TACKLETOPOINT_H

#include "foundation/Point.h"
#include "skills/BasicTackle.h"

class Body;
class WorldModel;

// Tackles the ball of the world model towards a field point (the direction
// from the ball to the point): the tackle's acceleration in that direction,
// cut to ball_accel_max, is added to the ball's velocity, which is cut to
// ball_speed_max. The model is only read. The body and the flag are accepted
// for the callers' convenience and not read: the model's own body tackles.
class TackleToPoint : public BasicTackle {
public:
    TackleToPoint(const WorldModel* worldModel, Point target, const Body& body, bool flag);
};

#endif
