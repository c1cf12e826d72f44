#include "defence/NormalPhysicalMark.h"

#include "defence/BlockOpponent.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector2D.h"
#include "skills/PerfectGotoPoint.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

// The deep line: a target at or behind it is marked from just in front of
// him.
constexpr double DEEP_X = -36;
// Wide of the ball: |T.y - BALL_Y_SHARE x B.y| beyond WIDE_Y.
constexpr double BALL_Y_SHARE = 0.4;
constexpr double WIDE_Y = 20;
// A deep target is marked from his own x while the ball is in front of the
// deep line and within this of the middle.
constexpr double CENTRAL_BALL_Y = 20;
// Between the deep line and this x, a target in front of the ball is marked
// on the ball's coming y.
constexpr double SIDE_BAND_X = -34;
// Step of the mark point ahead of a deep target: the smaller of a third of
// the ball's way to him and NEAR_STEP (ball within NEAR_BALL) or FAR_STEP.
constexpr double NEAR_BALL = 10;
constexpr double NEAR_STEP = 0.75;
constexpr double FAR_STEP = 1.5;
// Mark distances, metres behind the target.
constexpr double MARK_DISTANCE = 3;
constexpr double WIDE_FAR_MARK_DISTANCE = 10;
constexpr double WIDE_MIDDLE_MARK_DISTANCE = 6;
constexpr double DEEP_BALL_MARK_DISTANCE = 1.2;
// A wide target is marked this far from his x.
constexpr double WIDE_SHIFT = 3;
// The mark point stays inside this box.
constexpr double MAX_X = 51;
constexpr double MAX_Y = 30;
// Closeness: to the target, or to the mark point and the target; deep.
constexpr double CLOSE_TO_TARGET = 4;
constexpr double CLOSE_TO_MARK = 1.5;
constexpr double NEAR_TARGET = 5;
constexpr double DEEP_CLOSE_TO_MARK = 3;
constexpr double DEEP_CLOSE_TO_TARGET = 1;
// The reference point beyond this x pulls a deep mark point up to DEEP_X.
constexpr double PULL_UP_X = -31;
// Arrival tolerance in front of and behind this x.
constexpr double TOLERANCE_X = -34;
constexpr double TOLERANCE_AHEAD = 0.75;
constexpr double TOLERANCE_DEEP = 0.5;
constexpr float GOTO_ANGLE = 15;
// Backward dashing near a deep target in front of our goal.
constexpr double LOOK_AHEAD = 5;
constexpr double BACK_DASH_MAX_Y = 18;
constexpr double BACK_DASH_RANGE = 2;
// Dash powers.
constexpr float FULL_POWER = 100;
constexpr float NEAR_POWER = 50;
constexpr double NEAR_POINT = 1;
constexpr double DASH_RULE_TARGET_X = -30;
constexpr double DASH_RULE_SELF_X = -36;
constexpr double BESIDE = 2;
constexpr double NEAR_BESIDE = 4;
constexpr float BESIDE_SLOW = 25;
constexpr float BESIDE_FAST = 30;
constexpr float POWER_PER_METRE_BESIDE = 25;

Vector2D of(const Vector& v)
{
    return v.asVector2D();
}

// The unit vector of a direction in degrees, in double.
Vector2D unitOf(double degrees)
{
    const double radians = degrees * std::acos(-1.0) / 180;
    return Vector2D(std::cos(radians), std::sin(radians));
}

}

NormalPhysicalMark::NormalPhysicalMark(const WorldModel& worldModel, int targetNum)
    : worldModel(worldModel), targetNum(targetNum)
{
}

NormalPhysicalMark::~NormalPhysicalMark() = default;

std::unique_ptr<Command> NormalPhysicalMark::getCommand()
{
    return std::move(command);
}

bool NormalPhysicalMark::isTargetWide() const
{
    if (target == nullptr)
        return false;
    return std::fabs(target->getPos().getY() - BALL_Y_SHARE * worldModel.getBall()->getPos().getY()) > WIDE_Y;
}

Vector NormalPhysicalMark::getMarkPoint()
{
    if (target == nullptr)
        return worldModel.getBody()->getPos();
    const Ball& ball = *worldModel.getBall();
    const Vector2D t = of(target->getPos());
    const Vector2D b = of(ball.getPos());
    const Vector2D c = b + 2.0 * of(ball.getVel());
    const bool wide = isTargetWide();

    const double step = std::min(t.dist(b) < NEAR_BALL ? NEAR_STEP : FAR_STEP, c.dist(t) / 3);
    Vector2D deep;
    if (b.x > DEEP_X && std::fabs(b.y) < CENTRAL_BALL_Y) {
        deep = Vector2D(t.x - 0.5, t.y);
        if (std::fabs(t.y - b.y) > 7.5 && t.x + 6 > b.x)
            deep.y = b.y > t.y ? t.y + 0.3 : t.y - 0.3;
        if (std::fabs(t.y) > 15)
            deep.y = t.y > 0 ? t.y - 0.7 : t.y + 0.7;
    } else {
        deep = Vector2D(t.x + step - 0.5, c.y);
    }

    markDistance = MARK_DISTANCE;
    if (wide) {
        if (t.x > 0)
            markDistance = WIDE_FAR_MARK_DISTANCE;
        else if (t.x > -15)
            markDistance = WIDE_MIDDLE_MARK_DISTANCE;
        else
            markDistance = MARK_DISTANCE;
    } else if (b.x < DEEP_X) {
        markDistance = DEEP_BALL_MARK_DISTANCE;
    }

    const double sideY = (t.x > DEEP_X && t.x < SIDE_BAND_X && t.x > b.x) ? c.y : t.y;
    Vector2D result = deep;
    if (t.x > DEEP_X) {
        result = Vector2D(t.x - std::min(t.x - DEEP_X, markDistance), sideY);
        if (wide) {
            if (t.y > 0)
                result.x = t.x - WIDE_SHIFT;
            else if (t.y < 0)
                result.x = t.x + WIDE_SHIFT;
        }
    }
    result.x = std::clamp(result.x, -MAX_X, MAX_X);
    result.y = std::clamp(result.y, -MAX_Y, MAX_Y);
    return Vector(result);
}

Vector NormalPhysicalMark::getMovePoint() const
{
    const Vector& self = worldModel.getBody()->getPos();
    if (target == nullptr)
        return self;
    const Vector2D t = of(target->getPos());
    const Vector2D b = of(worldModel.getBall()->getPos());
    const Vector2D p = of(self);
    if (t.x <= DEEP_X)
        return self;
    Vector2D move(p.x + 1, p.y);
    const bool deepBallAtTarget = b.x < -30 && p.dist(t) < CLOSE_TO_TARGET;
    if (deepBallAtTarget)
        move = Vector2D(p.x - 1, p.y);
    const bool looksForTarget =
        (b.x < t.x + 20 && std::fabs(t.y - b.y) > 7 && (p.x > b.x + 3 || b.x > -20)) || deepBallAtTarget;
    if (looksForTarget)
        move = target->getSimCounter() > 3 ? t : Vector2D(p.x - 1, p.y);
    return Vector(move);
}

int NormalPhysicalMark::getDashPower(const Vector& point) const
{
    if (target == nullptr)
        return 0;
    const Body& body = *worldModel.getBody();
    const Vector2D p = of(body.getPos());
    const Vector2D q = of(point);
    const double tx = target->getPos().getX();
    float power = p.dist(q) < NEAR_POINT ? NEAR_POWER : FULL_POWER;
    if (q.x > p.x && tx > DASH_RULE_TARGET_X && p.x > DASH_RULE_SELF_X) {
        const double beside = std::fabs(q.y - p.y);
        if (beside < BESIDE)
            power = p.x > q.x - BESIDE ? BESIDE_SLOW : BESIDE_FAST;
        else if (beside < NEAR_BESIDE)
            power = static_cast<float>(static_cast<int>(POWER_PER_METRE_BESIDE * beside));
    }
    if (fullPowerForward && q.x > p.x)
        power = FULL_POWER;
    return static_cast<int>(worldModel.getSafeDashPower(power, body.getStamina()));
}

void NormalPhysicalMark::decide()
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    fullPowerForward = false;
    target = nullptr;
    if (targetNum < 1 || targetNum > WorldModelBase::TEAM_SIZE) {
        log << "no opponent " << targetNum << " to mark" << std::endl;
        command = std::make_unique<EmptyCommand>();
        return;
    }
    target = worldModel.fullPlayer(TID_OPPONENT, targetNum - 1);

    Vector2D mark = of(getMarkPoint());
    log << "markPoint : " << mark.x << ", " << mark.y << std::endl;
    Vector2D move = of(getMovePoint());

    const Vector2D p = of(body.getPos());
    const Vector2D t = of(target->getPos());
    const Ball& ball = *worldModel.getBall();
    const Vector2D b = of(ball.getPos());
    const double toMark = p.dist(mark);
    const double toTarget = p.dist(t);
    bool close = toTarget < CLOSE_TO_TARGET || (toMark < CLOSE_TO_MARK && toTarget < NEAR_TARGET);
    if (t.x < DEEP_X)
        close = toMark < DEEP_CLOSE_TO_MARK || toTarget < DEEP_CLOSE_TO_TARGET;

    Vector2D reference = b + 2.0 * of(ball.getVel());
    if (worldModel.isBallKickableForOpponent()) {
        const Player* fastest = worldModel.getFastIC().getFastestOpponent();
        reference = fastest != nullptr ? of(fastest->getPos()) : b;
    }
    if (reference.x > PULL_UP_X && mark.x <= DEEP_X) {
        mark.x = DEEP_X;
        if (t.x < DEEP_X)
            move = Vector2D(p.x, b.y);
        fullPowerForward = true;
    }
    log << "markPoint : " << mark.x << ", " << mark.y << std::endl;

    if (!close) {
        log << "return BlockOpponent" << std::endl;
        BlockOpponent block(worldModel);
        block.execute(target);
        command = block.getCommand();
        return;
    }
    log << "CHESBOONDANE 2" << std::endl;
    const double tolerance = t.x > TOLERANCE_X ? TOLERANCE_AHEAD : TOLERANCE_DEEP;
    const double a = body.getBodyDir();
    const Vector2D front = p + LOOK_AHEAD * unitOf(a);
    const Vector2D back = p + LOOK_AHEAD * unitOf(a - 180);
    const bool dashBackwards = front.dist(mark) > back.dist(mark) && t.x < DEEP_X && std::fabs(t.y) < BACK_DASH_MAX_Y
                               && p.dist(mark) < BACK_DASH_RANGE;
    if (p.dist(mark) <= tolerance) {
        log << "changing body dir" << std::endl;
        TurnToPoint turn(static_cast<float>(move.x), static_cast<float>(move.y), body, 0);
        command = turn.getCommand();
    } else {
        log << "markPoint : " << mark.x << ", " << mark.y << std::endl;
        PerfectGotoPoint go(static_cast<float>(mark.x), static_cast<float>(mark.y), body, tolerance,
                            getDashPower(Vector(mark)), GOTO_ANGLE, dashBackwards, false);
        command = go.getCommand();
    }
}
