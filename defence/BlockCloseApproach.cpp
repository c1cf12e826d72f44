// The block decider's close approach: the block points on the fastest
// opponent's route (points of the route line in the field about as far from
// the player as from him), and the run onto the route: on along the body
// when it already points between the block points and meets the route in
// the field, else to the middle block point, or straight on when turning is
// not worth it.

#include "defence/Block.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Line.h"
#include "foundation/Logger.h"
#include "skills/PerfectGotoPoint.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

namespace {

// The walk's step is | |route direction| - 90 | / STEP_DIVISOR: 0 across the
// field, 0.45 along it.
constexpr double STEP_DIVISOR = 200;
constexpr double RIGHT_ANGLE = 90;
// The main walk: about this many steps, a block point when the distances
// from the opponent and the player differ by less than 2/5 of their
// distance, ended beyond 21 points or this many of their distances from the
// opponent (toward +x, toward -x).
constexpr double MAIN_WALK_STEPS = 60;
constexpr double BALANCE_SHARE = 2.0 / 5.0;
constexpr size_t MAX_MAIN_POINTS = 20;
constexpr double MAIN_WALK_REACH_FORWARD = 2.5;
constexpr double MAIN_WALK_REACH = 2;
// The walk back from the route point ends beyond this many points.
constexpr size_t MAX_BACK_POINTS = 5;
// A route along the y axis: steps of 0.5 in y, 30 of them; balanced within
// 4; the walk back ends beyond 3 points.
constexpr double Y_STEP = 0.5;
constexpr int Y_STEPS = 30;
constexpr double Y_BALANCE = 4;
constexpr size_t MAX_Y_BACK_POINTS = 3;
// Every walk stops after this many steps, whatever the step.
constexpr int MAX_WALK_STEPS = 1000;
// The body meets the route ahead when the direction to the crossing lies
// at most this far on one side of the body; the point ahead along the body.
constexpr double CROSS_AHEAD_ANGLE = 20;
constexpr double NO_CROSS_DIRECTION = 45;
constexpr float AHEAD = 10;
// Turning is not worth it below this, or below the second with the player
// more than AHEAD_OF_OPPONENT up the field and more than OPPONENT_NEAR away.
constexpr float NO_TURN_ANGLE = 10;
constexpr float NO_TURN_ANGLE_AHEAD = 15;
constexpr double AHEAD_OF_OPPONENT = 1;
constexpr double OPPONENT_NEAR = 3;
// The crossing instead of the middle point, when the opponent is this near
// and the crossing within CROSS_NEAR of him; the corner zone where it is
// taken however far beyond the middle point it lies.
constexpr double CROSS_OPPONENT_NEAR = 3.5;
constexpr double CROSS_NEAR = 4;
constexpr double CORNER_Y = 20;
constexpr double CORNER_X = -35;
// The run.
constexpr double GOTO_DISTANCE = 0.8;
constexpr double GOTO_POWER = 100;
constexpr double GOTO_ANGLE = 22;

}

void Block::setValidPoints()
{
    LogStream& log = logger["MainLog"];
    const Vector2D& opp = fastestOppPos;
    const Vector2D& route = oppRoutePoint;
    const Vector2D& me = myPos;
    log << "Entering Block::setValidPoints" << std::endl;

    const double rayDir = oppRouteRay.getDirection();
    double s = std::fabs(std::fabs(rayDir) - RIGHT_ANGLE) / STEP_DIVISOR;
    if (opp.x < route.x)
        s = -s;
    log << "fastestOppPos.x is" << opp.x << " angle is " << s << std::endl;
    const double oppDistToMe = me.dist(opp);
    log << "oppRouteRay.getDirection is " << rayDir;
    log << "origin of ray is " << Xy{oppRouteRay.getOrigin()} << std::endl;

    // The main walk, from the opponent toward the route point.
    const double walkEnd = opp.x - MAIN_WALK_STEPS * s;
    const double reach = (s < 0 ? MAIN_WALK_REACH_FORWARD : MAIN_WALK_REACH) * oppDistToMe;
    double x = opp.x;
    for (int step = 0; step < MAX_WALK_STEPS && (s < 0 ? x < walkEnd : x > walkEnd); ++step) {
        const Vector2D p(x, routeY(x));
        const double dO = p.dist(opp);
        const double dM = p.dist(me);
        if (std::fabs(dO - dM) < BALANCE_SHARE * oppDistToMe && isInField(p)) {
            if (dO - dM > 0 && dO - dM < oppDistToMe)
                log << "0 < Dist2 < oppDistToMe " << std::endl;
            log << "absMyDist_OppDist < oppDistToMe * 2/5" << std::endl;
            targets.push_back(p);
        }
        if (targets.size() > MAX_MAIN_POINTS || opp.dist(p) > reach) {
            log << "break" << std::endl;
            break;
        }
        x -= s;
    }
    if (!targets.empty()) {
        log << "Exiting Block::setValidPoints" << std::endl;
        return;
    }

    // Back from the route point toward the opponent: every point of the
    // route line in the field.
    log << "good points are not in the field!! searching for valid points" << std::endl;
    if (s != 0) {
        x = s < 0 ? route.x : route.x - s;
        for (int step = 0; step < MAX_WALK_STEPS && (s < 0 ? x > opp.x : x < opp.x); ++step) {
            const Vector2D p(x, routeY(x));
            if (isInField(p))
                targets.push_back(p);
            if (targets.size() > MAX_BACK_POINTS)
                break;
            x += s;
        }
    } else {
        // The route runs along the y axis.
        log << "angle is 0 !!!!!!!!!!!!!!!!" << std::endl;
        const double yp = rayDir > 0 ? Y_STEP : -Y_STEP;
        log << "yp is " << yp << std::endl;
        for (int i = 0; i < Y_STEPS; ++i) {
            const Vector2D p(opp.x, opp.y + i * yp);
            if (std::fabs(p.dist(opp) - p.dist(me)) < Y_BALANCE && isInField(p))
                targets.push_back(p);
        }
        if (targets.empty()) {
            log << "good points is in out of field!!! and angle is 0 !!!" << std::endl;
            for (int i = Y_STEPS; i >= 0; --i) {
                const Vector2D p(opp.x, opp.y + i * yp);
                if (isInField(p))
                    targets.push_back(p);
                if (targets.size() > MAX_Y_BACK_POINTS)
                    break;
            }
        }
    }
    log << "Exiting Block::setValidPoints" << std::endl;
}

void Block::goCloseToBall()
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Vector2D& opp = fastestOppPos;
    const Vector2D& me = myPos;
    log << "Entering Block::goCloseToBall" << std::endl;
    setValidPoints();
    const size_t n = targets.size();
    log << "targets.size() is " << n << std::endl;

    const float bodyDirFloat = normalizeAngle(body.getBodyDir());
    const double bodyDir = bodyDirFloat;
    const Vector2D ahead = me + Vector2D(AHEAD * cosDeg(bodyDirFloat), AHEAD * sinDeg(bodyDirFloat));
    Vector2D myRoute;
    if (n == 0) {
        // No block point on the route (a route without direction, or one
        // that never crosses the field): run at the route point, or at the
        // opponent when no route point was found.
        myRoute = routeFound ? oppRoutePoint : opp;
        log << "no block point on the route, going to " << Xy{myRoute} << std::endl;
    } else {
        const Vector2D& middle = targets[n / 2];
        const double dMid = (middle - me).dir().degree();
        const double dFirst = (targets.front() - me).dir().degree();
        const double dLast = (targets.back() - me).dir().degree();
        const Ray2D myRay(me, bodyDir);
        const Vector2D crossA = myRay.intersection(oppRouteRay);
        Vector2D crossB = crossA;
        const double crossDir = crossB.isValid() ? (crossB - me).dir().degree() : NO_CROSS_DIRECTION;
        if (crossDir - bodyDir > CROSS_AHEAD_ANGLE) {
            log << "barkhord myRay ba oppRouteRay posht bazikone mae" << std::endl;
            crossB = ahead;
        }
        if (std::fabs(bodyDir - dMid) < 0.5 * std::fabs(dFirst - dLast) && isInField(crossA)) {
            log << "my body direction is to a target point, so continue" << std::endl;
            myRoute = crossA;
            log << "myRoute is " << Xy{myRoute} << std::endl;
        } else {
            log << "my body direction isn't to a target point, so change body direction" << std::endl;
            const Point meFloat(static_cast<float>(me.x), static_cast<float>(me.y));
            const Point middleFloat(static_cast<float>(middle.x), static_cast<float>(middle.y));
            const float myNextDir = Line(meFloat, middleFloat).getDirection();
            const float myBodyDir = body.getBodyDir();
            log << "myBodyDir is " << myBodyDir << std::endl;
            log << "myNextDir is " << myNextDir << std::endl;
            float turn = normalizeAngle(myBodyDir - myNextDir);
            log << "myLastDir - myNextDir = " << turn << std::endl;
            turn = std::fabs(turn);
            log << "[FINAL] myLastDir - myNextDir = " << turn << std::endl;
            const double oppDistance = opp.dist(me);
            if (turn < NO_TURN_ANGLE
                || (me.x - opp.x > AHEAD_OF_OPPONENT && oppDistance > OPPONENT_NEAR && turn < NO_TURN_ANGLE_AHEAD)) {
                log << "majboor nisti jahateto avaz koni!" << std::endl;
                myRoute = ahead;
            } else {
                log << "my Body direction == " << myBodyDir << std::endl;
                myRoute = middle;
                const double crossDistance = crossB.isValid() ? opp.dist(crossB) : INVALID_VALUE;
                const double middleDistance = opp.dist(middle);
                if (oppDistance < CROSS_OPPONENT_NEAR && crossDistance < CROSS_NEAR && crossDistance > middleDistance
                    && (crossDistance < 2 * middleDistance || (std::fabs(opp.y) > CORNER_Y && opp.x < CORNER_X))) {
                    log << "age turn kone gand mikhore" << std::endl;
                    myRoute = crossB;
                } else {
                    log << "===" << std::endl;
                }
            }
            log << "myRoute is " << Xy{myRoute} << std::endl;
        }
    }
    log << "[FINAL] myRoute is " << Xy{myRoute} << std::endl;
    PerfectGotoPoint go(static_cast<float>(myRoute.x), static_cast<float>(myRoute.y), body, GOTO_DISTANCE, GOTO_POWER,
                        GOTO_ANGLE, false, false);
    command = go.getCommand();
    log << "Exiting Block::goCloseToBall" << std::endl;
}
