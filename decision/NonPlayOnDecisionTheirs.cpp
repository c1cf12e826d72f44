// The set-play decision's branch for the opponents' set plays: the
// goalkeeper keeps its line, a player the coach gives an opponent marks him,
// the defenders hold their defensive areas, the others their set-play
// targets, all outside the 10 m circle about the ball.

#include "decision/NonPlayOnDecision.h"

#include "agent/DecideCommonTypes.h"
#include "defence/BlockOpponent.h"
#include "defence/DefendersArea.h"
#include "defence/NonPlayOnMark.h"
#include "defence/PhysicalMark.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/ForbiddenAreaGotoPoint.h"
#include "skills/GoalieGotoPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

namespace {

constexpr int GOALIE_UNUM = 1;
constexpr int FIRST_DEFENDER_UNUM = 2;
constexpr int LAST_DEFENDER_UNUM = 8;

// A player this near its target keeps its own position as the target.
constexpr float IN_PLACE_DISTANCE = 1.5f;
// The goalkeeper's body along its line, toward the ball's side.
constexpr float GOALIE_KEEP_DIRECTION = 90;
// A forward marks the coach's opponent only when the opponent stands this
// near its target.
constexpr float FORWARD_MARK_DISTANCE = 10;
// An opponent behind this x and this far from the ball is marked closely.
constexpr float CLOSE_MARK_X = -24;
constexpr float CLOSE_MARK_BALL_DISTANCE = 9;
// The look-around turn of a marker whose opponent is unknown.
constexpr float LOOK_AROUND_MOMENT = 100;
// Within this distance of the ball the walk goes around the circle of
// FORBIDDEN_RADIUS about it.
constexpr float FORBIDDEN_WALK_DISTANCE = 15;
constexpr float FORBIDDEN_RADIUS = 10;
// The plain walk.
constexpr float WALK_THRESHOLD = 0.5f;
constexpr float WALK_POWER = 30;
constexpr float WALK_ANGLE_TOLERANCE = 6;

} // namespace

void NonPlayOnDecision::theirSetPlay(DecideCommonTypes& form)
{
    auto& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Point ball = worldModel.getBall()->getPos().asPoint();
    const int ownUnum = static_cast<int>(body.getUniNum());

    Point target = getTargetPoint(ownUnum);
    if (body.getDistance(target) < IN_PLACE_DISTANCE)
        target = body.getPos().asPoint();
    log << "Positioning targetPoint: " << target << std::endl;

    if (ownUnum == GOALIE_UNUM) {
        const float keep = body.getPos().getY() > ball.y ? -GOALIE_KEEP_DIRECTION : GOALIE_KEEP_DIRECTION;
        command = GoalieGotoPoint(target.x, target.y, body, keep).getCommand();
        return;
    }
    if (ownUnum < FIRST_DEFENDER_UNUM || ownUnum > TEAM_SIZE)
        return;
    if (theirSetPlayMark(form, target))
        return;

    log << "I'm not marker!" << std::endl;
    if (ownUnum <= LAST_DEFENDER_UNUM) {
        DefendersArea areas(worldModel, DefendersArea::AREA_COUNT);
        areas.calculate();
        int area = worldModel.getMarkPairIndex(ownUnum);
        if (area == WorldModelHear::NO_MARK_PAIR) {
            log << "my area is 99" << std::endl;
            area = getAreaIndex(ownUnum);
        }
        log << "my area : " << area << std::endl;
        if (const std::optional<Rectangle> home = areas.getArea(area)) {
            const Point topLeft = home->getTopLeft();
            const Point bottomLeft = home->getBottomLeft();
            target = Point((topLeft.x + bottomLeft.x) / 2, (topLeft.y + bottomLeft.y) / 2);
        }
    }
    log << "homePos : " << target << std::endl;

    if (body.getDistance(ball) < FORBIDDEN_WALK_DISTANCE) {
        log << "Use ForbiddenAreaGotoPoint" << std::endl;
        command = ForbiddenAreaGotoPoint(target.x, target.y, ball, FORBIDDEN_RADIUS, body, false).getCommand();
    } else {
        log << "Use DashNormalGotoPoint" << std::endl;
        command = DashNormalGotoPoint(target.x, target.y, WALK_THRESHOLD, body, WALK_POWER, WALK_ANGLE_TOLERANCE)
                      .getCommand();
    }
}

bool NonPlayOnDecision::theirSetPlayMark(DecideCommonTypes& form, Point target)
{
    auto& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const int ownUnum = static_cast<int>(body.getUniNum());

    const int markTarget = worldModel.getCoachMarkTarget(ownUnum);
    log << "my markTarget : " << markTarget << std::endl;
    if (markTarget == 0)
        return false;
    // A number the coach could not mean names nobody.
    const Player* opponent = markTarget >= 1 && markTarget <= TEAM_SIZE
                                 ? worldModel.fullPlayer(TID_OPPONENT, markTarget - 1)
                                 : nullptr;
    if (opponent != nullptr && opponent->getDistance(target) > FORWARD_MARK_DISTANCE
        && ownUnum > LAST_DEFENDER_UNUM)
        return false;

    if (opponent == nullptr || !opponent->isValid()) {
        log << "my target is not valid" << std::endl;
        form.headForm.tnMode = TNM_KEEP_NECK;
        if (worldModel.getCurCycle() % 2 != 0)
            command = std::make_unique<TurnCommand>(LOOK_AROUND_MOMENT);
        return true;
    }

    if (opponent->getPos().getX() < CLOSE_MARK_X && opponent->getDistance(ball) > CLOSE_MARK_BALL_DISTANCE) {
        log << "execute playOn PhysicalMark" << std::endl;
        PhysicalMark mark(worldModel, opponent);
        if (mark.isTargetClose()) {
            mark.decide();
            command = mark.getCommand();
            log << "return PhysicalMark" << std::endl;
        } else {
            BlockOpponent block(worldModel);
            block.execute(opponent);
            command = block.getCommand();
            log << "return BlockOpponent" << std::endl;
        }
    } else {
        log << "execute NonPlayOnMark" << std::endl;
        NonPlayOnMark mark(worldModel, opponent);
        mark.decide(form);
        command = mark.getCommand();
    }
    form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL;
    form.headForm.targetNum = markTarget;
    return true;
}
