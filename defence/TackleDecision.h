#ifndef DEFENCE_TACKLEDECISION_H
#define DEFENCE_TACKLEDECISION_H

#include "foundation/Rectangle.h"

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// Whether the player tackles this cycle (or turns so that it can tackle the
// next one), and the command. Four situations, tried in this order:
//   1. the ball rolls into our goal (its 30-cycle route crosses x = -52.5
//      within 8 of the centre and nobody reaches it before x = -52) and the
//      player can touch it: tackle it away;
//   2. the same, but the ball is out of the tackle's reach now: turn towards
//      where the ball will be within 20 cycles when that brings it into the
//      reach (a turn, not a tackle);
//   3. an opponent can kick the ball and the tackle is likely enough
//      (getMinTackleProb): the block tackle;
//   4. the ball is won in front of our goal (x -53 to -36, |y| up to 25):
//      tackle when the opponents reach it there with p above 0.6, or clear
//      by a tackle with p above 0.85.
// Each tackle is first tried as a clear by tackle (NewClear in tackle mode);
// without one it goes towards the side (-80 or +80 degrees, by the sign of
// the route's y at our goal line, of the ball's y or of the ball's
// direction). Never with our team on the ball or the ball kickable for the
// player or a teammate.
//
// Probabilities are the server's (0 to 1). Directions are absolute, in
// degrees, in the program's frame (our goal at x = -52.5). The world model
// is only read: the route and the turn are tried on copies of the ball and
// the body. The search is bounded: 30 ball steps, then at most 20 ball steps
// with one simulated turn each.
class TackleDecision {
public:
    // The block tackle's probability, and the lower one near our goal.
    static constexpr float BLOCK_TACKLE_PROB = 0.8f;
    static constexpr float NEAR_GOAL_BLOCK_TACKLE_PROB = 0.7f;
    // Where the lower one applies (ball position, borders inside).
    static const Rectangle NEAR_GOAL_AREA;
    // The ball's route is followed for this many cycles.
    static constexpr int ROUTE_CYCLES = 30;
    // A route whose y at our goal line is within this of the centre goes in.
    static constexpr double GOAL_ROUTE_HALF_WIDTH = 8;
    // Nobody reaches the ball before this x: it rolls on into our goal.
    static constexpr float GOAL_BOUND_X = -52;
    // Any chance at all of touching the ball.
    static constexpr float MIN_TOUCH_PROB = 0.01f;
    // The turn to tackle looks this many cycles ahead.
    static constexpr int TURN_SEARCH_CYCLES = 20;
    // Situation 4: the front of our goal, and the two probabilities.
    static const Rectangle DANGER_AREA;
    static constexpr float DANGER_TACKLE_PROB = 0.6f;
    static constexpr float DANGER_CLEAR_PROB = 0.85f;
    // The fallback tackle's direction, toward the side.
    static constexpr float SIDE_DIRECTION = 80;

    // The probability needed by the block tackle: 0.8, or 0.7 with the ball
    // in NEAR_GOAL_AREA.
    explicit TackleDecision(const WorldModel& worldModel);
    ~TackleDecision();
    TackleDecision(const TackleDecision&) = delete;
    TackleDecision& operator=(const TackleDecision&) = delete;

    // True when it built a command for this cycle (a tackle, or in situation
    // 2 a turn); the form goes to the clear unchanged.
    bool decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null when none was chosen and
    // after the first call.
    std::unique_ptr<Command> getCommand();
    float getMinTackleProb() const { return minTackleProb; }

private:
    // A clear by tackle, or else the plain tackle toward direction.
    void tackleClear(DecideCommonTypes& form, float direction);
    // -SIDE_DIRECTION for a negative value, else +SIDE_DIRECTION.
    static float sideDirection(double value);
    // Situation 2: a turn toward where the ball will be, when it brings the
    // ball into the tackle's reach within TURN_SEARCH_CYCLES cycles.
    bool turnToTackle();

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    float minTackleProb;
};

#endif
