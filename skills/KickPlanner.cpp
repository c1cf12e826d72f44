#include "skills/KickPlanner.h"

#include "foundation/Angle.h"
#include "foundation/Logger.h"
#include "skills/BasicKick.h"
#include "skills/KickToDirectionVelocity.h"
#include "skills/KickToPointCycles.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

// The ring of candidate spots of the kick plans and of holding the ball: the
// inner radius player_size + INNER_SHARE x kickable_margin + ball_size (less
// the hold's shrink), and the radius kickable_margin + player_size +
// ball_size less the ring's shrink, or the inner radius when that is not
// larger (metres).
constexpr float INNER_SHARE = 0.6f;
constexpr float PLAN_RING_SHRINK = 0.305f;
constexpr float HOLD_INNER_SHRINK = 0.055f;
constexpr float HOLD_RING_SHRINK = 0.355f;

// The ball must be kickable one cycle after a first kick, with this much of
// the kickable distance to spare (metres).
constexpr float TWO_KICK_SPARE = 0.1f;
constexpr float THREE_KICK_SPARE = 0.05f;

// Sweeps of candidate directions (degrees).
constexpr int FINE_STEP = 10;
constexpr int COARSE_STEP = 36;

// The opponent nearest to the ball is avoided when within this reach of the
// ball (metres).
constexpr float TWO_KICK_REACH = 5;
constexpr float THREE_KICK_REACH = 6;
// Added to the opponent's reach in the avoidance radius (metres).
constexpr float TWO_KICK_AVOID_MARGIN = 0.3f;
constexpr float THREE_KICK_AVOID_MARGIN = 0.35f;
// The opponent term of the scores counts distances up to this (metres).
constexpr float OPPONENT_DISTANCE_CAP = 5;
// Where the opponent counts to be when none is avoided.
const Vector NO_OPPONENT(100, 100);

// Score weights.
constexpr float SPEED_WEIGHT = 15;
constexpr float OPPONENT_WEIGHT = 15;
constexpr float FRONT_WEIGHT = 0.5f;
constexpr float AWAY_FROM_BALL_WEIGHT = 0.2f;
// The best score before any candidate.
constexpr float PLAN_NO_SCORE = -100;
constexpr float HOLD_NO_SCORE = 0;

// The wanted speed of maxKickSpeed's plans.
constexpr float PROBE_SPEED = 1;

float absAngle(float angle)
{
    return std::fabs(normalizeAngle(angle));
}

// The nearest opponent to the ball, when near enough to be kept away from.
struct Avoidance {
    Vector position = NO_OPPONENT;
    float radius = 0;

    bool excludes(const Vector& spot) const { return (spot - position).getMagnitude() < radius; }
    float distanceTerm(const Vector& spot) const
    {
        return OPPONENT_WEIGHT * std::min((spot - position).getMagnitude(), OPPONENT_DISTANCE_CAP);
    }
};

// The radius is ball_size + the opponent's size + margin + its
// catchable_area_l (a goalkeeper) or kickable_margin (a field player), and
// the opponent's speed on top when withSpeed.
Avoidance avoidNearestOpponent(const WorldModel* worldModel, const Ball& ball, float reach, float margin,
                               bool withSpeed)
{
    Avoidance avoid;
    const Player* opponent = worldModel->getNearestOpponent(ball.getPos().asPoint());
    if (opponent == nullptr || (opponent->getPos() - ball.getPos()).getMagnitude() > reach)
        return avoid;
    avoid.position = opponent->getPos();
    avoid.radius = ball.getSize() + opponent->getSize() + margin
                   + (opponent->isGoalie() ? opponent->getCatchableAreaL() : opponent->getKickableMargin());
    if (withSpeed)
        avoid.radius += opponent->getVel().getMagnitude();
    return avoid;
}

float ringRadius(const Body& body, const Ball& ball, float innerShrink, float ringShrink)
{
    const float margin = body.getKickableMargin();
    const float inner = body.getSize() + INNER_SHARE * margin + ball.getSize() - innerShrink;
    return std::max(margin + body.getSize() + ball.getSize() - ringShrink, inner);
}

// The centre of the ring: the body's next position.
Vector ringCentre(const Body& body)
{
    return body.getPos() + body.getVel();
}

Vector ringSpot(const Vector& centre, float radius, float angle)
{
    Vector offset;
    offset.setByPolar(radius, angle);
    return centre + offset;
}

// The body one cycle after a first kick: it drifts without action, the same
// whatever the spot.
Body driftOneCycle(const Body& body)
{
    Body after = body;
    after.simulateByDynamics(false);
    return after;
}

// A first kick of a plan to a candidate spot: whether the spot counts (clear
// of the opponent, one kick brings the ball there in one cycle, and the ball
// is then within the body's kickable distance less spare), and the ball one
// cycle after the kick, its relative vectors taken from the drifted body
// (bodyAfter, driftOneCycle of body).
bool firstKickTo(const Avoidance& avoid, const Body& body, const Body& bodyAfter, const Ball& ball,
                 const Vector& spot, float spare, Ball& ballAfter)
{
    if (avoid.excludes(spot))
        return false;
    KickToPointCycles kick(spot.getX(), spot.getY(), 1, ball, body, 0);
    if (!kick.isPossible())
        return false;
    const std::unique_ptr<Command> command = kick.getCommand();
    ballAfter = ball;
    ballAfter.simulateByAction(body, command.get(), false);
    ballAfter.simulateByDynamics(bodyAfter, 0, BS_NONE, Object::NO_COUNT);
    const float reach = bodyAfter.getKickableMargin() + ballAfter.getSize() + bodyAfter.getSize() - spare;
    return (ballAfter.getPos() - bodyAfter.getPos()).getMagnitude() <= reach;
}

} // namespace

KickPlanner::KickPlanner(const WorldModel* worldModel, float direction, float speed, int kickCount)
    : worldModel(worldModel),
      ball(*worldModel->getBall()),
      body(*worldModel->getBody()),
      direction(direction),
      speed(speed),
      kickCount(kickCount)
{
}

KickPlanner::~KickPlanner() = default;

std::unique_ptr<Command> KickPlanner::getCommand()
{
    return std::move(command);
}

void KickPlanner::execute()
{
    LogStream& log = logger["MainLog"];
    if (kickCount == 1) {
        log << "sPeeD = " << speed << std::endl;
        KickToDirectionVelocity kick(direction, speed, ball, body, 0);
        command = kick.getCommand();
    } else if (kickCount == 2 || kickCount == 3) {
        float reachable = 0;
        const KickPlan plan = kickCount == 2
                                  ? planTwoKicks(worldModel, body, ball, direction, speed, &reachable)
                                  : planThreeKicks(worldModel, body, ball, direction, speed, &reachable, nullptr,
                                                   nullptr);
        KickToPointCycles kick(plan.point.getX(), plan.point.getY(), 1, ball, body, 0);
        command = kick.getCommand();
        log << (kickCount == 2 ? "2- real Command = " : "3- real Command = ") << command->toString() << std::endl;
    } else {
        command = holdBall(worldModel, body, ball, nullptr, NO_DIRECTION);
    }
}

KickPlanner::TwoKickRing::TwoKickRing(const WorldModel* worldModel, const Body& body, const Ball& ball)
    : none{ball.getPos(), ball.getVel()}, ballSpeedMax(ball.getSpeedMax())
{
    const Avoidance avoid = avoidNearestOpponent(worldModel, ball, TWO_KICK_REACH, TWO_KICK_AVOID_MARGIN, false);
    const float radius = ringRadius(body, ball, 0, PLAN_RING_SHRINK);
    const Vector centre = ringCentre(body);
    const float ballSide = (ball.getPos() - body.getPos()).getDirection();
    const Body bodyAfter = driftOneCycle(body);
    Ball ballAfter = ball;
    spots.reserve(360 / FINE_STEP);
    for (int angle = 0; angle < 360; angle += FINE_STEP) {
        const Vector spot = ringSpot(centre, radius, static_cast<float>(angle));
        if (!firstKickTo(avoid, body, bodyAfter, ball, spot, TWO_KICK_SPARE, ballAfter))
            continue;
        spots.push_back(Spot{spot, ballAfter.getVel(), maxOneKickAccel(bodyAfter, ballAfter),
                             FRONT_WEIGHT * (180 - absAngle(angle - body.getBodyDir())),
                             AWAY_FROM_BALL_WEIGHT * absAngle(angle - ballSide), avoid.distanceTerm(spot)});
    }
}

KickPlanner::KickPlan KickPlanner::TwoKickRing::plan(float direction, float speed, float* reachableSpeed) const
{
    KickPlan best = none;
    float bestScore = PLAN_NO_SCORE;
    float bestSpeed = 0;
    for (const Spot& spot : spots) {
        const float reachable = maxOneKickSpeed(direction, spot.maxAccel, spot.velocityAfter, ballSpeedMax);
        if (speed > reachable)
            continue;
        const float score = SPEED_WEIGHT * (reachable - speed) + spot.frontTerm + spot.awayTerm + spot.opponentTerm;
        if (score > bestScore) {
            best = KickPlan{spot.point, spot.velocityAfter};
            bestSpeed = reachable;
            bestScore = score;
        }
    }
    if (reachableSpeed != nullptr)
        *reachableSpeed = bestSpeed;
    return best;
}

KickPlanner::KickPlan KickPlanner::planTwoKicks(const WorldModel* worldModel, const Body& body, const Ball& ball,
                                                float direction, float speed, float* reachableSpeed)
{
    KickPlan best{ball.getPos(), ball.getVel()};
    float bestScore = PLAN_NO_SCORE;
    float bestSpeed = 0;
    const Avoidance avoid = avoidNearestOpponent(worldModel, ball, TWO_KICK_REACH, TWO_KICK_AVOID_MARGIN, false);
    const float radius = ringRadius(body, ball, 0, PLAN_RING_SHRINK);
    const Vector centre = ringCentre(body);
    const float ballSide = (ball.getPos() - body.getPos()).getDirection();
    const Body bodyAfter = driftOneCycle(body);
    const float speedMax = ball.getSpeedMax();
    Ball ballAfter = ball;
    for (int angle = 0; angle < 360; angle += FINE_STEP) {
        const Vector spot = ringSpot(centre, radius, static_cast<float>(angle));
        const float frontTerm = FRONT_WEIGHT * (180 - absAngle(angle - body.getBodyDir()));
        const float awayTerm = AWAY_FROM_BALL_WEIGHT * absAngle(angle - ballSide);
        const float opponentTerm = avoid.distanceTerm(spot);
        // No kick sends the ball faster than ball_speed_max: a spot whose
        // score could not beat the best one even so is not simulated.
        if (!(SPEED_WEIGHT * (speedMax - speed) + frontTerm + awayTerm + opponentTerm > bestScore))
            continue;
        if (!firstKickTo(avoid, body, bodyAfter, ball, spot, TWO_KICK_SPARE, ballAfter))
            continue;
        const float reachable = maxOneKickSpeed(direction, bodyAfter, ballAfter);
        if (speed > reachable)
            continue;
        const float score = SPEED_WEIGHT * (reachable - speed) + frontTerm + awayTerm + opponentTerm;
        if (score > bestScore) {
            best = KickPlan{spot, ballAfter.getVel()};
            bestSpeed = reachable;
            bestScore = score;
        }
    }
    if (reachableSpeed != nullptr)
        *reachableSpeed = bestSpeed;
    return best;
}

KickPlanner::KickPlan KickPlanner::planThreeKicks(const WorldModel* worldModel, const Body& body, const Ball& ball,
                                                  float direction, float speed, float* reachableSpeed,
                                                  Point* secondTarget, Vector* secondVelocity)
{
    KickPlan best{ball.getPos(), ball.getVel()};
    KickPlan bestSecond = best;
    float bestScore = PLAN_NO_SCORE;
    float bestSpeed = 0;
    const Avoidance avoid = avoidNearestOpponent(worldModel, ball, THREE_KICK_REACH, THREE_KICK_AVOID_MARGIN, true);
    const float radius = ringRadius(body, ball, 0, PLAN_RING_SHRINK);
    const Vector centre = ringCentre(body);
    const Body bodyAfter = driftOneCycle(body);
    const float speedMax = ball.getSpeedMax();
    Ball ballAfter = ball;
    for (int angle = 0; angle < 360; angle += COARSE_STEP) {
        const Vector spot = ringSpot(centre, radius, static_cast<float>(angle));
        const float opponentTerm = avoid.distanceTerm(spot);
        if (!(SPEED_WEIGHT * (speedMax - speed) + opponentTerm > bestScore))
            continue;
        if (!firstKickTo(avoid, body, bodyAfter, ball, spot, THREE_KICK_SPARE, ballAfter))
            continue;
        float reachable = 0;
        const KickPlan second = planTwoKicks(worldModel, bodyAfter, ballAfter, direction, speed, &reachable);
        if (speed > reachable)
            continue;
        const float score = SPEED_WEIGHT * (reachable - speed) + opponentTerm;
        if (score > bestScore) {
            best = KickPlan{spot, ballAfter.getVel()};
            bestSecond = second;
            bestSpeed = reachable;
            bestScore = score;
        }
    }
    if (reachableSpeed != nullptr)
        *reachableSpeed = bestSpeed;
    if (secondTarget != nullptr)
        *secondTarget = bestSecond.point.asPoint();
    if (secondVelocity != nullptr)
        *secondVelocity = bestSecond.velocity;
    return best;
}

float KickPlanner::maxKickSpeed(const WorldModel* worldModel, const Body& body, const Ball& ball, float direction,
                                unsigned int kickCount, Point* lastKickPosition)
{
    if (kickCount <= 1)
        return maxOneKickSpeed(direction, body, ball);
    float reachable = 0;
    Point last;
    if (kickCount == 2)
        last = planTwoKicks(worldModel, body, ball, direction, PROBE_SPEED, &reachable).point.asPoint();
    else
        planThreeKicks(worldModel, body, ball, direction, PROBE_SPEED, &reachable, &last, nullptr);
    if (lastKickPosition != nullptr)
        *lastKickPosition = last;
    return reachable;
}

float KickPlanner::maxTwoKickSpeed(const TwoKickRing& ring, float direction, Point* lastKickPosition)
{
    float reachable = 0;
    const Point last = ring.plan(direction, PROBE_SPEED, &reachable).point.asPoint();
    if (lastKickPosition != nullptr)
        *lastKickPosition = last;
    return reachable;
}

std::unique_ptr<Command> KickPlanner::holdBall(const WorldModel* worldModel, const Body& body, const Ball& ball,
                                               Point* chosen, float preferredDirection)
{
    Vector best = ball.getPos();
    float bestScore = HOLD_NO_SCORE;
    const Avoidance avoid = avoidNearestOpponent(worldModel, ball, TWO_KICK_REACH, TWO_KICK_AVOID_MARGIN, false);
    const float radius = ringRadius(body, ball, HOLD_INNER_SHRINK, HOLD_RING_SHRINK);
    const Vector centre = ringCentre(body);
    const float ballSide = (ball.getPos() - body.getPos()).getDirection();
    for (int angle = 0; angle < 360; angle += FINE_STEP) {
        const Vector spot = ringSpot(centre, radius, static_cast<float>(angle));
        if (avoid.excludes(spot))
            continue;
        // One kick must carry the ball there: the speed is measured along
        // the ball's way to the spot.
        const Vector way = spot - ball.getPos();
        if (maxOneKickSpeed(way.getDirection(), body, ball) < way.getMagnitude())
            continue;
        const float preference =
            preferredDirection != NO_DIRECTION ? 180 - absAngle(angle - preferredDirection) : 0;
        const float score = FRONT_WEIGHT * (180 - absAngle(angle - body.getBodyDir())) + preference
                            + AWAY_FROM_BALL_WEIGHT * absAngle(angle - ballSide) + avoid.distanceTerm(spot);
        if (score > bestScore) {
            best = spot;
            bestScore = score;
        }
    }
    if (chosen != nullptr)
        *chosen = best.asPoint();
    KickToPointCycles kick(best.getX(), best.getY(), 1, ball, body, 0);
    return kick.getCommand();
}
