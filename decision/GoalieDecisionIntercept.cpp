// The goalkeeper's interception: the standard plan, the tackle-mode plan, or
// the sideways run across the ball's straight route to our goal.

#include "decision/GoalieDecision.h"

#include "foundation/Command.h"
#include "foundation/Line.h"
#include "foundation/Logger.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/NewIntercept.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

namespace {

// A plan counts only with its point in front of our goal line and inside
// the field's width.
constexpr float PLAN_MIN_X = -52.5f;
constexpr float PLAN_MAX_ABS_Y = 35;
// The ball's route: ROUTE_CYCLES of its own motion, read at ROUTE_X; it
// heads for the goal when |y| there is below ROUTE_GOAL_HALF_WIDTH.
constexpr int ROUTE_CYCLES = 20;
constexpr double ROUTE_X = -52;
constexpr float ROUTE_GOAL_HALF_WIDTH = 8.5f;
// The sideways run.
constexpr float RUN_DISTANCE_THRESHOLD = 0.1f;
constexpr float RUN_MAX_POWER = 100;
constexpr float RUN_ANGLE_TOLERANCE = 6;

bool isInFrontOfGoal(Point p)
{
    return p.x > PLAN_MIN_X && std::fabs(p.y) < PLAN_MAX_ABS_Y;
}

}

bool GoalieDecision::intercept(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const FastIC& fastIC = worldModel.getFastIC();
    // Reach cycles are compared as unsigned numbers (no reach is 9999).
    const unsigned int oppReach = static_cast<unsigned int>(fastIC.getFastestOpponentReachCycle());

    NewIntercept standard(&worldModel);
    standard.calculate();
    standard.execute(form);
    const bool selfFastest = fastIC.isSelfFastestPlayer();
    log << "lll " << selfFastest << std::endl;

    const Point standardPoint = standard.getInterceptPoint();
    const bool quickEnough = selfFastest || standard.getReachCycle() < oppReach;
    if (standardPoint.x > PLAN_MIN_X && quickEnough && std::fabs(standardPoint.y) < PLAN_MAX_ABS_Y) {
        log << "return standard intercept" << std::endl;
        command = standard.getCommand();
        return true;
    }

    NewIntercept tackle(&worldModel);
    tackle.setTackleMode(true);
    tackle.calculate();
    tackle.execute(form);
    if (isInFrontOfGoal(tackle.getInterceptPoint()) && quickEnough) {
        log << "return tackle intercept" << std::endl;
        command = tackle.getCommand();
        return true;
    }

    if (fastIC.getResults().empty() || selfFastest) {
        log << "use TOF intercept" << std::endl;
        const Body& body = *worldModel.getBody();
        const Ball& ball = *worldModel.getBall();
        Ball route = ball;
        for (int i = 0; i < ROUTE_CYCLES; ++i)
            route.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
        const float y = Line(ball.getPos().asPoint(), route.getPos().asPoint()).getY(ROUTE_X);
        if (std::fabs(y) < ROUTE_GOAL_HALF_WIDTH) {
            log << "toop dare mire too goal!!" << std::endl;
            const Point target(body.getPos().getX(), y);
            DashNormalGotoPoint run(target.x, target.y, RUN_DISTANCE_THRESHOLD, body, RUN_MAX_POWER,
                                    RUN_ANGLE_TOLERANCE);
            command = run.getCommand();
            log << "intercept Point = " << target << std::endl;
            return true;
        }
        log << "toop to oute" << std::endl;
    }

    log << "intercept value is false" << std::endl;
    return false;
}
