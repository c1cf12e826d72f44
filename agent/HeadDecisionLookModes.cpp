// The look modes of the neck decision: each aims the head at the ball, a
// player, a goalkeeper or a direction, or gives up and leaves the choice to
// the view-part search. Every object they aim at is seen from the predicted
// body unless the comment says otherwise.
#include "agent/HeadDecision.h"

#include "foundation/Angle.h"
#include "foundation/Logger.h"
#include "foundation/Timer.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

namespace {

// The ball is kept this far (degrees) inside the edge of the view.
constexpr float VIEW_EDGE_MARGIN = 15;
// A side of the ball 90 degrees or more off the predicted body cannot be
// looked at.
constexpr float BODY_REACH = 90;
// The alternating offsets (degrees) of the careful looks at the ball or a
// receiver and of the offensive intercept.
constexpr float CAREFUL_OFFSET = 20;
constexpr float INTERCEPT_OFFSET = 25;
// Our goalkeeper is looked at only within this neck turn (degrees).
constexpr float OUR_GOALIE_MAX_TURN = 125;
// Where a goalkeeper is looked for when none is known (metres, program's
// frame).
const Point OPP_GOALIE_SPOT(50, 0);
const Point OUR_GOALIE_SPOT(-52.5f, 0);
// The neck angle's reach (degrees) and the largest neck turn.
constexpr float NECK_REACH = 90;
constexpr float NECK_TURN_MAX = 180;

bool isEven(long cycle)
{
    return cycle % 2 == 0;
}

float sign(float value)
{
    return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
}

} // namespace

const Player* HeadDecision::validFullPlayer(TeamId team, int uniNum) const
{
    if (uniNum < 1 || uniNum > WorldModelBase::TEAM_SIZE)
        return nullptr;
    const Player* player = worldModel->fullPlayer(team, uniNum - 1);
    return player != nullptr && player->isValid() ? player : nullptr;
}

float HeadDecision::neckTurnToPredicted(const Player& player) const
{
    Player next(2);
    next = player;
    next.simulateByDynamics(body);
    return next.getHeadRelPos().getDirection();
}

float HeadDecision::neckTurnToPoint(const Point& point) const
{
    const Body& current = *worldModel->getBody();
    Vector toPoint;
    toPoint.setByPoints(current.getPos().asPoint(), point);
    return toPoint.getDirection() - current.getHeadDir();
}

float HeadDecision::limitNeckTurn(float turn) const
{
    const float neck = worldModel->getBody()->getHeadAngle();
    if (std::fabs(neck + turn) > NECK_TURN_MAX)
        return -NECK_TURN_MAX * sign(turn);
    if (std::fabs(neck + turn) > NECK_REACH)
        return NECK_TURN_MAX * sign(turn);
    return turn;
}

void HeadDecision::lookTo(float turn)
{
    logger["MainLog"] << "\tdir : " << turn << std::endl;
    turnNeckCommand = std::make_unique<TurnNeckCommand>(turn);
}

void HeadDecision::giveUp(TurnNeckMode& mode)
{
    logger["MainLog"] << "yaroo valid nis, TNM_LOOK_CAREFULLY" << std::endl;
    mode = TNM_LOOK_CAREFULLY;
}

void HeadDecision::lookAlternately(const Player* target, bool limitBallTurn, TurnNeckMode& mode)
{
    if (target == nullptr) {
        giveUp(mode);
        return;
    }
    LogStream& log = logger["MainLog"];
    float turn;
    if (!isEven(worldModel->getTimer()->getCycle())) {
        log << "Look to ball" << std::endl;
        turn = normalizeAngle(ball.getHeadRelPos().getDirection());
        if (limitBallTurn)
            turn = limitNeckTurn(turn);
    } else {
        log << "Look to player" << std::endl;
        turn = neckTurnToPredicted(*target);
    }
    lookTo(normalizeAngle(turn));
}

void HeadDecision::decideForLookNormallyToBall(float halfViewAngle, TurnNeckMode& mode)
{
    logger["MainLog"] << "\tHeadDecision::decideForLookNormallyToBall" << std::endl;
    float turn;
    if (!worldModel->getBall()->isValid()) {
        turn = -body.getHeadAngle();
    } else {
        const float ballDir = ball.getRelPos().getDirection();
        const float edge = halfViewAngle - VIEW_EDGE_MARGIN;
        const float upper = ballDir + edge;
        const float lower = ballDir - edge;
        if (std::fabs(angleDifference(body.getBodyDir(), lower)) >= BODY_REACH &&
            std::fabs(angleDifference(body.getBodyDir(), upper)) >= BODY_REACH) {
            mode = TNM_LOOK_NORMALLY;
            return;
        }
        // The side out of view for longer; a tie looks at the lower one.
        const float chosen = worldModel->getDirAge(upper) > worldModel->getDirAge(lower) ? upper : lower;
        turn = angleDifference(angleDifference(chosen, body.getBodyDir()), body.getHeadAngle());
    }
    lookTo(normalizeAngle(turn));
}

void HeadDecision::decideForLookCarefullyToBall()
{
    logger["MainLog"] << "HeadDecision::decideForLookCarefullyToBall" << std::endl;
    const float offset = isEven(worldModel->getCurCycle()) ? CAREFUL_OFFSET : -CAREFUL_OFFSET;
    lookTo(limitNeckTurn(normalizeAngle(ball.getHeadRelPos().getDirection() + offset)));
}

void HeadDecision::decideForLookCarefullyToOppGoalie(TurnNeckMode&)
{
    logger["MainLog"] << "\tHeadDecision::decideForLookCarefullyToOppGoalie" << std::endl;
    const Player* goalie = worldModel->getOppGoalie();
    const float turn = goalie != nullptr ? neckTurnToPredicted(*goalie) : neckTurnToPoint(OPP_GOALIE_SPOT);
    lookTo(normalizeAngle(turn));
}

void HeadDecision::decideForLookCarefullyToOppPlayer(TurnNeckMode& mode, int targetNum)
{
    LogStream& log = logger["MainLog"];
    log << "\tHeadDecision::decideForLookCarefullyToOppPlayer" << std::endl;
    const Player* opponent = validFullPlayer(TID_OPPONENT, targetNum);
    if (opponent == nullptr) {
        log << "\tfullPlayer(attentionNum) is not valid" << std::endl;
        mode = TNM_LOOK_CAREFULLY;
        return;
    }
    log << "\tfullPlayer(attentionNum) is valid" << std::endl;
    log << "\tfullPlayer(attentionNum).getPos : " << opponent->getPos() << std::endl;
    lookTo(normalizeAngle(neckTurnToPredicted(*opponent)));
}

void HeadDecision::decideForLookCarefullyToOppAndBall(TurnNeckMode& mode, int targetNum)
{
    logger["MainLog"] << "\t HeadDecision::decideForLookCarefullyToOppAndBall" << std::endl;
    lookAlternately(validFullPlayer(TID_OPPONENT, targetNum), true, mode);
}

void HeadDecision::decideForLookNormallyToOurGoalie(TurnNeckMode& mode)
{
    LogStream& log = logger["MainLog"];
    log << "\tHeadDecision::decideForLookNormallyToOurGoalie" << std::endl;
    const Player* goalie = worldModel->getOurGoalie();
    float turn;
    if (goalie != nullptr) {
        turn = neckTurnToPredicted(*goalie);
    } else {
        turn = neckTurnToPoint(OUR_GOALIE_SPOT);
        log << "\tgoalie is not valid, dir : " << turn << std::endl;
    }
    turn = normalizeAngle(turn);
    log << "\tdir : " << turn << std::endl;
    if (std::fabs(turn) > OUR_GOALIE_MAX_TURN)
        mode = TNM_LOOK_CAREFULLY;
    else
        turnNeckCommand = std::make_unique<TurnNeckCommand>(turn);
}

void HeadDecision::decideForOffensiveIntercept(TurnNeckMode&)
{
    LogStream& log = logger["MainLog"];
    log << "HeadDecision::decideForOffensiveIntercept" << std::endl;
    float turn = normalizeAngle(ball.getHeadRelPos().getDirection());
    log << "\tBall Dir : " << turn << std::endl;
    turn += isEven(worldModel->getCurCycle()) ? -INTERCEPT_OFFSET : INTERCEPT_OFFSET;
    log << "\tDir : " << turn << std::endl;
    turnNeckCommand = std::make_unique<TurnNeckCommand>(turn);
}

void HeadDecision::decideForOffensiveLook(TurnNeckMode& mode)
{
    LogStream& log = logger["MainLog"];
    log << "\tHeadDecision::decideForOffensiveLook" << std::endl;
    log << "Look Carefully!" << std::endl;
    ballDirWeight = CAREFUL_BALL_DIR_WEIGHT;
    mode = TNM_LOOK_CAREFULLY;
}

void HeadDecision::decideForLookToReceiver(TurnNeckMode& mode, int targetNum)
{
    logger["MainLog"] << "\t HeadDecision::decideForLookToReceiver" << std::endl;
    const Player* receiver = validFullPlayer(TID_TEAMMATE, targetNum);
    if (receiver == nullptr) {
        giveUp(mode);
        return;
    }
    // The receiver as the model holds it now, not moved a cycle.
    const float offset = isEven(worldModel->getCurCycle()) ? CAREFUL_OFFSET : -CAREFUL_OFFSET;
    lookTo(normalizeAngle(receiver->getHeadRelPos().getDirection() + offset));
}

void HeadDecision::decideForLookToDir(TurnNeckMode&, float direction)
{
    logger["MainLog"] << "HeadDecision::decideForLookToDir" << std::endl;
    const float turn = normalizeAngle(direction - worldModel->getBody()->getHeadDir());
    lookTo(normalizeAngle(limitNeckTurn(turn)));
}

void HeadDecision::decideForLookToTmmAndBall(TurnNeckMode& mode, int targetNum)
{
    logger["MainLog"] << "\t HeadDecision::decideForLookToTmmAndBall" << std::endl;
    lookAlternately(validFullPlayer(TID_TEAMMATE, targetNum), false, mode);
}
