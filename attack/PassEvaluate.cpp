// The pass search's valuation: a value for one simulated candidate, or its
// rejection.

#include "attack/Pass.h"
#include "foundation/Angle.h"
#include "foundation/Segment2D.h"
#include "foundation/Vector2D.h"
#include "worldmodel/Ball.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

// The smallest advance in play on: 5 m forward behind x = -42, up to 20 m
// back beyond x = 20, linear between.
constexpr float MIN_ADVANCE_BACK_X = -42;
constexpr float MIN_ADVANCE_FRONT_X = 20;
constexpr float MIN_ADVANCE_BACK = 5;
constexpr float MIN_ADVANCE_FRONT = -20;
// The smallest advance in a set play: our goal kick, and the others.
constexpr float GOAL_KICK_MIN_ADVANCE = 0;
constexpr float SET_PLAY_MIN_ADVANCE = -20;

// The advance is measured towards the goal mouth beyond this ball x (beyond
// the lower x for a through pass).
constexpr float GOAL_ADVANCE_BALL_X = 36;
constexpr float GOAL_ADVANCE_BREAKER_BALL_X = 27;
constexpr float GOAL_POST_X = 52.5f;
constexpr float GOAL_POST_Y = 4;

// Bonuses: a pass in progress, a through pass behind x 34 and a one-kick
// through pass.
constexpr float IN_PROGRESS_BONUS = 15;
constexpr float BREAKER_BONUS = 50;
constexpr float BREAKER_BONUS_BALL_X = 34;
constexpr float ONE_KICK_BREAKER_BONUS = 10;

// Rejections: where the ball may be received, and how near the ball.
constexpr float RECEIVE_MAX_X = 50;
constexpr float RECEIVE_MAX_Y = 32;
constexpr float RECEIVE_MIN_DISTANCE = 3;
// Near the goal a tie with the opponents loses a through pass too.
constexpr float NEAR_GOAL_BALL_X = 34;

// A pass into space is worth less unless ball and target are beyond x 34:
// factor, and the advance weights taken away.
constexpr float INDIRECT_FACTOR = 0.8f;
constexpr float INDIRECT_PENALTY_ADVANCES = 10;
constexpr float INDIRECT_FULL_VALUE_X = 34;

// Through passes: the margin beyond the near offside line, by whether our
// receiver is at least a cycle ahead and whether the pass goes inwards.
constexpr float OFFSIDE_MARGIN_AHEAD = 3;
constexpr float OFFSIDE_MARGIN_TIED = 8;
constexpr float OFFSIDE_MARGIN_INWARDS_AHEAD = 1;
constexpr float OFFSIDE_MARGIN_INWARDS_TIED = 4;
// ... the view along a pass planned now must be this fresh ...
constexpr float THROUGH_RANGE_WIDTH = 25;
constexpr float THROUGH_MAX_RANGE_AGE = 3.5f;
constexpr float THROUGH_MAX_DIR_AGE = 5;
// ... and near the goal it must not go wide of the ball.
constexpr float WIDE_MARGIN = 2;
constexpr float WIDE_TARGET_Y = 8;

float clamp(float x, float lo, float hi)
{
    const float low = lo < x ? x : lo;
    return low > hi ? hi : low;
}

} // namespace

float Pass::getMinAdvance(float ballX)
{
    if (ballX < MIN_ADVANCE_BACK_X)
        return MIN_ADVANCE_BACK;
    if (ballX > MIN_ADVANCE_FRONT_X)
        return MIN_ADVANCE_FRONT;
    return (ballX - MIN_ADVANCE_BACK_X) * (MIN_ADVANCE_FRONT - MIN_ADVANCE_BACK)
               / (MIN_ADVANCE_FRONT_X - MIN_ADVANCE_BACK_X)
           + MIN_ADVANCE_BACK;
}

float Pass::evaluate(const PassEntry& c) const
{
    const Vector& ball = worldModel.getBall()->getPos();
    const float bx = ball.getX();
    const float by = ball.getY();
    const int now = worldModel.getCurCycle();
    const Segment2D goal(Vector2D(GOAL_POST_X, -GOAL_POST_Y), Vector2D(GOAL_POST_X, GOAL_POST_Y));

    float value = 0;
    if (useReachTerm)
        value = reachWeight * clamp(static_cast<float>(c.oppReachCycle - c.tmmReachCycle), reachMin, reachMax);
    if (useAdvanceTerm) {
        float advance = c.receivePoint.x - bx;
        if (bx > GOAL_ADVANCE_BALL_X || (bx > GOAL_ADVANCE_BREAKER_BALL_X && c.type == BREAKER))
            advance = static_cast<float>(goal.dist(Vector2D(bx, by))
                                         - goal.dist(Vector2D(c.receivePoint.x, c.receivePoint.y)));
        value += advanceWeight * clamp(advance, advanceMin, advanceMax);
    }
    if (c.firstCycle != now)
        value += IN_PROGRESS_BONUS;
    if (c.type == BREAKER) {
        if (bx < BREAKER_BONUS_BALL_X)
            value += BREAKER_BONUS;
        if (c.kickCount == 1)
            value += ONE_KICK_BREAKER_BONUS;
    }

    if (c.tmmReachCycle == PassEntry::NO_REACH)
        return NO_VALUE;
    if (c.type != BREAKER && c.tmmReachCycle >= c.oppReachCycle)
        return NO_VALUE;
    if (c.type == BREAKER
        && (c.tmmReachCycle > c.oppReachCycle || (bx > NEAR_GOAL_BALL_X && c.tmmReachCycle >= c.oppReachCycle)))
        return NO_VALUE;
    if (std::fabs(c.receivePoint.x) > RECEIVE_MAX_X || std::fabs(c.receivePoint.y) > RECEIVE_MAX_Y)
        return NO_VALUE;
    if (ball.getDistance(c.receivePoint) < RECEIVE_MIN_DISTANCE)
        return NO_VALUE;
    float minAdvance = getMinAdvance(bx);
    if (nonPlayOn)
        minAdvance = worldModel.getPlayMode() == PM_GOAL_KICK ? GOAL_KICK_MIN_ADVANCE : SET_PLAY_MIN_ADVANCE;
    if (c.receivePoint.x - bx < minAdvance)
        return NO_VALUE;

    switch (c.type) {
    case DIRECT:
        return value;
    case INDIRECT:
        if (!(c.target.x > INDIRECT_FULL_VALUE_X && bx > INDIRECT_FULL_VALUE_X))
            value = INDIRECT_FACTOR * value - INDIRECT_PENALTY_ADVANCES * advanceWeight;
        return value;
    case BREAKER:
        break;
    }

    const float offsideLine = getOffsideLineNear(c.receivePoint);
    const bool ahead = c.oppReachCycle - c.tmmReachCycle >= 1;
    float margin = ahead ? OFFSIDE_MARGIN_AHEAD : OFFSIDE_MARGIN_TIED;
    if (std::fabs(by) > std::fabs(c.target.y))
        margin = ahead ? OFFSIDE_MARGIN_INWARDS_AHEAD : OFFSIDE_MARGIN_INWARDS_TIED;
    if (c.receivePoint.x - offsideLine < margin)
        return NO_VALUE;

    if (c.firstCycle == now) {
        const float direction = atan2Deg(c.target.y - by, c.target.x - bx);
        if (worldModel.getDirRangeAge(direction, THROUGH_RANGE_WIDTH) > THROUGH_MAX_RANGE_AGE
            || worldModel.getDirAge(direction) > THROUGH_MAX_DIR_AGE)
            return NO_VALUE;
    }

    if (bx > NEAR_GOAL_BALL_X) {
        const float wide = std::max(std::fabs(c.receivePoint.y), std::fabs(c.target.y));
        if (wide - WIDE_MARGIN > std::fabs(by) && std::fabs(c.target.y) > WIDE_TARGET_Y)
            return NO_VALUE;
    }
    return value;
}
