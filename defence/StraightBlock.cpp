/*
 * Decides whether a defender who is almost on the opponent's y line, and on the goal side of him,
 * can block him by dashing, and builds the command for it. The constructor stores the opponent's
 * position and a route point. decide() runs its guards in a fixed order and returns false at the
 * first one that fails. When every guard passes, it builds either a side dash onto the line (with
 * a turn first if needed) or a dash along the body through DashNormalGotoPoint. getCommand() moves
 * that command out, so it must follow a true decide().
 */
#include "defence/StraightBlock.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Line.h"
#include "foundation/Logger.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

const Rectangle StraightBlock::OPPONENT_AREA(Point(-15, -15), Point(25, 15));

namespace {

// The route may stray this far in y from the opponent.
constexpr float MAX_ROUTE_Y_OFFSET = 10;
// Off the opponent's y line: never beyond 2, beyond 1 only from 2 m away.
constexpr float MAX_LINE_OFFSET = 2;
// With NEAR_DISTANCE these give the near rule: at 1.5 m from him a y offset of 1.4 is rejected,
// but at 3 m the same offset passes.
constexpr float NEAR_LINE_OFFSET = 1;
constexpr float NEAR_DISTANCE = 2;
constexpr float MIN_STAMINA = 3500;
constexpr float MIN_DISTANCE = 1;
// Facing him within this when nearer than FACING_DISTANCE.
constexpr float MAX_FACING_OFF = 45;
constexpr float FACING_DISTANCE = 2.47f;
// |dy| / |dx| at most.
constexpr float MAX_SLOPE = 0.6f;
// The side dash: beyond this off the line and nearer than SIDE_DASH_RANGE.
constexpr float SIDE_DASH_OFFSET = 0.3f;
constexpr float SIDE_DASH_RANGE = 20;
// The body is turned along +x first when it is off by more than this.
constexpr float SIDE_DASH_BODY_OFF = 20;
constexpr float SIDE_DASH_DIRECTION = 90;
constexpr float SIDE_DASH_POWER = 90;
constexpr float TIRED_SIDE_DASH_POWER = 70;
constexpr float TIRED_STAMINA = 2800;
// The normal dash keeps the body within this of +x.
constexpr float NORMAL_DASH_BODY_OFF = 5;
// A point this far along +x from the player gives a target whose direction is 0 degrees, for both
// the turn and the normal dash.
constexpr float AHEAD = 10;
constexpr float NORMAL_DASH_DISTANCE = 0.5f;
constexpr float NORMAL_DASH_POWER = 100;
constexpr float NORMAL_DASH_ANGLE = 6;

}

StraightBlock::StraightBlock(float opponentX, float opponentY, float routeX, float routeY)
    : fastestOppPos(opponentX, opponentY), oppRoutePoint(routeX, routeY)
{
}

StraightBlock::~StraightBlock() = default;

// The moved-from pointer is left null, so a second call returns null.
std::unique_ptr<Command> StraightBlock::getCommand()
{
    return std::move(command);
}

bool StraightBlock::decide(const WorldModel& worldModel)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Point me = body.getPos().asPoint();
    const Point opp = fastestOppPos;
    const float distance = me.getDistance(opp);
    const float bodyDir = body.getBodyDir();
    const float stamina = body.getStamina();
    log << "Entering StraightBlock::decide" << std::endl;

    if (!OPPONENT_AREA.isInRectangle(opp)) {
        log << "fastestOpp isn't in thisRect" << std::endl;
        return false;
    }
    // Only the route point's y is compared with the opponent's y.
    if (std::fabs(oppRoutePoint.y - opp.y) > MAX_ROUTE_Y_OFFSET) {
        log << "(oppRoutePoint.y - fastestOppPos.y) > 10" << std::endl;
        return false;
    }
    const float dy = std::fabs(opp.y - me.y);
    if (dy > MAX_LINE_OFFSET || (dy > NEAR_LINE_OFFSET && distance < NEAR_DISTANCE)) {
        log << "I'm not in oppRouteLine" << std::endl;
        return false;
    }
    if (stamina < MIN_STAMINA) {
        log << "stamina is less than 3500" << std::endl;
        return false;
    }
    if (distance < MIN_DISTANCE) {
        log << "kheili nazdikam, khatarie!!" << std::endl;
        return false;
    }
    // Equal x passes this guard but is rejected by the dx check below.
    if (me.x > opp.x) {
        log << "myPos.x > fastestOppPos.x" << std::endl;
        return false;
    }
    const float lineDir = Line(me, opp).getDirection();
    if (std::fabs(bodyDir - lineDir) > MAX_FACING_OFF && distance < FACING_DISTANCE) {
        log << "badbakht dare sidedash mikone toopo begire" << std::endl;
        return false;
    }
    const float dx = std::fabs(me.x - opp.x);
    // The dx == 0 test keeps the division from running on zero. For example, dy 1.2 and dx 3 give
    // 0.4 and pass, while dy 1.5 and dx 2 give 0.75 and are rejected without a log line.
    if (dx == 0 || dy / dx > MAX_SLOPE)
        return false;
    log << "StraightBlock value is true" << std::endl;

    // The body's angle away from +x, in [0, 180]: a bodyDir of 200 normalises to -160 for 0 - 200,
    // so the offset is 160.
    const float bodyOff = std::fabs(normalizeAngle(0 - bodyDir));
    // A side dash is used only when the player is clearly off the line and within 20 m. Otherwise,
    // on the line or farther away, the normal dash below runs.
    if (dy > SIDE_DASH_OFFSET && distance < SIDE_DASH_RANGE) {
        log << "use side dash" << std::endl;
        if (bodyOff > SIDE_DASH_BODY_OFF) {
            // Turning toward the point ahead along +x brings the body to direction 0, which the
            // side dash's plus or minus 90 relies on.
            TurnToPoint turn(me.x + AHEAD, me.y, body, 0);
            command = turn.getCommand();
            return true;
        }
        const float power = stamina < TIRED_STAMINA ? TIRED_SIDE_DASH_POWER : SIDE_DASH_POWER;
        log << "fastestOppPos.y : " << opp.y << std::endl;
        log << "myPos.y" << me.y << std::endl;
        float direction;
        // The sign picks the way toward the opponent's y. With me.y 1.0 and opp.y 0.2, +90 moves a
        // player facing +x toward smaller y, onto the line.
        if (me.y > opp.y) {
            log << "bayad beram paeen tar" << std::endl;
            direction = SIDE_DASH_DIRECTION;
        } else {
            log << "bayad beram balatar" << std::endl;
            direction = -SIDE_DASH_DIRECTION;
        }
        log << "dir : " << direction << std::endl;
        // The dash is built directly instead of through a skill.
        command = std::make_unique<DashCommand>(power, direction);
        return true;
    }

    log << "use normal dash" << std::endl;
    Point target;
    // Five degrees or more off +x, the target is straight along +x, so the dash also swings the
    // body back. Below that, the target lies at the opponent's distance along the current body
    // direction: bodyDir 3 and distance 8 put it at about (me.x + 7.99, me.y + 0.42).
    if (bodyOff >= NORMAL_DASH_BODY_OFF) {
        log << "change body direction" << std::endl;
        target = Point(me.x + AHEAD, me.y);
    } else {
        log << "continue" << std::endl;
        target = Point(me.x + distance * cosDeg(bodyDir), me.y + distance * sinDeg(bodyDir));
    }
    // The skill builds the actual command from the target, the distance 0.5, the power 100 and the
    // angle 6.
    DashNormalGotoPoint go(target.x, target.y, NORMAL_DASH_DISTANCE, body, NORMAL_DASH_POWER, NORMAL_DASH_ANGLE);
    command = go.getCommand();
    log << "Exiting StraightBlock::decide" << std::endl;
    return true;
}
