// The pass search's object, the search and its selection, the execution of
// the chosen pass and its announcement. The stages of the search live in
// PassGenerate.cpp, PassSimulate.cpp and PassEvaluate.cpp.

#include "attack/Pass.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Segment2D.h"
#include "foundation/Vector2D.h"
#include "sharedstate/DecisionState.h"
#include "skills/OffsideLine.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

PassEntry Pass::lastPass;
int Pass::searchCount = 0;
uint64_t Pass::candidateTotal = 0;

namespace {

[[maybe_unused]] const bool registered = DecisionState::add(Pass::lastPass) && DecisionState::add(Pass::searchCount)
                                         && DecisionState::add(Pass::candidateTotal);

// Weights of the valuation's two terms.
constexpr float REACH_WEIGHT = 8;
constexpr float REACH_MIN = 0;
constexpr float REACH_MAX = 5;
constexpr float ADVANCE_WEIGHT = 4;
constexpr float ADVANCE_MIN = -15;
constexpr float ADVANCE_MAX = 20;

// The assumed opponent goalkeeper: uniform number and place.
constexpr unsigned int VIRTUAL_GOALIE_UNUM = 1;
constexpr float VIRTUAL_GOALIE_X = 42;

// The selection gives up after this many three-kick candidates the ball no
// longer allows.
constexpr int MAX_THREE_KICK_CHECKS = 10;

// A pass that sets up a shot: the ball beyond x 34, the target beyond x 36
// and either within 7 m of the middle or nearer than the ball to the goal
// mouth (x 52.5, y -4 to 4). The goal plan's value for it.
constexpr float SHOT_SET_UP_BALL_X = 34;
constexpr float SHOT_SET_UP_TARGET_X = 36;
constexpr float SHOT_SET_UP_TARGET_Y = 7;
constexpr float GOAL_POST_X = 52.5f;
constexpr float GOAL_POST_Y = 4;
constexpr float GOAL_PLAN_FACTOR = 2;
constexpr float GOAL_PLAN_BONUS = 60;

// A wing pass moves the ball at most this much towards the middle (metres).
constexpr float WING_PASS_MARGIN = 3;

bool comparePassValue(const PassEntry& a, const PassEntry& b)
{
    return a.value > b.value;
}

float directionTo(const Vector& from, Point to)
{
    return atan2Deg(to.y - from.getY(), to.x - from.getX());
}

} // namespace

Pass::Pass(const WorldModel& worldModel)
    : worldModel(worldModel),
      nonPlayOn(false),
      reachWeight(REACH_WEIGHT),
      reachMin(REACH_MIN),
      reachMax(REACH_MAX),
      useReachTerm(true),
      advanceWeight(ADVANCE_WEIGHT),
      advanceMin(ADVANCE_MIN),
      advanceMax(ADVANCE_MAX),
      useAdvanceTerm(true),
      oneKickAccel(0)
{
    // The body's own player data (its type's parameters), as an opponent
    // goalkeeper standing in front of the opponents' goal.
    virtualGoalie = std::make_unique<Player>(static_cast<const Player&>(*worldModel.getBody()));
    virtualGoalie->setIdentLevel(Player::IDENT_FULL);
    virtualGoalie->setTeamId(TID_OPPONENT);
    virtualGoalie->setSimCounter(0);
    virtualGoalie->getPos().setByCartesian(VIRTUAL_GOALIE_X, 0);
    virtualGoalie->getVel().setByCartesian(0, 0);
    virtualGoalie->setGoalie(true);
    virtualGoalie->setUniNum(VIRTUAL_GOALIE_UNUM);

    // The body drifting without action, for the release of every candidate.
    Body drifting(*worldModel.getBody());
    for (Point& ahead : bodyAhead) {
        drifting.simulateByDynamics(true);
        ahead = drifting.getPos().asPoint();
    }
}

Pass::~Pass() = default;

std::unique_ptr<Command> Pass::getCommand()
{
    return std::move(command);
}

float Pass::getValue()
{
    generate();
    simulate();
    select();

    logger["MainLog"] << "Pass Count Average = " << candidateTotal / static_cast<uint64_t>(searchCount)
                      << std::endl;

    applyGoalPlan();
    return bestPass.value;
}

bool Pass::isShotSetUp(const Vector& ball, Point target)
{
    if (!(ball.getX() > SHOT_SET_UP_BALL_X && target.x > SHOT_SET_UP_TARGET_X))
        return false;
    if (std::fabs(target.y) < SHOT_SET_UP_TARGET_Y)
        return true;
    const Segment2D goal(Vector2D(GOAL_POST_X, -GOAL_POST_Y), Vector2D(GOAL_POST_X, GOAL_POST_Y));
    return goal.dist(Vector2D(ball.getX(), ball.getY())) > goal.dist(Vector2D(target.x, target.y));
}

void Pass::applyGoalPlan()
{
    if (bestPass.type == BREAKER || !isShotSetUp(worldModel.getBall()->getPos(), bestPass.target))
        return;
    bestPass.value = GOAL_PLAN_FACTOR * bestPass.value + GOAL_PLAN_BONUS;
    logger["MainLog"] << "Passe Khoobe Goal Plan" << std::endl;
}

void Pass::select()
{
    ++searchCount;
    candidateTotal += candidates.size();
    bestPass = PassEntry();

    int index = 1;
    for (PassEntry& candidate : candidates) {
        if (candidate.isVirtual) {
            // A heard pass keeps the value it was heard with, unless an
            // opponent is at the ball within 3 cycles.
            if (candidate.oppReachCycle <= 3)
                candidate.value = NO_VALUE;
        } else {
            candidate.value = evaluate(candidate);
        }
        candidate.index = index++;
    }

    std::vector<PassEntry> sorted = candidates;
    std::stable_sort(sorted.begin(), sorted.end(), comparePassValue);
    if (sorted.empty() || sorted.front().value < PLAYABLE)
        return;

    int threeKickChecks = 1;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const PassEntry& candidate = sorted[i];
        bool taken;
        if (candidate.kickCount == 3) {
            // Only the ball's place now tells whether three kicks still give
            // the speed; a set play takes no such pass in any case.
            ++threeKickChecks;
            taken = !nonPlayOn
                    && getThreeKickSpeed(directionTo(worldModel.getBall()->getPos(), candidate.target))
                           > candidate.firstSpeed;
        } else if (candidate.kickCount == 1) {
            taken = true;
        } else {
            taken = !nonPlayOn;
        }
        if (taken) {
            bestPass = candidate;
            break;
        }
        if (threeKickChecks > MAX_THREE_KICK_CHECKS || i + 1 == sorted.size() || sorted[i + 1].value < PLAYABLE)
            return;
    }
    if (bestPass.value == NO_VALUE)
        return;

    LogStream& log = logger["MainLog"];
    log << "Best Pass is No." << bestPass.index << std::endl;
    log << "Target Pos = " << bestPass.target << std::endl;
    if (bestPass.type == DIRECT)
        log << "Direction = " << directionTo(worldModel.getBall()->getPos(), bestPass.target) << std::endl;
    log << "Target Player = " << bestPass.receiverNum << std::endl;
    log << "Pass Type = " << passTypeName(bestPass.type) << std::endl;
    log << "First Speed = " << bestPass.firstSpeed << std::endl;
}

void Pass::execute(DecideCommonTypes& form)
{
    if (bestPass.value <= NO_VALUE) {
        command = std::make_unique<EmptyCommand>();
        return;
    }
    command.reset();

    const float direction = directionTo(worldModel.getBall()->getPos(), bestPass.target);
    if (bestPass.kickCount == 1) {
        if (bestPass.isVirtual)
            logger["MainLog"] << "Executing Virtual" << std::endl;
        KickPlanner planner(&worldModel, direction, bestPass.firstSpeed, 1);
        planner.execute();
        command = planner.getCommand();
    } else {
        KickPlanner planner(&worldModel, direction, bestPass.firstSpeed, bestPass.kickCount == 2 ? 2 : 3);
        planner.execute();
        command = planner.getCommand();

        if (bestPass.type == DIRECT) {
            form.headForm.tnMode = TNM_LOOK_TO_RECEIVER;
            form.headForm.targetNum = bestPass.receiverNum;
        } else {
            form.headForm.tnMode = TNM_LOOK_TO_DIR;
            form.headForm.direction = direction;
        }
        // The remaining kicks are offered again in the next cycles.
        lastPass = bestPass;
        --lastPass.kickCount;
    }
    say(form);
}

void Pass::say(DecideCommonTypes& form) const
{
    if (bestPass.receiver == nullptr)
        return;
    SayDecisionForm& sayForm = form.sayForm;
    sayForm.reset();
    const Vector& ball = worldModel.getBall()->getPos();
    sayForm.passCycle = static_cast<unsigned int>(bestPass.lastKickCycle);
    sayForm.passReceiver = static_cast<int>(bestPass.receiver->getUniNum());
    sayForm.passBallPos = ball;
    sayForm.passCycleSpan = bestPass.lastKickCycle - bestPass.firstCycle;
    sayForm.passBallVel.setByPolar(bestPass.firstSpeed, directionTo(ball, bestPass.target));
    sayForm.addSayType(SAY_PASS);
}

bool Pass::isWingPass() const
{
    const bool wing =
        std::fabs(bestPass.target.y) + WING_PASS_MARGIN > std::fabs(worldModel.getBall()->getPos().getY());
    logger["MainLog"] << (wing ? "PassBeGooshe" : "PassBeVasat") << std::endl;
    return wing;
}

float Pass::getOffsideLineNear(Point p) const
{
    // Opponents this near the line through p in y count (metres), and those
    // known only by team when seen or heard this recently (cycles).
    constexpr float NEAR_HALF_WIDTH = 12;
    constexpr unsigned int NEAR_HALF_KNOWN_AGE = 4;
    return getOffsideLine(&worldModel, p.y, NEAR_HALF_WIDTH, NEAR_HALF_KNOWN_AGE);
}
