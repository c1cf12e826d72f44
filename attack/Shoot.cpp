/*
 * Looks for a shot on goal across the goal mouth. After a gate on how well the opponents'
 * goalkeeper is known, scanOneKick probes evenly spaced directions from one end of the mouth to
 * the other. It marks those an opponent cuts off and those one kick can score through. Two- and
 * three-kick scans run only when one kick gives no valid shot and the world model's fastest
 * opponent is far enough away; each reuses the per-direction results of the scans before it. Every
 * scan keeps exactly one candidate per direction in scan order, which selectBest relies on to
 * measure distances to the ends and to invalid neighbours, and execute builds the kick of the
 * chosen shot.
 */
#include "attack/Shoot.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector.h"
#include "skills/KickPlanner.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The goal mouth scanned: x and the two ends.
const float GOAL_LINE_X = 52.5f;
const float MOUTH_HALF_WIDTH = 6.5f;
// A ball an opponent reaches beyond this x has crossed the goal line.
const float SCORED_X = 52.7f;
// The speed of the probe that tells a blocked direction.
const float BLOCK_PROBE_SPEED = 2.9f;
// Added to the mouth's angle before truncation: the count of directions.
const float DIRECTION_ROUNDING = 0.3f;

// The gate: the goalkeeper seen or heard this recently (cycles), or not
// seen for this many sees with the player this near the goal centre.
const unsigned int GOALIE_FRESH = 4;
const int GOALIE_LONG_UNSEEN = 499;
const float UNGUARDED_SHOT_DISTANCE = 25;

// The private table: opponents a cycle late, their reach scaled.
const int OPPONENT_DELAY = 1;
const float GOALIE_REACH = 1.2f;
const float PLAYER_REACH = 0.9f;
const float PENALTY_REACH = 1.1f;
const float PENALTY_FAR_OPPONENT = 3;
const unsigned int PROBE_MAX_CYCLE = 60;
const unsigned int PROBE_MAX_OPPONENTS = 1;
const unsigned int PROBE_CYCLE_MARGIN = 5;

// World-model reach cycles of the fastest opponent above which two- and
// three-kick shots are looked at.
const int TWO_KICK_OPPONENT_REACH = 2;
const int THREE_KICK_OPPONENT_REACH = 3;

// The choice.
const float SHOT_BASE = 50;
// Distance used when no invalid shot exists in the list; it also caps the distance from the ends.
const int FAR_INDEX = 49;
const float NO_SHOT_VALUE = -200;

float directionFrom(Point from, Point to)
{
    return atan2Deg(to.y - from.y, to.x - from.x);
}

bool isPenaltyMode(PlayMode mode)
{
    // All four penalty setup and ready modes, for either side.
    return mode == PM_PENALTY_SETUP || mode == PM_PENALTY_SETUP_OPP || mode == PM_PENALTY_READY
           || mode == PM_PENALTY_READY_OPP;
}

ShotCandidate invalidShot(float direction, int kickCount)
{
    return ShotCandidate{false, NO_SHOT_VALUE, direction, 0, kickCount};
}

ShotCandidate validShot(float direction, float speed, int kickCount)
{
    return ShotCandidate{true, 0, direction, speed, kickCount};
}

// Penalty by index distance from the nearer end of the mouth: 10 next to an end, 3 two places in,
// none farther.
float edgePenalty(int c)
{
    if (c == 1)
        return 10;
    if (c == 2)
        return 3;
    return 0;
}

// Penalty by index distance to the nearest invalid direction: the table up to 7, then 0.25 less
// per step down to 1 at 23, then 0.1 less per step down to 0 at 33. Examples: b 10 gives 4.25 and
// b 24 gives 0.9.
float gapPenalty(int b)
{
    static const float NEAR[] = {0, 25, 18, 15, 10, 8, 7, 5};
    if (b <= 7)
        return NEAR[b];
    if (b <= 23)
        return 5 - 0.25f * static_cast<float>(b - 7);
    return std::max(0.0f, 1 - 0.1f * static_cast<float>(b - 23));
}

} // namespace

// bestShot starts as an invalid one-kick shot valued NO_SHOT_VALUE, and safeMode starts false.
Shoot::Shoot(const WorldModel& worldModel)
    : bestShot(invalidShot(0, 1)), worldModel(worldModel), safeMode(false)
{
}

Shoot::~Shoot() = default;

std::unique_ptr<Command> Shoot::getCommand()
{
    return std::move(command);
}

// Reads the world model's own table, not the private one.
bool Shoot::isShootSituation() const
{
    return worldModel.getFastIC().getFastestOpponentReachCycle() > TWO_KICK_OPPONENT_REACH
           && worldModel.getBall()->getPos().getX() > 34;
}

// A goalkeeper seen or heard within GOALIE_FRESH cycles lets the shot be looked at; otherwise only
// one unseen for long, with the body within 25 m of the goal centre, does. If neither holds,
// getValue gives up before any scan.
bool Shoot::passesGate() const
{
    const Player* goalie = worldModel.getOppGoalie();
    if (goalie != nullptr && goalie->getSimCounter() <= GOALIE_FRESH)
        return true;
    return worldModel.getLastGoalieSeeCounter() > GOALIE_LONG_UNSEEN
           && worldModel.getBody()->getDistance(Point(GOAL_LINE_X, 0)) <= UNGUARDED_SHOT_DISTANCE;
}

bool Shoot::getValue()
{
    // Each call starts from empty lists and an invalid best, so nothing carries over from an
    // earlier call.
    oneKickShots.clear();
    twoKickShots.clear();
    threeKickShots.clear();
    bestShot = invalidShot(0, 1);
    if (!passesGate())
        return false;

    buildOpponentFastIC();
    std::vector<Direction> scan;
    scanOneKick(scan);
    // selectBest keeps bestShot across the later lists, and those are scanned only while it is
    // still invalid, so a later list never competes with a valid earlier shot.
    selectBest(oneKickShots, safeMode, bestShot);

    const int opponentReach = worldModel.getFastIC().getFastestOpponentReachCycle();
    if (!bestShot.valid && opponentReach > TWO_KICK_OPPONENT_REACH && !safeMode) {
        scanTwoKicks(scan);
        selectBest(twoKickShots, safeMode, bestShot);
        if (!bestShot.valid && opponentReach > THREE_KICK_OPPONENT_REACH) {
            scanThreeKicks(scan);
            selectBest(threeKickShots, safeMode, bestShot);
        }
    }
    return bestShot.valid;
}

void Shoot::buildOpponentFastIC()
{
    LogStream& log = logger["MainLog"];
    opponentFastIC = std::make_unique<FastIC>(&worldModel, false);
    const Body& body = *worldModel.getBody();
    const bool penalty = isPenaltyMode(worldModel.getPlayMode());
    // The table borrows the players and only reads them.
    WorldModel& model = const_cast<WorldModel&>(worldModel);
    // Reach factors are 1.2 for the goalkeeper and 0.9 for others, each multiplied by 1.1 in
    // penalty modes when the opponent is more than 3 m from the body.
    const auto add = [&](Player* opponent) {
        float reach = opponent->isGoalie() ? GOALIE_REACH : PLAYER_REACH;
        if (penalty && opponent->getDistance(body) > PENALTY_FAR_OPPONENT)
            reach *= PENALTY_REACH;
        opponentFastIC->addPlayer(opponent, OPPONENT_DELAY, reach, 1.0f, 0, false);
    };
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        Player* opponent = model.fullPlayer(TID_OPPONENT, i);
        if (opponent != nullptr && opponent->isValid()) {
            add(opponent);
            log << "added Player " << opponent->getUniNum() << std::endl;
        }
    }
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        Player* opponent = model.halfPlayer(TID_OPPONENT, i);
        if (opponent != nullptr && opponent->isValid())
            add(opponent);
    }
    opponentFastIC->setMaxCycle(PROBE_MAX_CYCLE);
    opponentFastIC->setMaxOpponents(PROBE_MAX_OPPONENTS);
    opponentFastIC->setMaxCycleMargin(PROBE_CYCLE_MARGIN);
}

// Returns where the fastest opponent gets a ball kicked from position at speed along direction.
// The extra cycles are set back to OPPONENT_DELAY first, so every probe starts from the same
// delay.
Point Shoot::probe(Point position, float speed, float direction)
{
    for (FastICEntry& entry : opponentFastIC->getEntries())
        entry.extraCycles = OPPONENT_DELAY;
    Vector velocity;
    velocity.setByPolar(speed, direction);
    opponentFastIC->setBallState(position, velocity.asPoint(), 0, FastIC::MODEL_BALL_DECAY);
    opponentFastIC->refreshEntries();
    opponentFastIC->calculate();
    const Point reached = opponentFastIC->getFastestOpponentReachPoint();
    if (reached.x != FastIC::NO_REACH_COORDINATE)
        return reached;

    // Nobody reaches the ball: it scores only if it rolls over the goal
    // line within the table's horizon; otherwise it stops where it is as
    // good as reached.
    const float decay = worldModel.getBall()->getDecay();
    // Distance rolled in PROBE_MAX_CYCLE cycles as a geometric sum. Example: speed 2.9 and decay
    // 0.94 give about 47 m. A decay of 1 or more falls back to speed·60.
    const float travel =
        decay < 1 ? speed * (1 - std::pow(decay, static_cast<float>(PROBE_MAX_CYCLE))) / (1 - decay)
                  : speed * static_cast<float>(PROBE_MAX_CYCLE);
    const float end = position.x + travel * cosDeg(direction);
    // Callers compare the returned x with SCORED_X.
    return end > SCORED_X ? reached : Point(end, position.y + travel * sinDeg(direction));
}

void Shoot::scanOneKick(std::vector<Direction>& scan)
{
    const Ball& ball = *worldModel.getBall();
    const Body& body = *worldModel.getBody();
    const Point from = ball.getPos().asPoint();
    const float e1 = directionFrom(from, Point(GOAL_LINE_X, MOUTH_HALF_WIDTH));
    const float e2 = directionFrom(from, Point(GOAL_LINE_X, -MOUTH_HALF_WIDTH));
    const float g = std::fabs(angleDifference(e1, e2));
    // Example: a mouth seen under 10.8 degrees gives n 11 and step ≈ 0.98, so 12 directions from
    // e2 onward.
    const int n = static_cast<int>(g + DIRECTION_ROUNDING);
    // A mouth seen under less than 0.7 degrees is scanned in the single
    // direction e2.
    const float step = n > 0 ? g / static_cast<float>(n) : 0;

    for (int i = 0; i <= n; ++i) {
        const float direction = normalizeAngle(e2 + static_cast<float>(i) * step);
        Direction d{direction, false, 0, 0, false, false};
        // A direction where the BLOCK_PROBE_SPEED probe is stopped short of SCORED_X is marked
        // blocked and is not probed at one kick's speed.
        if (probe(from, BLOCK_PROBE_SPEED, direction).x < SCORED_X) {
            d.blocked = true;
            oneKickShots.push_back(invalidShot(direction, 1));
        } else {
            d.oneKickSpeed = KickPlanner::maxKickSpeed(&worldModel, body, ball, direction, 1, nullptr);
            // A free direction is valid only if the ball at one kick's greatest speed also gets
            // past SCORED_X.
            d.oneKickValid = probe(from, d.oneKickSpeed, direction).x > SCORED_X;
            if (d.oneKickValid)
                oneKickShots.push_back(validShot(direction, d.oneKickSpeed, 1));
            else
                oneKickShots.push_back(invalidShot(direction, 1));
        }
        scan.push_back(d);
    }
}

void Shoot::scanTwoKicks(std::vector<Direction>& scan)
{
    const Ball& ball = *worldModel.getBall();
    const Body& body = *worldModel.getBody();
    // The first kicks of the two-kick plans, simulated once for every
    // direction.
    std::unique_ptr<KickPlanner::TwoKickRing> ring;
    for (std::size_t k = 0; k < scan.size(); ++k) {
        Direction& d = scan[k];
        // Directions already settled still get an invalid entry, so the list keeps one entry per
        // scanned direction.
        if (d.blocked || d.oneKickValid) {
            twoKickShots.push_back(invalidShot(d.direction, 2));
            continue;
        }
        // The ring is built at the first direction that needs a two-kick plan and then reused; a
        // scan with nothing to plan builds none.
        if (!ring)
            ring = std::make_unique<KickPlanner::TwoKickRing>(&worldModel, body, ball);
        Point lastKick = ball.getPos().asPoint();
        // lastKick is handed to the planner by pointer and then used as the probe's starting
        // point.
        d.twoKickSpeed = KickPlanner::maxTwoKickSpeed(*ring, d.direction, &lastKick);
        // A two-kick shot counts only when it is faster than its direction's one-kick speed.
        d.twoKickValid =
            d.twoKickSpeed > d.oneKickSpeed && probe(lastKick, d.twoKickSpeed, d.direction).x > SCORED_X;
        if (d.twoKickValid)
            twoKickShots.push_back(validShot(d.direction, d.twoKickSpeed, 2));
        else
            twoKickShots.push_back(invalidShot(d.direction, 2));
    }
}

void Shoot::scanThreeKicks(const std::vector<Direction>& scan)
{
    const Ball& ball = *worldModel.getBall();
    const Body& body = *worldModel.getBody();
    for (std::size_t k = 0; k < scan.size(); ++k) {
        const Direction& d = scan[k];
        if (d.blocked || d.oneKickValid || d.twoKickValid) {
            threeKickShots.push_back(invalidShot(d.direction, 3));
            continue;
        }
        Point lastKick = ball.getPos().asPoint();
        // Three kicks are planned by maxKickSpeed directly, and the result must beat both earlier
        // speeds of the direction.
        const float speed = KickPlanner::maxKickSpeed(&worldModel, body, ball, d.direction, 3, &lastKick);
        if (speed > d.oneKickSpeed && speed > d.twoKickSpeed && probe(lastKick, speed, d.direction).x > SCORED_X)
            threeKickShots.push_back(validShot(d.direction, speed, 3));
        else
            threeKickShots.push_back(invalidShot(d.direction, 3));
    }
}

void Shoot::selectBest(std::vector<ShotCandidate>& shots, bool safeMode, ShotCandidate& best)
{
    const int size = static_cast<int>(shots.size());
    for (int k = 0; k < size; ++k) {
        ShotCandidate& shot = shots[k];
        if (!shot.valid)
            continue;
        // Example with 12 shots: k 2 has c 2. If only k 5 is invalid, b is 3, and the value is 50
        // − 3 − 15 = 32.
        const int c = std::min(std::min(k, size - 1 - k), FAR_INDEX);
        int b = FAR_INDEX;
        for (int j = 0; j < size; ++j)
            if (!shots[j].valid)
                b = std::min(b, std::abs(j - k));
        // End directions are never chosen: each is marked invalid when reached. The first end is
        // marked before any other shot is scored, so its neighbour's b counts it; the last end is
        // marked after all others.
        if (c == 0) {
            shot.valid = false;
            shot.value = NO_SHOT_VALUE;
            continue;
        }
        // The safe mode refuses a shot beside an invalid direction, but does
        // not mark it: marked, it would refuse its neighbour in turn, and the
        // refusal would run through the whole mouth from its end.
        if (safeMode && b == 1) {
            shot.value = NO_SHOT_VALUE;
            continue;
        }
        shot.value = SHOT_BASE - edgePenalty(c) - gapPenalty(b);
        // A strictly higher value is needed, so ties keep the earlier shot; an invalid best is
        // always replaced.
        if (shot.value > best.value || !best.valid)
            best = shot;
    }
}

void Shoot::execute(DecideCommonTypes& form)
{
    (void)form;
    // Plans the best shot's direction and speed with its own kick count.
    KickPlanner planner(&worldModel, bestShot.direction, bestShot.speed, bestShot.kickCount);
    planner.execute();
    command = planner.getCommand();
}
