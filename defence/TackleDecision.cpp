/*
 * Chooses this cycle's tackle, or a turn that sets one up, from the self tackle probability, the
 * fast-IC results and a simulated ball route. The constructor fixes the block-tackle threshold
 * once from the ball's position at that moment, so an object serves one cycle. decide() first
 * extends the ball's 30-cycle route to our goal line, then tries the situations in order.
 * tackleClear() and turnToTackle() fill the shared command member, and getCommand() moves that
 * command out afterwards.
 */
#include "defence/TackleDecision.h"

#include "agent/DecideCommonTypes.h"
#include "attack/NewClear.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector2D.h"
#include "skills/TackleToDir.h"
#include "skills/TurnToAngle.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>
#include <vector>

const Rectangle TackleDecision::NEAR_GOAL_AREA(Point(-53, 10), Point(-36, -10));
// Unlike NEAR_GOAL_AREA, this box is tested against the fastest player's reach point, not the
// ball.
const Rectangle TackleDecision::DANGER_AREA(Point(-53, 25), Point(-36, -25));

namespace {

// Our goal line.
constexpr double GOAL_LINE_X = -52.5;
// A route whose x changes less than this over its cycles counts as vertical.
constexpr double VERTICAL_ROUTE_B = 0.0001;
// The goal the informative angle of the block tackle is measured to.
const Point OPPONENT_GOAL(52, 0);

}

TackleDecision::TackleDecision(const WorldModel& worldModel)
    : worldModel(worldModel), minTackleProb(BLOCK_TACKLE_PROB)
{
    if (NEAR_GOAL_AREA.isInRectangle(worldModel.getBall()->getPos().asPoint()))
        minTackleProb = NEAR_GOAL_BLOCK_TACKLE_PROB;
}

TackleDecision::~TackleDecision() = default;

std::unique_ptr<Command> TackleDecision::getCommand()
{
    return std::move(command);
}

float TackleDecision::sideDirection(double value)
{
    // Zero counts as non-negative and gives +80.
    return value < 0 ? -SIDE_DIRECTION : SIDE_DIRECTION;
}

void TackleDecision::tackleClear(DecideCommonTypes& form, float direction)
{
    NewClear clear(worldModel);
    clear.setTackleMode(true);
    // Only a clear that values itself true is executed; its command may still be null, which the
    // check below covers.
    if (clear.getValue()) {
        logger["MainLog"] << "Executing Tackle Clear." << std::endl;
        clear.execute(form);
        command = clear.getCommand();
    }
    // A clear that built nothing leaves the plain tackle, so that a true
    // decision always carries a command.
    if (command == nullptr) {
        TackleToDir tackle(&worldModel, direction, *worldModel.getBody(), false);
        command = tackle.getCommand();
    }
}

bool TackleDecision::turnToTackle()
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    // The ball copy is advanced one cycle per iteration, so at step k it is k cycles ahead while
    // the real body stays put.
    Ball ball = *worldModel.getBall();
    for (int k = 1; k <= TURN_SEARCH_CYCLES; ++k) {
        ball.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
        // A fresh body copy each step, so exactly one turn is simulated per step and turns do not
        // add up.
        Body turned = body;
        const float direction = (ball.getPos() - turned.getPos()).getDirection();
        log << "dir : " << direction << std::endl;
        log << "body and ball dist : " << turned.getDistance(ball) << std::endl;
        {
            TurnToAngle turn(direction, turned, 0);
            const std::unique_ptr<Command> simulated = turn.getCommand();
            turned.simulateByAction(simulated.get(), false);
        }
        // The first step whose simulated turn gives any chance of touching wins, so the earliest
        // future ball sets the direction. The real command is the same turn applied to the real
        // body.
        if (worldModel.getTackleProbability(ball, turned) > MIN_TOUCH_PROB) {
            log << "i found a good direction for turn : " << direction << std::endl;
            TurnToAngle turn(direction, body, 0);
            command = turn.getCommand();
            return true;
        }
    }
    // No step reached the ball: command stays unset and decide falls on to situation 3.
    log << "goal khordim!!!" << std::endl;
    return false;
}

bool TackleDecision::decide(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();
    const std::vector<FastICResult>& results = fastIC.getResults();

    const float prob = worldModel.getSelfTackleProbability();
    log << "tackle Probability = " << prob << std::endl;

    // This block only logs; it does not affect the decision.
    if (const Player* nearest = worldModel.getNearestOpponentToBall()) {
        log << "nearestOppToBall : " << nearest->getUniNum() << std::endl;
        log << "hisBodyDir : " << nearest->getBodyDir() << std::endl;
        log << "his DirCount : " << nearest->getBodyDirCounter() << std::endl;
        log << "oppTackleProb : " << worldModel.getTackleProbability(ball, *nearest) << std::endl;
    }

    // Any of these three ends the decision before any simulation.
    if (fastIC.isOurTeamBallPossessor() || worldModel.isBallKickableForTeammate() || worldModel.isBallKickable()) {
        log << "toop male mas, mage marizam tackle bezanam" << std::endl;
        return false;
    }

    // The ball's route and where it crosses our goal line.
    Ball finalBall = ball;
    for (int i = 0; i < ROUTE_CYCLES; ++i)
        finalBall.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
    log << "finalBall : " << finalBall.getPos() << std::endl;
    const double bx = ball.getPos().getX();
    const double by = ball.getPos().getY();
    const double fx = finalBall.getPos().getX();
    const double fy = finalBall.getPos().getY();
    // These define the line a x + b y + c = 0 through the ball now and in 30 cycles, solved for y
    // at x = -52.5. For example, ball (-40, 2) and final (-50, 0) give a = 2, b = -10 and c = 100,
    // so y = -0.5. The crossing lies on that straight line whether or not the ball gets there in
    // the 30 cycles.
    const double a = -(fy - by);
    const double b = fx - bx;
    const double c = (fy - by) * bx - (fx - bx) * by;
    const double routeY = std::fabs(b) < VERTICAL_ROUTE_B ? INVALID_VALUE : -(a * GOAL_LINE_X + c) / b;
    log << "Ball Route = " << std::fabs(routeY) << std::endl;
    // With no fast-IC result the ball counts as running on to the goal.
    const bool goalBound = results.empty() || results.front().reachPoint.x < GOAL_BOUND_X;
    const bool intoGoal = std::fabs(routeY) < GOAL_ROUTE_HALF_WIDTH && goalBound;

    // 1. Tackle the ball away from our goal.
    if (prob > MIN_TOUCH_PROB && intoGoal) {
        log << "tackle nazanam rafte too goal" << std::endl;
        // A crossing below the centre, such as -0.5, tackles toward -80.
        const float direction = sideDirection(routeY);
        log << "ballRoute.getY(-52.5) : " << routeY << std::endl;
        log << "tackle direction : " << direction << std::endl;
        tackleClear(form, direction);
        return true;
    }
    log << "oppPossessor : " << goalBound << std::endl;

    // 2. Turn so as to tackle next.
    if (intoGoal) {
        log << "toop dare mire too goal, ye khaki be sar konam" << std::endl;
        // If no turn helps, situation 3 is still tried.
        if (turnToTackle())
            return true;
    }

    // 3. The block tackle.
    if (prob > minTackleProb && worldModel.isBallKickableForOpponent()) {
        log << "Block Tackle" << std::endl;
        const Point self = body.getPos().asPoint();
        // A point 1 m along the body; the angle to the opponent goal is only logged and does not
        // steer the tackle.
        const Point ahead(self.x + cosDeg(body.getBodyDir()), self.y + sinDeg(body.getBodyDir()));
        log << "deg : " << angleAtVertex(OPPONENT_GOAL, self, ahead) << std::endl;
        // The direction comes from the sign of the ball's y, not from the route.
        tackleClear(form, sideDirection(ball.getPos().getY()));
        return true;
    }

    // 4. The ball heading for the front of our goal.
    const bool dangerReach = !results.empty() && DANGER_AREA.isInRectangle(results.front().reachPoint);
    if (prob > DANGER_TACKLE_PROB && dangerReach) {
        log << "ghabl az check teammate baraye tackle" << std::endl;
        const FastICResult& fastest = results.front();
        // The opponent must be the fastest player and reach the ball in a later cycle, not this
        // one.
        if (fastest.player != nullptr && fastest.player->getTeamId() == TID_OPPONENT && fastest.reachCycle > 0) {
            log << "to mohavvate daran pass kari mikonan" << std::endl;
            // A negative velocity direction gives -80, and any other direction gives +80.
            tackleClear(form, sideDirection(ball.getVel().getDirection()));
            return true;
        }
    }
    // This branch has no fallback tackle: if the clear builds nothing, decide returns false below.
    if (prob > DANGER_CLEAR_PROB && dangerReach) {
        log << "are Dge!! bezar clear konim!" << std::endl;
        NewClear clear(worldModel);
        clear.setTackleMode(true);
        if (clear.getValue()) {
            log << "Executing Tackle Clear." << std::endl;
            clear.execute(form);
            command = clear.getCommand();
            if (command != nullptr)
                return true;
        }
    }

    log << "tackle value is false" << std::endl;
    return false;
}
