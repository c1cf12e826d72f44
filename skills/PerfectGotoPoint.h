#ifndef SKILLS_PERFECTGOTOPOINT_H
#define SKILLS_PERFECTGOTOPOINT_H

#include "foundation/Types.h"
#include "skills/BasicAction.h"

class Body;

// The defenders' positioning move: a dash towards the target whose power
// never exceeds the power that holds the player's top speed, (1 -
// player_decay) x player_speed_max / (dash_power_rate x effort), so that no
// stamina is spent on speed the player cannot reach.
//
// With the back-dash-allowed flag, and the target within BACK_DASH_RANGE, the
// player dashes backwards when its back faces the target within the angle
// tolerance; the back-dash-forced flag makes it always move backwards,
// turning its back to the target first. Otherwise it dashes forwards when it
// faces the target within the tolerance, and turns (TurnToAngle) towards the
// target, or its back towards it, when it does not. Within the distance
// threshold the dash keeps being built, with power 0. The full power is 100
// with a stamina of at least 2500, else 35, and never above the maximum.
//
// Always builds a command: a DashCommand(power or -power, 0) (AK_DASH) or a
// TurnCommand (AK_TURN). Writes its trace to "MainLog". Positions in field
// metres, angles in degrees (program's convention); the body is only read.
class PerfectGotoPoint : public BasicAction {
public:
    PerfectGotoPoint(float x, float y, const Body& body, double distanceThreshold, double maxDashPower,
                     double angleTolerance, bool backDashAllowed, bool backDashForced);

    ActionKind getActionKind() const { return actionKind; }

    // Backward dashing is allowed only this near the target, metres.
    static constexpr float BACK_DASH_RANGE = 10;

private:
    ActionKind actionKind = AK_NONE;
};

#endif
