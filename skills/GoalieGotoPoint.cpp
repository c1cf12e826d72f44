#include "skills/GoalieGotoPoint.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/TurnToAngle.h"
#include "worldmodel/Body.h"

#include <cmath>

namespace {

constexpr float FULL_POWER_STAMINA = 2500;
constexpr float FULL_POWER = 100;
// Rule 1: off the target's y by more than this, and facing it within the angle.
constexpr float FAR_Y = 3;
constexpr float FACING_ANGLE = 10;
// Rule 2: off the line by more than this.
constexpr float FAR_X = 2.5f;
// The plain go-to-point of rules 1 and 2.
constexpr float GOTO_THRESHOLD = 0.2f;
constexpr float GOTO_TOLERANCE = 6;
// Rule 3: body direction off the keep direction by more than this, degrees.
constexpr float KEEP_TOLERANCE = 5;
// Rules 4 and 5: off the target's y, off the line by more than these, metres.
constexpr float Y_TOLERANCE = 0.8f;
constexpr float X_TOLERANCE = 0.5f;
// A target more than this off the body direction lies behind.
constexpr float BEHIND_ANGLE = 90;

} // namespace

GoalieGotoPoint::GoalieGotoPoint(float x, float y, const Body& body, float keepDirection)
{
    LogStream& log = logger["MainLog"];
    const float bx = body.getPos().getX();
    const float by = body.getPos().getY();
    const Vector toTarget = Vector(x, y) - body.getPos();
    const float power = DashNormalGotoPoint::staminaDashPower(body, FULL_POWER_STAMINA, FULL_POWER);
    const float offTarget = std::fabs(normalizeAngle(body.getBodyDir() - toTarget.getDirection()));
    const float distToLine = std::fabs(x - bx);

    const auto plainGoto = [&]() {
        DashNormalGotoPoint go(x, y, GOTO_THRESHOLD, body, FULL_POWER, GOTO_TOLERANCE);
        command = go.getCommand();
        actionKind = go.getActionKind();
    };
    if (std::fabs(by - y) > FAR_Y && offTarget < FACING_ANGLE) {
        log << "\tDashNormalGotoPoint(target)" << std::endl;
        plainGoto();
    } else if (distToLine > FAR_X) {
        log << "x thr is BIG! DashNormalGotoPoint" << std::endl;
        plainGoto();
    } else if (std::fabs(body.getBodyDir() - keepDirection) > KEEP_TOLERANCE) {
        log << "changing body dir" << std::endl;
        TurnToAngle turn(keepDirection, body, 0);
        command = turn.getCommand();
        actionKind = AK_TURN;
    } else if (std::fabs(y - by) > Y_TOLERANCE) {
        log << "fix y distance" << std::endl;
        command = std::make_unique<DashCommand>(offTarget > BEHIND_ANGLE ? -power : power, 0);
        actionKind = AK_DASH;
    } else {
        log << "fix x distance" << std::endl;
        log << "distToLine : " << distToLine << std::endl;
        if (distToLine >= X_TOLERANCE) {
            command = std::make_unique<DashCommand>(power, bx > x ? -keepDirection : keepDirection);
            actionKind = AK_DASH;
        } else {
            log << "distToLine is ideal" << std::endl;
        }
    }
}
