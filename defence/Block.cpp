// The block decider: the decision and the predictions of the fastest
// opponent's place and route. Winning the ball is in BlockBallWinning.cpp,
// the close approach in BlockCloseApproach.cpp.

#include "defence/Block.h"

#include "agent/DecideCommonTypes.h"
#include "defence/InterceptBlock.h"
#include "defence/StraightBlock.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "sharedstate/Share.h"
#include "skills/Intercept.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

const Rectangle Block::FIELD(-52.5, -34, 52.5, 34);

namespace {

// The intercept block's threshold is one lower with the opponent here.
const Rectangle NEAR_OUR_GOAL(-53, -34, -30, 34);
// The receive point replaces the opponent's position when farther than this.
constexpr double RECEIVE_POINT_MOVE = 1.5;
// Fixed route answers: the opponent in front of our penalty area runs
// straight at the goal line, nearer the goal at its centre, and near the
// corners at the goal's side.
const Rectangle FIXED_STRAIGHT_AREA(-40, -9, -20, 9);
constexpr double FIXED_STRAIGHT_X = -50;
const Rectangle FIXED_CENTRE_AREA(-52, -7, -40, 7);
const Vector2D GOAL_CENTRE_ROUTE(-52, 0);
constexpr double CORNER_RECEIVE_X = -30;
constexpr double CORNER_OPP_X = -35;
constexpr double CORNER_Y = 20;
const Vector2D UPPER_SIDE_ROUTE(-46, 9);
const Vector2D LOWER_SIDE_ROUTE(-46, -9);
// Candidates in front of the goal mouth when the receive point is here.
const Rectangle DANGER_FIELD(-52.5, -20, -37, 20);
// The hysteresis is not applied in the band between these two.
const Rectangle HYSTERESIS_OUTER(-52.5, -22, -33, 22);
const Rectangle HYSTERESIS_INNER(-52.5, -18, -38, 18);
// Bound on how far this cycle's best sine difference may lie from lastDiff for the previous route
// point to be kept.
constexpr double HYSTERESIS_LIMIT = 10;
// A slow opponent receiving here runs at our goal's centre.
const Rectangle SLOW_CENTRE_AREA(-35, -20, -25, 20);
// Running away from our goal: velocity within 90 degrees of +x, with the
// ball farther than 1 from him or within 45 degrees.
constexpr double AWAY_ANGLE = 90;
constexpr double AWAY_ANGLE_NEAR = 45;
constexpr double AWAY_BALL_DISTANCE = 1;
// Larger than any sine difference or distance the choices meet.
constexpr double NO_CHOICE = 400;
// Danger-field candidates: the goal mouth, and the sides beyond |y| 14,
// taken when farther than 4 from the opponent.
constexpr double DANGER_SIDE_Y = 14;
constexpr double DANGER_MIN_DISTANCE = 4;
// Other-places candidates along our goal line, taken when farther than 7.
constexpr double OTHER_MIN_DISTANCE = 7;
// The ±28 corner candidates go when the player is more than 3 ahead in x of an opponent below x
// -15 beyond |y| 20; the side routes come in for an opponent below x -25 beyond |y| 20; candidates
// past the player's y are skipped when he is more than 5 off the opponent's y on that side.
constexpr double BEHIND_X = 3;
constexpr double BEHIND_OPP_X = -15;
constexpr double CORNER_CANDIDATE_Y = 20;
constexpr double SIDE_CANDIDATE_OPP_X = -25;
constexpr double DROP_Y_OFFSET = 5;

// Beyond this a coordinate is no place on the plane (INVALID_VALUE among them).
constexpr double FAR_COORDINATE = 1e6;

}

// interceptBlockCycle starts at INTERCEPT_BLOCK_CYCLE; each decide with the opponent in
// NEAR_OUR_GOAL lowers it by one on this object.
Block::Block(const WorldModel& worldModel, bool useSideDash)
    : oppRoutePoint(0, 0),
      oppRouteLine(0, 0, 0),
      oppRouteRay(Vector2D(0, 0), 0.0),
      fastestOppPos(0, 0),
      ballPos(0, 0),
      myPos(0, 0),
      interceptBlockCycle(INTERCEPT_BLOCK_CYCLE),
      useSideDash(useSideDash),
      worldModel(worldModel)
{
}

Block::~Block() = default;

// Moves the command out, so a second call returns null until decide sets one again.
std::unique_ptr<Command> Block::getCommand()
{
    return std::move(command);
}

// Rejects NaN as well as huge values, since every comparison with NaN is false; only then narrows
// to float for the rectangle test.
bool Block::isIn(const Rectangle& area, const Vector2D& point)
{
    if (!(std::fabs(point.x) < FAR_COORDINATE && std::fabs(point.y) < FAR_COORDINATE))
        return false;
    return area.isInRectangle(Point(static_cast<float>(point.x), static_cast<float>(point.y)));
}

// Solves a x + b y + c = 0 for y: a 1, b 2, c 4 at x 2 gives -(2 + 4) / 2 = -3. A nearly vertical
// line, |b| below VERTICAL_B, gives INVALID_VALUE, which isIn treats as off the plane.
double Block::routeY(double x) const
{
    const double b = oppRouteLine.getB();
    if (std::fabs(b) < VERTICAL_B)
        return INVALID_VALUE;
    return -(oppRouteLine.getA() * x + oppRouteLine.getC()) / b;
}

void Block::decide(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const FastIC& fastIC = worldModel.getFastIC();
    log << "Entering Block::decide" << std::endl;

    // Without a fastest opponent the player simply intercepts; no head request is written on this
    // path.
    fastestOpp = fastIC.getFastestOpponent();
    if (fastestOpp == nullptr) {
        log << "gerefti maro?! fastestOpponent isn't exist" << std::endl;
        Intercept intercept(&worldModel);
        intercept.getValue();
        intercept.execute(form);
        command = intercept.getCommand();
        return;
    }

    form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL;
    form.headForm.targetNum = static_cast<int>(fastestOpp->getUniNum());
    // When the ball's sim counter is above 1 the neck turns to the ball alone instead of to
    // opponent and ball.
    if (worldModel.getBall()->getSimCounter() > 1)
        form.headForm.tnMode = TNM_LOOK_NORMALLY_TO_BALL;

    // myPos and ballPos must be set first: getFastestOppPos falls back to ballPos, and the
    // other-places candidates read myPos.
    myPos = worldModel.getBody()->getPos().asVector2D();
    ballPos = worldModel.getBall()->getPos().asVector2D();
    fastestOppPos = getFastestOppPos();
    if (isIn(NEAR_OUR_GOAL, fastestOppPos))
        --interceptBlockCycle;
    oppRoutePoint = getOppRoute();
    oppRouteRay = Ray2D(fastestOppPos, oppRoutePoint);
    oppRouteLine = Line2D(fastestOppPos, oppRoutePoint);

    const int cycle = worldModel.getCurCycle();
    const int reachCycle = fastIC.getFastestOpponentReachCycle();
    // With threshold T, a reach cycle of T + 1 gives the intercept block; a reach cycle of exactly
    // T gives it only when Share::lastInterceptBlockCycle is the previous cycle.
    if (reachCycle > interceptBlockCycle
        || (reachCycle == interceptBlockCycle && cycle - Share::lastInterceptBlockCycle == 1)) {
        log << "fastestOpponenReachCycle > interceptBlockCycle, so return BlockIntercept, interceptBlockCycle is "
            << interceptBlockCycle << std::endl;
        InterceptBlock interceptBlock(static_cast<float>(oppRoutePoint.x), static_cast<float>(oppRoutePoint.y),
                                      worldModel);
        interceptBlock.decide(form);
        command = interceptBlock.getCommand();
        return;
    }

    StraightBlock straightBlock(static_cast<float>(fastestOppPos.x), static_cast<float>(fastestOppPos.y),
                                static_cast<float>(oppRoutePoint.x), static_cast<float>(oppRoutePoint.y));
    if (straightBlock.decide(worldModel)) {
        log << "retutn StraightBlock" << std::endl;
        command = straightBlock.getCommand();
        return;
    }

    if (getBall()) {
        log << "getBall value is true" << std::endl;
    } else {
        log << "return goCloseToBall" << std::endl;
        goCloseToBall();
    }
    // Stamped only on this last path, not after the intercept or straight block; getOppRoute's
    // hysteresis needs this stamp from the previous cycle.
    Share::lastOppRouteCycle = cycle;
    log << "Exiting Block::decide" << std::endl;
}

// Needs a first result in the fast intercept table, read with front(). Example: opponent at (-30,
// 10), reach point (-33, 12): about 3.6 apart, above 1.5, so the reach point is used. A point off
// the pitch becomes the ball's position, or is moved 1 in x when the ball is off too.
Vector2D Block::getFastestOppPos()
{
    LogStream& log = logger["MainLog"];
    Vector2D p = fastestOpp->getPos().asVector2D();
    log << "fastestOppPos(before change) is " << Xy{p} << std::endl;
    const Point reach = worldModel.getFastIC().getResults().front().reachPoint;
    const Vector2D receivePoint(reach.x, reach.y);
    log << "we have fastestOpp, his receivePoint : " << Xy{receivePoint} << std::endl;
    log << "OppPos.dist(receivePoint) = " << p.dist(receivePoint) << std::endl;
    if (isInField(receivePoint) && p.dist(receivePoint) > RECEIVE_POINT_MOVE) {
        log << "use receivePoint" << std::endl;
        p = receivePoint;
    }
    if (!isInField(p)) {
        if (isInField(ballPos)) {
            log << "use BallPos" << std::endl;
            p = ballPos;
        } else {
            log << "ballPos and OppPos are not in the field, use OppPos" << std::endl;
            p.x += 1;
        }
    }
    log << "final fastestOppPos is " << Xy{p} << std::endl;
    log << "Exiting Block::getFastestOppPos" << std::endl;
    return p;
}

// Returns the point the opponent is expected to run toward and sets routeFound; the fixed areas
// and corners are tested first and return before any candidate is built.
Vector2D Block::getOppRoute()
{
    LogStream& log = logger["MainLog"];
    const FastIC& fastIC = worldModel.getFastIC();
    const Vector2D& opp = fastestOppPos;
    const Point reach = fastIC.getResults().front().reachPoint;
    const Vector2D receivePoint(reach.x, reach.y);
    log << "Entering Block::getOppRoute" << std::endl;

    routeFound = true;
    if (isIn(FIXED_STRAIGHT_AREA, opp)) {
        log << "fastestOpp in thisRect, return Vector2D(-50, fastestOppPos.y)" << std::endl;
        return Vector2D(FIXED_STRAIGHT_X, opp.y);
    }
    if (isIn(FIXED_CENTRE_AREA, opp)) {
        log << "fastestOppPos.dist(Vector2D(-52, 0)) < 14, so return -52, 0" << std::endl;
        return GOAL_CENTRE_ROUTE;
    }
    // Either test suffices: a receive point below x -30 or an opponent below x -35, each with y
    // above 20, gives (-46, 9).
    if ((receivePoint.x < CORNER_RECEIVE_X && receivePoint.y > CORNER_Y)
        || (opp.x < CORNER_OPP_X && opp.y > CORNER_Y)) {
        log << "sari' bargard aghab!!!! oppRoutePoint : -46, 9.0" << std::endl;
        return UPPER_SIDE_ROUTE;
    }
    if ((receivePoint.x < CORNER_RECEIVE_X && receivePoint.y < -CORNER_Y)
        || (opp.x < CORNER_OPP_X && opp.y < -CORNER_Y)) {
        log << "sari' bargard aghab!!!! oppRoutePoint : -46, -9.0" << std::endl;
        return LOWER_SIDE_ROUTE;
    }

    if (isIn(DANGER_FIELD, receivePoint)) {
        log << "Ball is in danger field" << std::endl;
        setDangerFieldRoutePoints();
    } else {
        log << "Ball is in Other Places" << std::endl;
        setOtherPlacesRoutePoints();
    }
    // routeFound is false when no candidate was kept; the moving-away test below can still set it
    // back to true.
    routeFound = !oppRoutePoints.empty();

    const Vector& velocity = fastestOpp->getVel();
    const double speed = velocity.getMagnitude();
    const double oppDir = fastestOpp->getBodyDir();
    log << "fastestOppVel.getMagnitude() is " << speed << std::endl;
    log << "oppRoutePoints.size() is " << oppRoutePoints.size() << std::endl;

    Vector2D result(0, 0);
    // The moving branch needs a speed of at least MOVING_SPEED and a reach cycle no later than the
    // intercept block threshold.
    if (speed >= MOVING_SPEED && fastIC.getFastestOpponentReachCycle() <= interceptBlockCycle) {
        // A velocity within 90 degrees of +x points away from our goal; within 1 of the ball the
        // limit narrows to 45 degrees.
        const double velocityDir = std::fabs(velocity.getDirection());
        if (velocityDir < AWAY_ANGLE
            && (fastestOpp->getPos().asVector2D().dist(ballPos) > AWAY_BALL_DISTANCE || velocityDir < AWAY_ANGLE_NEAR)) {
            log << "mire samte darvaze khodeshun, return Vector2D(-52, 0)" << std::endl;
            routeFound = true;
            return GOAL_CENTRE_ROUTE;
        }
        // lastDiff: degrees between the direction from the opponent to last cycle's route point
        // and his body direction.
        const double lastDiff = std::fabs((Share::lastOppRoutePoint - opp).dir().degree() - oppDir);
        log << "fastestOppDir is " << oppDir;
        double best = NO_CHOICE;
        // Picks the candidate whose direction's sine is nearest the body direction's sine.
        // Example: opponent at (-30, 0) facing 180 degrees (sine 0): (-52, 0) gives 0, (-52, 16)
        // gives 16 / 27.2 ≈ 0.59, so (-52, 0) wins. Directions mirrored about the x axis share a
        // sine; the strict < keeps the first of a tie.
        for (const Vector2D& candidate : oppRoutePoints) {
            const double d = std::fabs(sinDeg(static_cast<float>((candidate - opp).dir().degree()))
                                       - sinDeg(static_cast<float>(oppDir)));
            if (d < best) {
                best = d;
                result = candidate;
            }
        }
        // Share::lastOppRoutePoint takes the fresh choice even when the previous point is returned
        // below.
        const Vector2D previous = Share::lastOppRoutePoint;
        Share::lastOppRoutePoint = result;
        const int cycle = worldModel.getCurCycle();
        log << "Share::lastOppRouteCycle = " << Share::lastOppRouteCycle << std::endl;
        log << "this cycle - shareCycle = " << cycle - Share::lastOppRouteCycle << std::endl;
        // The previous point is kept when the two differences are close but not equal, the route
        // was stamped last cycle, and the opponent is outside the outer box or inside the inner
        // one, not in the band between.
        if (std::fabs(best - lastDiff) < HYSTERESIS_LIMIT && best != lastDiff
            && cycle - Share::lastOppRouteCycle == 1
            && (!isIn(HYSTERESIS_OUTER, opp) || isIn(HYSTERESIS_INNER, opp))) {
            log << "fastestOppDir do not much change from last cycle, so use lastOppRoute" << std::endl;
            result = previous;
        }
        log << "oppRoutePoint(result) is " << Xy{result} << std::endl;
        log << "Exiting Block::getOppRoute" << std::endl;
        return result;
    }

    // A slow opponent receiving in front of our area runs at the goal's centre, but only when some
    // candidate was kept.
    if (!oppRoutePoints.empty() && isIn(SLOW_CENTRE_AREA, receivePoint)) {
        result = GOAL_CENTRE_ROUTE;
        log << "*********** vel < " << MOVING_SPEED << " and receivePoint is in thisRect oppRoutePoint(result) is "
            << Xy{result} << std::endl;
        return result;
    }
    // Otherwise the candidate nearest the receive point; with no candidates the result stays (0,
    // 0).
    double nearest = NO_CHOICE;
    for (const Vector2D& candidate : oppRoutePoints) {
        const double d = candidate.dist(receivePoint);
        if (d < nearest) {
            nearest = d;
            result = candidate;
        }
    }
    log << "*********** vel < " << MOVING_SPEED << " oppRoutePoint(result) is " << Xy{result} << std::endl;
    return result;
}

// Example: opponent at (-48, 1): (-50, 0) lies about 2.2 away and is dropped; (-50, 6) and (-50,
// -6), about 5.4 and 7.3 away, are kept.
void Block::setDangerFieldRoutePoints()
{
    const Vector2D& opp = fastestOppPos;
    std::vector<Vector2D> points{Vector2D(-50, -6), Vector2D(-50, 0), Vector2D(-50, 6)};
    if (opp.y < -DANGER_SIDE_Y)
        points.push_back(LOWER_SIDE_ROUTE);
    if (opp.y > DANGER_SIDE_Y)
        points.push_back(UPPER_SIDE_ROUTE);
    for (const Vector2D& p : points)
        if (p.dist(opp) > DANGER_MIN_DISTANCE)
            oppRoutePoints.push_back(p);
}

void Block::setOtherPlacesRoutePoints()
{
    LogStream& log = logger["MainLog"];
    const Vector2D& opp = fastestOppPos;
    std::vector<Vector2D> points{Vector2D(-52, -16), Vector2D(-52, 0), Vector2D(-52, 16)};
    // behind: the player's x exceeds the opponent's by more than 3; with the opponent below x -15
    // beyond |y| 20 this removes that side's corner candidate.
    const bool behind = myPos.x - opp.x > BEHIND_X;
    if (!(behind && opp.x < BEHIND_OPP_X && opp.y > CORNER_CANDIDATE_Y))
        points.push_back(Vector2D(-52, 28));
    if (!(behind && opp.x < BEHIND_OPP_X && opp.y < -CORNER_CANDIDATE_Y))
        points.push_back(Vector2D(-52, -28));
    if (opp.y > CORNER_CANDIDATE_Y && opp.x < SIDE_CANDIDATE_OPP_X)
        points.push_back(UPPER_SIDE_ROUTE);
    if (opp.y < -CORNER_CANDIDATE_Y && opp.x < SIDE_CANDIDATE_OPP_X)
        points.push_back(LOWER_SIDE_ROUTE);
    log << "good points for oppRoutePoints size : " << points.size() << std::endl;

    const double dy = myPos.y - opp.y;
    for (const Vector2D& p : points) {
        // Example: player at y 10, opponent at y 2: dy 8 > 5 with the player in the upper half, so
        // (-52, 16) and (-52, 28) are skipped.
        if (dy > DROP_Y_OFFSET && myPos.y > 0) {
            log << ":D" << std::endl;
            if (p.y > myPos.y)
                continue;
        } else if (dy < -DROP_Y_OFFSET && myPos.y < 0) {
            log << ":P" << std::endl;
            if (p.y < myPos.y)
                continue;
        }
        if (p.dist(opp) > OTHER_MIN_DISTANCE)
            oppRoutePoints.push_back(p);
    }
}
