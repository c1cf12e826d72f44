// The set-play decision's branches for kick-offs and our own set plays: the
// line-up before a kick-off, our kick-off, and at our set plays the walk to
// the targets and the kicker's pass.

#include "decision/NonPlayOnDecision.h"

#include "agent/DecideCommonTypes.h"
#include "attack/Pass.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "sharedstate/Share.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/FastKickToPoint.h"
#include "skills/KickPlanner.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>

namespace {

constexpr int GOALIE_UNUM = 1;
constexpr int FIRST_FIELD_UNUM = 2;
constexpr int KICK_OFF_TAKER_UNUM = 11;
constexpr int KICK_OFF_COUNTER_UNUM = 7;
constexpr int FORWARD_A_UNUM = 9;
constexpr int FORWARD_B_UNUM = 10;

// The before-kick-off table is looked up at this fixed ball point; the
// kick-off is kicked toward that table's goalkeeper place.
const Point KICK_OFF_REFERENCE(-100, -100);
constexpr int KICK_OFF_TARGET_COLUMN = 1;
// A player this near its kick-off place turns to the centre spot instead.
constexpr float KICK_OFF_PLACE_TOLERANCE = 0.01f;
const Point CENTRE_SPOT(0, 0);

// Walking to the set-play target.
constexpr float SET_PLAY_TOLERANCE = 0.7f;
constexpr float SET_PLAY_DASH_THRESHOLD = 0.5f;
constexpr float SET_PLAY_DASH_POWER = 30;
constexpr float SET_PLAY_ANGLE_TOLERANCE = 6;
constexpr float SET_PLAY_WAIT_TURN = 80;
// The kicker goes to the ball at full power: at SET_PLAY_DASH_POWER (about
// 0.3 m a cycle) a kicker 20 m away would not reach it before the server
// drops the ball (drop_ball_time, 100 cycles by default).
constexpr float KICKER_DASH_POWER = 100;
// Beyond this ball x the forwards 9 and 10 stand at y +-7 on the ball's side.
constexpr float FORWARD_NEAR_POST_BALL_X = 36;
constexpr float FORWARD_NEAR_POST_Y = 7;
// The kick-in taker first stands this far beyond the ball toward the touch
// line, then, once within KICK_IN_STEP_DISTANCE of that point, steps to the
// ball; on the way out its tolerance is KICK_IN_TOLERANCE.
constexpr float KICK_IN_BEHIND = 1.1f;
constexpr float KICK_IN_STEP_DISTANCE = 0.5f;
constexpr float KICK_IN_TOLERANCE = 0.3f;
// The goalkeeper's move after a catch places it exactly on its spot, and the
// server refuses more than goalie_max_moves (2) of them ("(error
// too_many_moves)"). Its own estimate then strays from the spot by up to
// about 0.7 m, so within this distance it stays where it is.
constexpr float GOALIE_MOVE_TOLERANCE = 2;

// Our goal kick's spots, the relay's distance from them, and the margin of
// the next cycle's kickable radius.
const Point GOAL_KICK_SPOTS[2] = {Point(-47.5f, 9), Point(-47.5f, -9)};
constexpr float GOAL_KICK_SPOT_DISTANCE = 2;
constexpr float ESCAPE_RADIUS_MARGIN = 0.1f;
constexpr float ESCAPE_MIN_SPEED = 0.01f;

// With no pass and the drop this near, the kicker sends the ball toward the
// opponents' goal rather than let the referee drop it.
const Point OPPONENT_GOAL(52.5f, 0);

} // namespace

void NonPlayOnDecision::beforeKickOff()
{
    auto& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const int ownUnum = static_cast<int>(body.getUniNum());
    const int column = ownUnum <= GOALIE_UNUM ? GOALIE_UNUM : tableColumn(ownUnum);
    const Point place = WorldModelUtilities::getBeforeKickOffPositioning().getNearestPos(column, KICK_OFF_REFERENCE);
    log << "Before Kick Off Point: " << place << std::endl;
    if (body.getDistance(place) > KICK_OFF_PLACE_TOLERANCE)
        command = std::make_unique<MoveCommand>(place.x, place.y);
    else
        command = TurnToPoint(CENTRE_SPOT.x, CENTRE_SPOT.y, body, 0).getCommand();
    log << "after command" << std::endl;
}

void NonPlayOnDecision::ourKickOff(DecideCommonTypes& form)
{
    auto& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const int ownUnum = static_cast<int>(body.getUniNum());

    if (ownUnum == KICK_OFF_TAKER_UNUM) {
        if (!worldModel.isBallKickable()) {
            // A kick of a ball out of reach is lost: walk to it first.
            log << "kick off: going to the ball" << std::endl;
            command = DashNormalGotoPoint(ball.getPos().getX(), ball.getPos().getY(), SET_PLAY_DASH_THRESHOLD, body,
                                          KICKER_DASH_POWER, SET_PLAY_ANGLE_TOLERANCE)
                          .getCommand();
        } else if (remainCycle <= std::max(setPlayCycles - KICK_OFF_WAIT, 0)
                   && (isStaminaReady() || remainCycle <= FORCED_KICK_REMAIN)) {
            const Point target = WorldModelUtilities::getBeforeKickOffPositioning().getNearestPos(
                KICK_OFF_TARGET_COLUMN, KICK_OFF_REFERENCE);
            log << "kick off to " << target << std::endl;
            command = FastKickToPoint(target.x, target.y, ball, body).getCommand();
            Share::lastNonPlayOnCycleWithMyKick = worldModel.getCurCycle();
        }
    }
    if (ownUnum == KICK_OFF_COUNTER_UNUM) {
        Share::cyclesSinceKickOff = 0;
        form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;
    }
}

void NonPlayOnDecision::ourSetPlay(DecideCommonTypes& form)
{
    takeOverAbandonedKick();
    ourSetPlayMovement(form);
    ourSetPlayKick(form);
}

void NonPlayOnDecision::takeOverAbandonedKick()
{
    const Body& body = *worldModel.getBody();
    const int ownUnum = static_cast<int>(body.getUniNum());
    if (remainCycle > TAKE_OVER_REMAIN || ownUnum == kicker || ownUnum == GOALIE_UNUM || kicker == GOALIE_UNUM
        || playMode == PM_GOAL_KICK || isGoalieFreeKick())
        return;
    const Point ball = worldModel.getBall()->getPos().asPoint();
    const float ownDistance = body.getDistance(ball);
    if (ownDistance < TAKE_OVER_NEAR)
        return;
    for (int unum = FIRST_FIELD_UNUM; unum <= TEAM_SIZE; ++unum) {
        if (unum == ownUnum)
            continue;
        const Player& teammate = *worldModel.fullPlayer(TID_TEAMMATE, unum - 1);
        if (!teammate.isValid())
            continue;
        const float distance = teammate.getDistance(ball);
        if (distance < TAKE_OVER_NEAR || distance < ownDistance)
            return;
    }
    logger["MainLog"] << "nobody takes the kick, i take it (kicker was " << kicker << ")" << std::endl;
    if (receiver == ownUnum)
        receiver = kicker;
    kicker = ownUnum;
}

void NonPlayOnDecision::ourSetPlayMovement(DecideCommonTypes& form)
{
    auto& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Point ball = worldModel.getBall()->getPos().asPoint();
    const int ownUnum = static_cast<int>(body.getUniNum());

    if (ball.x > FORWARD_NEAR_POST_BALL_X) {
        if (ball.y > 0)
            targetPoints[FORWARD_A_UNUM - 1].setY(FORWARD_NEAR_POST_Y);
        else
            targetPoints[FORWARD_B_UNUM - 1].setY(-FORWARD_NEAR_POST_Y);
    }

    const bool isKicker = ownUnum == kicker && kicker != NOBODY;
    const bool isReceiver = ownUnum == receiver && receiver != NOBODY;
    Point target = getTargetPoint(ownUnum);
    if (isKicker && kicker != GOALIE_UNUM)
        target = ball;
    float tolerance = SET_PLAY_TOLERANCE;
    if (isKicker && playMode == PM_KICK_IN) {
        target = Point(ball.x, ball.y + (ball.y < 0 ? -KICK_IN_BEHIND : KICK_IN_BEHIND));
        if (body.getDistance(target) < KICK_IN_STEP_DISTANCE) {
            target = ball;
            tolerance = SET_PLAY_TOLERANCE;
        } else {
            tolerance = KICK_IN_TOLERANCE;
        }
    }
    if (isKicker && kicker == GOALIE_UNUM)
        tolerance = GOALIE_MOVE_TOLERANCE;
    if (isReceiver && playMode == PM_KICK_IN)
        form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;
    log << "target point: " << target << std::endl;

    if (body.getDistance(target) > tolerance) {
        if (isKicker && kicker == GOALIE_UNUM)
            command = std::make_unique<MoveCommand>(target.x, target.y);
        else
            command = DashNormalGotoPoint(target.x, target.y, SET_PLAY_DASH_THRESHOLD, body,
                                          isKicker ? KICKER_DASH_POWER : SET_PLAY_DASH_POWER,
                                          SET_PLAY_ANGLE_TOLERANCE)
                          .getCommand();
    } else if (playMode == PM_KICK_IN && (isKicker || isReceiver)) {
        command = TurnToPoint(ball.x, ball.y, body, 0).getCommand();
    } else {
        command = std::make_unique<TurnCommand>(SET_PLAY_WAIT_TURN);
    }
}

bool NonPlayOnDecision::isBallEscaping() const
{
    Body nextBody = *worldModel.getBody();
    nextBody.simulateByDynamics(true);
    Ball nextBall = *worldModel.getBall();
    nextBall.simulateByDynamics(nextBody, false, BS_NONE, Object::NO_COUNT);
    const Body& body = *worldModel.getBody();
    const float radius = nextBall.getSize() + body.getSize() + body.getKickableMargin() - ESCAPE_RADIUS_MARGIN;
    return nextBall.getVel().getMagnitude() > ESCAPE_MIN_SPEED && nextBall.getDistance(nextBody) > radius;
}

bool NonPlayOnDecision::setPlayPass(DecideCommonTypes& form, const char* valueText)
{
    Pass pass(worldModel);
    pass.setNonPlayOn(true);
    const float value = pass.getValue();
    logger["MainLog"] << valueText << value << std::endl;
    if (value <= Pass::PLAYABLE)
        return false;
    pass.execute(form);
    command = pass.getCommand();
    Share::lastNonPlayOnCycleWithMyKick = worldModel.getCurCycle();
    return true;
}

bool NonPlayOnDecision::ourSetPlayKick(DecideCommonTypes& form)
{
    auto& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const int ownUnum = static_cast<int>(body.getUniNum());
    if (!worldModel.isBallKickable())
        return false;
    const bool goalKick = playMode == PM_GOAL_KICK;

    if (ownUnum == kicker && kicker != NOBODY) {
        // The wait of KICK_WAIT cycles holds up only a kick on readiness: with
        // a short drop time (below KICK_WAIT + FORCED_KICK_REMAIN) it would
        // delay the forced kick and the last-chance kick, or lose the set
        // play to the drop.
        const bool ready = isAllPlayersReady();
        const bool timeToKick = remainCycle <= FORCED_KICK_REMAIN
                                || (ready && remainCycle <= std::max(setPlayCycles - KICK_WAIT, 0));
        const bool escaping = goalKick && isBallEscaping();
        if (timeToKick || escaping) {
            log << "isAllPlayersReady and i'm kicker" << std::endl;
            if (setPlayPass(form, "passValue is "))
                return true;
            if (remainCycle <= LAST_CHANCE_REMAIN) {
                log << "no pass and the drop is near: kick to the goal" << std::endl;
                command = FastKickToPoint(OPPONENT_GOAL.x, OPPONENT_GOAL.y, ball, body).getCommand();
                Share::lastNonPlayOnCycleWithMyKick = worldModel.getCurCycle();
                return true;
            }
            if (escaping) {
                command = KickPlanner::holdBall(&worldModel, body, ball, nullptr, KickPlanner::NO_DIRECTION);
                Share::lastNonPlayOnCycleWithMyKick = worldModel.getCurCycle();
                return true;
            }
            return false;
        }
    }

    if (goalKick && body.getDistance(GOAL_KICK_SPOTS[0]) > GOAL_KICK_SPOT_DISTANCE
        && body.getDistance(GOAL_KICK_SPOTS[1]) > GOAL_KICK_SPOT_DISTANCE) {
        log << "behem pass reside vali hanuz goal kicke" << std::endl;
        Pass pass(worldModel);
        pass.setNonPlayOn(true);
        const float value = pass.getValue();
        log << "passValue : " << value << std::endl;
        if (value > Pass::PLAYABLE && remainCycle <= std::max(setPlayCycles - RELAY_WAIT, 0)) {
            pass.execute(form);
            command = pass.getCommand();
            Share::lastNonPlayOnCycleWithMyKick = worldModel.getCurCycle();
            return true;
        }
        if (isBallEscaping()) {
            command = KickPlanner::holdBall(&worldModel, body, ball, nullptr, KickPlanner::NO_DIRECTION);
            Share::lastNonPlayOnCycleWithMyKick = worldModel.getCurCycle();
            return true;
        }
    }
    return false;
}
