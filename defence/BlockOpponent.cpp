/*
 * Finds where a defender should stand to block one opponent and, for the player himself, builds
 * the move there. getBlockPoint and execute both go through walk, which steps from the opponent
 * along his own y toward our goal line. getBlockPoint asks for half the blocker's distance and
 * only evaluates. execute asks for the full distance, takes a power from getDashPower and picks
 * the go-to skill by play mode. The command execute builds waits in the object until getCommand
 * moves it out.
 */
#include "defence/BlockOpponent.h"

#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "foundation/Vector.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/ForbiddenAreaGotoPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

// Each character is one uniform number, as isInPlayerList reads it in getDashPower.
const std::string BlockOpponent::SAVING_PLAYERS = "2345768";

namespace {

// getBlockPoint's share of the blocker's distance; execute's is 1.
constexpr double EVALUATION_FACTOR = 0.5;
constexpr double EXECUTE_FACTOR = 1;
// The walk's bound: more steps than the field's length holds, so that it
// ends even on a position that is not a number.
constexpr int MAX_WALK_STEPS = 1000;
// Dash power rules: the ball's x beyond which the saving players slow down,
// and by how much.
constexpr float SAVING_BALL_X = 15;
// Example for a saving player: the ball at x 20 gives 70; the ball at x 30 gives 70 and then 55.
constexpr float SAVING_POWER = 70;
constexpr float SAVING_BALL_X_FAR = 25;
constexpr float SAVING_DEDUCTION_FAR = 15;
// Near the point, metres, and the deduction for each.
constexpr float NEAR_POINT = 2;
constexpr float VERY_NEAR_POINT = 1;
// Both deductions apply within 1 m: at 0.8 m from the point, a rested player who is not saving
// gets 100 - 20 - 20 = 60.
constexpr float NEAR_DEDUCTION = 20;
// Tired below this stamina, and the deduction.
constexpr float TIRED_STAMINA = 2800;
constexpr float TIRED_DEDUCTION = 40;
constexpr float FULL_POWER = 100;

}

BlockOpponent::BlockOpponent(const WorldModel& worldModel) : worldModel(worldModel) {}

BlockOpponent::~BlockOpponent() = default;

std::unique_ptr<Command> BlockOpponent::getCommand()
{
    return std::move(command);
}

// Worked case: target at (-10, 5), blocker at (-20, 5), factor 1: at x = -15 both are 5 away and
// the walk ends there (DISTANCE) unless the defence line stops it first. With factor 0.5 the test
// first holds at about x = -13.4.
Point BlockOpponent::walk(const Vector& blocker, const Vector& target, double factor, WalkEnd& end,
                          double& lastX) const
{
    const double tx = target.getX();
    const double ty = target.getY();
    Point result = target.asPoint();
    lastX = tx;
    if (tx <= WALK_END_X) {
        end = WalkEnd::TARGET_BEHIND_LINE_END;
        return result;
    }
    const double defenceLine = worldModel.getOurOffsideLine(true);
    const Vector2D targetPos(tx, ty);
    const Vector2D blockerPos = blocker.asVector2D();
    end = WalkEnd::LINE_END;
    double x = tx;
    // result and lastX are set before the checks, so a stop by the defence line returns the first
    // candidate already behind it.
    for (int step = 0; step < MAX_WALK_STEPS; ++step) {
        const Vector2D candidate(x, ty);
        result = Point(static_cast<float>(x), static_cast<float>(ty));
        lastX = x;
        if (defenceLine > x) {
            end = WalkEnd::DEFENCE_LINE;
            break;
        }
        if (targetPos.dist(candidate) >= factor * blockerPos.dist(candidate)) {
            end = WalkEnd::DISTANCE;
            break;
        }
        x -= WALK_STEP;
        // Leaving here keeps the previous candidate, the last one above x = -52, with end still
        // LINE_END.
        if (x <= WALK_END_X)
            break;
    }
    return result;
}

Point BlockOpponent::getBlockPoint(const Vector& blocker, const Vector& target) const
{
    WalkEnd end;
    double lastX;
    // end and lastX are only needed by execute's log.
    return walk(blocker, target, EVALUATION_FACTOR, end, lastX);
}

float BlockOpponent::getDashPower(Point target) const
{
    const Body& body = *worldModel.getBody();
    const float ballX = worldModel.getBall()->getPos().getX();
    const bool saving = isInPlayerList(body.getUniNum(), SAVING_PLAYERS);
    float power = FULL_POWER;
    if (ballX > SAVING_BALL_X && saving)
        power = SAVING_POWER;
    if (ballX > SAVING_BALL_X_FAR && saving)
        power -= SAVING_DEDUCTION_FAR;
    const float distance = body.getPos().getDistance(target);
    // Example: 1.5 m from the point costs 20 and 0.5 m costs 40; a tired saving player with the
    // ball at x 30 and 0.5 m to go reaches 55 - 40 - 40 = -25 before the floor below.
    if (distance < NEAR_POINT) {
        power -= NEAR_DEDUCTION;
        if (distance < VERY_NEAR_POINT)
            power -= NEAR_DEDUCTION;
    }
    const float stamina = body.getStamina();
    if (stamina < TIRED_STAMINA)
        power -= TIRED_DEDUCTION;
    // Deductions that add up below 0 would turn into a backward dash away
    // from the point.
    power = std::max(power, 0.0f);
    return worldModel.getSafeDashPower(power, stamina);
}

void BlockOpponent::execute(const Player* target)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    markTarget = target;
    log << "Entering BlockOpponent::execute" << std::endl;
    // A null target still leaves a command, so getCommand then returns an EmptyCommand rather than
    // null.
    if (target == nullptr) {
        log << "no markTarget to block" << std::endl;
        command = std::make_unique<EmptyCommand>();
        return;
    }
    const Vector& targetPos = target->getPos();
    log << "myPos.dist(targetPos) = " << body.getDistance(*target) << std::endl;
    log << "markTarget->pos() is " << targetPos.getX() << ", " << targetPos.getY() << std::endl;

    WalkEnd end;
    double lastX;
    // With factor 1 the point is the first one on the walk that is at least as far from the
    // opponent as from the player.
    const Point blockPoint = walk(body.getPos(), targetPos, EXECUTE_FACTOR, end, lastX);
    if (end == WalkEnd::DEFENCE_LINE) {
        log << "x az defside line gozasht" << std::endl;
    } else if (end == WalkEnd::DISTANCE) {
        log << "myPos.dist(target) >= markTarget->pos().dist(target)" << std::endl;
        log << "x = " << lastX << "\t y is" << blockPoint.y << std::endl;
    }

    const float power = getDashPower(blockPoint);
    log << "BlockOpponent target is " << blockPoint.x << ", " << blockPoint.y << std::endl;
    log << "DashPower is " << power << std::endl;

    if (worldModel.getPlayMode() == PM_PLAY_ON) {
        DashNormalGotoPoint go(blockPoint.x, blockPoint.y, GOTO_DISTANCE, body, power, GOTO_ANGLE);
        command = go.getCommand();
    } else {
        // Outside play_on the ball's position and the 10 m radius go to ForbiddenAreaGotoPoint, so
        // the way to the point keeps around the circle about the ball.
        ForbiddenAreaGotoPoint go(blockPoint.x, blockPoint.y, worldModel.getBall()->getPos().asPoint(),
                                  SET_PLAY_BALL_RADIUS, body, false);
        command = go.getCommand();
    }
    log << "Exiting BlockOpponent::execute" << std::endl;
}
