// The goalkeeper's play_on decision: back-pass tracking, catch, clear,
// tackle, intercept, block and positioning, and its says. The line and the
// place on it are in GoalieDecisionLine.cpp.

#include "decision/GoalieDecision.h"

#include "agent/DecideCommonTypes.h"
#include "attack/NewClear.h"
#include "decision/DefensePlan.h"
#include "decision/NonPlayOnDecision.h"
#include "defence/TackleDecision.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Rectangle.h"
#include "sharedstate/DecisionState.h"
#include "skills/FastKickToDir.h"
#include "skills/GoalieGotoPoint.h"
#include "skills/NewIntercept.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

bool GoalieDecision::backPass = false;
int GoalieDecision::backPassCycle = 0;
GoalieDecision::TackleMarks GoalieDecision::teammatesTackling = {};
GoalieDecision::TackleMarks GoalieDecision::opponentsTackling = {};
int GoalieDecision::countedPlayOnStart = 0;

static_assert(GoalieDecision::TEAM_SIZE == WorldModelBase::TEAM_SIZE, "one tackle mark per uniform number");

namespace {

[[maybe_unused]] const bool registered =
    DecisionState::add(GoalieDecision::backPass) && DecisionState::add(GoalieDecision::backPassCycle)
    && DecisionState::add(GoalieDecision::teammatesTackling) && DecisionState::add(GoalieDecision::opponentsTackling)
    && DecisionState::add(GoalieDecision::countedPlayOnStart);

// The catch rectangle, borders inside.
const Rectangle CATCH_AREA(Point(GoalieDecision::CATCH_AREA_MIN_X, GoalieDecision::CATCH_AREA_HALF_WIDTH),
                           Point(GoalieDecision::CATCH_AREA_MAX_X, -GoalieDecision::CATCH_AREA_HALF_WIDTH));
// The centre of our goal: the goalkeeper runs at the ball within
// BLOCK_RADIUS of it, and kicks the ball away from it.
const Point GOAL_CENTER(-52.5f, 0);
constexpr float BLOCK_RADIUS = 8;
// A back pass heading between the posts (|y| below GOAL_MOUTH_HALF_WIDTH at
// our goal line) that nobody stops before NOBODY_STOPS_X is caught.
constexpr double GOAL_LINE_X = -52.5;
constexpr double GOAL_MOUTH_HALF_WIDTH = 7.5;
constexpr float NOBODY_STOPS_X = -52;
constexpr int ROUTE_CYCLES = 30;
constexpr double VERTICAL_ROUTE = 0.0001;
// The neck follows a ball nearer than this (metres).
constexpr float NEAR_BALL_DISTANCE = 25;
// The attention runs over the teammates FIRST_LISTENED to FIRST_LISTENED +
// LISTENED_COUNT - 1, one per cycle.
constexpr int FIRST_LISTENED = 2;
constexpr int LISTENED_COUNT = 7;
// The goalkeeper's uniform number in its position say.
constexpr int GOALIE_UNUM = 1;
// The wanted body direction on the line, towards the ball's side.
constexpr float KEEP_DIRECTION = 90;

// Who kicks the ball in a play mode before play on.
enum class SetPlayKicker { NOBODY, US, THEM };

SetPlayKicker setPlayKicker(PlayMode mode)
{
    // Their kick-off is grouped with the placements before a kick-off.
    if (mode == PM_KICK_OFF_OPP)
        return SetPlayKicker::THEM;
    switch (NonPlayOnDecision::getPlayModeGroup(mode)) {
    case NonPlayOnDecision::PlayModeGroup::OUR_KICK_OFF:
    case NonPlayOnDecision::PlayModeGroup::OUR_SET_PLAY:
        return SetPlayKicker::US;
    case NonPlayOnDecision::PlayModeGroup::THEIR_SET_PLAY:
        return SetPlayKicker::THEM;
    default:
        return SetPlayKicker::NOBODY;
    }
}

// A tackle not counted yet: the player shows the tackle mark and did not at
// the last look (whose mark is kept in seenBefore).
bool isNewTackle(const Player& player, bool& seenBefore)
{
    const bool tackling = player.isTackling();
    const bool fresh = tackling && !seenBefore;
    seenBefore = tackling;
    return fresh;
}

}

GoalieDecision::GoalieDecision(const WorldModel& worldModel)
    : goalieLine(0), goalieY(0), worldModel(worldModel)
{
}

GoalieDecision::~GoalieDecision() = default;

std::unique_ptr<Command> GoalieDecision::getCommand()
{
    return std::move(command);
}

bool GoalieDecision::isBallInCatchArea() const
{
    return CATCH_AREA.isInRectangle(worldModel.getBall()->getPos().asPoint());
}

float GoalieDecision::getCatchDiagonal() const
{
    float length = 0;
    float width = 0;
    Object::readParameter(worldModel.getServerParam(), "catchable_area_l", length);
    Object::readParameter(worldModel.getServerParam(), "catchable_area_w", width);
    return atan2Deg(width / 2, length);
}

float GoalieDecision::getCatchDirection() const
{
    return worldModel.getBall()->getBodyRelPos().getDirection() - getCatchDiagonal();
}

std::unique_ptr<Command> GoalieDecision::catchBall() const
{
    const float ballDirection = worldModel.getBall()->getBodyRelPos().getDirection();
    const float diagonal = getCatchDiagonal();
    const float direction = ballDirection - diagonal;
    logger["MainLog"] << "zavieye catch = " << ballDirection << " diagonal = " << diagonal << " end = " << direction
                      << std::endl;
    return std::make_unique<CatchCommand>(direction);
}

void GoalieDecision::decide(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();

    command = std::make_unique<EmptyCommand>();
    goalieLine = getGoalieLine();
    goalieY = getGoalieY();
    decideSay(form);

    if (body.getDistance(ball) < NEAR_BALL_DISTANCE)
        form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;
    form.sayForm.attentionNum = worldModel.getCurCycle() % LISTENED_COUNT + FIRST_LISTENED;
    log << "my commander is " << form.sayForm.attentionNum << std::endl;

    trackBackPass();

    fastIC.logFastestPlayers();
    log << "Ball is " << (worldModel.isBallCatchable() ? "" : "NOT") << " Catchable." << std::endl;
    log << "Ball Distance = " << body.getDistance(ball) << std::endl;
    log << "backPass : " << backPass << std::endl;

    if (tryCatch())
        return;

    if (worldModel.isBallKickable()) {
        clearOrCatch(form);
        return;
    }

    TackleDecision tackle(worldModel);
    if (tackle.decide(form)) {
        log << "Tackle Value is true, tackling" << std::endl;
        command = tackle.getCommand();
        return;
    }

    if (intercept(form)) {
        log << "Goalie Intercepting!!!" << std::endl;
        return;
    }

    if (fastIC.isSelfFastestTeammate() && body.getDistance(GOAL_CENTER) < BLOCK_RADIUS) {
        log << "Goalie Blocking!!!" << std::endl;
        NewIntercept block(&worldModel);
        block.calculate();
        block.execute(form);
        command = block.getCommand();
        return;
    }

    log << "Goalie Positioning Selected" << std::endl;
    const float keepDirection = body.getPos().getY() > ball.getPos().getY() ? -KEEP_DIRECTION : KEEP_DIRECTION;
    GoalieGotoPoint move(goalieLine, goalieY, body, keepDirection);
    command = move.getCommand();
}

void GoalieDecision::trackSetPlayKick()
{
    if (worldModel.getPlayOnStartCount() == countedPlayOnStart)
        return;
    countedPlayOnStart = worldModel.getPlayOnStartCount();
    if (worldModel.getVirtualPlayModeBeforePlayOn() == VPM_DROP_BALL)
        return;
    LogStream& log = logger["MainLog"];
    switch (setPlayKicker(worldModel.getPlayModeBeforePlayOn())) {
    case SetPlayKicker::US:
        log << "our set play counts as our kick" << std::endl;
        backPass = true;
        backPassCycle = worldModel.getPlayOnStartCycle();
        break;
    case SetPlayKicker::THEM:
        log << "their set play counts as their kick" << std::endl;
        backPass = false;
        break;
    case SetPlayKicker::NOBODY:
        break;
    }
}

void GoalieDecision::trackBackPass()
{
    trackSetPlayKick();
    // The server counts a tackle as a kick for its back-pass rule.
    LogStream& log = logger["MainLog"];
    for (int i = 0; i < TEAM_SIZE; ++i) {
        const Player* opponent = worldModel.fullPlayer(TID_OPPONENT, i);
        const bool tackle = isNewTackle(*opponent, opponentsTackling[static_cast<size_t>(i)]);
        if (!opponent->isValid())
            continue;
        if (tackle)
            log << "opponent " << i + 1 << " tackles" << std::endl;
        if (opponent->isKicking() || tackle)
            backPass = false;
    }
    for (int i = 0; i < TEAM_SIZE; ++i) {
        const Player* teammate = worldModel.fullPlayer(TID_TEAMMATE, i);
        const bool tackle = isNewTackle(*teammate, teammatesTackling[static_cast<size_t>(i)]);
        if (!teammate->isValid())
            continue;
        if (tackle)
            log << "teammate " << i + 1 << " tackles" << std::endl;
        if (teammate->isKicking() || tackle) {
            backPass = true;
            backPassCycle = worldModel.getCurCycle();
        }
    }
    if (worldModel.getCurCycle() - backPassCycle > BACK_PASS_CYCLES)
        backPass = false;
}

bool GoalieDecision::tryCatch()
{
    if (!worldModel.isBallCatchable() || !isBallInCatchArea() || worldModel.isBallKickableForTeammate())
        return false;
    LogStream& log = logger["MainLog"];
    log << "ball is catchable" << std::endl;

    const Ball& ball = *worldModel.getBall();
    Ball route = ball;
    for (int i = 0; i < ROUTE_CYCLES; ++i)
        route.simulateByDynamics(*worldModel.getBody(), 0, BS_NONE, Object::NO_COUNT);
    const std::vector<FastICResult>& results = worldModel.getFastIC().getResults();
    const bool nobodyStops = results.empty() || results.front().reachPoint.x < NOBODY_STOPS_X;
    log << "oppPossessor : " << nobodyStops << std::endl;

    if (backPass) {
        const double x0 = ball.getPos().getX();
        const double y0 = ball.getPos().getY();
        const double dx = route.getPos().getX() - x0;
        const double dy = route.getPos().getY() - y0;
        const double goalY = std::fabs(dx) < VERTICAL_ROUTE ? INVALID_VALUE : y0 + dy * (GOAL_LINE_X - x0) / dx;
        if (goalY > -GOAL_MOUTH_HALF_WIDTH && goalY < GOAL_MOUTH_HALF_WIDTH && nobodyStops
            && !worldModel.isBallKickable()) {
            log << "sag khord!! backPass mikonim!!!!!" << std::endl;
            command = catchBall();
            return true;
        }
        return false;
    }
    log << "ball is catchable, and !backPass. catch ball" << std::endl;
    command = catchBall();
    return true;
}

void GoalieDecision::clearOrCatch(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    NewClear clear(worldModel);
    if (clear.getValue()) {
        log << "return clear" << std::endl;
        clear.execute(form);
        command = clear.getCommand();
        return;
    }
    log << "clear value is false" << std::endl;
    if (isBallInCatchArea() && !backPass) {
        command = catchBall();
        return;
    }
    // A catch outside the penalty area or of a back pass is a free kick for
    // the opponents: the ball goes away from our goal instead.
    const Ball& ball = *worldModel.getBall();
    const float away = (ball.getPos() - Vector(GOAL_CENTER)).getDirection();
    log << "no catch allowed here, kicking away to " << away << std::endl;
    FastKickToDir kick(away, ball, *worldModel.getBody());
    command = kick.getCommand();
}

void GoalieDecision::decideSay(DecideCommonTypes& form) const
{
    LogStream& log = logger["MainLog"];
    log << "Seen Counter = " << worldModel.getBall()->getSeenCounter() << std::endl;
    // The owner is named only when our team reaches the ball first.
    if (DefensePlan::requestBallOwner(worldModel, form.sayForm) && form.sayForm.ballOwnerUnum != 0)
        log << "lirt : " << form.sayForm.ballOwnerUnum << std::endl;
    const Body& body = *worldModel.getBody();
    form.sayForm.positioningUnum = GOALIE_UNUM;
    form.sayForm.positioningPos = body.getPos().asPoint();
    form.sayForm.addSayType(SAY_POSITIONING);
}
