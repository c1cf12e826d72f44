/*
 * Each constructor builds one command: approach works out the way to the target, the clamped
 * threshold and the facing test, and staminaDashPower picks the power. The branch then stores a
 * DashCommand or a turn's command and sets the action kind to match.
 */
#include "skills/DashNormalGotoPoint.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Vector.h"
#include "skills/TurnToAngle.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/Body.h"

#include <algorithm>
#include <cmath>

namespace {

// A threshold at or below this is taken as this, metres.
constexpr float MIN_THRESHOLD = 0.0001f;
constexpr float FULL_POWER = 100;
constexpr float LOW_STAMINA_POWER = 35;
// Stamina from which the main form and the second form dash at full power.
constexpr float MAIN_FULL_POWER_STAMINA = 2600;
constexpr float FINAL_FULL_POWER_STAMINA = 2500;

// What both forms work out before they choose: the way to the target, the
// body's angle off it and whether it faces the target well enough.
struct Approach {
    Vector toTarget;
    float threshold;
    bool facing;
};

Approach approach(float x, float y, float distanceThreshold, const Body& body, float angleTolerance)
{
    Approach a;
    a.toTarget = Vector(x, y) - body.getPos();
    const float offAngle = std::fabs(angleDifference(a.toTarget.getDirection(), body.getBodyDir()));
    a.threshold = distanceThreshold > MIN_THRESHOLD ? distanceThreshold : MIN_THRESHOLD;
    // Half the angle under which the threshold disc is seen: a 1 m threshold at 10 m gives about
    // 5.7 degrees, and at distance 0 it gives 90, so a player on the target counts as facing it.
    const float discAngle = atan2Deg(a.threshold, a.toTarget.getMagnitude());
    a.facing = offAngle <= angleTolerance || offAngle <= discAngle;
    return a;
}

} // namespace

float DashNormalGotoPoint::staminaDashPower(const Body& body, float fullPowerStamina, float maxDashPower)
{
    // For example, a stamina of 2550 gives 35 in the main form (limit 2600) and 100 in the second
    // form (limit 2500); a maximum of 40 then caps the 100 to 40.
    const float power = body.getStamina() >= fullPowerStamina ? FULL_POWER : LOW_STAMINA_POWER;
    return std::min(power, maxDashPower);
}

DashNormalGotoPoint::DashNormalGotoPoint(float x, float y, float distanceThreshold, const Body& body,
                                         float maxDashPower, float angleTolerance, bool /*unused*/)
{
    const Approach a = approach(x, y, distanceThreshold, body, angleTolerance);
    const float power = staminaDashPower(body, MAIN_FULL_POWER_STAMINA, maxDashPower);
    if (a.facing && a.toTarget.getMagnitude() > a.threshold) {
        command = std::make_unique<DashCommand>(power, 0);
        actionKind = AK_DASH;
    } else {
        TurnToPoint turn(x, y, body, 0);
        command = turn.getCommand();
        actionKind = AK_TURN;
    }
}

DashNormalGotoPoint::DashNormalGotoPoint(float x, float y, float distanceThreshold, const Body& body,
                                         FinalDirection finalDirection, float maxDashPower)
{
    const Approach a = approach(x, y, distanceThreshold, body, FINAL_FORM_TOLERANCE);
    const float power = staminaDashPower(body, FINAL_FULL_POWER_STAMINA, maxDashPower);
    if (a.facing && a.toTarget.getMagnitude() > a.threshold) {
        command = std::make_unique<DashCommand>(power, 0);
        actionKind = AK_DASH;
    } else if (a.facing) {
        TurnToAngle turn(finalDirection.direction, body, 0);
        command = turn.getCommand();
        actionKind = AK_TURN;
    } else {
        TurnToPoint turn(x, y, body, 0);
        command = turn.getCommand();
        actionKind = AK_TURN;
    }
    // This check comes after the branches, so it also replaces a dash built above; without it that
    // dash would carry power min(power, 0) = 0.
    if (maxDashPower == 0) {
        TurnToAngle turn(finalDirection.direction, body, 0);
        command = turn.getCommand();
    }
}
