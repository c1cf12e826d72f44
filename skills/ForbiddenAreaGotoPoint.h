#ifndef SKILLS_FORBIDDENAREAGOTOPOINT_H
#define SKILLS_FORBIDDENAREAGOTOPOINT_H

#include "foundation/Point.h"
#include "skills/BasicAction.h"

class Body;

// Moves the player towards a point without entering a forbidden area: a
// circle (the circle form) or a strip x > edge x, lower y < y < upper y
// (the strip form, open towards larger x). A target inside the area is
// moved out of it; a player standing deep inside is led out; when the area
// lies in the way the player goes around it. Every move is a
// DashNormalGotoPoint (main form, tolerance 6; power 40 for the circle,
// 90 for the strip) whose command the action takes over, so it always
// builds a command.
//
// Circle form (centre C, radius R):
//   - with keep-behind, a target beyond C.x - 1.5 is brought back to that x;
//   - a target inside the circle is pushed out radially to R + 0.5;
//   - a player nearer than R - 1.3 to C is led out radially to R + 0.5;
//   - the circle lies in the way when the line through the player and the
//     target passes within R - 0.07 of C, C lies ahead of the player (less
//     than 90 degrees off the way to the target) and the target lies
//     farther than C; then the player heads for a point R + q from C,
//     halfway round from its own side towards the target's (q = 10 - its
//     distance outside the circle, clamped to [0, 10]), on whichever side
//     is nearer, valid (on the field, behind C with keep-behind) and, when
//     both are about as near, reached by dashing now; when the straight way
//     to that point would pass closer than R + 0.5 to C, the player heads
//     along the tangent to the circle of R + 0.5 on that side instead;
//   - otherwise the player goes straight to the target (a way that passes
//     no more than 0.07 inside the circle counts as free).
// Strip form: a target inside is moved to the nearest border; a player
// more than 0.8 inside is led to the nearest border; a player whose way to
// the target crosses the strip goes first to the corner point 1.5 m outside
// the strip's near end on the side of the way round.
//
// Positions in field metres, angles in degrees (program's convention); the
// body is only read.
class ForbiddenAreaGotoPoint : public BasicAction {
public:
    // The circle form.
    ForbiddenAreaGotoPoint(float x, float y, Point centre, float radius, const Body& body, bool keepBehind);
    // The strip form; the two y bounds may come in either order.
    ForbiddenAreaGotoPoint(float x, float y, float edgeX, float lowerY, float upperY, const Body& body);

    // The player was inside the area and is led out.
    bool isInsideArea() const { return insideArea; }
    // The target was moved because it lay inside the area (or, with
    // keep-behind, beyond the allowed x).
    bool isTargetChanged() const { return targetChanged; }
    // Strip form: the zone (1 to 5) of the adjusted target; 0 for the circle.
    //   1: x > edge, y >= upper   2: x <= edge, y >= upper
    //   3: x <= edge, lower < y < upper
    //   4: x <= edge, y <= lower  5: x > edge, y <= lower
    int getTargetZone() const { return targetZone; }
    // The adjusted target, or the way out while the player is inside.
    Point getGotoPoint() const { return gotoPoint; }
    // Whether the inner go-to-point moves the player (always so).
    bool isMoving() const { return moving; }

private:
    // Builds the inner go-to-point to p and takes over its command.
    void go(Point p, float threshold, const Body& body, float maxDashPower);
    // The detour point itself when the straight way there keeps the
    // clearance from the centre; otherwise a point along the tangent to the
    // circle of the clearance on the detour's side, so that the way round
    // never cuts into the circle.
    static Point keepClear(Point detour, Point centre, float clearance, Point self);
    // The strip zone of a point (1 to 5); for the body, 0 when it is inside.
    static int stripZone(Point p, float edgeX, float lowerY, float upperY);

    bool moving = false;
    bool insideArea = false;
    bool targetChanged = false;
    int targetZone = 0;
    Point gotoPoint;
};

#endif
