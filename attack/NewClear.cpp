#include "attack/NewClear.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "skills/FastKickToDir.h"
#include "skills/KickPlanner.h"
#include "skills/TackleToDir.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

// The posts the own-goal cone is aimed at, the goal's centre, and the cone's
// widening on each side (degrees).
constexpr float OWN_GOAL_X = -52.5f;
constexpr float OWN_POST_Y = 7.5f;
constexpr float OWN_GOAL_WIDENING = 7.5f;
// isBetween's tolerance, degrees.
constexpr float BETWEEN_TOLERANCE = 0.1f;
// A field player clears only with the ball at most at CLEAR_MAX_BALL_X and
// an opponent at most CLEAR_MAX_REACH cycles from it.
constexpr float CLEAR_MAX_BALL_X = -25;
constexpr int CLEAR_MAX_REACH = 3;
// The opponents of the probes: fully known ones seen or heard within
// FULL_MAX_SIM_COUNT cycles, half-known ones within HALF_MAX_SIM_COUNT; each
// unseen cycle adds EXTRA_DISTANCE_PER_CYCLE tenths of a metre to his reach.
constexpr unsigned int FULL_MAX_SIM_COUNT = 9;
constexpr unsigned int HALF_MAX_SIM_COUNT = 6;
constexpr int EXTRA_DISTANCE_PER_CYCLE = 5;
// The kick speeds: two kicks only while the best speed is below
// TWO_KICK_BELOW; three kicks give THREE_KICK_SPEED.
constexpr float TWO_KICK_BELOW = 2;
constexpr float THREE_KICK_SPEED = 2.95f;
// A tackled ball's probe starts this share of its first velocity ahead.
constexpr float TACKLE_PROBE_SHARE = 0.94f;
// A clear is safe when the first opponent contact lies no nearer our goal
// than min(ball x + SAFE_AHEAD, SAFE_MIN_X).
constexpr float SAFE_AHEAD = 12;
constexpr float SAFE_MIN_X = -15;
// A tackle along the body counts only facing up the field within this angle.
constexpr float FORWARD_ANGLE = 90;

}

NewClear::NewClear(const WorldModel& worldModel)
    : worldModel(worldModel), tackleMode(false), oppKickableMode(false), holdFallback(false)
{
}

NewClear::~NewClear() = default;

std::unique_ptr<Command> NewClear::getCommand()
{
    return std::move(command);
}

bool NewClear::isBetween(float a, float b, float c)
{
    return std::fabs(angleDifference(a, b)) + std::fabs(angleDifference(a, c)) - std::fabs(angleDifference(b, c))
           < BETWEEN_TOLERANCE;
}

NewClear::OwnGoalCone NewClear::getOwnGoalCone() const
{
    const Vector& ball = worldModel.getBall()->getPos();
    const float toUpperPost = normalizeAngle360(atan2Deg(OWN_POST_Y - ball.getY(), OWN_GOAL_X - ball.getX()));
    const float toLowerPost = normalizeAngle360(atan2Deg(-OWN_POST_Y - ball.getY(), OWN_GOAL_X - ball.getX()));
    OwnGoalCone cone;
    cone.from = toLowerPost + OWN_GOAL_WIDENING;
    cone.to = toUpperPost - OWN_GOAL_WIDENING;
    // The cone is the arc between the two ends that holds the goal's centre:
    // the shorter one, unless the ball is so close to the goal mouth that the
    // cone is wider than a half turn.
    const float toGoal = atan2Deg(-ball.getY(), OWN_GOAL_X - ball.getX());
    cone.holdsGoal = isBetween(toGoal, cone.from, cone.to);
    return cone;
}

bool NewClear::OwnGoalCone::contains(float direction) const
{
    return isBetween(direction, from, to) == holdsGoal;
}

bool NewClear::isTowardOwnGoal(float direction) const
{
    return getOwnGoalCone().contains(direction);
}

void NewClear::buildOpponentFastIC()
{
    opponentFastIC = std::make_unique<FastIC>(&worldModel, false);
    // The table borrows the players and only reads them.
    WorldModel& model = const_cast<WorldModel&>(worldModel);
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        Player* opponent = model.fullPlayer(TID_OPPONENT, i);
        if (opponent != nullptr && opponent->getSimCounter() <= FULL_MAX_SIM_COUNT)
            opponentFastIC->addPlayer(opponent, 0, 1, 1,
                                      EXTRA_DISTANCE_PER_CYCLE * static_cast<int>(opponent->getSimCounter()), false);
    }
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        Player* opponent = model.halfPlayer(TID_OPPONENT, i);
        if (opponent != nullptr && opponent->getSimCounter() <= HALF_MAX_SIM_COUNT)
            opponentFastIC->addPlayer(opponent, 0, 1, 1,
                                      EXTRA_DISTANCE_PER_CYCLE * static_cast<int>(opponent->getSimCounter()), false);
    }
    opponentFastIC->setMaxCycle(MAX_PROBE_CYCLE);
    for (FastICEntry& entry : opponentFastIC->getEntries())
        entry.extraCycles = 0;
}

ClearCandidate NewClear::probe(Point pos, Point vel)
{
    FastIC& table = *opponentFastIC;
    table.setBallState(pos, vel, 0, worldModel.getBall()->getDecay());
    table.setMaxOpponents(1);
    table.refreshEntries();
    table.calculate();
    ClearCandidate candidate;
    candidate.ballOut = table.isBallOut();
    candidate.outCycle = table.getBallOutCycle();
    candidate.oppReachCycle = table.getFastestOpponentReachCycle();
    candidate.oppReachPoint = table.getFastestOpponentReachPoint();
    return candidate;
}

void NewClear::kickSpeed(float direction, int reachOpp, std::unique_ptr<KickPlanner::TwoKickRing>& twoKicks,
                         float& speed, int& kickCount) const
{
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    float best = 0;
    kickCount = 1;
    const float oneKick = KickPlanner::maxKickSpeed(&worldModel, body, ball, direction, 1, nullptr);
    if (oneKick > 0 && reachOpp >= 1)
        best = oneKick;
    // The two-kick plan is read only when it could be taken, from the first
    // kicks simulated once for every direction.
    if (reachOpp >= 2 && best < TWO_KICK_BELOW) {
        if (!twoKicks)
            twoKicks = std::make_unique<KickPlanner::TwoKickRing>(&worldModel, body, ball);
        const float twoKickSpeed = KickPlanner::maxTwoKickSpeed(*twoKicks, direction, nullptr);
        if (twoKickSpeed > best) {
            best = twoKickSpeed;
            kickCount = 2;
        }
    }
    if (best < TWO_KICK_BELOW && reachOpp >= 3) {
        best = THREE_KICK_SPEED;
        kickCount = 3;
    }
    speed = best;
}

bool NewClear::getValue()
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    outClears.clear();
    safeClears.clear();
    kickableClears.clear();
    chosenClear = ClearCandidate();
    chosenKickableClear = KickableClearCandidate();
    holdFallback = false;
    oppKickableMode = false;
    command.reset();

    if (worldModel.isBallKickableForOpponent() && !tackleMode) {
        oppKickableClear();
        return true;
    }

    const int reachOpp = worldModel.getFastIC().getFastestOpponentReachCycle();
    const float ballX = ball.getPos().getX();
    if (!((ballX <= CLEAR_MAX_BALL_X && reachOpp <= CLEAR_MAX_REACH) || body.isGoalie() || tackleMode)) {
        log << "Mage chaftochoolam ke clear konam? (" << reachOpp << ")" << std::endl;
        return false;
    }

    buildOpponentFastIC();
    const bool tackleBall = tackleMode && !worldModel.isBallKickable();
    const float safeX = std::min(ballX + SAFE_AHEAD, SAFE_MIN_X);
    std::unique_ptr<KickPlanner::TwoKickRing> twoKicks;
    for (int k = 0; k < NUMBER_OF_DIRECTIONS; ++k) {
        const float direction = -180 + DIRECTION_STEP * static_cast<float>(k);
        float speed = 0;
        int kickCount = 1;
        float effective = direction;
        if (tackleBall) {
            TackleToDir tackle(&worldModel, direction, body, false);
            if (!tackle.isPossible())
                continue;
            speed = tackle.getBallVelocity().getMagnitude();
            effective = tackle.getBallVelocity().getDirection();
        } else {
            // A kick leaves along its own direction: nothing to plan towards
            // our goal.
            if (isTowardOwnGoal(direction))
                continue;
            kickSpeed(direction, reachOpp, twoKicks, speed, kickCount);
        }
        if (isTowardOwnGoal(effective))
            continue;

        Vector velocity;
        velocity.setByPolar(speed, effective);
        Point start = ball.getPos().asPoint();
        if (tackleMode)
            start += (velocity * TACKLE_PROBE_SHARE).asPoint();
        ClearCandidate candidate = probe(start, velocity.asPoint());
        candidate.direction = direction;
        candidate.speed = speed;
        candidate.kickCount = kickCount;
        if (candidate.ballOut)
            outClears.push_back(candidate);
        else if (candidate.oppReachPoint.x >= safeX)
            safeClears.push_back(candidate);
    }
    log << "clears : " << safeClears.size() << " safe, " << outClears.size() << " out" << std::endl;
    return choose(reachOpp);
}

bool NewClear::choose(int reachOpp)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const float ballX = worldModel.getBall()->getPos().getX();
    const bool goalie = body.isGoalie();
    bool found = false;
    if (!safeClears.empty()) {
        float best = 0;
        for (const ClearCandidate& candidate : safeClears) {
            const float ahead = candidate.oppReachPoint.x - ballX;
            if (ahead > best) {
                best = ahead;
                chosenClear = candidate;
                found = true;
            }
        }
    } else if (!outClears.empty()) {
        if (reachOpp <= 1 || goalie || tackleMode) {
            const auto soonest = std::min_element(
                outClears.begin(), outClears.end(),
                [](const ClearCandidate& a, const ClearCandidate& b) { return a.outCycle < b.outCycle; });
            chosenClear = *soonest;
            found = true;
        }
    } else {
        const float bodyDir = body.getBodyDir();
        if (tackleMode && std::fabs(bodyDir) < FORWARD_ANGLE) {
            TackleToDir tackle(&worldModel, bodyDir, body, false);
            if (std::fabs(tackle.getBallVelocity().getDirection()) < FORWARD_ANGLE) {
                chosenClear = ClearCandidate();
                chosenClear.direction = bodyDir;
                chosenClear.speed = tackle.getBallVelocity().getMagnitude();
                chosenClear.kickCount = 1;
                log << "clear by a tackle along the body" << std::endl;
                return true;
            }
        }
        log << "no clear found" << std::endl;
        return false;
    }
    if (goalie && !found) {
        log << "no good clear, the goalie holds the ball" << std::endl;
        holdFallback = true;
        found = true;
    }
    if (found && !holdFallback)
        log << "chosen clear : direction " << chosenClear.direction << " speed " << chosenClear.speed << " kicks "
            << chosenClear.kickCount << " opponent at " << chosenClear.oppReachPoint << std::endl;
    return found;
}

void NewClear::execute(DecideCommonTypes& form)
{
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    if (holdFallback) {
        Point chosen;
        command = KickPlanner::holdBall(&worldModel, body, ball, &chosen, KickPlanner::NO_DIRECTION);
        return;
    }
    if (oppKickableMode) {
        if (!command) {
            FastKickToDir kick(0, ball, body);
            command = kick.getCommand();
        }
        return;
    }
    const float direction = chosenClear.direction;
    if (chosenClear.kickCount == 1 && tackleMode) {
        TackleToDir tackle(&worldModel, direction, body, false);
        command = tackle.getCommand();
        return;
    }
    if (chosenClear.kickCount == 2 || chosenClear.kickCount == 3) {
        form.headForm.tnMode = TNM_LOOK_TO_DIR;
        form.headForm.direction = direction;
    }
    KickPlanner planner(&worldModel, direction, chosenClear.speed, chosenClear.kickCount);
    planner.execute();
    command = planner.getCommand();
}
