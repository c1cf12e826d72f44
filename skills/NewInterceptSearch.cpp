// The interception planner's search: the candidates of every canned movement,
// cycle by cycle, their scores and the choice of the best.

#include "skills/NewIntercept.h"

#include "foundation/Angle.h"
#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "skills/BasicTurn.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>

namespace {

// The kickable radius is taken this much smaller than the reach.
constexpr float KICKABLE_MARGIN = 0.055f;
// The tackle radius as a share of tackle_dist.
constexpr float TACKLE_SHARE = 0.8f;
// An opponent this near to the ball reaches 10 % farther.
constexpr float NEAR_OPPONENT_DISTANCE = 1.5f;
constexpr float NEAR_OPPONENT_REACH_SCALE = 1.1f;
// Opponents known only by team lose a cycle.
constexpr int HALF_KNOWN_DELAY = 1;
// Cycles that each canned movement is tried for.
constexpr unsigned int BACKWARD_CYCLES = 8;
constexpr unsigned int STANDING_CYCLES = 5;
constexpr unsigned int SIDE_CYCLES = 3;
constexpr unsigned int MAX_TURNS = 4;
// The search stops at the end of the first cycle with this many candidates.
constexpr std::size_t ENOUGH_SOLUTIONS = 15;
// From cycle 6 on the radius grows (forward, backward) or shrinks (turns) by
// 0.1 per cycle, up to 2.
constexpr unsigned int STEADY_RADIUS_CYCLES = 5;
constexpr float RADIUS_STEP = 0.1f;
constexpr float MAX_RADIUS_CHANGE = 2;
// The share of the radius a corridor candidate gets on top of its lead.
constexpr float CORRIDOR_RADIUS_SHARE = 0.8f;
// The cap of the margins: 0.1 per cycle of the first candidate, + 0.2, at most 2.
constexpr float CAP_STEP = 0.1f;
constexpr float CAP_BASE = 0.2f;
constexpr float MAX_CAP = 2;
// Base values by movement, before subtracting the cycle.
constexpr float FORWARD_BASE = 2.5f;
constexpr float BACKWARD_BASE = -1.5f;
constexpr float TURN_BASE = 0;
// An opponent reaching the ball no later than two cycles after a candidate
// costs this much per cycle of his lead plus three.
constexpr int OPPONENT_LEAD_CYCLES = 2;
constexpr float OPPONENT_PENALTY = 100;
// A margin below each of these costs 2.5; each metre of margin gains 2.
constexpr std::array<float, 3> THIN_MARGINS = {0.15f, 0.1f, 0.06f};
constexpr float THIN_MARGIN_PENALTY = 2.5f;
constexpr float MARGIN_WEIGHT = 2;
constexpr float SIDE_DIRECTION = 90;

// A simulated player with the dash it repeats every cycle.
struct Runner {
    Body body;
    DashCommand dash;

    // One cycle: the dash (its power from the runner's stamina) and the motion.
    void step(const WorldModel& model, float power, float share = 1)
    {
        dash.setPower(share * model.getSafeDashPower(power, body.getStamina()));
        body.simulateByAction(&dash, false);
        body.simulateByDynamics(false);
    }
};

// Where the ball lies relative to the line a runner moves along: its
// distance from the line, and whether the foot of the perpendicular lies in
// front of the runner's body as seen from the start.
struct PathView {
    float lineDistance;
    float footAngle;
};

PathView viewPath(const Body& runner, const Body& start, const Vector& ball)
{
    Vector direction;
    direction.setByPolar(1, normalizeAngle(runner.getBodyDir()));
    const Vector relative = ball - runner.getPos();
    const float along = relative.getX() * direction.getX() + relative.getY() * direction.getY();
    const Vector foot = runner.getPos() + direction * along;
    PathView view;
    view.lineDistance = std::fabs(relative.getX() * direction.getY() - relative.getY() * direction.getX());
    view.footAngle = std::fabs(angleDifference((foot - start.getPos()).getDirection(), runner.getBodyDir()));
    return view;
}

} // namespace

// The working state of one search.
struct NewIntercept::Search {
    NewIntercept& planner;
    const WorldModel& model;
    float kickableRadius;
    float catchRadius;
    float tackleRadius;
    int oppReach;
    bool capFixed = false;
    float cap = 0;
    // Index j: distance after j forward dashes (MAX_CYCLE entries).
    const float* dashTable = nullptr;

    void add(InterceptKind kind, unsigned int cycle, const Ball& ball, float rawMargin, float radius,
             float dashDirection = 0)
    {
        if (kind != InterceptKind::NO_DASH && kind != InterceptKind::SIDE_DASH && !capFixed) {
            cap = std::min(MAX_CAP, CAP_STEP * cycle + CAP_BASE);
            capFixed = true;
        }
        InterceptSolution solution;
        solution.reachCycle = cycle;
        solution.interceptPoint = ball.getPos();
        solution.kind = kind;
        solution.margin = std::min(rawMargin, cap);
        solution.reachRadius = radius;
        solution.dashDirection = dashDirection;

        float base;
        switch (kind) {
        case InterceptKind::DASH_MINUS:
        case InterceptKind::CORRIDOR_MINUS:
            base = BACKWARD_BASE;
            break;
        case InterceptKind::ONE_TURN:
        case InterceptKind::TWO_TURN:
        case InterceptKind::THREE_TURN:
        case InterceptKind::FOUR_TURN:
            base = TURN_BASE;
            break;
        default:
            base = FORWARD_BASE;
            break;
        }
        const int i = static_cast<int>(cycle);
        const float penalty = oppReach <= i + OPPONENT_LEAD_CYCLES
                                  ? OPPONENT_PENALTY * static_cast<float>(i + OPPONENT_LEAD_CYCLES + 1 - oppReach)
                                  : 0;
        int thin = 0;
        for (float threshold : THIN_MARGINS)
            if (solution.margin < threshold)
                ++thin;
        solution.value = base - static_cast<float>(i) - penalty - THIN_MARGIN_PENALTY * static_cast<float>(thin)
                         + MARGIN_WEIGHT * solution.margin;
        planner.solutions.push_back(solution);
    }
};

NewIntercept::Movements::Movements(const WorldModel& worldModel, const Body& body) : start(body)
{
    Runner run{body, DashCommand(100, 0)};
    forward.reserve(MAX_CYCLE + 1);
    dashTable.reserve(MAX_CYCLE);
    forward.push_back(body);
    for (unsigned int j = 0; j < MAX_CYCLE; ++j) {
        dashTable.push_back(body.getDistance(run.body));
        run.step(worldModel, 100);
        forward.push_back(run.body);
    }

    Runner back{body, DashCommand(-100, 0)};
    backward.push_back(body);
    for (unsigned int i = 1; i <= BACKWARD_CYCLES; ++i) {
        back.step(worldModel, -100);
        backward.push_back(back.body);
    }

    Runner toLeft{body, DashCommand(100, SIDE_DIRECTION)};
    Runner toRight{body, DashCommand(100, -SIDE_DIRECTION)};
    left.push_back(body);
    right.push_back(body);
    for (unsigned int i = 1; i <= SIDE_CYCLES; ++i) {
        toLeft.step(worldModel, SIDE_DASH_POWER, SIDE_DASH_SHARE);
        toRight.step(worldModel, SIDE_DASH_POWER, SIDE_DASH_SHARE);
        left.push_back(toLeft.body);
        right.push_back(toRight.body);
    }

    Body still = body;
    standing.push_back(body);
    for (unsigned int i = 1; i <= STANDING_CYCLES; ++i) {
        still.simulateByDynamics(false);
        standing.push_back(still);
    }

    Body drifting = body;
    turning.push_back(body);
    for (unsigned int k = 1; k <= MAX_TURNS; ++k) {
        drifting.simulateByDynamics(false);
        turning.push_back(drifting);
    }
}

bool NewIntercept::Movements::isFor(const Body& body) const
{
    return start.getPos().getX() == body.getPos().getX() && start.getPos().getY() == body.getPos().getY()
           && start.getVel().getX() == body.getVel().getX() && start.getVel().getY() == body.getVel().getY()
           && start.getBodyDir() == body.getBodyDir() && start.getHeadDir() == body.getHeadDir()
           && start.getStamina() == body.getStamina() && start.getEffort() == body.getEffort()
           && start.getPlayerType() == body.getPlayerType();
}

int NewIntercept::fastestOpponentReachCycle() const
{
    FastIC table(worldModel, false);
    const Vector& ballPos = ball.getPos();
    const auto reachScale = [&](const Player& opponent) {
        return opponent.getDistance(ballPos.asPoint()) < NEAR_OPPONENT_DISTANCE ? NEAR_OPPONENT_REACH_SCALE : 1.0f;
    };
    // The table borrows the players and only reads them.
    WorldModel& model = const_cast<WorldModel&>(*worldModel);
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        Player* opponent = model.fullPlayer(TID_OPPONENT, i);
        if (opponent != nullptr && opponent->isValid())
            table.addPlayer(opponent, 0, reachScale(*opponent), 1, 0, false);
    }
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        Player* opponent = model.halfPlayer(TID_OPPONENT, i);
        if (opponent != nullptr && opponent->isValid())
            table.addPlayer(opponent, HALF_KNOWN_DELAY, reachScale(*opponent), 1, 0, false);
    }
    table.setBall(ball, static_cast<int>(delay));
    table.refreshEntries();
    table.calculate();
    return table.getFastestOpponentReachCycle();
}

void NewIntercept::calculate()
{
    LogStream& log = logger["MainLog"];
    log << std::setprecision(6);

    float tackleDist = 0;
    Object::readParameter(worldModel->getServerParam(), "tackle_dist", tackleDist);
    Search search{*this,
                  *worldModel,
                  worldModel->getBall()->getSize() + worldModel->getBody()->getSize() + body.getKickableMargin()
                      - KICKABLE_MARGIN,
                  catchRadius(body),
                  TACKLE_SHARE * tackleDist,
                  0};
    if (tackleMode)
        search.kickableRadius = search.tackleRadius;

    // The body's movements, shared with other planners of the same body or
    // worked out here.
    std::unique_ptr<Movements> own;
    const Movements* moves = movements;
    if (moves == nullptr || !moves->isFor(body)) {
        own = std::make_unique<Movements>(*worldModel, body);
        moves = own.get();
    }
    // Distances after j forward dashes from the start, the start's velocity included.
    search.dashTable = moves->dashTable.data();

    search.oppReach = fastestOpponentReachCycle();

    Ball b = ball;
    const float rk = search.kickableRadius;
    const float rc = search.catchRadius;
    const float rt = search.tackleRadius;

    for (unsigned int i = 1; i <= MAX_CYCLE; ++i) {
        if (i > delay)
            b.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
        const Body& forward = moves->forward[i];

        const bool catching = body.isGoalie() && isInOwnCatchArea(b.getPos());
        const float steady = i <= STEADY_RADIUS_CYCLES ? 0 : RADIUS_STEP * static_cast<float>(i - STEADY_RADIUS_CYCLES);
        const float growth = std::min(MAX_RADIUS_CHANGE, steady);
        const float shrink = -growth;
        const float startToBall = body.getDistance(b);

        // Forward dashes.
        const float r = tackleMode ? rt : catching ? rc : rk + growth;
        const PathView ahead = viewPath(forward, body, b.getPos());
        const float forwardDistance = forward.getDistance(b);
        if (forwardDistance < r && (!tackleMode || (ahead.lineDistance < rt && ahead.footAngle < 90)))
            search.add(InterceptKind::DASH_PLUS, i, b, r - forwardDistance, r);
        const float forwardRun = forward.getDistance(body);
        if (ahead.lineDistance < r && ahead.footAngle < 90 && forwardRun > startToBall)
            search.add(InterceptKind::CORRIDOR_PLUS, i, b, forwardRun - startToBall + CORRIDOR_RADIUS_SHARE * r, r);

        if (!tackleMode && i <= BACKWARD_CYCLES) {
            const Body& backward = moves->backward[i];
            const float rb = catching ? rc : rk + growth;
            const PathView behind = viewPath(backward, body, b.getPos());
            const float backwardDistance = backward.getDistance(b);
            if (backwardDistance < rb)
                search.add(InterceptKind::DASH_MINUS, i, b, rb - backwardDistance, rb);
            const float backwardRun = backward.getDistance(body);
            if (behind.lineDistance < rb && behind.footAngle > 90 && backwardRun > startToBall)
                search.add(InterceptKind::CORRIDOR_MINUS, i, b,
                           backwardRun - startToBall + CORRIDOR_RADIUS_SHARE * rb, rb);
        }

        const float rs = catching ? rc : rk;
        if (!tackleMode && i <= STANDING_CYCLES) {
            const float standingDistance = moves->standing[i].getDistance(b);
            if (standingDistance < rs)
                search.add(InterceptKind::NO_DASH, i, b, rs - standingDistance, rs);
        }

        if (!tackleMode && i <= SIDE_CYCLES) {
            const float leftDistance = moves->left[i].getDistance(b);
            if (leftDistance < rs)
                search.add(InterceptKind::SIDE_DASH, i, b, rs - leftDistance, rs, SIDE_DIRECTION);
            const float rightDistance = moves->right[i].getDistance(b);
            if (rightDistance < rs)
                search.add(InterceptKind::SIDE_DASH, i, b, rs - rightDistance, rs, -SIDE_DIRECTION);
        }

        // Turning k cycles (drifting meanwhile), then dashing i - k cycles.
        const float rturn = tackleMode ? rt : catching ? rc : rk + shrink;
        Body turnCounter = body;
        const int turnsNeeded = BasicTurn::turnsToPoint(b.getPos().asPoint(), turnCounter);
        static constexpr InterceptKind TURN_KINDS[MAX_TURNS] = {InterceptKind::ONE_TURN, InterceptKind::TWO_TURN,
                                                                 InterceptKind::THREE_TURN, InterceptKind::FOUR_TURN};
        for (unsigned int k = 1; k <= MAX_TURNS && k <= i; ++k) {
            const float reach = rturn + search.dashTable[i - k];
            const float turningDistance = moves->turning[k].getDistance(b);
            if (reach > turningDistance && turnsNeeded == static_cast<int>(k))
                search.add(TURN_KINDS[k - 1], i, b, reach - turningDistance, rturn);
        }

        if (solutions.size() >= ENOUGH_SOLUTIONS)
            break;
    }

    chooseBest();
    log << std::setprecision(2);
}

void NewIntercept::chooseBest()
{
    float best = NO_SOLUTION_VALUE;
    for (const InterceptSolution& solution : solutions) {
        if (solution.value > best) {
            bestSolution = solution;
            best = solution.value;
        }
    }
}
