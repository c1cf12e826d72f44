#include "skills/ExactGotoPoint.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Vector.h"
#include "skills/BasicTurn.h"
#include "skills/TurnAngle.h"
#include "worldmodel/Body.h"

#include <algorithm>
#include <cmath>

namespace {

// A target within this angle of the front (or the back) is reached by dashing.
constexpr float DASH_ANGLE = 20;
// The moment of the turn estimate; one below the full turn of the defaults.
constexpr float ESTIMATE_MOMENT = 179;
// A side whose remaining angle after one such turn is below this is turned to.
constexpr float TURN_REMAINDER = 10;
// Speed below which the coasting player counts as at rest, metres per cycle.
constexpr float REST_SPEED = 0.01f;
// Stamina below which the dash is held to the stamina regained per cycle.
constexpr float FORWARD_LOW_STAMINA = 1350;
constexpr float BACKWARD_LOW_STAMINA = 1400;
constexpr float DIRECTION_FORWARD = 100;
constexpr float DIRECTION_BACKWARD = -100;

} // namespace

float ExactGotoPoint::calcDashPower(const Body& body, Point target, float directionSign)
{
    Body coasting = body;
    for (int i = 0; i < MAX_COAST_CYCLES && coasting.getVel().getMagnitude() > REST_SPEED; ++i)
        coasting.simulateByDynamics(false);
    const float distance = coasting.getDistance(target);
    const float power = distance * (1 - body.getDecay()) / body.getDashPowerRate() / body.getEffort();
    const float staminaIncMax = body.getStaminaIncMax();
    if (directionSign >= 0) {
        float forward = std::min(power, body.getMaxPower());
        if (forward > staminaIncMax && body.getStamina() < FORWARD_LOW_STAMINA)
            forward = staminaIncMax;
        return forward;
    }
    float backward = std::max(-power, body.getMinPower());
    if (std::fabs(backward) > 0.5f * staminaIncMax && body.getStamina() < BACKWARD_LOW_STAMINA)
        backward = -0.5f * staminaIncMax;
    return backward;
}

ExactGotoPoint::ExactGotoPoint(Point target, float distanceThreshold, const Body& body, bool backDashAllowed)
{
    if (body.getDistance(target) < distanceThreshold)
        return;
    const Vector toTarget = Vector(target) - body.getPos();
    const float front = normalizeAngle(toTarget.getDirection() - body.getBodyDir());
    const float back = normalizeAngle(toTarget.getDirection() - normalizeAngle(body.getBodyDir() - 180));
    if (std::fabs(front) < DASH_ANGLE) {
        command = std::make_unique<DashCommand>(calcDashPower(body, target, DIRECTION_FORWARD), 0);
        actionKind = AK_DASH;
    } else if (backDashAllowed && std::fabs(back) < DASH_ANGLE) {
        command = std::make_unique<DashCommand>(calcDashPower(body, target, DIRECTION_BACKWARD), 0);
        actionKind = AK_DASH;
    } else {
        // A server whose maxmoment is below the estimate's moment turns at most that far.
        const float oneTurn = BasicTurn::getTurnAngle(std::min(ESTIMATE_MOMENT, body.getMaxMoment()), body);
        float angle = front;
        if (std::fabs(front) - oneTurn >= TURN_REMAINDER && backDashAllowed
            && std::fabs(back) - oneTurn < TURN_REMAINDER)
            angle = back;
        TurnAngle turn(angle, body, 0);
        command = turn.getCommand();
        actionKind = AK_TURN;
    }
}
