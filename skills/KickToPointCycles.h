#ifndef SKILLS_KICKTOPOINTCYCLES_H
#define SKILLS_KICKTOPOINTCYCLES_H

#include "skills/BasicKick.h"

class Ball;
class Body;

// Kicks the ball towards a point (seen from the ball) so that it covers the
// distance r in the given number of cycles (at least 1): first speed
// r x (ball_decay - 1) / (ball_decay^cycles - 1), r itself for one cycle;
// with a ball_decay of 1 (a ball that never slows) the sum's limit
// r / cycles.
// The ball's own position as target gives the kick that stops it.
class KickToPointCycles : public BasicKick {
public:
    KickToPointCycles(float x, float y, float cycles, const Ball& ball, const Body& body, float powerMargin);
};

#endif
