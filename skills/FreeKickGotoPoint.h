#ifndef SKILLS_FREEKICKGOTOPOINT_H
#define SKILLS_FREEKICKGOTOPOINT_H

#include "foundation/Point.h"
#include "skills/BasicAction.h"

class Body;

// Walks to the kicking position behind the ball: the point player_size +
// extra distance + 0.1 from the ball, opposite to the kick direction. When
// the ball lies in the way, the player first goes to a detour point
// player_size + extra distance + 2 from the ball, halfway around from its own
// side towards the kicking side. The move itself is an ExactGotoPoint
// (threshold 0.2, no backward dash).
//
// Builds no command (getCommand gives null, isMoving false) when the player
// already stands on the kicking position. Positions in field metres, the
// kick direction in degrees (program's convention); the body is only read.
class FreeKickGotoPoint : public BasicAction {
public:
    FreeKickGotoPoint(Point ball, float kickDirection, float extraDistance, const Body& body);

    // Whether the player still moves (a detour, or a command was built).
    bool isMoving() const { return moving; }

private:
    bool moving = false;
};

#endif
