// The clear against an opponent who can kick the ball too: both kicks of
// the same cycle are added, and the clear with the fewest outcomes toward
// our goal and the most outcomes out of the opponent's reach is kicked.

#include "attack/NewClear.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "skills/BasicKick.h"
#include "skills/FastKickToDir.h"
#include "skills/KickToDirectionVelocity.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <sys/time.h>

#include <cmath>

namespace {

const Point OWN_GOAL_CENTER(-52.5f, 0);
// The directions of both kicks: KICK_DIRECTIONS, KICK_STEP degrees apart,
// the clears from g + 90 and the opponent's kicks from g - 90.
constexpr int KICK_DIRECTIONS = 36;
constexpr float KICK_STEP = 5;
constexpr float CLEAR_START = 90;
constexpr float OPP_KICK_START = -90;
// The opponent's reach beyond his kickable distance, metres.
constexpr float REACH_MARGIN = 0.1f;
// No command had a better first choice: the full kick along x.
constexpr float DEFAULT_DIRECTION = 0;
// A candidate up to SAFE_TOLERANCE - 1 safe outcomes short of the best one
// wins when it points nearer straight away from our goal (only once the
// best has at least SAFE_TOLERANCE safe outcomes).
constexpr int SAFE_TOLERANCE = 5;
// The fewest own-goal outcomes before any direction is counted.
constexpr int NO_COUNT_YET = 1000;

long long microsecondsBetween(const timeval& from, const timeval& to)
{
    return (static_cast<long long>(to.tv_sec) - from.tv_sec) * 1000000LL
           + (static_cast<long long>(to.tv_usec) - from.tv_usec);
}

}

bool NewClear::chooseKickableClear(const std::vector<KickableClearCandidate>& candidates, int fewest,
                                   float awayDirection, KickableClearCandidate& chosen)
{
    int bestSafe = 0;
    bool found = false;
    for (const KickableClearCandidate& candidate : candidates) {
        if (candidate.ownGoalCount != fewest)
            continue;
        if (candidate.safeCount > bestSafe) {
            chosen = candidate;
            bestSafe = candidate.safeCount;
            found = true;
        } else if (bestSafe >= SAFE_TOLERANCE && candidate.safeCount > bestSafe - SAFE_TOLERANCE
                   && std::fabs(angleDifference(candidate.direction, awayDirection))
                          < std::fabs(angleDifference(chosen.direction, awayDirection))) {
            chosen = candidate;
        }
    }
    return found;
}

void NewClear::oppKickableClear()
{
    LogStream& log = logger["MainLog"];
    log << "NewClear::" << "oppKickableClear" << std::endl;
    oppKickableMode = true;
    timeval start{};
    gettimeofday(&start, nullptr);

    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const Player* opponent = worldModel.getFastIC().getFastestOpponent();
    FastKickToDir fastKick(DEFAULT_DIRECTION, ball, body);
    command = fastKick.getCommand();
    if (opponent == nullptr) {
        log << "Zereshk! Opponent ro peyda nakardam!" << std::endl;
        return;
    }

    const Player& oppNow = *opponent;
    Player oppNext(oppNow);
    oppNext.simulateByDynamics(body);

    const Point ballPos = ball.getPos().asPoint();
    const float toGoal = (Vector(OWN_GOAL_CENTER) - ball.getPos()).getDirection();
    const float reach = ball.getSize() + oppNow.getSize() + oppNow.getKickableMargin() + REACH_MARGIN;
    // Both kickers' reachable discs depend on the ball and the kicker alone.
    const float ownAccel = maxOneKickAccel(body, ball);
    const float oppAccel = maxOneKickAccel(oppNow, ball);
    // The opponent's kicks are the same against every clear.
    Vector oppKicks[KICK_DIRECTIONS];
    for (int j = 0; j < KICK_DIRECTIONS; ++j) {
        const float oppDir = normalizeAngle(toGoal + OPP_KICK_START + KICK_STEP * static_cast<float>(j));
        oppKicks[j].setByPolar(maxOneKickSpeed(oppDir, oppAccel, ball.getVel(), ball.getSpeedMax()), oppDir);
    }

    const OwnGoalCone ownGoal = getOwnGoalCone();
    int fewest = NO_COUNT_YET;
    for (int i = 0; i < KICK_DIRECTIONS; ++i) {
        const float clearDir = normalizeAngle(toGoal + CLEAR_START + KICK_STEP * static_cast<float>(i));
        const float clearSpeed = maxOneKickSpeed(clearDir, ownAccel, ball.getVel(), ball.getSpeedMax());
        Vector clearVel;
        clearVel.setByPolar(clearSpeed, clearDir);
        KickableClearCandidate candidate;
        candidate.direction = clearDir;
        candidate.speed = clearSpeed;
        for (const Vector& oppVel : oppKicks) {
            const Vector sum = clearVel + oppVel;
            if (ownGoal.contains(sum.getDirection()))
                candidate.ownGoalCount += 1;
            if (oppNext.getPos().getDistance(Point(ballPos.x + sum.getX(), ballPos.y + sum.getY())) > reach)
                candidate.safeCount += 1;
        }
        if (candidate.ownGoalCount <= fewest) {
            fewest = candidate.ownGoalCount;
            kickableClears.push_back(candidate);
        }
    }

    const bool chosen = chooseKickableClear(kickableClears, fewest, toGoal + 180, chosenKickableClear);
    if (chosen) {
        KickToDirectionVelocity kick(chosenKickableClear.direction, chosenKickableClear.speed, ball, body, 0);
        command = kick.getCommand();
    }

    timeval end{};
    gettimeofday(&end, nullptr);
    log << "Time = " << microsecondsBetween(start, end) << std::endl;
}
