// The interception planner: construction, execution of the chosen solution
// and its neck rule. The search is in NewInterceptSearch.cpp.

#include "skills/NewIntercept.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Angle.h"
#include "foundation/Logger.h"
#include "sharedstate/Share.h"
#include "skills/OffsideLine.h"
#include "skills/TurnToAngle.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

namespace {

// Candidates scoring below this are no solution.
constexpr float MIN_SOLUTION_VALUE = -90000;
// The ball lies behind when it is more than this off the body direction.
constexpr float BEHIND_ANGLE = 120;
// A reach cycle up to this is near; up to the second during a self-pass run.
constexpr unsigned int NEAR_CYCLE = 4;
// During a self-pass run (Share::srpInProgress) the near window widens from 4 to 7 reach cycles;
// near only feeds the neck rules of the two forward-dash kinds.
constexpr unsigned int NEAR_CYCLE_SRP = 7;
// The margin of the radius in isDashUseful, metres.
constexpr float USEFUL_MARGIN = 0.055f;
// A dash may end this far beyond the offside line, metres.
constexpr float OFFSIDE_TOLERANCE = 1;
// Where the neck looks for the opponent goalkeeper: ball x beyond this and
// |y| within the second, metres.
constexpr float GOALIE_LOOK_MIN_X = 34;
constexpr float GOALIE_LOOK_MAX_Y = 17;
// The number of dynamics steps simulateFiveCycles runs after its optional dash.
constexpr int SIMULATED_CYCLES = 5;

} // namespace

// Shared by every planner and kept across cycles, so the rule of not looking at the goalkeeper two
// cycles running holds between decisions; reset() brings it back to 0.
int NewIntercept::lastGoalieLookCycle = 0;

// Ball and body are copies taken now; the best solution starts at the ball's position with
// NO_REACH_CYCLE and NO_SOLUTION_VALUE until the search replaces it.
NewIntercept::NewIntercept(const WorldModel* worldModel)
    : worldModel(worldModel),
      ball(*worldModel->getBall()),
      body(*worldModel->getBody()),
      delay(0),
      avoidOffside(false),
      tackleMode(false),
      movements(nullptr)
{
    bestSolution.reachCycle = NO_REACH_CYCLE;
    bestSolution.interceptPoint = ball.getPos();
    bestSolution.value = NO_SOLUTION_VALUE;
}

NewIntercept::~NewIntercept() = default;

void NewIntercept::reset()
{
    lastGoalieLookCycle = 0;
}

// Uses the stamina of the planner's body copy, not the model's body at the time of the call.
float NewIntercept::safeDashPower(float power) const
{
    return worldModel->getSafeDashPower(power, body.getStamina());
}

void NewIntercept::execute(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    // Set before any branch, so a turn solution, an empty command or a false neck rule all leave
    // the head looking carefully to the ball.
    form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;
    const PlayMode playMode = worldModel->getPlayMode();
    const TurnNeckMode lookMode = playMode == PM_PENALTY_SETUP || playMode == PM_PENALTY_READY
                                      ? TNM_LOOK_CAREFULLY_TO_OPP_GOALIE
                                      : TNM_LOOK_CAREFULLY;

    const Vector toBall = ball.getPos() - body.getPos();
    const float delta = angleDifference(toBall.getDirection(), body.getBodyDir());
    // For example, a ball 130 degrees off the body direction is behind; one at 110 is not.
    const bool behind = std::fabs(delta) > BEHIND_ANGLE;
    const unsigned int currentCycle = static_cast<unsigned int>(worldModel->getCurCycle());
    const unsigned int seenCycle = worldModel->getBall()->getSeenCycle();
    const bool seen = currentCycle == seenCycle;
    const bool seenRecently = currentCycle - seenCycle <= 1;
    const unsigned int reachCycle = bestSolution.reachCycle;
    const bool near = reachCycle <= NEAR_CYCLE || (Share::srpInProgress && reachCycle <= NEAR_CYCLE_SRP);

    // At or below the threshold no command moves the body, and the neck rule is not applied.
    if (bestSolution.value <= MIN_SOLUTION_VALUE) {
        log << "No intercept solution => " << bestSolution.value << std::endl;
        command = std::make_unique<EmptyCommand>();
        return;
    }

    log << "Intercepting Ball." << std::endl;
    bool neckRule = false;
    // Logs the sim counter and delta only when the rule holds and returns the flag unchanged, so
    // each branch can assign and trace in one step.
    const auto traceRule = [&](bool applies) {
        if (applies)
            log << "sim = " << ball.getSimCounter() << " delta = " << delta << std::endl;
        return applies;
    };
    switch (bestSolution.kind) {
    case InterceptKind::DASH_PLUS: {
        // The dash is simulated on a fresh copy of the model's body, one action plus one dynamics
        // step, so the offside test looks at where the body would stand after dashing.
        auto dash = std::make_unique<DashCommand>(safeDashPower(100), 0);
        Body next = *worldModel->getBody();
        next.simulateByAction(dash.get(), false);
        next.simulateByDynamics(false);
        if (avoidOffside && next.getPos().getX() > getOffsideLine(worldModel) + OFFSIDE_TOLERANCE)
            command = std::make_unique<EmptyCommand>();
        else
            command = std::move(dash);
        log << "seen = " << seen << " near = " << near << " or " << behind << std::endl;
        neckRule = (seen && near) || behind;
        break;
    }
    case InterceptKind::CORRIDOR_PLUS:
        // Unlike the forward-dash kind, this offside test uses the body's present x, not its
        // position after the dash.
        if (!isDashUseful(bestSolution))
            command = TurnToAngle(0, body, 0).getCommand();
        else if (avoidOffside
                 && worldModel->getBody()->getPos().getX() > getOffsideLine(worldModel) + OFFSIDE_TOLERANCE)
            command = std::make_unique<EmptyCommand>();
        else
            command = std::make_unique<DashCommand>(safeDashPower(100), 0);
        log << "seen = " << seen << " near = " << near << " or " << behind << std::endl;
        neckRule = seen || (behind && near);
        break;
    case InterceptKind::DASH_MINUS:
        command = std::make_unique<DashCommand>(safeDashPower(-100), 0);
        neckRule = traceRule(behind);
        break;
    case InterceptKind::CORRIDOR_MINUS:
        if (isDashUseful(bestSolution))
            command = std::make_unique<DashCommand>(safeDashPower(-100), 0);
        else
            command = TurnToAngle(0, body, 0).getCommand();
        neckRule = traceRule(seen || behind);
        break;
    case InterceptKind::NO_DASH:
        command = TurnToAngle(0, body, 0).getCommand();
        neckRule = traceRule(seenRecently || behind);
        break;
    case InterceptKind::SIDE_DASH:
        // The power is scaled by SIDE_DASH_SHARE after the stamina check, and the dash goes in the
        // solution's own dash direction.
        command = std::make_unique<DashCommand>(SIDE_DASH_SHARE * safeDashPower(SIDE_DASH_POWER),
                                                bestSolution.dashDirection);
        neckRule = traceRule(seen || behind);
        break;
    case InterceptKind::ONE_TURN:
    case InterceptKind::TWO_TURN:
    case InterceptKind::THREE_TURN:
    // All four turn kinds turn towards the intercept point; neckRule stays false here, so the head
    // keeps the mode set at the start.
    case InterceptKind::FOUR_TURN: {
        log << "Cycle = " << reachCycle << std::endl;
        log << "Turn To " << bestSolution.interceptPoint << std::endl;
        const Point target = bestSolution.interceptPoint.asPoint();
        command = TurnToPoint(target.x, target.y, body, 0).getCommand();
        break;
    }
    }
    if (neckRule)
        applyNeckRule(form, lookMode);
}

void NewIntercept::applyNeckRule(DecideCommonTypes& form, TurnNeckMode lookMode) const
{
    form.headForm.tnMode = lookMode;
    const unsigned int currentCycle = static_cast<unsigned int>(worldModel->getCurCycle());
    const Vector& ballPos = worldModel->getBall()->getPos();
    const Player* goalie = worldModel->getOppGoalie();
    // True when the last goalkeeper look is at least two cycles old: at cycle 50 a look at 48
    // gives 49 > 48, a look at 49 does not.
    const bool notLookedLastCycle = currentCycle - 1 > static_cast<unsigned int>(lastGoalieLookCycle);
    const bool nearGoal = ballPos.getX() > GOALIE_LOOK_MIN_X;
    const bool central = std::fabs(ballPos.getY()) < GOALIE_LOOK_MAX_Y;
    const bool goalieUnseen = goalie == nullptr || goalie->getSimCounter() != 0;
    logger["MainLog"] << "Why Not? " << notLookedLastCycle << " " << nearGoal << " " << central << " "
                      << goalieUnseen << std::endl;
    // All four must hold: not looked last cycle, ball beyond x 34, |y| under 17, and the
    // goalkeeper unknown or not seen this cycle; the cycle is then recorded for the next call.
    if (notLookedLastCycle && nearGoal && central && goalieUnseen) {
        form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_OPP_GOALIE;
        lastGoalieLookCycle = static_cast<int>(currentCycle);
    }
}

// Steps a dash towards the solution's reach cycle and records the step at which the body comes
// nearest the target inside the radius. Only a nearest step of 0 (the body is already closest
// before dashing) makes the dash useless; never entering the radius (closest -1) or a reach cycle
// of 0 counts as useful. Example, radius 1: distances 0.8, 0.9, 1.2 give false; 1.5, 0.7 give
// true.
bool NewIntercept::isDashUseful(const InterceptSolution& solution) const
{
    float radius = body.getSize() + body.getKickableMargin() + ball.getSize() + USEFUL_MARGIN;
    // A goalie whose ball lies in its own catch area uses the catch radius instead of the kick
    // radius, margin included.
    if (body.isGoalie() && isInOwnCatchArea(ball.getPos()))
        radius = catchRadius(body);
    // Backward for the corridor-minus kind, forward for every other kind.
    const DashCommand dash(safeDashPower(solution.kind == InterceptKind::CORRIDOR_MINUS ? -100 : 100), 0);
    const Point target = solution.interceptPoint.asPoint();
    Body runner = body;
    int closest = -1;
    for (unsigned int k = 0; k < solution.reachCycle; ++k) {
        const float distance = runner.getDistance(target);
        if (distance < radius) {
            radius = distance;
            closest = static_cast<int>(k);
        }
        runner.simulateByAction(&dash, false);
        runner.simulateByDynamics(false);
    }
    return closest != 0;
}

bool NewIntercept::isInOwnCatchArea(const Vector& position)
{
    // Bounds are inclusive on all sides.
    return position.getX() >= CATCH_AREA_MIN_X && position.getX() <= CATCH_AREA_MAX_X
           && std::fabs(position.getY()) <= CATCH_AREA_HALF_WIDTH;
}

float NewIntercept::catchRadius(const Player& player)
{
    // The reach to the far corner of the catchable rectangle: width 2 and length 1.2 give sqrt(1 +
    // 1.44), about 1.56.
    const float halfWidth = player.getCatchableAreaW() * 0.5f;
    const float length = player.getCatchableAreaL();
    return std::sqrt(halfWidth * halfWidth + length * length);
}

void NewIntercept::simulateFiveCycles(Body& body, Ball& ball, bool dashFirst)
{
    // The dash is applied at power 100 without the stamina check, and only as an action; its
    // effect comes through the dynamics steps below.
    if (dashFirst) {
        const DashCommand dash(100, 0);
        body.simulateByAction(&dash, false);
    }
    for (int i = 0; i < SIMULATED_CYCLES; ++i) {
        // Each cycle the ball moves against the body's position before the body's own step; both
        // copies passed in are changed in place.
        ball.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
        body.simulateByDynamics(false);
    }
}
