#ifndef SKILLS_DANGERAREAGOTOPOINT_H
#define SKILLS_DANGERAREAGOTOPOINT_H

#include "foundation/Point.h"
#include "foundation/Types.h"
#include "skills/BasicAction.h"

class Ball;
class Body;

// A defender's positioning move that keeps its face towards the ball. When
// the way to the target and the way to the ball point lie less than
// BACK_DASH_ANGLE apart, it goes as the plain go-to-point does: a dash when
// it faces the target within 10 degrees and is more than 1.5 m from it, a
// turn (TurnToPoint) to it otherwise. When they point BACK_DASH_ANGLE or
// more apart, it dashes backwards (direction 180) with its back to the
// target within 10 degrees and more than 1.5 m from it, and otherwise turns
// its back to the target. The power is 100 with a stamina of at least 2500,
// else 35, never above the maximum; a backward dash below a stamina of 2600
// has power 0.
//
// The ball point is where the ball will be met (the fastest player's reach
// point); the ball itself is accepted and not read. Always builds a command
// (AK_DASH or AK_TURN). Writes its trace to "MainLog". Positions in field
// metres, angles in degrees (program's convention); the body is only read.
class DangerAreaGotoPoint : public BasicAction {
public:
    DangerAreaGotoPoint(float x, float y, const Body& body, const Ball& ball, Point ballPoint, float maxDashPower);

    ActionKind getActionKind() const { return actionKind; }

    // From this angle between target and ball on, degrees, the player dashes
    // backwards.
    static constexpr float BACK_DASH_ANGLE = 120;

private:
    ActionKind actionKind = AK_NONE;
};

#endif
