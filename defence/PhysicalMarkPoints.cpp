// The physical mark's points, dash power and command builders. The decision
// itself is in PhysicalMark.cpp.

#include "defence/PhysicalMark.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "skills/PerfectGotoPoint.h"
#include "skills/TurnToAngle.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float GOAL_LINE_X = -52.5f;
// The median point aims at our goal line within this of its middle (metres).
constexpr float GOAL_AIM_HALF_WIDTH = 3;
// getTargetPoint1's nudge toward the ball's side: for a target wider than
// the first value, by the shift when the player's y is off the reference y
// by more than the margin; (shift, margin) widen with the reference y at or
// beyond the limit.
constexpr float NUDGE_TARGET_Y = 7;
constexpr float NUDGE_REF_Y_LIMIT = 23;
constexpr float NUDGE_SHIFT = 0.75f;
constexpr float NUDGE_MARGIN = 7;
constexpr float NUDGE_WIDE_SHIFT = 1.5f;
constexpr float NUDGE_WIDE_MARGIN = 10;
// getTargetPoint2's virtual ball: 6 in front of a ball that an opponent can
// kick beyond the x limit; else the free ball after the cycles.
constexpr float KICKED_BALL_AHEAD = 6;
constexpr float KICKED_BALL_X_LIMIT = -45;
constexpr int VIRTUAL_BALL_CYCLES = 10;
// getDashPower: full power, half within the near distance; the slow approach
// from our goal's side (the target beyond the first x, the player beyond the
// second), with the y offsets of its rules.
constexpr int FULL_POWER = 100;
constexpr int NEAR_POWER = 50;
constexpr float NEAR_POINT = 1;
constexpr float SLOW_TARGET_X = -30;
constexpr float SLOW_MY_X = -36;
constexpr float SLOW_LEVEL_DY = 2;
constexpr float SLOW_SIDE_DY = 4;
constexpr float SLOW_BEHIND = 2;
constexpr int SLOW_LEVEL_POWER = 25;
constexpr int SLOW_BEHIND_POWER = 30;
constexpr float SLOW_SIDE_POWER_PER_METRE = 25;
// sideDash's powers, by the first rule that holds.
constexpr float TIRED_STAMINA = 2500;
constexpr float WEARY_STAMINA = 2800;
constexpr float SIDE_NEAR_1 = 0.2f;
constexpr float SIDE_NEAR_2 = 0.5f;
constexpr float SIDE_NEAR_3 = 0.9f;
constexpr float SIDE_AHEAD_ANGLE = 22.5f;
constexpr float TIRED_POWER = 20;
constexpr float NEAR_1_POWER = 30;
constexpr float NEAR_2_POWER = 40;
constexpr float NEAR_3_POWER = 60;
constexpr float AHEAD_POWER = 70;
constexpr float WEARY_POWER = 80;
constexpr float SIDE_FULL_POWER = 100;
// turnOrSideDash: the ball behind beyond this angle (degrees); the turn goes
// this far past the ball toward the player's side.
constexpr float BALL_BEHIND_ANGLE = 110;
constexpr float TURN_PAST_BALL = 20;
// dashNow and dashNowWithWall: the points' distances; the target beyond the
// first x gets the point in front of it, else the median point; beside our
// goal (deeper than the next x, |y| between the two values) the wider median
// point; within the distance the player only turns or side-dashes; the
// go-to's threshold and tolerance.
constexpr float DASH_NOW_DIST = 1;
constexpr float WALL_DEEP_DIST = 2;
constexpr float IN_FRONT_X = -40;
constexpr float WALL_LINE_END_X = -47;
constexpr float BESIDE_GOAL_X = -36;
constexpr float BESIDE_GOAL_MIN_Y = 9;
constexpr float BESIDE_GOAL_MAX_Y = 20;
constexpr float BESIDE_GOAL_DIST = 2;
constexpr float DASH_NOW_SIDE = 1;
constexpr float DASH_NOW_THRESHOLD = 0.5f;
constexpr float DASH_NOW_ANGLE = 20;

}

Point PhysicalMark::ballReferencePoint() const
{
    const std::vector<FastICResult>& results = worldModel.getFastIC().getResults();
    if (results.empty())
        return worldModel.getBall()->getPos().asPoint();
    return results.front().reachPoint;
}

Vector PhysicalMark::getMedianPoint(float dist) const
{
    LogStream& log = logger["MainLog"];
    const Vector& target = markTarget->getPos();
    log << "I'm Median!!!!!!!!" << std::endl;
    log << "Among Tir And Opp" << std::endl;
    const float y = target.getY();
    const float aimY = y == 0 ? 0 : std::copysign(std::min(std::fabs(y), GOAL_AIM_HALF_WIDTH), y);
    const Point goal(GOAL_LINE_X, aimY);
    log << "Noghte Is :" << goal << std::endl;
    Vector toGoal;
    toGoal.setByPoints(target.asPoint(), goal);
    Vector step;
    step.setByPolar(dist, toGoal.getDirection());
    const Vector result = target + step;
    log << "TargetPoint Is(3) : " << result << std::endl;
    return result;
}

Point PhysicalMark::getTargetPoint1(float dist) const
{
    LogStream& log = logger["MainLog"];
    const Vector& target = markTarget->getPos();
    const float refY = ballReferencePoint().y;
    const float myY = worldModel.getBody()->getPos().getY();
    Point q(target.getX() - dist, target.getY());
    log << "Last targetPoint Is :" << q << std::endl;
    if (std::fabs(target.getY()) > NUDGE_TARGET_Y) {
        log << "Abs(oppPos.getY()) > 7 :" << std::endl;
        const bool wide = !(std::fabs(refY) < NUDGE_REF_Y_LIMIT);
        const float shift = wide ? NUDGE_WIDE_SHIFT : NUDGE_SHIFT;
        const float margin = wide ? NUDGE_WIDE_MARGIN : NUDGE_MARGIN;
        if (std::fabs(refY - myY) > margin) {
            q.y += refY > target.getY() ? shift : -shift;
            log << "New TargetPoint Is :" << q << std::endl;
        }
    }
    log << "TargetPoint Is(1) : " << q << std::endl;
    return q;
}

Vector PhysicalMark::getTargetPoint2(float dist) const
{
    LogStream& log = logger["MainLog"];
    const Vector& target = markTarget->getPos();
    Ball ball = *worldModel.getBall();
    Point virtualBall = ball.getPos().asPoint();
    if (worldModel.isBallKickableForOpponent()) {
        log << "ball is In Opp kickable" << std::endl;
        if (virtualBall.x > KICKED_BALL_X_LIMIT)
            virtualBall.x -= KICKED_BALL_AHEAD;
    } else {
        log << "simulate ball" << std::endl;
        const Body& body = *worldModel.getBody();
        for (int i = 0; i < VIRTUAL_BALL_CYCLES; ++i)
            ball.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
        virtualBall = ball.getPos().asPoint();
    }
    log << "Among Opp And VirBall" << std::endl;
    Vector toBall;
    toBall.setByPoints(target.asPoint(), virtualBall);
    Vector step;
    step.setByPolar(dist, toBall.getDirection());
    const Vector result = target + step;
    log << "opp Pos = " << target << std::endl;
    log << "fasele = " << step << std::endl;
    log << "TargetPoint Is(2) : " << result << std::endl;
    return result;
}

int PhysicalMark::getDashPower(Point markPoint) const
{
    const Body& body = *worldModel.getBody();
    const Point me = body.getPos().asPoint();
    const float d = me.getDistance(markPoint);
    int power = FULL_POWER;
    if (d < NEAR_POINT) {
        power = NEAR_POWER;
        logger["MainLog"] << "worldModel->getBody().getPos().getDistance(markPoint) < 1.0" << " " << d << std::endl;
    }
    if (markPoint.x > me.x && markTarget != nullptr && markTarget->getPos().getX() > SLOW_TARGET_X
        && me.x > SLOW_MY_X) {
        const float dy = std::fabs(markPoint.y - me.y);
        if (dy < SLOW_LEVEL_DY)
            power = me.x > markPoint.x - SLOW_BEHIND ? SLOW_LEVEL_POWER : SLOW_BEHIND_POWER;
        else if (dy < SLOW_SIDE_DY)
            power = static_cast<int>(SLOW_SIDE_POWER_PER_METRE * dy);
    }
    return static_cast<int>(worldModel.getSafeDashPower(static_cast<float>(power), body.getStamina()));
}

const Command* PhysicalMark::sideDash(Point p)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    log << "Launching SideDash" << std::endl;
    const float d = body.getPos().getDistance(p);
    log << "Dist Jagh Is :" << d << std::endl;
    Vector toPoint;
    toPoint.setByPoints(body.getPos().asPoint(), p);
    log << "Angle Vector Is :" << toPoint << std::endl;
    const float degree = normalizeAngle(angleDifference(body.getBodyDir(), toPoint.getDirection()));
    const float stamina = body.getStamina();
    float power = SIDE_FULL_POWER;
    if (stamina < TIRED_STAMINA)
        power = TIRED_POWER;
    else if (d < SIDE_NEAR_1)
        power = NEAR_1_POWER;
    else if (d < SIDE_NEAR_2)
        power = NEAR_2_POWER;
    else if (d < SIDE_NEAR_3)
        power = NEAR_3_POWER;
    else if (std::fabs(degree) < SIDE_AHEAD_ANGLE)
        power = AHEAD_POWER;
    else if (stamina < WEARY_STAMINA)
        power = WEARY_POWER;
    log << "Degree Is :" << degree << std::endl;
    log << "Dash Power Is :" << power << std::endl;
    return keep(std::make_unique<DashCommand>(power, degree));
}

const Command* PhysicalMark::turnOrSideDash(const Vector& p)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Point reference = ballReferencePoint();
    Vector meAndBall;
    meAndBall.setByPoints(body.getPos().asPoint(), reference);
    log << "G() seda shode!!!!" << std::endl;
    log << "meAndBall Is :" << reference << std::endl;
    if (std::fabs(angleDifference(meAndBall.getDirection(), body.getBodyDir())) > BALL_BEHIND_ANGLE) {
        const float past = body.getPos().getY() < reference.y ? TURN_PAST_BALL : -TURN_PAST_BALL;
        const float direction = normalizeAngle(meAndBall.getDirection() + past);
        log << "Mikham Turn Konam!!!!" << std::endl;
        log << "Zaviyeye Morede Alagham :" << direction << std::endl;
        TurnToAngle turn(direction, body, 0);
        return keep(turn.getCommand());
    }
    log << "Side TargetPoint Is :" << p << std::endl;
    return sideDash(p.asPoint());
}

const Command* PhysicalMark::dashNow()
{
    LogStream& log = logger["MainLog"];
    log << "Dash Now!!!!!!!!!" << std::endl;
    Point q;
    if (markTarget->getPos().getX() > IN_FRONT_X) {
        q = getTargetPoint1(DASH_NOW_DIST);
        log << "Opp And Line :" << q << std::endl;
    } else {
        q = getMedianPoint(DASH_NOW_DIST).asPoint();
        log << "Poshte Sar :" << q << std::endl;
    }
    return dashToward(q);
}

const Command* PhysicalMark::dashNowWithWall()
{
    LogStream& log = logger["MainLog"];
    log << "Dash Now!!!!!!!!!" << std::endl;
    log << "Wall Is :" << wall << std::endl;
    const float x = markTarget->getPos().getX();
    Point q;
    if (x > WALL_LINE_END_X) {
        if (x < wall) {
            q = getTargetPoint1(WALL_DEEP_DIST);
            wall = SHALLOW_WALL;
        } else {
            q = getTargetPoint1(DASH_NOW_DIST);
            wall = DEEP_WALL;
        }
        log << "Wall Changed To :" << wall << std::endl;
        log << "Opp And Line :" << q << std::endl;
    } else {
        q = getMedianPoint(DASH_NOW_DIST).asPoint();
        log << "Poshte Sar :" << q << std::endl;
    }
    return dashToward(q);
}

const Command* PhysicalMark::dashToward(Point q)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Vector& target = markTarget->getPos();
    const float absY = std::fabs(target.getY());
    if (target.getX() < BESIDE_GOAL_X && absY > BESIDE_GOAL_MIN_Y && absY < BESIDE_GOAL_MAX_Y)
        q = getMedianPoint(BESIDE_GOAL_DIST).asPoint();
    const float d = body.getPos().getDistance(q);
    log << "Dist e Tokhmi Is :" << d << std::endl;
    if (d < DASH_NOW_SIDE)
        return turnOrSideDash(Vector(q));
    const int power = getDashPower(q);
    log << "Dash Power Is : " << power << std::endl;
    PerfectGotoPoint go(q.x, q.y, body, DASH_NOW_THRESHOLD, power, DASH_NOW_ANGLE, false, false);
    return keep(go.getCommand());
}
