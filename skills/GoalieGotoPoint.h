#ifndef SKILLS_GOALIEGOTOPOINT_H
#define SKILLS_GOALIEGOTOPOINT_H

#include "foundation/Types.h"
#include "skills/BasicAction.h"

class Body;

// The goalkeeper's positioning move. Its line is x = target x; it keeps its
// body along the line (the keep direction, 90 or -90) and corrects its
// position with dashes that need no turn: forwards or backwards along the
// line, sideways across it. The first rule that applies decides:
//   1. more than 3 m off the target's y and facing the target within 10
//      degrees: the plain go-to-point (DashNormalGotoPoint, threshold 0.2,
//      power 100, tolerance 6);
//   2. more than 2.5 m off the line: the same;
//   3. the body direction more than 5 degrees off the keep direction (the
//      difference taken as it is, not normalised): a turn to it;
//   4. more than 0.8 m off the target's y: a dash forwards, or backwards
//      when the target lies behind;
//   5. 0.5 m or more off the line: a sideways dash, direction k towards
//      larger x and -k towards smaller x (the direction goes into the
//      command as it is);
//   6. otherwise nothing: no command (null), AK_NONE.
// The dash power is 100 with a stamina of at least 2500, else 35. Writes its
// trace to "MainLog". Positions in field metres, angles in degrees
// (program's convention); the body is only read.
class GoalieGotoPoint : public BasicAction {
public:
    GoalieGotoPoint(float x, float y, const Body& body, float keepDirection);

    ActionKind getActionKind() const { return actionKind; }

private:
    ActionKind actionKind = AK_NONE;
};

#endif
