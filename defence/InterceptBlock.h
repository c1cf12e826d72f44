#ifndef DEFENCE_INTERCEPTBLOCK_H
#define DEFENCE_INTERCEPTBLOCK_H

#include "foundation/Point.h"

#include <memory>

class Command;
class DecideCommonTypes;
class Player;
class WorldModel;

// The block while the ball is free for a while: the fastest opponent needs
// more cycles to reach it than the block's threshold. Given the end of the
// opponent's route toward our goal (the inertia final point):
//   - when the player is more than three cycles slower than the opponent,
//     he runs to the first point of the ball's way from the receive point
//     (the first fast intercept result's reach point) toward the final
//     point, in steps of 0.75 per cycle once the opponent has the ball,
//     that he reaches first, or to a point within 1.5 of the final point;
//     when his body already points close to it he keeps running straight
//     (10 ahead);
//   - otherwise he intercepts the ball (NewIntercept) when its intercept
//     point lies within 2 of the receive point, else runs to the receive
//     point.
// Every decision with a fastest opponent builds a command and records the
// cycle in Share::lastInterceptBlockCycle, which the block reads to stay
// with this block in the next cycle.
//
// Positions in the program's frame (metres), directions in degrees, cycles
// from now. The world model is only read. The search is bounded: it gives
// up on the final point itself after the opponent's reach cycle plus
// MAX_EXTRA_SEARCH_CYCLES candidates.
class InterceptBlock {
public:
    // The player blocks ahead of the ball when this many cycles slower.
    static constexpr int SLOWER_CYCLES = 3;
    // The ball's step along the way to the final point, metres per cycle.
    static constexpr float BALL_STEP = 0.75f;
    // A candidate this near the final point ends the search.
    static constexpr float FINAL_POINT_RADIUS = 1.5f;
    // Candidates searched beyond the opponent's reach cycle.
    static constexpr int MAX_EXTRA_SEARCH_CYCLES = 200;
    // The interception is used when its point lies this near the receive
    // point.
    static constexpr float INTERCEPT_NEAR_RECEIVE = 2;

    // The final point (x, y) of the opponent's route.
    InterceptBlock(float finalX, float finalY, const WorldModel& worldModel);
    ~InterceptBlock();
    InterceptBlock(const InterceptBlock&) = delete;
    InterceptBlock& operator=(const InterceptBlock&) = delete;

    // False, with no command, when there is no fastest opponent; true with
    // a command otherwise. The form goes to the interception when it runs.
    bool decide(DecideCommonTypes& form);
    // Hands the command to the caller; null before a true decide and after
    // the first call.
    std::unique_ptr<Command> getCommand();

    // In how many cycles, at most maxCycles, dashing straight forward (power
    // 100, 25 below a stamina of 1500) or straight backward (power -100)
    // brings the point within the player's kickable distance (ball size +
    // player size + kickable margin), on a copy of the body whose stamina
    // is capped at 8000; the fewer of the two, 0 when it is within reach
    // already, -1 when neither does. Not used by decide.
    int simulateReachCycle(Point point, int maxCycles) const;

private:
    const Player* fastestOpponent = nullptr;
    Point fastestOpponentPos;
    Point inertiaFinalPoint;
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
