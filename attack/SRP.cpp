/*
 * Chooses a kick into free space for the ball holder. generateEntries lists pairs of direction and
 * speed. calculateReachCycles gives each pair the fastest opponent's reach cycle, the player's own
 * reach cycle and a meeting point. selectBestEntry scores every entry with evaluateEntry and keeps
 * the first one with the highest score. getValue runs these three steps in that order, and decide
 * then turns the best entry into a kick command that getCommand hands over once. buildFastIC
 * builds a private fast intercept table that both the reach calculation and getSafetyRatio use;
 * each clears the opponents' extra cycles before every calculation.
 */
#include "attack/SRP.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Segment.h"
#include "foundation/Vector.h"
#include "sharedstate/Share.h"
#include "skills/BasicKick.h"
#include "skills/KickToDirectionVelocity.h"
#include "skills/NewIntercept.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Directions left out near the side lines and the corners: ball y and
// body direction limits, and the ball x beyond which the corners count.
const float SIDE_BALL_Y = 15;
const float SIDE_BODY_DIR = 20;
const float CORNER_BALL_X = 34;
const float CORNER_BALL_Y = 20;
const float CORNER_BODY_DIR = 10;
const Point UPPER_POST(52.5f, 7);
const Point LOWER_POST(52.5f, -7);
// Freshness of a direction: cycles since in view, of its sector and on
// average over a range of this width about it.
const float FRESH_AGE = 3;
const float FRESH_RANGE = 70;
// Speeds: from MIN_SPEED up to one kick's greatest speed, in SPEED_STEPS
// steps, for directions where that speed is at least MIN_ONE_KICK_SPEED.
const float MIN_ONE_KICK_SPEED = 1.8f;
const float MIN_SPEED = 0.8f;
const int SPEED_STEPS = 12;
// Lets the last speed equal maxSpeed even when the repeated float additions of step land slightly
// above it.
const float SPEED_TOLERANCE = 0.0001f;

// The private table.
const float GOALIE_REACH = 1.3f;
// Passed to setMaxCycle, setMaxOpponents and setMaxCycleMargin of the private table.
const unsigned int TABLE_MAX_CYCLE = 60;
const unsigned int TABLE_MAX_OPPONENTS = 1;
const unsigned int TABLE_CYCLE_MARGIN = 5;
// A meeting point this far from the ball strikes out the faster kicks of
// its direction; its own reach cycle then reads FAR_REACH_CYCLE.
const float FAR_REACH = 20;
const int FAR_REACH_CYCLE = 1000;
// Two entries count as one direction when their directions differ by less than this, so a
// strike-out hits only the speeds generated for that direction.
const float SAME_DIRECTION = 0.01f;

// Evaluation.
const float PROGRESS_BALL_X = 34;
const float PROGRESS_GOAL_FACTOR = 1.5f;
const Point MOUTH_LOW(52.5f, -6.5f);
const Point MOUTH_HIGH(52.5f, 6.5f);
const Point GOAL_CENTRE(52.5f, 0);
const float FAR_MEETING = 18;
const int PENALTY_MARGIN = 3;
const float PENALTY_FAR_GOALIE = 20;
const float FIELD_LIMIT_Y = 33;
const float FIELD_LIMIT_X = 51;
const float LINE_SPARE = 2;
const float LINE_MAX = 40;
const float NO_GOALIE_ZONE_X = 34;
const float NO_GOALIE_ZONE_Y = 20;
const float NO_GOALIE_LINE_X = 45;
const float VERTICAL_COS = 0.0001f;
// The opponents' line near a lane.
const float LANE_HALF_WIDTH = 12;
const unsigned int HALF_KNOWN_MAX_SIM = 4;
// The shooting zone of isBetter.
const float ZONE_X = 36;
const float ZONE_NARROW_Y = 9;
const float ZONE_WIDE_Y = 15;
const float ZONE_WIDE_BALL_X = 40;
const float ZONE_TOWARDS_MIDDLE = 1;
// The safety ratio: the running speed and the target of the run.
const float RUN_SPEED = 0.85f;

// Direction in degrees from atan2Deg of the y and x differences; from (40, 0) to (52.5, 7) it
// gives about 29 degrees.
float directionFrom(Point from, Point to)
{
    return atan2Deg(to.y - from.y, to.x - from.x);
}

// Turns a length and a direction into x and y offsets; used here for ball velocities handed to the
// table.
Point polarPoint(float magnitude, float direction)
{
    Vector v;
    v.setByPolar(magnitude, direction);
    return v.asPoint();
}

// Cuts value into [low, high]; min is applied last, so a low above high yields high.
float clamp(float value, float low, float high)
{
    return std::min(std::max(value, low), high);
}

} // namespace

// Reach cycles start at 0 and value at NO_VALUE, so evaluateEntry's ownReachCycle == 0 test
// rejects any entry that calculateReachCycles never filled.
SRPEntry::SRPEntry()
    : direction(0), speed(0), oppReachCycle(0), ownReachCycle(0), reachPoint(0, 0), value(SRP::NO_VALUE), valid(false)
{
}

// Criteria in CriterionIndex order: safety (disabled), progress, goal angle and reach margin. The
// negative goal-angle weight lowers the score of kicks aimed away from the goal centre.
// Reach-margin scores are at most 6.3, so its cut at 10 never bites.
SRP::SRP(const WorldModel& worldModel)
    : worldModel(worldModel),
      criteria{{false, 20, 0, 1}, {true, 2.0f, 2.5f, 16}, {true, -0.6f, 0, 45}, {true, 2.0f, 0, 10}},
      bestIndex(0)
{
}

SRP::~SRP() = default;

std::unique_ptr<Command> SRP::getCommand()
{
    return std::move(command);
}

// The steps share entries and must run in this order, because scoring reads the reach cycles and
// meeting points of the second step. An accepted entry scores at least 2·2.5 − 0.6·45 + 2·1 = −20,
// so true means at least one entry passed every rejection test.
bool SRP::getValue()
{
    logger["MainLog"] << "SRP::getValue()" << std::endl;
    generateEntries();
    calculateReachCycles();
    selectBestEntry();
    return bestEntry.value > -100;
}

// The direction's own sector and the average over FRESH_RANGE about it must both be at most
// FRESH_AGE cycles old; if either is older, the direction is dropped.
bool SRP::isDirectionFresh(float direction) const
{
    return worldModel.getDirAge(direction) <= FRESH_AGE && worldModel.getDirRangeAge(direction, FRESH_RANGE) <= FRESH_AGE;
}

void SRP::generateEntries()
{
    const Ball& ball = *worldModel.getBall();
    const Body& body = *worldModel.getBody();
    const Point b = ball.getPos().asPoint();
    const float bd = body.getBodyDir();

    std::vector<float> directions;
    // Example: a ball at (40, −25) with body direction 5 counts as along the side, so the body
    // direction is left out, and the next test also drops direction 0; only the two post
    // directions remain.
    const bool alongSide = (b.y > SIDE_BALL_Y && bd > SIDE_BODY_DIR) || (b.y < -SIDE_BALL_Y && bd < -SIDE_BODY_DIR)
                           || (b.x > CORNER_BALL_X && b.y > CORNER_BALL_Y && bd > -CORNER_BODY_DIR)
                           || (b.x > CORNER_BALL_X && b.y < -CORNER_BALL_Y && bd < CORNER_BODY_DIR);
    if (!alongSide)
        directions.push_back(bd);
    // Direction 0 is dropped in both corner zones whatever the body points at. A kept body
    // direction of exactly 0 is listed twice and gets two identical sets of speeds.
    if (!(b.x > CORNER_BALL_X && (b.y > CORNER_BALL_Y || b.y < -CORNER_BALL_Y)))
        directions.push_back(0);
    directions.push_back(directionFrom(b, UPPER_POST));
    directions.push_back(directionFrom(b, LOWER_POST));

    for (float direction : directions) {
        if (!isDirectionFresh(direction))
            continue;
        // A direction whose greatest one-kick speed falls short of MIN_ONE_KICK_SPEED gets no
        // entries at all.
        const float maxSpeed = maxOneKickSpeed(direction, body, ball);
        if (maxSpeed < MIN_ONE_KICK_SPEED)
            continue;
        // Example: maxSpeed 2.0 gives step 0.1 and thirteen speeds 0.8, 0.9, …, 2.0 in rising
        // order. Entries are appended to any left by an earlier call.
        const float step = (maxSpeed - MIN_SPEED) / SPEED_STEPS;
        float speed = MIN_SPEED;
        for (int i = 0; i <= SPEED_STEPS && speed - maxSpeed < SPEED_TOLERANCE; ++i, speed += step) {
            SRPEntry entry;
            entry.direction = direction;
            entry.speed = speed;
            entry.valid = true;
            entries.push_back(entry);
        }
    }
}

void SRP::buildFastIC()
{
    // Built anew on each call, replacing any earlier table.
    fastIC = std::make_unique<FastIC>(&worldModel, false);
    // The table borrows the players and only reads them.
    WorldModel& model = const_cast<WorldModel&>(worldModel);
    // Opponents known by number come first, then those known only by team. Only the first group is
    // asked isGoalie, so GOALIE_REACH applies only there.
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        Player* opponent = model.fullPlayer(TID_OPPONENT, i);
        if (opponent != nullptr && opponent->isValid())
            fastIC->addPlayer(opponent, 0, opponent->isGoalie() ? GOALIE_REACH : 1.0f, 1.0f, 0, false);
    }
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        Player* opponent = model.halfPlayer(TID_OPPONENT, i);
        if (opponent != nullptr && opponent->isValid())
            fastIC->addPlayer(opponent, 0, 1.0f, 1.0f, 0, false);
    }
    fastIC->setMaxCycle(TABLE_MAX_CYCLE);
    fastIC->setMaxOpponents(TABLE_MAX_OPPONENTS);
    fastIC->setMaxCycleMargin(TABLE_CYCLE_MARGIN);
}

void SRP::clearOpponentDelays()
{
    // Sets every table entry's extraCycles to 0, so each ball state is calculated from the same
    // zero delay, whatever an earlier use left.
    for (FastICEntry& entry : fastIC->getEntries())
        entry.extraCycles = 0;
}

void SRP::calculateReachCycles()
{
    buildFastIC();
    const Ball& ball = *worldModel.getBall();
    const Point ballPos = ball.getPos().asPoint();
    // The kick takes this cycle, so the body and, below, the kicked ball are both moved one cycle
    // before the interception is planned.
    Body nextBody = *worldModel.getBody();
    nextBody.simulateByDynamics(false);
    // The player's runs are the same for every kick: worked out once, at the
    // first kick tried.
    std::optional<NewIntercept::Movements> movements;

    for (std::size_t i = 0; i < entries.size(); ++i) {
        SRPEntry& entry = entries[i];
        if (!entry.valid)
            continue;
        clearOpponentDelays();
        const Point velocity = polarPoint(entry.speed, entry.direction);
        // The ball leaves its present position at the entry's velocity with the table's ball
        // decay, starting at cycle 0.
        fastIC->setBallState(ballPos, velocity, 0, FastIC::MODEL_BALL_DECAY);
        fastIC->refreshEntries();
        fastIC->calculate();
        entry.oppReachCycle = fastIC->getFastestOpponentReachCycle();

        Ball kicked = ball;
        kicked.getVel().setByCartesian(velocity.x, velocity.y);
        kicked.simulateByDynamics(nextBody, 0, BS_NONE, Object::NO_COUNT);
        NewIntercept intercept(&worldModel);
        intercept.setBody(nextBody);
        intercept.setBall(kicked);
        // Built from nextBody at the first valid entry. The optional lives past the loop, so the
        // pointer handed to each planner stays valid.
        if (!movements)
            movements.emplace(worldModel, nextBody);
        intercept.setMovements(&*movements);
        intercept.calculate();
        entry.ownReachCycle = static_cast<int>(intercept.getReachCycle());
        entry.reachPoint = intercept.getInterceptPoint();

        // A meeting point beyond FAR_REACH strikes out this entry and every later one of the same
        // direction, which are its faster speeds. The loop skips those later entries, so they keep
        // reach cycles 0 and evaluateEntry rejects them. The comparison uses the directions as
        // first generated, since the turning below happens afterwards.
        if (entry.reachPoint.getDistance(ballPos) > FAR_REACH) {
            for (std::size_t j = i; j < entries.size(); ++j)
                if (std::fabs(entries[j].direction - entry.direction) < SAME_DIRECTION)
                    entries[j].valid = false;
            // This entry itself is still scored, with FAR_REACH_CYCLE as its own reach.
            entry.ownReachCycle = FAR_REACH_CYCLE;
        }
        // A meeting point on the ball keeps the kick's direction as well.
        if (entry.reachPoint != ballPos) {
            entry.reachPoint = adjustReachPoint(entry.reachPoint, ballPos, worldModel.getBody()->getPos().asPoint());
            entry.direction = directionFrom(ballPos, entry.reachPoint);
        }
    }
}

// Example: ball (0, 0), meeting point (10, 0), body (0, 1): d = (10, 0), length 10 and
// body-to-ball distance 1 give (0 + 10 + 1, 1 + 0) = (11, 1). The result starts from the body, so
// the body's offset from the ball carries over.
Point SRP::adjustReachPoint(Point reachPoint, Point ballPos, Point bodyPos)
{
    const Point d(reachPoint.x - ballPos.x, reachPoint.y - ballPos.y);
    const float length = std::hypot(d.x, d.y);
    // A meeting point on the ball itself has no way to lay the distance
    // along: it stays as it is.
    if (length == 0)
        return reachPoint;
    const float reach = bodyPos.getDistance(ballPos);
    return Point(bodyPos.x + d.x + reach * d.x / length, bodyPos.y + d.y + reach * d.y / length);
}

float SRP::getOppLineX(float y) const
{
    const Ball& ball = *worldModel.getBall();
    // The line never lies behind the ball or behind x 0, because it starts from the ball's x,
    // raised to 0 if needed.
    float line = std::max(ball.getPos().getX(), 0.0f);
    bool goalieSeen = false;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        const Player* opponent = worldModel.fullPlayer(TID_OPPONENT, i);
        if (opponent == nullptr || !opponent->isValid())
            continue;
        // A known goalkeeper stays out of the line but is remembered; that decides how the
        // half-known opponents count below.
        if (opponent->isGoalie()) {
            goalieSeen = true;
            continue;
        }
        if (std::fabs(opponent->getPos().getY() - y) < LANE_HALF_WIDTH)
            line = std::max(line, opponent->getPos().getX());
    }

    // Without a known goalkeeper the deepest opponent known only by team
    // may be the goalkeeper: he is held back, and the others count.
    float deepest = line;
    float others = line;
    // Example without a known goalkeeper, a line of 20 and half-known lane opponents at x 45 and
    // then 30: 45 becomes deepest, 30 raises others to 30, and the result is 30. A single
    // half-known opponent beyond the line is thus ignored.
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        const Player* opponent = worldModel.halfPlayer(TID_OPPONENT, i);
        if (opponent == nullptr || !opponent->isValid() || opponent->getSimCounter() > HALF_KNOWN_MAX_SIM
            || opponent->isGoalie() || std::fabs(opponent->getPos().getY() - y) >= LANE_HALF_WIDTH)
            continue;
        const float x = opponent->getPos().getX();
        if (goalieSeen) {
            line = std::max(line, x);
        } else if (x > deepest) {
            others = std::max(others, deepest);
            deepest = x;
        } else {
            others = std::max(others, x);
        }
    }
    return std::max(line, others);
}

// Each added cycle of margin gains less: +2.5, +1.5, +0.8, +0.5, then nothing.
float SRP::getReachMarginScore(int margin)
{
    switch (margin) {
    case 1:
        return 1.0f;
    case 2:
        return 3.5f;
    case 3:
        return 5.0f;
    case 4:
        return 5.8f;
    default:
        return 6.3f;
    }
}

float SRP::evaluateEntry(const SRPEntry& entry)
{
    const Point ballPos = worldModel.getBall()->getPos().asPoint();
    const Point reach = entry.reachPoint;

    float raw[CRITERION_COUNT] = {0, 0, 0, 0};
    // Computed only when the criterion is enabled, since it runs the table twice.
    if (criteria[SAFETY].enabled)
        raw[SAFETY] = getSafetyRatio(entry);
    const Segment mouth(MOUTH_LOW, MOUTH_HIGH);
    // Example: a ball at x 20 and a meeting point at x 30 give a progress of 10. Near the goal,
    // progress is instead 1.5 times how much closer to the mouth segment the meeting point lies.
    raw[PROGRESS] = ballPos.x > PROGRESS_BALL_X
                        ? PROGRESS_GOAL_FACTOR * (mouth.getDistance(ballPos) - mouth.getDistance(reach))
                        : reach.x - ballPos.x;
    raw[GOAL_ANGLE] = std::fabs(angleDifference(directionFrom(ballPos, GOAL_CENTRE), entry.direction));
    raw[REACH_MARGIN] = getReachMarginScore(entry.oppReachCycle - entry.ownReachCycle);
    // Example: progress 10, angle 30 and margin 3 give 2·10 − 0.6·30 + 2·5 = 12. A progress below
    // 2.5 still counts as 2.5.
    float value = 0;
    for (int i = 0; i < CRITERION_COUNT; ++i)
        if (criteria[i].enabled)
            value += criteria[i].weight * clamp(raw[i], criteria[i].minValue, criteria[i].maxValue);

    const Player* goalie = worldModel.getOppGoalie();
    // Cycles the opponents must be later than the player's own reach, beyond the first.
    int margin = reach.getDistance(ballPos) > FAR_MEETING ? 1 : 0;
    const PlayMode mode = worldModel.getPlayMode();
    if ((mode == PM_PENALTY_SETUP || mode == PM_PENALTY_READY) && goalie != nullptr
        && goalie->getDistance(ballPos) > PENALTY_FAR_GOALIE)
        margin += PENALTY_MARGIN;

    // The opponents must come strictly later than ownReachCycle + margin. The line test asks for
    // the meeting point to lie LINE_SPARE beyond the lane's opponents' line, but never asks more
    // than x LINE_MAX.
    bool rejected = entry.ownReachCycle == 0 || entry.oppReachCycle <= entry.ownReachCycle + margin
                    || std::fabs(reach.y) > FIELD_LIMIT_Y || std::fabs(reach.x) > FIELD_LIMIT_X
                    || reach.x < std::min(getOppLineX(reach.y) + LINE_SPARE, LINE_MAX);
    // With no known goalkeeper, a meeting point near the goal is rejected when the body is farther
    // from it than the point where the kick line crosses x 45. Example: a ball at (30, 0) and
    // direction 10 give y45 ≈ 2.64. A near-vertical kick skips the test, which avoids the division
    // by cos.
    if (!rejected && goalie == nullptr && reach.x > NO_GOALIE_ZONE_X && std::fabs(reach.y) < NO_GOALIE_ZONE_Y) {
        const float c = cosDeg(entry.direction);
        if (std::fabs(c) >= VERTICAL_COS) {
            const float y45 = ballPos.y + sinDeg(entry.direction) / c * (NO_GOALIE_LINE_X - ballPos.x);
            const Point crossing(NO_GOALIE_LINE_X, y45);
            rejected = worldModel.getBody()->getDistance(reach) > crossing.getDistance(reach);
        }
    }
    return rejected ? NO_VALUE : value;
}

void SRP::selectBestEntry()
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].value = evaluateEntry(entries[i]);
        // The comparison is strict, so the first entry of the greatest value wins, and a rejected
        // entry at NO_VALUE never replaces the initial best. bestEntry is not reset, so a later
        // call replaces it only with a higher value.
        if (entries[i].value > bestEntry.value) {
            bestEntry = entries[i];
            bestIndex = static_cast<int>(i) + 1;
        }
    }
    LogStream& log = logger["MainLog"];
    log << "===========================" << std::endl;
    log << "\tBest Entry is = " << bestIndex << std::endl;
    log << "\tDirection = " << bestEntry.direction << std::endl;
    log << "\tSpeed = " << bestEntry.speed << std::endl;
    log << "===========================" << std::endl;
}

void SRP::decide()
{
    logger["MainLog"] << "SRP::decide()" << std::endl;
    // Uses the best entry's direction, which calculateReachCycles may have turned towards the
    // moved meeting point.
    command = KickToDirectionVelocity(bestEntry.direction, bestEntry.speed, *worldModel.getBall(),
                                      *worldModel.getBody(), 0)
                  .getCommand();
    // Nothing in this class clears the flag.
    Share::srpInProgress = true;
}

bool SRP::isBetter() const
{
    return isInShootingZone(bestEntry, worldModel.getBall()->getPos().asPoint());
}

bool SRP::isInShootingZone(const SRPEntry& entry, Point ballPos)
{
    const Point reach = entry.reachPoint;
    const float reachY = std::fabs(reach.y);
    // Example: meeting point (40, 12) with the ball at (38, 14): 12 ≤ 15, 38 < 40 and 14 − 12 = 2
    // > 1, so the point lies in the zone.
    const bool inZone = reachY <= ZONE_NARROW_Y
                        || (reachY <= ZONE_WIDE_Y && ballPos.x < ZONE_WIDE_BALL_X
                            && std::fabs(ballPos.y) - reachY > ZONE_TOWARDS_MIDDLE);
    return reach.x >= ZONE_X && inZone && entry.ownReachCycle + 1 < entry.oppReachCycle;
}

float SRP::getSafetyRatio(const SRPEntry& entry)
{
    // Builds the table when this runs before calculateReachCycles has built one.
    if (!fastIC)
        buildFastIC();
    clearOpponentDelays();
    const Point ballPos = worldModel.getBall()->getPos().asPoint();
    const float lineX = getOppLineX(entry.reachPoint.y);
    // Targets: for a ball up to x 25, the line + 15 (cut to 15–50) with half width 28; up to x 34,
    // x 40 with 20; beyond that, x 50 with 12.
    float targetX = lineX + 15;
    float halfWidth = 28;
    if (ballPos.x > 25) {
        targetX = 40;
        halfWidth = 20;
    }
    if (ballPos.x > 34) {
        targetX = 50;
        halfWidth = 12;
    } else {
        targetX = clamp(targetX, 15, 50);
    }

    const float r = ballPos.getDistance(entry.reachPoint);
    float d = r;
    // The first leg is cut to r·cos(direction) when that exceeds the x still left to the target.
    if (r * cosDeg(entry.direction) > targetX - ballPos.x)
        d = r * cosDeg(entry.direction);
    // Example: d 4.25 gives t = ceil(4.25 / 0.85) = 5.
    const int t = static_cast<int>(std::ceil(d / RUN_SPEED));
    const auto firstReach = [this]() {
        const auto& results = fastIC->getResults();
        return results.empty() ? -1 : results.front().reachCycle;
    };

    // Decay 1 keeps the probe at a constant RUN_SPEED, so the first reach cycle tells when the
    // opponents catch a player running along the kick.
    fastIC->setBallState(ballPos, polarPoint(RUN_SPEED, entry.direction), 0, 1.0f);
    fastIC->refreshEntries();
    fastIC->calculate();
    const Point p(ballPos.x + d * cosDeg(entry.direction), ballPos.y + d * sinDeg(entry.direction));
    // A first leg ending within 0.1 of the target x needs no second leg. With t 5, a reach of 2
    // gives 0.4; no reach before t gives 1.
    if (targetX - p.x < 0.1f) {
        const int reach = firstReach();
        return reach >= 0 && reach < t ? static_cast<float>(reach) / static_cast<float>(t) : 1;
    }

    float direction = 0;
    float u = targetX - p.x;
    // Outside the half width, the second leg heads for the near corner of the target zone;
    // otherwise it runs straight along x to targetX.
    if (p.y > halfWidth || p.y < -halfWidth) {
        const Point corner(targetX, p.y > halfWidth ? halfWidth : -halfWidth);
        direction = directionFrom(p, corner);
        u = p.getDistance(corner);
    }
    fastIC->refreshEntries();
    // The second leg starts from p at cycle t, after the first leg.
    fastIC->setBallState(p, polarPoint(RUN_SPEED, direction), t, 1.0f);
    fastIC->calculate();
    const int n = t + static_cast<int>(std::ceil(u / RUN_SPEED));
    const int reach = firstReach();
    return reach >= 0 && reach < n ? static_cast<float>(reach) / static_cast<float>(n) : 1;
}
