#ifndef SKILLS_DASHNORMALGOTOPOINT_H
#define SKILLS_DASHNORMALGOTOPOINT_H

#include "foundation/Types.h"
#include "skills/BasicAction.h"

class Body;

// The plain go-to-point: dashes straight ahead when the body faces the target
// well enough, otherwise turns towards it (a TurnToPoint). Always builds a
// command: a DashCommand(power, 0) (AK_DASH) or a TurnCommand (AK_TURN).
//
// The body faces the target when the angle between its direction and the
// target is within the angle tolerance, or within the angle under which a
// disc of the distance threshold about the target is seen. Within the
// threshold of the target the player turns towards it instead of dashing.
// A threshold of 0.0001 or less counts as 0.0001. The dash power is 100 with
// a stamina of at least 2600, else 35, and never above the maximum power.
//
// Positions in field metres, angles in degrees (program's convention). The
// body is only read.
class DashNormalGotoPoint : public BasicAction {
public:
    // Tag of the second form: the body direction wanted once on the target.
    struct FinalDirection {
        float direction;
    };

    // The main form. The trailing flag is accepted and not read.
    DashNormalGotoPoint(float x, float y, float distanceThreshold, const Body& body, float maxDashPower,
                        float angleTolerance, bool unused = false);
    // The second form: as the main form with the angle tolerance
    // FINAL_FORM_TOLERANCE and a stamina limit of 2500 for the full power;
    // on the target it turns to the final direction (TurnToAngle). A maximum
    // power of exactly 0 replaces whatever was built by the turn to the final
    // direction, the action kind staying what it was.
    DashNormalGotoPoint(float x, float y, float distanceThreshold, const Body& body, FinalDirection finalDirection,
                        float maxDashPower);

    ActionKind getActionKind() const { return actionKind; }

    // The angle tolerance of the second form, degrees.
    static constexpr float FINAL_FORM_TOLERANCE = 6;

    // The dash power of the go-to-point actions: 100 with a stamina of at
    // least fullPowerStamina, else 35; never above maxDashPower.
    static float staminaDashPower(const Body& body, float fullPowerStamina, float maxDashPower);

private:
    ActionKind actionKind = AK_NONE;
};

#endif
