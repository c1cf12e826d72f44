// The pass search's candidate generation: the five families of candidates
// with their first speeds, kick counts and kick points, and the kick speeds
// the search shares.

#include "attack/Pass.h"
#include "foundation/Angle.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "skills/BasicKick.h"
#include "skills/OffsideLine.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

// Heard passes are not taken while the ball is behind this x.
constexpr float HEARD_PASS_MIN_BALL_X = -20;
// Heard passes valued below this are dropped.
constexpr float HEARD_PASS_MIN_VALUE = -15;
// A direction seen within this many cycles is one we judge ourselves.
constexpr float HEARD_PASS_SEEN_AGE = 4;
// Every candidate but a direct pass aims at this distance along its
// direction (metres).
constexpr float FAR_TARGET_DISTANCE = 20;

// Three kicks are taken to give this speed; it is not computed.
constexpr float THREE_KICK_SPEED = 2.9f;
// Kick limits: no more kicks than this.
constexpr int MAX_KICKS = 3;

// Direct passes: the teammate is fresh enough when seen within this many
// cycles, or within the longer age when this far from the ball (metres).
constexpr unsigned int DIRECT_FRESH_AGE = 3;
constexpr unsigned int DIRECT_FAR_AGE = 5;
constexpr float DIRECT_FAR_DISTANCE = 10;
// ... and not beyond the offside line by more than this (metres).
constexpr float DIRECT_OFFSIDE_MARGIN = 1;
// The arrival speeds of a direct pass: wanted, and the least accepted.
constexpr float DIRECT_ARRIVAL_SPEED = 1.5f;
constexpr float DIRECT_MIN_ARRIVAL_SPEED = 0.5f;
// Two kicks to gain a look: the opponents must be farther than this many
// cycles from the ball and the view along the pass older than this.
constexpr int LOOK_KICK_MIN_OPP_REACH = 4;
constexpr float LOOK_KICK_MIN_RANGE_AGE = 1;

// Through passes: the forwards, the distances ahead of the forward, the
// farthest target x and the arrival speeds.
const char* const FORWARDS = "9AB";
constexpr int THROUGH_STEPS = 13;
constexpr float THROUGH_STEP = 3;
constexpr float THROUGH_MAX_X = 48;
constexpr int THROUGH_SPEED_COUNT = 5;
constexpr float THROUGH_ARRIVAL_SPEEDS[THROUGH_SPEED_COUNT] = {0.6f, 0.8f, 1.0f, 1.2f, 1.4f};
constexpr float THROUGH_MIN_ARRIVAL_SPEED = 0.1f;
// The fit's upper bound is maxAllowed - (this - arrival speed).
constexpr float THROUGH_SPEED_PIVOT = 0.9f;
// The last arrival speed takes the largest allowed speed whatever the fit.
constexpr float THROUGH_LAST_ARRIVAL = 1.4f;

// Passes into space: 36 directions every 10 degrees from -180, three speeds.
constexpr int INDIRECT_DIRECTIONS = 36;
constexpr float INDIRECT_STEP = 10;
constexpr int INDIRECT_SPEED_COUNT = 3;
constexpr float INDIRECT_SPEEDS[INDIRECT_SPEED_COUNT] = {2.0f, 2.3f, 2.7f};
constexpr float INDIRECT_ARRIVAL_SPEED = 1.0f;

// Fresh directions.
constexpr float FRESH_DIR_AGE = 3;
constexpr float FRESH_RANGE_AGE = 4;
constexpr float RANGE_WIDTH = 25;

// fitFirstSpeed: the step of the arrival speed, the margin under the ball's
// top speed, and a bound on the steps (1.5 down to 0.5 takes 20).
constexpr float FIT_STEP = 0.05f;
constexpr float FIT_TOP_MARGIN = 0.1f;
constexpr int FIT_MAX_STEPS = 1000;

Point along(const Vector& from, float direction, float distance)
{
    Vector offset;
    offset.setByPolar(distance, direction);
    return Point(from.getX() + offset.getX(), from.getY() + offset.getY());
}

float directionTo(const Vector& from, Point to)
{
    return atan2Deg(to.y - from.getY(), to.x - from.getX());
}

// Kicks that give the ball `speed` when one kick reaches speed1 and two
// reach speed2. A pass one kick gives takes two when two give its speed too
// and the second kick's cycle is worth a look along the pass
// (lookWorthIt(), asked only then).
template <typename LookWorthIt>
int kicksFor(float speed, float speed1, float speed2, LookWorthIt lookWorthIt)
{
    if (speed > speed1)
        return speed > speed2 ? 3 : 2;
    return speed2 >= speed && lookWorthIt() ? 2 : 1;
}

} // namespace

bool Pass::isLookKickWorthIt(float direction, int oppReach, const Vector& ball, Point target) const
{
    return oppReach > LOOK_KICK_MIN_OPP_REACH
           && worldModel.getDirRangeAge(direction, RANGE_WIDTH) > LOOK_KICK_MIN_RANGE_AGE && !nonPlayOn
           && worldModel.getPlayMode() != PM_GOAL_KICK && !isShotSetUp(ball, target);
}

// ------------------------------------------------------------ kick speeds

float Pass::getOneKickSpeed(float direction) const
{
    const Ball& ball = *worldModel.getBall();
    return maxOneKickSpeed(direction, oneKickAccel, ball.getVel(), ball.getSpeedMax());
}

float Pass::getTwoKickSpeed(float direction, Point* kickPoint)
{
    if (!twoKickRing)
        twoKickRing = std::make_unique<KickPlanner::TwoKickRing>(&worldModel, *worldModel.getBody(),
                                                                  *worldModel.getBall());
    return KickPlanner::maxTwoKickSpeed(*twoKickRing, direction, kickPoint);
}

float Pass::getThreeKickSpeed(float direction) const
{
    return KickPlanner::maxKickSpeed(&worldModel, *worldModel.getBody(), *worldModel.getBall(), direction, 3, nullptr);
}

float Pass::maxAllowedSpeed(float speed1, float speed2, int kickLimit, bool allowThree)
{
    float maxAllowed = 0;
    if (speed1 > maxAllowed && kickLimit >= 1)
        maxAllowed = speed1;
    if (speed2 > maxAllowed && kickLimit >= 2)
        maxAllowed = speed2;
    if (maxAllowed < THREE_KICK_SPEED && allowThree)
        maxAllowed = THREE_KICK_SPEED;
    return maxAllowed;
}

// ------------------------------------------------------------ first speeds

float Pass::getFirstSpeed(float arrivalSpeed, float distance) const
{
    return arrivalSpeed + (1 - worldModel.getBall()->getDecay()) * distance;
}

float Pass::fitFirstSpeed(float& arrivalSpeed, float minArrival, float distance, float maxSpeed, bool adjust) const
{
    const float cap = std::min(worldModel.getBall()->getSpeedMax() - FIT_TOP_MARGIN, maxSpeed);
    for (int step = 0; step < FIT_MAX_STEPS; ++step) {
        const float speed = getFirstSpeed(arrivalSpeed, distance);
        if (speed <= cap)
            return speed;
        if (!adjust || !(arrivalSpeed - minArrival >= FIT_STEP))
            return -1;
        arrivalSpeed -= FIT_STEP;
    }
    return -1;
}

bool Pass::isDirectionFresh(float direction) const
{
    return worldModel.getDirAge(direction) <= FRESH_DIR_AGE
           && worldModel.getDirRangeAge(direction, RANGE_WIDTH) <= FRESH_RANGE_AGE;
}

bool Pass::isSetPlay() const
{
    return nonPlayOn && worldModel.getPlayMode() != PM_GOAL_KICK;
}

// ------------------------------------------------------------- generation

void Pass::generate()
{
    candidates.clear();
    twoKickRing.reset();
    oneKickAccel = maxOneKickAccel(*worldModel.getBody(), *worldModel.getBall());

    const int oppReach = worldModel.getFastIC().getFastestOpponentReachCycle();
    logger["MainLog"] << "Opponent Reach Cycle = " << oppReach << std::endl;

    generateHeardPasses(oppReach);
    generateContinuation(oppReach);
    generateDirectPasses(oppReach);
    generateIndirectPasses(oppReach);
}

void Pass::generateHeardPasses(int oppReach)
{
    LogStream& log = logger["MainLog"];
    log << "Inserting Virtual Passes." << std::endl;
    const int now = worldModel.getCurCycle();
    const Vector& ball = worldModel.getBall()->getPos();
    if (now != worldModel.getVirtualPassCycle() + 1 || ball.getX() < HEARD_PASS_MIN_BALL_X)
        return;

    const unsigned int self = worldModel.getBody()->getUniNum();
    for (int i = 0; i < 3; ++i) {
        log << "Checking VirPass " << i << std::endl;
        const int target = worldModel.getVirtualPassTarget(i);
        if (worldModel.getVirtualPassValue(i) < HEARD_PASS_MIN_VALUE || target == static_cast<int>(self)
            || target < 1 || target > WorldModelBase::TEAM_SIZE)
            continue;
        const Vector velocity = worldModel.getVirtualPassVel(i);
        const float direction = velocity.getDirection();
        if (worldModel.getDirAge(direction) < HEARD_PASS_SEEN_AGE)
            continue;

        int kickLimit = std::min(oppReach, MAX_KICKS);
        if (isSetPlay()) {
            log << "NonPlayOn mode." << std::endl;
            kickLimit = 1;
        }
        const float speed1 = getOneKickSpeed(direction);
        Point kickPoint2;
        const float speed2 = getTwoKickSpeed(direction, &kickPoint2);
        const float maxAllowed = maxAllowedSpeed(speed1, speed2, kickLimit, kickLimit == MAX_KICKS);
        const float speed = velocity.getMagnitude();
        log << "maxAllowedSpeed = " << maxAllowed << " Pass speed = " << speed << std::endl;
        if (speed > maxAllowed)
            continue;

        PassEntry entry;
        entry.type = DIRECT;
        entry.firstSpeed = speed;
        entry.target = along(ball, direction, FAR_TARGET_DISTANCE);
        entry.receiverNum = target;
        entry.receiver = worldModel.fullPlayer(TID_TEAMMATE, target - 1);
        entry.value = worldModel.getVirtualPassValue(i);
        entry.isVirtual = true;
        entry.firstCycle = entry.lastKickCycle = now;
        if (speed <= speed1) {
            entry.kickCount = 1;
            entry.kickPoint = ball.asPoint();
        } else if (speed <= speed2) {
            entry.kickCount = 2;
            entry.kickPoint = kickPoint2;
        } else {
            entry.kickCount = 3;
            entry.kickPoint = ball.asPoint();
        }
        candidates.push_back(entry);
    }
}

void Pass::generateContinuation(int oppReach)
{
    const int now = worldModel.getCurCycle();
    // A pass never played (no kick to come) is no pass in progress.
    if (lastPass.kickCount < 1 || now + lastPass.kickCount - 1 != lastPass.lastKickCycle)
        return;

    // The kicks the opponents leave us.
    const int kicksLeft = oppReach < 2 ? 1 : oppReach <= 4 ? oppReach - 1 : MAX_KICKS;

    PassEntry entry = lastPass;
    // The receiver is looked up afresh: the model's players are the ones to
    // follow, whatever the saved record points at.
    if (entry.receiverNum >= 1 && entry.receiverNum <= WorldModelBase::TEAM_SIZE)
        entry.receiver = worldModel.fullPlayer(TID_TEAMMATE, entry.receiverNum - 1);
    if (entry.type == DIRECT && entry.receiver != nullptr)
        entry.target = entry.receiver->getPos().asPoint();

    const float direction = directionTo(worldModel.getBall()->getPos(), entry.target);
    const float reachable =
        entry.kickCount == 1 ? getOneKickSpeed(direction)
        : entry.kickCount == 2 ? getTwoKickSpeed(direction, nullptr)
                               : getThreeKickSpeed(direction);
    if (reachable >= entry.firstSpeed && kicksLeft >= entry.kickCount)
        candidates.push_back(entry);
}

void Pass::generateDirectPasses(int oppReach)
{
    LogStream& log = logger["MainLog"];
    const WorldModel& model = worldModel;
    const Vector& ball = model.getBall()->getPos();
    const int now = model.getCurCycle();
    const float offsideLine = getOffsideLine(&model);

    for (int u = 1; u <= WorldModelBase::TEAM_SIZE; ++u) {
        const Player& teammate = *model.fullPlayer(TID_TEAMMATE, u - 1);
        const unsigned int age = teammate.getSimCounter();
        const float distance = teammate.getDistance(*model.getBall());
        if (!teammate.isValid() || Player::isBody(&teammate) || teammate.isGoalie()
            || !(age <= DIRECT_FRESH_AGE || (distance > DIRECT_FAR_DISTANCE && age <= DIRECT_FAR_AGE))
            || teammate.getPos().getX() - DIRECT_OFFSIDE_MARGIN > offsideLine)
            continue;

        int kickLimit = oppReach <= 1 ? 1 : std::min(oppReach - 1, MAX_KICKS);
        if (isSetPlay())
            kickLimit = 1;
        const Point target = teammate.getPos().asPoint();
        const float direction = directionTo(ball, target);
        const float speed1 = getOneKickSpeed(direction);
        Point kickPoint2;
        const float speed2 = getTwoKickSpeed(direction, &kickPoint2);
        const float maxAllowed = maxAllowedSpeed(speed1, speed2, kickLimit, kickLimit == MAX_KICKS);
        log << "max Allowed Speed [" << u << "] = " << maxAllowed << std::endl;

        float arrivalSpeed = DIRECT_ARRIVAL_SPEED;
        const float firstSpeed = fitFirstSpeed(arrivalSpeed, DIRECT_MIN_ARRIVAL_SPEED, distance, maxAllowed, true);
        if (firstSpeed == -1)
            continue;

        const int kicks = kicksFor(firstSpeed, speed1, speed2,
                                   [&] { return isLookKickWorthIt(direction, oppReach, ball, target); });

        PassEntry entry;
        entry.type = DIRECT;
        entry.target = target;
        entry.firstSpeed = firstSpeed;
        entry.arrivalSpeed = arrivalSpeed;
        entry.receiverNum = u;
        entry.receiver = &teammate;
        entry.kickCount = kicks;
        entry.firstCycle = now;
        entry.lastKickCycle = now + kicks - 1;
        entry.kickPoint = kicks == 2 ? kickPoint2 : ball.asPoint();
        candidates.push_back(entry);

        if (isInPlayerList(static_cast<unsigned int>(u), FORWARDS))
            generateThroughPasses(teammate, oppReach);
    }
}

void Pass::generateThroughPasses(const Player& teammate, int oppReach)
{
    const WorldModel& model = worldModel;
    const Vector& ball = model.getBall()->getPos();
    const int now = model.getCurCycle();
    const float offsideLine = getOffsideLineNear(teammate.getPos().asPoint());

    int kickLimit = oppReach <= 1 ? 1 : oppReach - 1;
    bool allowThree = kickLimit > 2;
    if (isSetPlay()) {
        kickLimit = 1;
        allowThree = false;
    }

    for (int step = 1; step <= THROUGH_STEPS; ++step) {
        const Point target(teammate.getPos().getX() + THROUGH_STEP * static_cast<float>(step),
                           teammate.getPos().getY());
        if (target.x < offsideLine || target.x > THROUGH_MAX_X)
            continue;
        const float direction = directionTo(ball, target);
        const float speed1 = getOneKickSpeed(direction);
        Point kickPoint2;
        const float speed2 = getTwoKickSpeed(direction, &kickPoint2);
        const float maxAllowed = maxAllowedSpeed(speed1, speed2, kickLimit, allowThree);
        const float distance = ball.getDistance(target);

        for (float arrival : THROUGH_ARRIVAL_SPEEDS) {
            float arrivalSpeed = arrival;
            float firstSpeed = fitFirstSpeed(arrivalSpeed, THROUGH_MIN_ARRIVAL_SPEED, distance,
                                             maxAllowed - (THROUGH_SPEED_PIVOT - arrival), false);
            if (std::fabs(arrival - THROUGH_LAST_ARRIVAL) < 0.0001f)
                firstSpeed = maxAllowed;
            if (firstSpeed == -1)
                continue;

            const int kicks = firstSpeed <= speed1 ? 1 : firstSpeed <= speed2 ? 2 : 3;
            PassEntry entry;
            entry.type = BREAKER;
            entry.target = target;
            entry.firstSpeed = firstSpeed;
            entry.arrivalSpeed = arrival;
            entry.receiverNum = static_cast<int>(teammate.getUniNum());
            entry.receiver = &teammate;
            entry.kickCount = kicks;
            entry.firstCycle = now;
            entry.lastKickCycle = now + kicks - 1;
            entry.kickPoint = kicks == 2 ? kickPoint2 : ball.asPoint();
            candidates.push_back(entry);
        }
    }
}

void Pass::generateIndirectPasses(int oppReach)
{
    const WorldModel& model = worldModel;
    const Vector& ball = model.getBall()->getPos();
    const int now = model.getCurCycle();

    int kickLimit = oppReach <= 1 ? 1 : oppReach - 1;
    bool allowThree = kickLimit > 2;
    if (isSetPlay()) {
        kickLimit = 1;
        allowThree = false;
    }

    for (int k = 0; k < INDIRECT_DIRECTIONS; ++k) {
        const float direction = normalizeAngle(-180 + INDIRECT_STEP * static_cast<float>(k));
        if (!isDirectionFresh(direction))
            continue;
        const float speed1 = getOneKickSpeed(direction);
        Point kickPoint2;
        const float speed2 = getTwoKickSpeed(direction, &kickPoint2);
        const float maxAllowed = maxAllowedSpeed(speed1, speed2, kickLimit, allowThree);
        const Point target = along(ball, direction, FAR_TARGET_DISTANCE);

        for (float speed : INDIRECT_SPEEDS) {
            if (speed > maxAllowed)
                continue;
            const int kicks = kicksFor(speed, speed1, speed2,
                                       [&] { return isLookKickWorthIt(direction, oppReach, ball, target); });

            PassEntry entry;
            entry.type = INDIRECT;
            entry.target = target;
            entry.firstSpeed = speed;
            entry.arrivalSpeed = INDIRECT_ARRIVAL_SPEED;
            entry.receiverNum = 0;
            entry.kickCount = kicks;
            entry.firstCycle = now;
            entry.lastKickCycle = now + kicks - 1;
            entry.kickPoint = kicks == 2 ? kickPoint2 : ball.asPoint();
            candidates.push_back(entry);
        }
    }
}
