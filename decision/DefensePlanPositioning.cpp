// The defenders' positioning step: marking the target physically, going to
// the home position, and the dash power for it; and the look to the ball and
// the virtual pass that come with a move home or a stay.

#include "decision/DefensePlan.h"

#include "agent/DecideCommonTypes.h"
#include "attack/VirtualPass.h"
#include "defence/BlockOpponent.h"
#include "defence/PhysicalMark.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "sharedstate/Share.h"
#include "skills/DangerAreaGotoPoint.h"
#include "skills/PerfectGotoPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>

namespace {

// Near our goal: the ball here is watched rather than followed, and the
// player goes home with the danger-area move facing the ball's reach point.
const Rectangle POSITIONING_DANGER_FIELD(Point(-53, 34), Point(-30, -34));
// The ball unseen for more than this many cycles in the danger field keeps
// the player where it is.
constexpr unsigned int DANGER_BALL_SIM_COUNT = 2;
// The player counts as home within these distances (metres): elsewhere, and
// inside the danger field.
constexpr float HOME_TOLERANCE = 1;
constexpr float HOME_TOLERANCE_DANGER = 1.5f;
// The positioning move's thresholds (degrees, metres) up the field and, for
// a body short of TIGHT_THRESHOLD_X, the tighter ones; the angle threshold
// grows by the distance to the target over ANGLE_PER_METRE.
constexpr float ANGLE_THRESHOLD = 30;
constexpr float DISTANCE_THRESHOLD = 4;
constexpr float TIGHT_ANGLE_THRESHOLD = 10;
constexpr float TIGHT_DISTANCE_THRESHOLD = 1;
constexpr float TIGHT_THRESHOLD_X = 35;
constexpr float ANGLE_PER_METRE = 2.5f;
// Moving up: the ball beyond this x counts as ours to go up for; a target at
// most MOVE_UP_LIMIT short of home, else one metre in front of the body.
constexpr float MOVE_UP_BALL_X = -5;
constexpr float MOVE_UP_LIMIT = 15;
constexpr float MOVE_UP_STEP = 1;
// A teammate (2 to 8, not a play-maker) below this stamina is tired; the
// dash power then drops by TIRED_POWER_DROP.
constexpr int FIRST_DEFENDER = 2;
constexpr int LAST_DEFENDER = 8;
constexpr float TIRED_STAMINA = 4400;
constexpr float TIRED_POWER_DROP = 40;
// The play-makers' posts.
constexpr int PLAY_MAKER_POST_A = 6;
constexpr int PLAY_MAKER_POST_B = 8;

// Dash power rules.
constexpr float FAR_DISTANCE = 2.5f;
constexpr float FAR_POWER = 90;
constexpr float NEAR_POWER = 70;
constexpr float PLAY_MAKER_TIRED_STAMINA = 5500;
constexpr float PLAY_MAKER_FORWARD_X = 10;
constexpr float PLAY_MAKER_TIRED_POWER = 60;
const char* const BACK_POSTS = "23457";
const char* const DEFENDER_NUMBERS = "2345768";
constexpr float OUR_BALL_DROP = 15;
constexpr float BALL_FORWARD_X = 20;
constexpr float BALL_FORWARD_DROP = 20;
constexpr float BALL_FAR_FORWARD_X = 30;
constexpr float BALL_FAR_FORWARD_DROP = 10;
// The player ahead of its target (and of our defenders' line) or far ahead of
// it runs back at full power; behind its target and last of the defenders
// it moves up at LINE_POWER.
constexpr float RETREAT_GAP = 3;
constexpr float AHEAD_OF_LINE = 5;
constexpr float FAR_RETREAT_GAP = 6;
constexpr float CATCH_UP_POWER = 100;
constexpr float ADVANCE_GAP = 3;
constexpr float LINE_POWER = 80;
constexpr float LOW_STAMINA = 2800;
constexpr float LOW_STAMINA_DROP = 40;

bool isPlayMakerPost(int post)
{
    return post == PLAY_MAKER_POST_A || post == PLAY_MAKER_POST_B;
}

}

void DefensePlan::lookAndAnnounce(DecideCommonTypes& form)
{
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();
    const int post = WorldModelUtilities::getPostNum(static_cast<int>(body.getUniNum()));
    const bool odd = worldModel.getCurCycle() % 2 != 0;
    const bool ourBall = fastIC.isOurTeamBallPossessor();
    if (((post == PLAY_MAKER_POST_B && odd) || (post == PLAY_MAKER_POST_A && !odd)) && ourBall) {
        form.headForm.tnMode = TNM_LOOK_TO_DIR;
        form.headForm.direction = (ball.getPos() - body.getPos()).getDirection();
    }
    VirtualPass virtualPass(worldModel);
    if (virtualPass.getValue() && ball.getSimCounter() <= 1 && fastIC.getFastestTeammateReachCycle(true) <= 2) {
        if (((post == PLAY_MAKER_POST_B && !odd) || (post == PLAY_MAKER_POST_A && odd)) && ourBall)
            form.sayForm.reset();
        logger["MainLog"] << "executing Vir Pass" << std::endl;
        virtualPass.decide(form);
    }
}

bool DefensePlan::doPositioning(bool markFlag, std::optional<Point> homePos, DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();

    if (markFlag && markTarget != nullptr) {
        const int target = static_cast<int>(markTarget->getUniNum());
        log << "mark value is true, marking" << std::endl;
        log << "mark target Unum is " << target << std::endl;
        PhysicalMark physicalMark(worldModel, markTarget);
        if (physicalMark.isTargetClose()) {
            log << "return PhysicalMark" << std::endl;
            physicalMark.decide();
            command = physicalMark.getCommand();
        } else {
            log << "return BlockOpponent" << std::endl;
            BlockOpponent blockOpponent(worldModel);
            blockOpponent.execute(markTarget);
            command = blockOpponent.getCommand();
        }
        form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL;
        form.headForm.targetNum = target;
        Share::lastMarkCycle = worldModel.getCurCycle();
        Share::lastMarkTarget = target;
        return true;
    }
    if (markFlag)
        log << "mark value is true without a target, positioning" << std::endl;

    // Stay tests.
    const Point ballPos = ball.getPos().asPoint();
    if (POSITIONING_DANGER_FIELD.isInRectangle(ballPos) && ball.getSimCounter() > DANGER_BALL_SIM_COUNT) {
        log << "ballCount > 2 and ball is in DangerField" << std::endl;
        return false;
    }
    if (!homePos) {
        log << "no HomePos to go to" << std::endl;
        return false;
    }
    const Point home = *homePos;
    const float homeDistance = body.getDistance(home);
    if (homeDistance <= HOME_TOLERANCE
        || (POSITIONING_DANGER_FIELD.isInRectangle(body.getPos().asPoint()) && homeDistance <= HOME_TOLERANCE_DANGER))
        return false;

    log << "Going to HomePos (I have nothing special to do)" << std::endl;
    lookAndAnnounce(form);

    // Near our goal: facing the ball's reach point.
    if (POSITIONING_DANGER_FIELD.isInRectangle(ballPos)) {
        log << "use DangerAreaGotoPoint" << std::endl;
        const std::vector<FastICResult>& results = fastIC.getResults();
        const Point face = results.empty() ? ballPos : results.front().reachPoint;
        const float power = static_cast<float>(getPositioningDashPower(home));
        DangerAreaGotoPoint move(home.x, home.y, body, ball, face, power);
        command = move.getCommand();
        return true;
    }

    log << "use PerfectGotoPoint" << std::endl;
    float angleThreshold = ANGLE_THRESHOLD;
    float distanceThreshold = DISTANCE_THRESHOLD;
    const bool backDash = false;
    Point target = home;
    const int unum = static_cast<int>(body.getUniNum());
    const int post = WorldModelUtilities::getPostNum(unum);
    const float bodyX = body.getPos().getX();
    if (!isPlayMakerPost(post) && bodyX < home.x
        && (fastIC.isOurTeamBallPossessor() || ballPos.x > MOVE_UP_BALL_X)) {
        log << "check teammate players, if they are ready we'll go further" << std::endl;
        for (int teammate = FIRST_DEFENDER; teammate <= LAST_DEFENDER; ++teammate) {
            const Player* player = worldModel.fullPlayer(TID_TEAMMATE, teammate - 1);
            // A teammate never seen or heard has no stamina estimate (it
            // reads 0); he counts as fresh.
            if (player->getSimCounter() == Object::NO_COUNT)
                continue;
            if (player->getStamina() < TIRED_STAMINA && !isPlayMakerPost(WorldModelUtilities::getPostNum(teammate))) {
                tiredTeammate = teammate;
                log << teammate << " dare mimire!! vaisim aghab" << std::endl;
                break;
            }
        }
        target.x = std::max(home.x - MOVE_UP_LIMIT, bodyX + MOVE_UP_STEP);
    }
    float power = static_cast<float>(getPositioningDashPower(target));
    if (tiredTeammate != NO_TIRED_TEAMMATE) {
        power -= TIRED_POWER_DROP;
        if (power <= 0)
            power = 0;
    }
    if (bodyX < TIGHT_THRESHOLD_X) {
        angleThreshold = TIGHT_ANGLE_THRESHOLD;
        distanceThreshold = TIGHT_DISTANCE_THRESHOLD;
    }
    angleThreshold += body.getDistance(target) / ANGLE_PER_METRE;
    log << "dir_thr : " << angleThreshold << " , dist_thr : " << distanceThreshold
        << " , use_backDash : " << backDash << std::endl;
    PerfectGotoPoint move(target.x, target.y, body, distanceThreshold, power, angleThreshold, backDash, false);
    command = move.getCommand();
    return true;
}

int DefensePlan::getPositioningDashPower(Point target) const
{
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();
    const unsigned int unum = body.getUniNum();
    const int post = WorldModelUtilities::getPostNum(static_cast<int>(unum));
    const unsigned int postNumber = static_cast<unsigned int>(post);
    const float stamina = body.getStamina();
    const float bodyX = body.getPos().getX();
    const float ballX = ball.getPos().getX();
    const bool ourBall = fastIC.isOurTeamBallPossessor();

    float power = body.getDistance(target) >= FAR_DISTANCE ? FAR_POWER : NEAR_POWER;
    if (isPlayMakerPost(post) && stamina < PLAY_MAKER_TIRED_STAMINA && target.x > PLAY_MAKER_FORWARD_X)
        power = PLAY_MAKER_TIRED_POWER;
    if (ourBall && isInPlayerList(postNumber, BACK_POSTS))
        power -= OUR_BALL_DROP;
    if (ballX > BALL_FORWARD_X && isInPlayerList(unum, DEFENDER_NUMBERS))
        power -= BALL_FORWARD_DROP;
    if (ourBall && isInPlayerList(postNumber, BACK_POSTS) && ballX > BALL_FAR_FORWARD_X)
        power -= BALL_FAR_FORWARD_DROP;
    const float defendersMinX = worldModel.getOurDefendersMinX();
    if (bodyX - target.x > RETREAT_GAP && bodyX - defendersMinX > AHEAD_OF_LINE && !ourBall)
        power = CATCH_UP_POWER;
    if (bodyX - target.x > FAR_RETREAT_GAP && !ourBall)
        power = CATCH_UP_POWER;
    if (target.x - bodyX > ADVANCE_GAP && bodyX <= defendersMinX)
        power = LINE_POWER;
    if (stamina < LOW_STAMINA)
        power -= LOW_STAMINA_DROP;
    power = worldModel.getSafeDashPower(std::max(power, 0.0f), stamina);
    logger["MainLog"] << "dash_power : " << power << std::endl;
    return static_cast<int>(power);
}
