// The blocking decider's interception planner: the four plans, the choice
// between them and the neck request of the cycle.

#include "skills/Intercept.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Angle.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "foundation/Vector.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

namespace {

// The kickable distance is measured this much short of the sum of the sizes
// and the kickable margin, metres.
constexpr float REACH_SHORTFALL = 0.055f;
// The reach radius of the wait plan, metres.
constexpr float TIGHT_RADIUS = 0.9f;
// Where our goalkeeper counts the ball as caught: x up to this, |y| up to
// the second, metres.
constexpr float CATCH_ZONE_MAX_X = -36;
constexpr float CATCH_ZONE_HALF_WIDTH = 20.01f;
// The forward command aims this far straight ahead, metres, and the
// go-to-point that builds it dashes at most this hard with this tolerance.
constexpr float FORWARD_TARGET_DISTANCE = 10;
constexpr float FORWARD_MAX_POWER = 100;
constexpr float FORWARD_TOLERANCE = 6;
// The horizons the search sets before the plans that use them, cycles.
constexpr unsigned int TURN_HORIZON = 99;
constexpr unsigned int BACK_DASH_HORIZON = 6;
constexpr unsigned int DASH_HORIZON = 100;
// The dashes of the turn-and-dash time after the turns, at most.
constexpr unsigned int TURN_DASH_CYCLES = 100;
constexpr float BACK_DASH_POWER = -100;
// The wait plan's correcting dash: the trial power, and the stronger power
// used when the trial power does not bring the ball within reach.
constexpr float WAIT_DASH_POWER = 50;
constexpr float WAIT_STRONG_DASH_POWER = 75;
// Long-range rule: the player beyond this x, a plan longer than these
// cycles, and the turn (degrees) smaller than this factor times the way to
// the meeting point (metres): dash ahead instead of turning.
constexpr float LONG_RANGE_MIN_X = 10;
constexpr unsigned int LONG_RANGE_MIN_CYCLES = 8;
constexpr float LONG_RANGE_FACTOR = 0.8f;
// The cycle whose dash-ahead plan is traced to the main log.
constexpr int TRACED_CYCLE = 4469;
// execute: a ball slower than this seen this cycle or the last is looked at
// carefully; attackers look offensively.
constexpr float SLOW_BALL_SPEED = 0.1f;
constexpr unsigned int RECENTLY_SEEN = 1;
const char* const ATTACKER_UNUMS = "9AB";
const char* const ATTACKER_POSTS = "68";
constexpr float ATTACKER_MIN_BALL_X = -15;
constexpr unsigned int PASS_QUIET_CYCLES = 3;

} // namespace

const Point Intercept::NO_POINT(-60, -60);

Intercept::Intercept(const WorldModel* worldModel)
    : worldModel(worldModel),
      ballDelay(0),
      tightRadius(false),
      reachCycle(0),
      turnHorizon(0),
      backDashHorizon(0),
      dashHorizon(0),
      interceptPoint(NO_POINT),
      turnDashPlan(false)
{
}

float Intercept::getReachRadius() const
{
    float radius = tightRadius ? TIGHT_RADIUS
                               : worldModel->getBall()->getSize() + body.getKickableMargin() + body.getSize()
                                     - REACH_SHORTFALL;
    const Vector& at = ball.getPos();
    if (body.isGoalie() && body.getTeamId() == TID_TEAMMATE && at.getX() <= CATCH_ZONE_MAX_X
        && std::fabs(at.getY()) <= CATCH_ZONE_HALF_WIDTH) {
        float length = 0;
        float width = 0;
        Object::readParameter(worldModel->getServerParam(), "catchable_area_l", length);
        Object::readParameter(worldModel->getServerParam(), "catchable_area_w", width);
        radius = std::sqrt(length * length + (width * 0.5f) * (width * 0.5f));
    }
    return radius;
}

Body Intercept::freshStart()
{
    ball = startBall;
    return body;
}

void Intercept::advanceBall(const Body& reference, unsigned int cycle)
{
    if (cycle >= ballDelay)
        ball.simulateByDynamics(reference, 0, BS_NONE, Object::NO_COUNT);
}

void Intercept::dash(Body& mover, const Command& command)
{
    mover.simulateByAction(&command, false);
    mover.simulateByDynamics(false);
}

int Intercept::pathReach(const std::vector<Point>& path, ReachTest test) const
{
    for (std::size_t i = 0; i < path.size(); ++i) {
        const float distance = ball.getDistance(path[i]);
        const float radius = getReachRadius();
        if (test == ReachTest::STRICT ? radius > distance : radius >= distance)
            return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<Command> Intercept::forwardCommand() const
{
    Vector ahead;
    ahead.setByPolar(FORWARD_TARGET_DISTANCE, body.getBodyDir());
    const Vector target = body.getPos() + ahead;
    DashNormalGotoPoint go(target.getX(), target.getY(), getReachRadius(), body, FORWARD_MAX_POWER,
                           FORWARD_TOLERANCE, false);
    return go.getCommand();
}

float Intercept::getValue()
{
    tightRadius = false;
    reachCycle = 0;
    startBall = *worldModel->getBall();
    body = *worldModel->getBody();
    ball = startBall;
    if (startBall.getDistance(body.getPos().asPoint()) <= getReachRadius()) {
        reachCycle = 0;
        interceptPoint = startBall.getPos().asPoint();
        command = std::make_unique<EmptyCommand>();
        return 1;
    }

    Plan turnDash = turnDashPlanOf();
    Plan backDash = backDashPlan();
    unsigned int waitCycles = 0;
    int startReach = -1;
    Plan dashAhead = dashAheadPlan(waitCycles, startReach);
    tightRadius = true;
    Plan wait = startReach == 0 ? waitPlan(waitCycles) : Plan();

    command = std::move(turnDash.command);
    reachCycle = turnDash.cycles;
    interceptPoint = turnDash.point;
    turnDashPlan = true;
    Plan* better = nullptr;
    if (dashAhead.cycles != NO_CYCLE && dashAhead.cycles <= reachCycle)
        better = &dashAhead;
    if (backDash.cycles != NO_CYCLE && backDash.cycles < (better ? better->cycles : reachCycle))
        better = &backDash;
    if (wait.cycles != NO_CYCLE && wait.cycles < (better ? better->cycles : reachCycle))
        better = &wait;
    if (better != nullptr) {
        command = std::move(better->command);
        reachCycle = better->cycles;
        interceptPoint = better->point;
        turnDashPlan = false;
    }
    // The commands of the plans not taken go with the plans.
    return 1;
}

Intercept::Plan Intercept::turnDashPlanOf()
{
    ball = startBall;
    const std::unique_ptr<Command> forward = forwardCommand();

    // The search for the meeting point: trial T turns for T cycles, then
    // runs; the ball counts as met once the run covers the distance still
    // between it and the drifting player. The trial is accepted when T
    // cycles suffice to face the meeting point.
    turnHorizon = TURN_HORIZON;
    Point meeting = NO_POINT;
    unsigned int turns = 1;
    std::unique_ptr<Command> firstTurn;
    bool accepted = false;
    for (unsigned int trial = 1; trial < turnHorizon; ++trial) {
        Body runner = freshStart();
        runner.getVel().setByCartesian(0, 0);
        Body drifter = body;
        float runDistance = 0;
        bool met = false;
        for (unsigned int j = 0; j < MAX_MEETING_CYCLES; ++j) {
            if (getReachRadius() + runDistance > ball.getDistance(drifter.getPos().asPoint())) {
                met = true;
                break;
            }
            if (j >= trial) {
                dash(runner, *forward);
                runDistance = runner.getDistance(body.getPos().asPoint());
            }
            drifter.simulateByDynamics(false);
            advanceBall(body, j);
        }
        meeting = ball.getPos().asPoint();
        turns = countTurns(meeting, firstTurn);
        // A later trial starts running later still and cannot meet the ball.
        if (!met)
            break;
        if (trial >= turns) {
            accepted = true;
            break;
        }
    }

    // The time of the plan: the turns, then dashes until the ball comes
    // within reach of a position already passed.
    Body mover = freshStart();
    std::unique_ptr<Command> nextTurn;
    for (unsigned int i = 0; i < turns; ++i) {
        advanceBall(mover, i);
        const Command* turn = firstTurn.get();
        if (i > 0) {
            nextTurn = TurnToPoint(meeting.x, meeting.y, mover, 0).getCommand();
            turn = nextTurn.get();
        }
        dash(mover, *turn);
    }
    Plan plan;
    plan.cycles = turns;
    std::vector<Point> path;
    for (unsigned int k = 0; k < TURN_DASH_CYCLES; ++k) {
        path.push_back(mover.getPos().asPoint());
        if (pathReach(path, ReachTest::STRICT) >= 0)
            break;
        dash(mover, *forward);
        advanceBall(mover, k);
        ++plan.cycles;
    }
    plan.point = accepted ? meeting : NO_POINT;

    // Far up the field on a long way, a small turn is left out: dash ahead.
    const Body& self = *worldModel->getBody();
    const Vector toMeeting = Vector(meeting) - body.getPos();
    const float turnAngle = std::fabs(normalizeAngle(body.getBodyDir() - toMeeting.getDirection()));
    if (self.getPos().getX() > LONG_RANGE_MIN_X && plan.cycles > LONG_RANGE_MIN_CYCLES
        && LONG_RANGE_FACTOR * toMeeting.getMagnitude() > turnAngle)
        plan.command = forwardCommand();
    else
        plan.command = std::move(firstTurn);
    return plan;
}

unsigned int Intercept::countTurns(Point meeting, std::unique_ptr<Command>& firstTurn) const
{
    TurnToPoint first(meeting.x, meeting.y, body, 0);
    firstTurn = first.getCommand();
    bool possible = first.isPossible();
    const Command* last = firstTurn.get();
    std::unique_ptr<Command> held;
    Body turner = body;
    unsigned int turns = 1;
    while (!possible && turns < MAX_TURNS) {
        dash(turner, *last);
        TurnToPoint next(meeting.x, meeting.y, turner, 0);
        held = next.getCommand();
        last = held.get();
        possible = next.isPossible();
        ++turns;
    }
    return turns;
}

Intercept::Plan Intercept::backDashPlan()
{
    backDashHorizon = BACK_DASH_HORIZON;
    const DashCommand back(BACK_DASH_POWER, 0);
    Body mover = freshStart();
    std::vector<Point> path;
    int reached = -1;
    Point point = NO_POINT;
    unsigned int cycles = 0;
    while (true) {
        path.push_back(mover.getPos().asPoint());
        reached = pathReach(path, ReachTest::STRICT);
        if (reached >= 0) {
            point = ball.getPos().asPoint();
            break;
        }
        dash(mover, back);
        advanceBall(mover, cycles);
        if (++cycles >= backDashHorizon)
            break;
    }
    Plan plan;
    if (reached >= 1 && body.getStamina() > BACK_DASH_STAMINA) {
        plan.cycles = cycles;
        plan.point = point;
        plan.command = std::make_unique<DashCommand>(BACK_DASH_POWER, 0);
    }
    return plan;
}

Intercept::Plan Intercept::dashAheadPlan(unsigned int& waitCycles, int& startReach)
{
    ball = startBall;
    std::unique_ptr<Command> forward = forwardCommand();
    dashHorizon = DASH_HORIZON;
    Body mover = freshStart();
    std::vector<Point> path;
    Point point = NO_POINT;
    unsigned int cycles = 0;
    startReach = -1;
    waitCycles = 0;
    while (true) {
        path.push_back(mover.getPos().asPoint());
        startReach = pathReach(path, ReachTest::LOOSE);
        if (startReach >= 0) {
            point = ball.getPos().asPoint();
            waitCycles = startReach == 0 ? cycles : 0;
            break;
        }
        dash(mover, *forward);
        advanceBall(mover, cycles);
        if (++cycles >= dashHorizon)
            break;
    }
    if (worldModel->getCurCycle() == TRACED_CYCLE) {
        logger["MainLog"] << "s = " << startReach << std::endl;
        logger["MainLog"] << "plusInterceptTime = " << cycles << std::endl;
    }
    Plan plan;
    if (startReach >= 1) {
        plan.cycles = cycles;
        plan.point = point;
        plan.command = std::move(forward);
    }
    return plan;
}

Intercept::Plan Intercept::waitPlan(unsigned int waitCycles)
{
    // The distance to the ball after a first dash of the power (none for 0)
    // and waitCycles cycles of drifting.
    const auto distanceAfter = [&](float power) {
        Body mover = freshStart();
        if (power != 0) {
            const DashCommand trial(power, 0);
            mover.simulateByAction(&trial, false);
        }
        for (unsigned int i = 0; i < waitCycles; ++i) {
            mover.simulateByDynamics(false);
            advanceBall(mover, i);
        }
        return ball.getDistance(mover.getPos().asPoint());
    };
    Plan plan;
    if (distanceAfter(0) <= getReachRadius())
        return plan;
    const float forwardDistance = distanceAfter(WAIT_DASH_POWER);
    const float backwardDistance = distanceAfter(-WAIT_DASH_POWER);
    const float sign = backwardDistance > forwardDistance ? 1 : -1;

    Body mover = freshStart();
    dash(mover, DashCommand(sign * WAIT_DASH_POWER, 0));
    advanceBall(mover, 0);
    const float power =
        ball.getDistance(mover.getPos().asPoint()) <= getReachRadius() ? WAIT_DASH_POWER : WAIT_STRONG_DASH_POWER;
    plan.cycles = waitCycles;
    plan.point = startBall.getPos().asPoint();
    plan.command = std::make_unique<DashCommand>(sign * power, 0);
    return plan;
}

void Intercept::execute(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    log << "Intercept::execute" << std::endl;
    form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;
    const Ball& seenBall = *worldModel->getBall();
    const float speed = seenBall.getVel().getMagnitude();
    const unsigned int simCounter = seenBall.getSimCounter();
    log << "Ball Sim Counter = " << simCounter << " Ball Vel = " << speed << std::endl;
    if (speed < SLOW_BALL_SPEED && simCounter <= RECENTLY_SEEN)
        form.headForm.tnMode = TNM_LOOK_CAREFULLY;

    const unsigned int unum = worldModel->getBody()->getUniNum();
    const bool attackerUnum = isInPlayerList(unum, ATTACKER_UNUMS);
    const bool attackerPost =
        isInPlayerList(static_cast<unsigned int>(WorldModelUtilities::getPostNum(static_cast<int>(unum))),
                       ATTACKER_POSTS);
    const bool ballForward = seenBall.getPos().getX() > ATTACKER_MIN_BALL_X;
    const bool seenNow = simCounter == 0;
    // Compared as unsigned numbers: below cycle 3 the bound wraps round and
    // every pass cycle is old enough. A pass never heard is old enough too.
    const int passHearCycle = worldModel->getPassHearCycle();
    const bool passQuiet = passHearCycle == WorldModelHear::NEVER_CYCLE
                           || static_cast<unsigned int>(passHearCycle)
                                  < static_cast<unsigned int>(worldModel->getCurCycle()) - PASS_QUIET_CYCLES;
    log << "Head Decision: " << (attackerUnum || attackerPost) << " " << ballForward << " " << seenNow << " "
        << passQuiet << std::endl;
    if ((attackerUnum || (attackerPost && ballForward)) && seenNow && passQuiet)
        form.headForm.tnMode = TNM_OFFENSIVE_LOOK;
    form.comment.addComment("InterceptAdvAct");
}
