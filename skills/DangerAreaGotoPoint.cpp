/*
 * Builds one command that moves the player towards a target while keeping the ball in mind. When
 * the angle between the target and ball directions is under BACK_DASH_ANGLE, the player faces the
 * target and dashes forwards. Otherwise it turns its back to the target and dashes backwards. In
 * both cases the command is a turn when the player is within 1.5 m of the target or not yet facing
 * it within 10 degrees. actionKind records which command was chosen.
 */
#include "skills/DangerAreaGotoPoint.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/TurnToAngle.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/Body.h"

#include <cmath>

namespace {

constexpr float FULL_POWER_STAMINA = 2500;
// Below this stamina the backward dash has power 0.
constexpr float BACK_DASH_STAMINA = 2600;
// Within this distance of the target the player turns instead of dashing, metres.
constexpr float DISTANCE_THRESHOLD = 1.5f;
// The front (or back) faces the target within this angle, degrees.
constexpr float FACING_ANGLE = 10;
// The dash direction that moves the player backwards.
constexpr float BACKWARDS = 180;

} // namespace

DangerAreaGotoPoint::DangerAreaGotoPoint(float x, float y, const Body& body, const Ball& /*ball*/, Point ballPoint,
                                         float maxDashPower)
{
    LogStream& log = logger["MainLog"];
    // Power comes from DashNormalGotoPoint's stamina rule with FULL_POWER_STAMINA and the caller's
    // cap; the backward branch can drop it to 0.
    float power = DashNormalGotoPoint::staminaDashPower(body, FULL_POWER_STAMINA, maxDashPower);
    const Vector toTarget = Vector(x, y) - body.getPos();
    const Vector toBall = Vector(ballPoint) - body.getPos();
    // Example: with the target straight ahead and the ball straight behind, |apart| is 180, which
    // takes the backward branch for any BACK_DASH_ANGLE of at most 180.
    const float apart = angleDifference(toTarget.getDirection(), toBall.getDirection());
    log << "my body direction : " << body.getBodyDir() << std::endl;
    log << "dist_thr : " << DISTANCE_THRESHOLD << std::endl;
    log << "targetVector.getMagnitude : " << toTarget.getMagnitude() << std::endl;
    log << "targetVector Dir : " << toTarget.getDirection() << std::endl;

    if (std::fabs(apart) < BACK_DASH_ANGLE) {
        log << "use normal dash" << std::endl;
        if (std::fabs(normalizeAngle(body.getBodyDir() - toTarget.getDirection())) < FACING_ANGLE
            && toTarget.getMagnitude() > DISTANCE_THRESHOLD) {
            log << "do dash" << std::endl;
            command = std::make_unique<DashCommand>(power, 0);
            actionKind = AK_DASH;
        } else {
            log << "do turn" << std::endl;
            TurnToPoint turn(x, y, body, 0);
            command = turn.getCommand();
            actionKind = AK_TURN;
        }
        return;
    }

    log << "use back dash" << std::endl;
    Vector backTarget;
    // Same length, opposite direction: once the body faces this, a dash at 180 degrees runs
    // towards the real target. A target 4 m away at 30 degrees gives a back target at -150.
    backTarget.setByPolar(toTarget.getMagnitude(), normalizeAngle(toTarget.getDirection() - 180));
    log << "backDashTargetVector.getMagnitude : " << backTarget.getMagnitude() << std::endl;
    log << "backDashTargetVector Dir : " << backTarget.getDirection() << std::endl;
    // A tired player still sends the backward dash, only with power 0.
    if (body.getStamina() < BACK_DASH_STAMINA)
        power = 0;
    if (std::fabs(normalizeAngle(backTarget.getDirection() - body.getBodyDir())) < FACING_ANGLE
        && backTarget.getMagnitude() > DISTANCE_THRESHOLD) {
        log << "do dash" << std::endl;
        command = std::make_unique<DashCommand>(power, BACKWARDS);
        actionKind = AK_DASH;
    } else {
        log << "do turn" << std::endl;
        // Facing the back target puts the player's back towards the real target; this turn is also
        // taken when the player is within 1.5 m of the target.
        TurnToAngle turn(backTarget.getDirection(), body, 0);
        command = turn.getCommand();
        actionKind = AK_TURN;
    }
}
