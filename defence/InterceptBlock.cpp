/*
 * Chooses a move for a defender against the opponent who reaches the ball fastest, and keeps the
 * resulting command for getCommand. decide compares the player's own reach cycle with the fastest
 * opponent's. When clearly slower, the player runs to a point on the ball's way from the receive
 * point toward the inertia final point. Otherwise the player intercepts, or runs to the receive
 * point. simulateReachCycle separately counts the dashes needed to reach a point, using a copy of
 * the body.
 */
#include "defence/InterceptBlock.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector.h"
#include "sharedstate/Share.h"
#include "skills/NewIntercept.h"
#include "skills/PerfectGotoPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

// The run to the point ahead of the ball.
constexpr double GOTO_DISTANCE = 1;
constexpr double GOTO_POWER = 100;
constexpr double GOTO_ANGLE = 18;
// The run to the receive point.
constexpr double RECEIVE_GOTO_ANGLE = 25;
// The body points close enough at the target: within this always, within
// the second when the player stands more than AHEAD_OF_OPPONENT further up
// the field than an opponent farther than OPPONENT_NEAR, within the third
// when the opponent is farther than OPPONENT_FAR.
constexpr float KEEP_RUNNING_ANGLE = 10;
constexpr float KEEP_RUNNING_ANGLE_AHEAD = 15;
constexpr float KEEP_RUNNING_ANGLE_FAR = 20;
constexpr float AHEAD_OF_OPPONENT = 1;
constexpr float OPPONENT_NEAR = 3;
constexpr float OPPONENT_FAR = 10;
// Running straight: the target this far ahead along the body.
constexpr float AHEAD = 10;
// simulateReachCycle: the dash powers and the stamina cap.
constexpr float FORWARD_POWER = 100;
constexpr float TIRED_FORWARD_POWER = 25;
constexpr float TIRED_STAMINA = 1500;
constexpr float BACKWARD_POWER = -100;
constexpr float STAMINA_CAP = 8000;

}

InterceptBlock::InterceptBlock(float finalX, float finalY, const WorldModel& worldModel)
    : fastestOpponentPos(0, 0), inertiaFinalPoint(finalX, finalY), worldModel(worldModel)
{
}

InterceptBlock::~InterceptBlock() = default;

std::unique_ptr<Command> InterceptBlock::getCommand()
{
    // Moving out leaves the member empty, so a second call without a new decide returns null.
    return std::move(command);
}

bool InterceptBlock::decide(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const FastIC& fastIC = worldModel.getFastIC();
    const Body& body = *worldModel.getBody();
    log << "Entering InterceptBlock::decide" << std::endl;

    fastestOpponent = fastIC.getFastestOpponent();
    // No command is made on this path, so getCommand then yields whatever an earlier decide left
    // behind, or null.
    if (fastestOpponent == nullptr) {
        log << "fastestOpponent isn't valid !!! so return false  :(" << std::endl;
        return false;
    }
    fastestOpponentPos = fastestOpponent->getPos().asPoint();
    const Point myPos = body.getPos().asPoint();
    const int fastestReachCycle = fastIC.getFastestOpponentReachCycle();
    // The fastest opponent is among the results, so there is a first one.
    const Point receivePoint = fastIC.getResults().front().reachPoint;

    int myReachCycle = fastIC.getSelfReachCycle();
    NewIntercept intercept(&worldModel);
    intercept.calculate();
    // The smaller of the fast intercept estimate and NewIntercept's reach cycle counts as the
    // player's own.
    myReachCycle = std::min(myReachCycle, static_cast<int>(intercept.getReachCycle()));

    // Clearly slower means more than SLOWER_CYCLES cycles behind the fastest opponent.
    if (myReachCycle > fastestReachCycle + SLOWER_CYCLES) {
        log << "receivePoint = " << receivePoint.x << ", " << receivePoint.y << std::endl;
        log << "fastestReachCycle is " << fastestReachCycle << std::endl;
        log << "inertiaFinalPoint is " << inertiaFinalPoint.x << ", " << inertiaFinalPoint.y << std::endl;

        // The ball's step toward the final point; none when the two points
        // coincide (the receive point then lies on the final point and is
        // taken at once).
        const float wayLength = receivePoint.getDistance(inertiaFinalPoint);
        Vector step(0, 0);
        if (wayLength > 0)
            step = (Vector(inertiaFinalPoint) - Vector(receivePoint)) * (3 / (4 * wayLength));
        log << "myPoint = " << step << std::endl;
        log << "fastestOppMaxSpeed is " << fastestOpponent->getSpeedMax() << std::endl;
        log << "myPoint.r() is " << step.getMagnitude() << std::endl;
        log << "fastestOppDelay = " << fastestReachCycle << std::endl;

        const float oppToReceive = fastestOpponentPos.getDistance(receivePoint);
        Point target = inertiaFinalPoint;
        bool found = false;
        // Up to the opponent's reach cycle the candidate is the receive point itself. After that
        // it moves one step per cycle toward the final point. The first candidate wins if it is
        // near the final point, or if the player is nearer to it than the opponent's way there via
        // the receive point plus 1.
        for (int i = 0; i <= fastestReachCycle + MAX_EXTRA_SEARCH_CYCLES && !found; ++i) {
            Point candidate = receivePoint;
            if (i >= fastestReachCycle)
                candidate = (Vector(receivePoint) + step * static_cast<float>(i - fastestReachCycle)).asPoint();
            if (candidate.getDistance(inertiaFinalPoint) < FINAL_POINT_RADIUS) {
                log << "curBallPos distance to final point is less than 1.5, use curBallPos" << std::endl;
                target = candidate;
                found = true;
            } else if (oppToReceive + candidate.getDistance(receivePoint) + 1 > candidate.getDistance(myPos)) {
                log << "i've find a good enough point, curBallPos : " << candidate.x << ", " << candidate.y
                    << std::endl;
                log << "cycle : " << i << std::endl;
                target = candidate;
                found = true;
            }
        }
        if (!found)
            log << "no point found on the ball's way, use inertiaFinalPoint" << std::endl;

        const float bodyDir = body.getBodyDir();
        const float toTarget = (Vector(target) - Vector(myPos)).getDirection();
        const float diff = std::fabs(normalizeAngle(bodyDir - toTarget));
        const float oppDist = fastestOpponentPos.getDistance(myPos);
        // The body already points near the target: within 10 degrees, 15 when ahead of an opponent
        // who is not near, or 20 when the opponent is far. The target is then replaced by a point
        // 10 straight ahead, so the run goes on without turning.
        if (diff < KEEP_RUNNING_ANGLE
            || (myPos.x - fastestOpponentPos.x > AHEAD_OF_OPPONENT && oppDist > OPPONENT_NEAR
                && diff < KEEP_RUNNING_ANGLE_AHEAD)
            || (oppDist > OPPONENT_FAR && diff < KEEP_RUNNING_ANGLE_FAR)) {
            log << "** changing targetPoint" << std::endl;
            target = Point(myPos.x + AHEAD * cosDeg(bodyDir), myPos.y + AHEAD * sinDeg(bodyDir));
            log << "target point is " << target.x << ", " << target.y << std::endl;
        }
        log << "final point is " << target.x << ", " << target.y << std::endl;
        PerfectGotoPoint go(target.x, target.y, body, GOTO_DISTANCE, GOTO_POWER, GOTO_ANGLE, false, false);
        command = go.getCommand();
    } else if (intercept.getInterceptPoint().getDistance(receivePoint) < INTERCEPT_NEAR_RECEIVE) {
        log << "Intercepting ball!!!" << std::endl;
        intercept.execute(form);
        command = intercept.getCommand();
    } else {
        log << "return ... :D going to receivePoint" << std::endl;
        // Unlike the other run, this one uses the model's stamina-safe dash power.
        const float power = worldModel.getSafeDashPower(GOTO_POWER, body.getStamina());
        PerfectGotoPoint go(receivePoint.x, receivePoint.y, body, GOTO_DISTANCE, power, RECEIVE_GOTO_ANGLE, false,
                            false);
        command = go.getCommand();
    }
    // This is set on all three branches, but not when there is no fastest opponent.
    Share::lastInterceptBlockCycle = worldModel.getCurCycle();
    log << "Exiting InterceptBlock::decide" << std::endl;
    return true;
}

int InterceptBlock::simulateReachCycle(Point point, int maxCycles) const
{
    const Body& body = *worldModel.getBody();
    // A point counts as reached within the sum of the ball size, body size and kickable margin.
    const float reach = worldModel.getBall()->getSize() + body.getSize() + body.getKickableMargin();
    if (body.getPos().getDistance(point) <= reach)
        return 0;
    int best = -1;
    // There are two passes, each on a fresh copy: dashing forward, then dashing backward. The
    // backward pass searches only up to one cycle less than the forward result, so it can only
    // improve it. Example: if forward reaches the point at cycle 6, backward tries cycles 1 to 5.
    for (const bool forward : {true, false}) {
        Body mover = body;
        mover.setStamina(std::min(mover.getStamina(), STAMINA_CAP));
        const int limit = best < 0 ? maxCycles : best - 1;
        for (int cycle = 1; cycle <= limit; ++cycle) {
            // Forward power drops to 25 once the copy's stamina is below 1500. The copy's stamina
            // starts at most at 8000.
            const float power = forward ? (mover.getStamina() < TIRED_STAMINA ? TIRED_FORWARD_POWER : FORWARD_POWER)
                                        : BACKWARD_POWER;
            const DashCommand dash(power, 0);
            mover.simulateByAction(&dash, false);
            mover.simulateByDynamics(false);
            if (mover.getPos().getDistance(point) <= reach) {
                best = cycle;
                break;
            }
        }
    }
    // Returns −1 when neither pass reaches the point within maxCycles.
    return best;
}
