#ifndef SKILLS_KICKTODIRECTIONVELOCITY_H
#define SKILLS_KICKTODIRECTIONVELOCITY_H

#include "skills/BasicKick.h"

class Ball;
class Body;

// Kicks so that the ball leaves with the given speed in the given absolute
// direction: the kick adds the difference between that velocity and the
// ball's present one. The power is not clipped: a kick beyond 100 + the power
// margin is sent with its full power (the server clips it) and is not
// possible. No cut to ball_accel_max or ball_speed_max is applied here;
// callers that need the reachable speed ask maxOneKickSpeed first. The
// direction relative to the body is held within the moment range
// (BasicKick::withinMomentRange); a kick that needs a direction beyond it is
// not possible. A power
// or direction that is not finite (an absurd ball velocity or speed) gives a
// kick of power 0 in direction 0 that is not possible, with one main-log
// line.
class KickToDirectionVelocity : public BasicKick {
public:
    KickToDirectionVelocity(float direction, float speed, const Ball& ball, const Body& body, float powerMargin);
};

#endif
