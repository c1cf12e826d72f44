/*
 * Builds, in the constructor, the one command that moves the player toward a point this cycle, and
 * sets command and actionKind to match. A backward dash is chosen when back dashing is on and the
 * reversed body faces the target within the tolerance. Otherwise a forward dash is chosen when the
 * body faces it, unless back dashing is forced, and in every other case a turn. The dash power
 * comes from stamina, is zero inside the distance threshold, and is capped.
 */
#include "skills/PerfectGotoPoint.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/TurnToAngle.h"
#include "worldmodel/Body.h"

#include <cmath>

namespace {

// Stamina from which the player dashes at full power.
constexpr float FULL_POWER_STAMINA = 2500;

} // namespace

PerfectGotoPoint::PerfectGotoPoint(float x, float y, const Body& body, double distanceThreshold,
                                   double maxDashPower, double angleTolerance, bool backDashAllowed,
                                   bool backDashForced)
{
    LogStream& log = logger["MainLog"];
    log << "Entering PerfectGotoPoint" << std::endl;
    const Vector target(x, y);
    bool back = backDashAllowed;
    // A forced back dash always stays on; an allowed one is dropped when the target is farther
    // than BACK_DASH_RANGE.
    if (backDashForced)
        back = true;
    else if (back && body.getDistance(target.asPoint()) > BACK_DASH_RANGE)
        back = false;

    const Vector toTarget = target - body.getPos();
    const float delta = angleDifference(toTarget.getDirection(), body.getBodyDir());
    // theta measures the target from the reversed body direction, so a small theta means a back
    // dash already points at it.
    const float theta = angleDifference(toTarget.getDirection(), normalizeAngle(body.getBodyDir() - 180));
    log << "delta angle : " << delta << std::endl;
    log << "theta angle : " << theta << std::endl;

    float power = DashNormalGotoPoint::staminaDashPower(body, FULL_POWER_STAMINA, static_cast<float>(maxDashPower));
    if (body.getDistance(target.asPoint()) < distanceThreshold)
        power = 0;
    // The power whose steady speed is the player's top speed.
    const float bestPower =
        (1 - body.getDecay()) * body.getSpeedMax() / (body.getDashPowerRate() * body.getEffort());
    log << "dashPower is " << power << std::endl;
    log << "bestDashPower is " << bestPower << std::endl;
    // The steady speed is power x rate x effort / (1 - decay), so this cap holds it at speedMax.
    if (power > bestPower) {
        power = bestPower;
        log << "so dash power changed to " << bestPower << std::endl;
    }

    if (back && std::fabs(theta) <= angleTolerance) {
        command = std::make_unique<DashCommand>(-power, 0);
        actionKind = AK_DASH;
    } else if (std::fabs(delta) <= angleTolerance && !backDashForced) {
        command = std::make_unique<DashCommand>(power, 0);
        actionKind = AK_DASH;
    } else {
        // The player turns its back to the target when back dashing is forced, or when it is
        // allowed and that turn is smaller: delta 150 and theta -30 give a back turn.
        const bool turnBack = backDashForced || (back && std::fabs(delta) > std::fabs(theta));
        const float direction =
            turnBack ? normalizeAngle(toTarget.getDirection() - 180) : toTarget.getDirection();
        TurnToAngle turn(direction, body, 0);
        command = turn.getCommand();
        actionKind = AK_TURN;
    }
}
