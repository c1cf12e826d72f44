/*
 * Scores a fan of directions from the origin and moves the target 10 m along the best one. init
 * sets the weights and the first target from the ball. setOrigin supplies the origin, which is (0,
 * 0) until it is called. chooseBest then rebuilds every direction from the current target, adds
 * evaluate's two terms and subtracts the exclusion penalty. getValue and getBestValue each rerun
 * chooseBest from the target the last run left, so every call can move it again.
 */
#include "attack/DribbleFan.h"

#include "foundation/Angle.h"
#include "foundation/Logger.h"
#include "foundation/Vector.h"
#include "worldmodel/Player.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

const float GOAL_LINE_X = 52.5f;
// Beyond this ball x the first target is the goal's centre.
const float CENTRE_TARGET_BALL_X = 42;
const float FAN_STEP = 10;
const float NEAR_FACTOR = 1.2f;
const float CLOSE_OPPONENT = 5;
const float CLOSE_OPPONENT_MIN_FACTOR = 1.5f;
const float ANGLE_TERM_STEP = 30;
const float ANGLE_TERM_RATE = 0.15f;
const float EXCLUDED = 1000;
const float SIDE_LINE_NEAR = 31;
const float SIDE_LINE_CLOSE = 32;
const float GOAL_LINE_NEAR = 50;
const float GOAL_LINE_CLOSE = 51;
const float TARGET_DISTANCE = 10;

} // namespace

DribbleFan::DribbleFan(const WorldModel& worldModel)
    : bestIndex(0),
      nearFlag(0),
      origin(0, 0),
      target(0, 0),
      count(0),
      directions{},
      values{},
      radius(0),
      angleWeight(0),
      lateralFactor(0),
      opponentWeight(0),
      worldModel(worldModel)
{
}

void DribbleFan::init(int count, float radius, float angleWeight, float opponentWeight, float lateralFactor)
{
    // Clamped because every loop runs to count over arrays that hold only MAX_COUNT entries.
    this->count = std::clamp(count, 0, MAX_COUNT);
    this->radius = radius;
    this->angleWeight = angleWeight;
    this->opponentWeight = opponentWeight;
    this->lateralFactor = lateralFactor;
    nearFlag = 0;
    const Vector& ball = worldModel.getBall()->getPos();
    target = ball.getX() >= CENTRE_TARGET_BALL_X ? Point(GOAL_LINE_X, 0) : Point(GOAL_LINE_X, ball.getY());
}

void DribbleFan::initDefaults()
{
    init(36, 12, 1.6f, 8, 0.25f);
}

void DribbleFan::setOrigin(float x, float y)
{
    origin = Point(x, y);
}

void DribbleFan::evaluate(int i)
{
    if (i < 0 || i >= count)
        return;
    // The opponent term: the worst opponent in the strip ahead along i.
    const float c = cosDeg(directions[i]);
    const float s = sinDeg(directions[i]);
    const float lateralLimit = radius * lateralFactor;
    float worst = 0;
    const auto weigh = [&](const Player& player) {
        const Point at = player.getPos().asPoint();
        const float dx = at.x - origin.x;
        const float dy = at.y - origin.y;
        const float dist = player.getDistance(origin);
        if (dist < NEAR_FACTOR * radius)
            nearFlag = 1;
        const float ahead = dx * c + dy * s;
        const float side = std::fabs(dx * s - dy * c);
        // Only opponents inside the strip count. With the defaults (radius 12, factor 0.25) the
        // strip is 12 m long and 3 m to each side. The lateralLimit test also keeps the division
        // below from dividing by zero.
        if (ahead <= 0 || ahead > radius || side > lateralLimit || lateralLimit <= 0)
            return;
        // The term is negative only when side < ahead. For ahead 3, side 2 and limit 3: (2 - 3) *
        // 2 / 3 = -0.67. At a distance of 3.6 m the factor is max(1.4, 1.5) = 1.5, giving -1.
        float t = (side - ahead) * side / lateralLimit;
        if (dist < CLOSE_OPPONENT)
            t *= std::max(CLOSE_OPPONENT - dist, CLOSE_OPPONENT_MIN_FACTOR);
        // Only the most negative term counts, so worst stays at or below 0.
        worst = std::min(worst, std::min(t, 0.0f));
    };
    for (int k = 0; k < WorldModelBase::TEAM_SIZE; ++k) {
        const Player* player = worldModel.fullPlayer(TID_OPPONENT, k);
        if (player != nullptr && player->isValid())
            weigh(*player);
    }
    for (int k = 0; k < WorldModelBase::HALF_PLAYER_COUNT; ++k) {
        const Player* player = worldModel.halfPlayer(TID_OPPONENT, k);
        if (player != nullptr && player->isValid())
            weigh(*player);
    }
    for (int k = 0; k < WorldModelBase::UNKNOWN_PLAYER_COUNT; ++k) {
        const Player* player = worldModel.unknownPlayer(k);
        if (player != nullptr && player->isTracked())
            weigh(*player);
    }
    // With opponentWeight 8, a worst of -1 costs the direction 8.
    values[i] += opponentWeight * worst;

    // The angle term: nearer the first direction is better.
    const float a = normalizeAngle(directions[i] - directions[0]);
    // With the defaults the term is 1.44 at the first direction and falls by 0.008 per degree,
    // down to 0 opposite it.
    values[i] += angleWeight * (180 - std::fabs(a)) / ANGLE_TERM_STEP * ANGLE_TERM_RATE;
}

void DribbleFan::chooseBest()
{
    // Values restart from zero because evaluate only adds to them.
    const float first = atan2Deg(target.y - origin.y, target.x - origin.x);
    values.fill(0);
    for (int i = 0; i < count; ++i) {
        directions[i] = normalizeAngle(first + FAN_STEP * static_cast<float>(i));
        evaluate(i);
    }

    const float oy = origin.y;
    // The side-line test uses the origin's y; the goal-line test uses the ball's x.
    const float bx = worldModel.getBall()->getPos().getX();
    for (int i = 0; i < count; ++i)
        values[i] -= exclusionPenalty(directions[i], oy, bx);

    bestIndex = 0;
    // The strict comparison keeps the lowest index among equal values, so ties favour the
    // direction nearest the first.
    for (int i = 1; i < count; ++i)
        if (values[i] > values[bestIndex])
            bestIndex = i;
    Vector step;
    step.setByPolar(TARGET_DISTANCE, directions[bestIndex]);
    target = Point(origin.x + step.getX(), origin.y + step.getY());
    logger["MainLog"] << "DribbleFan: direction " << directions[bestIndex] << " value " << values[bestIndex]
                      << " target " << target << std::endl;
}

float DribbleFan::exclusionPenalty(float d, float y, float ballX)
{
    const bool excluded = (y >= SIDE_LINE_NEAR && (d > 0 || (y >= SIDE_LINE_CLOSE && d == 0))) ||
                          (y <= -SIDE_LINE_NEAR && (d < 0 || (y <= -SIDE_LINE_CLOSE && d == 0))) ||
                          (ballX >= GOAL_LINE_NEAR && (std::fabs(d) < 90 || (ballX >= GOAL_LINE_CLOSE && std::fabs(d) == 90)));
    return excluded ? EXCLUDED : 0;
}

float DribbleFan::getValue(int i)
{
    chooseBest();
    // An index out of range returns 0, but chooseBest has already run and moved the target.
    return i >= 0 && i < count ? values[i] : 0;
}

float DribbleFan::getBestValue()
{
    chooseBest();
    return values[bestIndex];
}

float DribbleFan::getBestDirection() const
{
    // Does not recompute. Before any chooseBest this returns the zero-initialised first entry.
    return directions[bestIndex];
}
