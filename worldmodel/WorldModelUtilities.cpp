// The queries of WorldModelUtilities and the process-wide positioning
// tables; the post numbers are in WorldModelUtilitiesPosts.cpp.

#include "worldmodel/WorldModelUtilities.h"

#include "foundation/Angle.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "foundation/Vector.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The four tables are namespace-scope objects, so they exist before main and every
// WorldModelUtilities shares them; the static getters in the header return references to these
// same objects.
PositioningTable playOnPositioning;
PositioningTable beforeKickOffPositioning;
PositioningTable nonPlayOnPositioning;
PositioningTable offensePositioning;

namespace {

constexpr TeamId TEAMS[] = {TID_TEAMMATE, TID_OPPONENT};

// Start values of the line searches: beyond any position on the field.
constexpr float FAR_LINE = 65535;
// Tackle areas no longer than this (metres) reach nothing.
constexpr float MIN_TACKLE_DIST = 0.00001f;
// The opponents near the ball for getOppLineNearBall, metres.
constexpr float NEAR_BALL_Y = 10;
constexpr float NEAR_BALL_X = 20;
// Our goal line, and the field's half length and width of the in-field test
// and of the distance out of the field.
constexpr float OUR_GOAL_LINE_X = -52.5f;
constexpr float IN_FIELD_HALF_LENGTH = 53;
constexpr float IN_FIELD_HALF_WIDTH = 34.5f;
constexpr float FIELD_HALF_LENGTH = 52.5f;
constexpr float FIELD_HALF_WIDTH = 34;
// Uniform numbers of the defenders for getOurDefendersMinX.
constexpr unsigned int DEFENDER_UNUMS[] = {1, 2, 3, 4, 5, 8};
// A rolled ball counts as stopped at this speed, metres per cycle.
constexpr float STOPPED_ROLL_SPEED = 0.4f;
// Where a ball must end to enter our goal: behind this x (or the goal line
// for a ball already behind it); and the goal-entry band's margin, metres.
constexpr float GOAL_ENTRY_LIMIT_X = -51.5f;
constexpr float GOAL_ENTRY_Y_MARGIN = 1;
constexpr float ENTERING_GOAL_LIMIT_X = -51;
constexpr float ENTERING_GOAL_HALF_WIDTH = 8.5f;
// The result of the gap and spread measures when no opponent counts.
constexpr float NO_MEASURE = 100000;
// Extra distance beyond the target at which an opponent still counts for
// the angle gap, fully known and half-known, metres.
constexpr float GAP_FULL_EXTRA = 1;
constexpr float GAP_HALF_EXTRA = 4;
// Offsets below which the spread measure takes an opponent as lying on an
// axis of the ellipse, metres.
constexpr float SPREAD_AXIS_OFFSET = 0.05f;

// Calls visit(player, index, isFullyKnown) for every valid player of the
// team: the fully known by index, then the half-known by slot.
template <typename Model, typename Visit>
void forEachValid(const Model& model, TeamId team, Visit visit)
{
    // Fully known players come first, so a caller that keeps the first player on ties prefers a
    // fully known player over a half-known one at the same value; here the index is uniform number
    // minus one.
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i)
        if (model.fullPlayer(team, i)->isValid())
            visit(*model.fullPlayer(team, i), i, true);
    // Half-known players are passed their slot index, which is not a uniform number; the last
    // argument lets visitors tell the two kinds apart.
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i)
        if (model.halfPlayer(team, i)->isValid())
            visit(*model.halfPlayer(team, i), i, false);
}

} // namespace

WorldModelUtilities::~WorldModelUtilities() = default;

void WorldModelUtilities::resetPositioningTables()
{
    playOnPositioning.clear();
    beforeKickOffPositioning.clear();
    nonPlayOnPositioning.clear();
    offensePositioning.clear();
}

int WorldModelUtilities::getPenaltyOnfieldSide() const
{
    switch (getVirtualPlayMode()) {
    case VPM_PENALTY_ONFIELD:
        return 1;
    case VPM_PENALTY_ONFIELD_OPP:
        return 2;
    default:
        return 0;
    }
}

bool WorldModelUtilities::isSelf(const Player* player) const
{
    // This compares identity, not data: it is true only for the very object getBody returns.
    return player == getBody();
}

float WorldModelUtilities::serverParameter(const char* name) const
{
    float value = 0;
    // value starts at 0 and is returned unchanged when the parameter cannot be read, so every
    // formula below sees 0 for a missing parameter.
    Object::readParameter(getServerParam(), name, value);
    return value;
}

// ------------------------------------------------------------ kick, catch

bool WorldModelUtilities::isBallKickable() const
{
    return isKickable(*getBall());
}

bool WorldModelUtilities::isKickable(const Object& object) const
{
    const Body& body = *getBody();
    // Example with object size 0.085, margin 0.7 and body size 0.3: the object is kickable up to
    // 0.085 + 0.7 + 0.3 - 0.055 = 1.03 m.
    return object.getRelPos().getMagnitude()
           <= object.getSize() + body.getKickableMargin() + body.getSize() - KICKABLE_SAFETY_MARGIN;
}

bool WorldModelUtilities::isKickableForTeam(TeamId team, const Object& object) const
{
    const float playerSize = getBody()->getSize();
    bool kickable = false;
    // The body is skipped through isSelf, so it never counts for its own team. The walk never
    // stops early, and the result does not depend on which player qualifies first.
    forEachValid(*this, team, [&](const Player& player, int, bool) {
        if (!isSelf(&player)
            && player.getDistance(object) <= player.getKickableMargin() + object.getSize() + playerSize)
            kickable = true;
    });
    return kickable;
}

bool WorldModelUtilities::isBallKickableForOpponent() const
{
    return isKickableForOpponent(*getBall());
}

bool WorldModelUtilities::isKickableForOpponent(const Object& object) const
{
    return isKickableForTeam(TID_OPPONENT, object);
}

bool WorldModelUtilities::isBallKickableForTeammate() const
{
    return isKickableForTeammate(*getBall());
}

bool WorldModelUtilities::isKickableForTeammate(const Object& object) const
{
    return isKickableForTeam(TID_TEAMMATE, object);
}

bool WorldModelUtilities::isBallCatchable() const
{
    return isCatchable(*getBall());
}

bool WorldModelUtilities::isCatchable(const Object& object) const
{
    // Example: catchable_area_w 2 and catchable_area_l 2 give a limit of sqrt(1 + 4) ≈ 2.236 m;
    // with both parameters missing the limit is 0 and nothing is catchable.
    const float halfWidth = serverParameter("catchable_area_w") * 0.5f;
    const float length = serverParameter("catchable_area_l");
    return object.getRelPos().getMagnitude() < std::sqrt(halfWidth * halfWidth + length * length);
}

float WorldModelUtilities::getTackleProbability(const Object& target, const Object& tackler) const
{
    const Player* player = dynamic_cast<const Player*>(&tackler);
    Vector v = target.getPos() - tackler.getPos();
    // Rotating by minus the body direction puts the target in the tackler's frame: x > 0 means
    // ahead, which selects tackle_dist over tackle_back_dist.
    v.rotate(-(player != nullptr ? player->getBodyDir() : 0.0f));
    const float dist = v.getX() > 0 ? serverParameter("tackle_dist") : serverParameter("tackle_back_dist");
    // This also guards the division by dist below; a missing distance parameter reads as 0 and
    // gives probability 0.
    if (dist <= MIN_TACKLE_DIST)
        return 0;
    const float exponent = serverParameter("tackle_exponent");
    const float width = serverParameter("tackle_width");
    // Example: tackle_dist 2, tackle_width 1, exponent 6 and the target 1 m straight ahead give f
    // = 0.5^6 = 0.015625 and a probability ≈ 0.984; at the area's edge f reaches 1 and the result
    // is 0.
    const float f = std::pow(std::fabs(v.getX()) / dist, exponent) + std::pow(std::fabs(v.getY()) / width, exponent);
    // Written so that a NaN (a zero width) gives 0 as well.
    return f < 1 ? 1 - f : 0;
}

float WorldModelUtilities::getSelfTackleProbability() const
{
    return getTackleProbability(*getBall(), *getBody());
}

float WorldModelUtilities::getTackleAccel(float direction) const
{
    const float bodyDir = getBody()->getBodyDir();
    const float ballDir = getBall()->getRelPos().getDirection();
    // Each factor shrinks linearly with an angle off the body direction. A tackle direction 90°
    // off halves the result and 180° off gives 0; a ball 90° off keeps 0.75 and a ball directly
    // behind keeps 0.5. Example: rate 0.02, with direction and ball both straight ahead, gives 2.
    return getBall()->getTacklePowerRate() * 100 * (1 - std::fabs(angleDifference(direction, bodyDir)) / 180)
           * (1 - 0.5f * std::fabs(angleDifference(ballDir, bodyDir)) / 180);
}

// ---------------------------------------------- goalkeepers, lines, counts

const Player* WorldModelUtilities::firstGoalie(TeamId team) const
{
    const Player* goalie = nullptr;
    forEachValid(*this, team, [&](const Player& player, int, bool) {
        // Once goalie is set it is never replaced, so the first goalkeeper in visiting order wins.
        if (goalie == nullptr && player.isGoalie())
            goalie = &player;
    });
    return goalie;
}

const Player* WorldModelUtilities::getOppGoalie() const
{
    return firstGoalie(TID_OPPONENT);
}

const Player* WorldModelUtilities::getOurGoalie() const
{
    return firstGoalie(TID_TEAMMATE);
}

float WorldModelUtilities::getOffsideLine(bool withBall) const
{
    LogStream& log = logger["MainLog"];
    // With no valid opponent the line stays at -FAR_LINE, and the final max turns it into 0.
    float line = -FAR_LINE;
    bool goalieSeen = false;
    for (int i = 0; i < TEAM_SIZE; ++i) {
        const Player& player = *fullPlayer(TID_OPPONENT, i);
        if (!player.isValid())
            continue;
        // Only a fully known goalkeeper sets goalieSeen, and a flagged goalkeeper never moves the
        // line.
        if (player.isGoalie())
            goalieSeen = true;
        else if (player.getPos().getX() > line) {
            line = player.getPos().getX();
            log << "Full Player " << i + 1 << " => " << line << std::endl;
        }
    }
    // Without a known goalkeeper any half-known opponent may be him: the
    // line stays one player behind the furthest of them.
    float stored = line;
    for (int i = 0; i < HALF_PLAYER_COUNT; ++i) {
        const Player& player = *halfPlayer(TID_OPPONENT, i);
        // Only half-known opponents beyond the current line change anything.
        if (!player.isValid() || player.isGoalie() || player.getPos().getX() <= line)
            continue;
        if (goalieSeen) {
            line = player.getPos().getX();
            log << "Half Player " << i + 1 << " => " << line << std::endl;
        } else {
            // Example with no goalkeeper seen and the fully known line at 10: a half-known
            // opponent at 20 leaves the line at 10 and stores 20; a next one at 25 moves the line
            // to 20 and stores 25.
            line = stored;
            stored = player.getPos().getX();
            log << "#Half Player " << i + 1 << " => Stored Value = " << stored << " Offside Line = " << line
                << std::endl;
        }
    }
    if (withBall && getBall()->getPos().getX() > line) {
        line = getBall()->getPos().getX();
        log << "Ball => " << line << std::endl;
    }
    // The clamp keeps the line out of our half.
    return std::max(line, 0.0f);
}

float WorldModelUtilities::getOurOffsideLine(bool withBall) const
{
    float line = FAR_LINE;
    // Fully and half-known teammates both count, the body included when valid in its slot; with
    // none, the line stays at FAR_LINE until the clamp.
    forEachValid(*this, TID_TEAMMATE, [&](const Player& player, int, bool) {
        if (!player.isGoalie())
            line = std::min(line, player.getPos().getX());
    });
    if (withBall)
        line = std::min(line, getBall()->getPos().getX());
    // The clamp keeps the result out of the opponents' half: with every teammate at positive x and
    // no ball, the result is 0.
    return std::min(line, 0.0f);
}

float WorldModelUtilities::getOppLineNearBall(bool withBall) const
{
    const Vector& ball = getBall()->getPos();
    float line = -FAR_LINE;
    forEachValid(*this, TID_OPPONENT, [&](const Player& player, int, bool) {
        const Vector& pos = player.getPos();
        // Both tests are strict, so an opponent exactly 10 m off in y or 20 m off in x is left
        // out.
        if (!player.isGoalie() && std::fabs(pos.getY() - ball.getY()) < NEAR_BALL_Y
            && std::fabs(pos.getX() - ball.getX()) < NEAR_BALL_X)
            line = std::max(line, pos.getX());
    });
    if (withBall)
        line = std::max(line, ball.getX());
    return std::max(line, 0.0f);
}

float WorldModelUtilities::getOurDefendersMinX() const
{
    float minX = FAR_LINE;
    bool found = false;
    for (unsigned int unum : DEFENDER_UNUMS) {
        // Uniform number n is stored at full-player index n - 1; half-known players are not
        // consulted.
        const Player& player = *fullPlayer(TID_TEAMMATE, static_cast<int>(unum) - 1);
        if (player.isValid()) {
            minX = std::min(minX, player.getPos().getX());
            found = true;
        }
    }
    // found, not a comparison with FAR_LINE, decides when the goal-line fallback applies.
    return found ? minX : OUR_GOAL_LINE_X;
}

int WorldModelUtilities::countOpponentsUpToX(float limit) const
{
    int count = 0;
    forEachValid(*this, TID_OPPONENT, [&](const Player& player, int, bool) {
        if (player.getPos().getX() <= limit)
            ++count;
    });
    return count;
}

int WorldModelUtilities::countOpponentsBetweenX(float limit1, float limit2) const
{
    // This counts opponents with limit1 < x <= limit2; when limit1 > limit2 the result is zero or
    // negative.
    return countOpponentsUpToX(limit2) - countOpponentsUpToX(limit1);
}

// ---------------------------------------------------------- nearest players

const Player* WorldModelUtilities::nearestPlayer(TeamId team, const Point& point, unsigned int skipUnum) const
{
    const Player* nearest = nullptr;
    float nearestDist = std::numeric_limits<float>::max();
    forEachValid(*this, team, [&](const Player& player, int index, bool fullyKnown) {
        // A skipUnum of 0 never matches, since index + 1 is at least 1; half-known players are
        // never skipped, because their index is a slot.
        if (fullyKnown && static_cast<unsigned int>(index + 1) == skipUnum)
            return;
        const float dist = player.getDistance(point);
        // The comparison is strict, so on equal distance the first player visited stays.
        if (dist < nearestDist) {
            nearest = &player;
            nearestDist = dist;
        }
    });
    return nearest;
}

const Player* WorldModelUtilities::getNearestOpponent(const Point& point) const
{
    return nearestPlayer(TID_OPPONENT, point, 0);
}

const Player* WorldModelUtilities::getNearestOpponentToBall() const
{
    return getNearestOpponent(getBall()->getPos().asPoint());
}

const Player* WorldModelUtilities::getNearestTeammate(const Point& point, bool withSelf) const
{
    return nearestPlayer(TID_TEAMMATE, point, withSelf ? 0 : getBody()->getUniNum());
}

const Player* WorldModelUtilities::getNearestTeammateToBall() const
{
    return getNearestTeammate(getBall()->getPos().asPoint(), true);
}

const Player* WorldModelUtilities::nearestFullPlayer(TeamId team, const Point& point, const std::string& list,
                                                     bool inList, float& limit) const
{
    const Player* nearest = nullptr;
    for (int i = 0; i < TEAM_SIZE; ++i) {
        const Player& player = *fullPlayer(team, i);
        // inList chooses whether members or non-members of the list count, with membership decided
        // by uniform number.
        if (!player.isValid() || isInPlayerList(player.getUniNum(), list) != inList)
            continue;
        const float dist = player.getDistance(point);
        // limit is both the bound and, through the reference, the best distance found, so a caller
        // can chain searches.
        if (dist < limit) {
            nearest = &player;
            limit = dist;
        }
    }
    return nearest;
}

const Player* WorldModelUtilities::getNearestPlayerExcept(const Point& point, const std::string& teammatesExcept,
                                                          const std::string& opponentsExcept) const
{
    float limit = NEAREST_EXCEPT_LIMIT;
    const Player* teammate = nearestFullPlayer(TID_TEAMMATE, point, teammatesExcept, false, limit);
    // The opponent search starts from the limit the teammate search left. It therefore finds an
    // opponent only when he is strictly nearer than the best teammate, so a non-null opponent
    // beats the teammate and a tie goes to the teammate.
    const Player* opponent = nearestFullPlayer(TID_OPPONENT, point, opponentsExcept, false, limit);
    return opponent != nullptr ? opponent : teammate;
}

const Player* WorldModelUtilities::getNearestTeammateExcept(const Point& point, const std::string& except) const
{
    float limit = std::numeric_limits<float>::max();
    return nearestFullPlayer(TID_TEAMMATE, point, except, false, limit);
}

const Player* WorldModelUtilities::getNearestOpponentExcept(const Point& point, const std::string& except) const
{
    float limit = std::numeric_limits<float>::max();
    return nearestFullPlayer(TID_OPPONENT, point, except, false, limit);
}

const Player* WorldModelUtilities::getNearestTeammateIn(const Point& point, const std::string& list) const
{
    float limit = std::numeric_limits<float>::max();
    return nearestFullPlayer(TID_TEAMMATE, point, list, true, limit);
}

// ----------------------------------------------------------- position tests

bool WorldModelUtilities::isInField(const Object& object)
{
    const Vector& pos = object.getPos();
    // These bounds are 0.5 m wider than the field lines used by getDistanceOutOfField, so a point
    // just over a line still counts as in field.
    return -IN_FIELD_HALF_LENGTH < pos.getX() && pos.getX() < IN_FIELD_HALF_LENGTH
           && -IN_FIELD_HALF_WIDTH < pos.getY() && pos.getY() < IN_FIELD_HALF_WIDTH;
}

bool WorldModelUtilities::isBallInField() const
{
    return isInField(*getBall());
}

bool WorldModelUtilities::isInOppHalf(const Object& object)
{
    return object.getPos().getX() > 0;
}

bool WorldModelUtilities::isInOurHalf(const Object& object)
{
    // With isInOppHalf, every x belongs to exactly one half, and x = 0 belongs to ours.
    return object.getPos().getX() <= 0;
}

namespace {

// How far a coordinate lies beyond [-half, half]; 0 inside.
float overshoot(float value, float half)
{
    if (value < -half)
        return -half - value;
    if (value > half)
        return value - half;
    return 0;
}

} // namespace

float WorldModelUtilities::getDistanceOutOfField(const Point& point)
{
    // Example: (55, -36) lies 2.5 and 2 beyond the lines, giving hypot 3.2; a point outside only
    // in x gives just its x overshoot.
    return std::hypot(overshoot(point.x, FIELD_HALF_LENGTH), overshoot(point.y, FIELD_HALF_WIDTH));
}

// ---------------------------------------------------------- further queries

bool WorldModelUtilities::rollsBehind(const Ball& ball, float limit) const
{
    // Example with limit -51.5: a ball at -51.8 must end behind -52.5, and a ball at -50 behind
    // -51.5.
    const float endLimit = ball.getPos().getX() < limit ? OUR_GOAL_LINE_X : limit;
    // Only the copy is rolled, so the ball passed in is never moved.
    Ball copy = ball;
    // A ball that never slows down (a decay of 1 or more) rolls no further
    // than the cap.
    for (int i = 0; i < MAX_ROLL_CYCLES && copy.getVel().getMagnitude() > STOPPED_ROLL_SPEED; ++i)
        copy.simulateByDynamics(*getBody(), 0, BS_NONE, Object::NO_COUNT);
    return copy.getPos().getX() < endLimit;
}

namespace {

// The y at which the ball's line of motion meets our goal line; the ball's
// x velocity must not be 0.
float goalLineCrossing(const Ball& ball)
{
    const Vector& pos = ball.getPos();
    const Vector& vel = ball.getVel();
    // This is straight-line extrapolation without decay. Example: ball at (-40, 0) moving (-2, 1)
    // gives 0 + (-12.5)(1)/(-2) = 6.25.
    return pos.getY() + (OUR_GOAL_LINE_X - pos.getX()) * vel.getY() / vel.getX();
}

} // namespace

bool WorldModelUtilities::getGoalEntryPoint(const Ball& ball, float yMax, float yMin, Point& out) const
{
    // This guards the division in goalLineCrossing.
    if (ball.getVel().getX() == 0)
        return false;
    const float crossing = goalLineCrossing(ball);
    // The range test is negated so that a NaN crossing fails too. Example: yMin -7 and yMax 7
    // accept crossings from -8 to 8.
    if (!(yMin - GOAL_ENTRY_Y_MARGIN <= crossing && crossing <= yMax + GOAL_ENTRY_Y_MARGIN))
        return false;
    // The crossing ignores decay, so the simulated roll decides whether the ball actually gets
    // there.
    if (!rollsBehind(ball, GOAL_ENTRY_LIMIT_X))
        return false;
    out = Point(OUR_GOAL_LINE_X, crossing);
    return true;
}

bool WorldModelUtilities::isBallEnteringOurGoal(const Ball& ball) const
{
    if (ball.getVel().getX() == 0)
        return false;
    const float crossing = goalLineCrossing(ball);
    // The cheap mouth test runs first, so the roll is simulated only for crossings within 8.5 m of
    // the goal centre.
    return std::fabs(crossing) <= ENTERING_GOAL_HALF_WIDTH && rollsBehind(ball, ENTERING_GOAL_LIMIT_X);
}

float WorldModelUtilities::getOpponentAngleGap(const Object& from, Point target, float weight) const
{
    const float dir = normalizeAngle360((Vector(target) - from.getPos()).getDirection());
    const float targetDist = from.getDistance(target);
    float best = NO_MEASURE;
    forEachValid(*this, TID_OPPONENT, [&](const Player& opponent, int, bool fullyKnown) {
        // An opponent further away than the target plus the margin cannot stand on the line and is
        // ignored; half-known opponents get the wider margin.
        if (from.getDistance(opponent) > targetDist + (fullyKnown ? GAP_FULL_EXTRA : GAP_HALF_EXTRA))
            return;
        const float oppDir = (opponent.getPos() - from.getPos()).getDirection();
        // Fully known opponents use the absolute difference of the two normalized directions;
        // half-known ones use the normalized signed difference.
        const float gap =
            fullyKnown ? std::fabs(dir - normalizeAngle360(oppDir)) : normalizeAngle360(dir - oppDir);
        const float g = gap * static_cast<float>(RADIANS_PER_DEGREE);
        const bool weighted = (dir > oppDir && dir <= 180) || oppDir > dir;
        // Example: a 30° gap gives g ≈ 0.5236; weighted with weight 2 the factor is 1 + 1 × (1 +
        // 0.5) = 2.5, giving ≈ 1.309. With weight 1 every value is just g.
        const float value = weighted ? g * (1 + (weight - 1) * (1 + std::sin(g))) : g;
        // Non-finite values never replace best, so the result stays finite and remains 100000 when
        // nothing counts.
        if (std::isfinite(value))
            best = std::min(best, value);
    });
    return best;
}

float WorldModelUtilities::getOpponentSpreadMeasure(const Player& p, float a, float b) const
{
    // An invalid p gives 0, below any measure, rather than 100000.
    if (!p.isValid())
        return 0;
    float best = NO_MEASURE;
    forEachValid(*this, TID_OPPONENT, [&](const Player& opponent, int, bool fullyKnown) {
        const float dx = opponent.getPos().getX() - p.getPos().getX();
        const float dy = opponent.getPos().getY() - p.getPos().getY();
        float value;
        // The near-axis cases avoid the 1/dx and 1/dy terms. Example: an opponent 2 m away along x
        // with |dy| < 0.05 gives 4.
        if (std::fabs(dy) < SPREAD_AXIS_OFFSET)
            value = std::fabs(2 * dx);
        else if (std::fabs(dx) < SPREAD_AXIS_OFFSET)
            value = std::fabs(2 * (b / a) * dy);
        else if (fullyKnown)
            value = std::fabs(2 * b * dx * dy * std::sqrt(std::fabs(1 / (a * dy) + 1 / (b * dx))));
        else {
            // For a half-known opponent, a negative radicand skips him, while the fully known
            // branch takes the absolute value instead.
            const float radicand = 1 / (a * dy) + 1 / (a * dx);
            if (radicand < 0)
                return;
            value = std::fabs(2 * b * dx * dy * std::sqrt(radicand));
        }
        // Zero axes make no measure.
        if (std::isfinite(value))
            best = std::min(best, value);
    });
    // best stays 100000 when every opponent was skipped or gave a non-finite value.
    return best;
}
