#ifndef SKILLS_EXACTGOTOPOINT_H
#define SKILLS_EXACTGOTOPOINT_H

#include "foundation/Point.h"
#include "foundation/Types.h"
#include "skills/BasicAction.h"

class Body;

// Goes to a point so as to stop on it: a forward dash when the target lies
// within 20 degrees of the body direction, a backward dash (when allowed)
// when it lies within 20 degrees of the back, otherwise a turn (TurnAngle)
// towards the side that one turn can bring closest. The dash power is the
// one that brings the player to rest on the point (calcDashPower).
//
// Builds no command (getCommand gives null, AK_NONE) when the player is
// already nearer to the target than the distance threshold. Positions in
// field metres, angles in degrees (program's convention); the body is only
// read.
class ExactGotoPoint : public BasicAction {
public:
    ExactGotoPoint(Point target, float distanceThreshold, const Body& body, bool backDashAllowed);

    ActionKind getActionKind() const { return actionKind; }

    // The dash power (server units) that stops the player on the target: the
    // body coasts until it is nearly at rest (speed 0.01 or less, at most
    // MAX_COAST_CYCLES cycles), and the power covers what remains to the
    // target: d x (1 - player_decay) / dash_power_rate / effort, forwards for
    // a direction sign >= 0 (at most maxpower; stamina_inc_max below a
    // stamina of 1350) and backwards, negative, for a sign < 0 (at least
    // minpower; -0.5 x stamina_inc_max below a stamina of 1400).
    static float calcDashPower(const Body& body, Point target, float directionSign);

    static constexpr int MAX_COAST_CYCLES = 100;

private:
    ActionKind actionKind = AK_NONE;
};

#endif
