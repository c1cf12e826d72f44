#ifndef ATTACK_TACKLESHOOT_H
#define ATTACK_TACKLESHOOT_H

#include <memory>

class Command;
class WorldModel;

// A shot at the goal mouth by a tackle, for a player who can reach the ball
// with a tackle.
//
// The search tries the tackle directions from the body direction - 10 to
// + 10 degrees, every 0.5 (41 candidates). A direction counts when the line
// of its ball path crosses x = 52.5 strictly within y -6.5..6.5 and no
// opponent (the opponents' own fast intercept table, goalkeeper included)
// reaches the ball in the field. Among those the best score wins: the
// difference between the goalkeeper's |y| and the |y| at which the tackle
// direction meets the goal line x 60, plus the ball speed x 90 (the later
// direction wins among scores of the same whole part).
//
// The search runs only with a fresh opponent goalkeeper (last seen 0 to 2
// cycles ago, or 10 and more) and a body whose one-dash motion line crosses
// the goal line (through (52.5, 7) and (52.6, -7)) within y -6.5..6.5.
//
// Use: build one on the stack with the world model, decide(), and when it is
// true take the tackle with getCommand(). Frames and units: the program's
// frame, metres, metres per cycle, degrees in the program's convention. The
// world model is only read; the search runs on its own fast intercept table
// and ball copies. Only the chosen tackle's command is kept.
class TackleShoot {
public:
    // The candidate directions: the body direction +- DIRECTION_SPAN, STEP apart.
    static constexpr float DIRECTION_SPAN = 10;
    static constexpr float DIRECTION_STEP = 0.5f;
    // A path counts when it crosses the goal line strictly within +- this y.
    static constexpr float GOAL_HALF_WIDTH = 6.5f;
    // The goal line the paths are read at, and the line the opponents'
    // reach point must lie beyond.
    static constexpr float GOAL_LINE_X = 52.5f;
    static constexpr float BEYOND_GOAL_X = 53;

    // One tackle direction that passed the search.
    struct Candidate {
        // | |goalkeeper y| - |path y at the goal line| |, metres.
        float lateralDifference = 0;
        // The ball's speed after the tackle, metres per cycle.
        float speed = 0;
        float score = 0;
    };
    // score = lateral difference x 60 + speed x 90.
    static float score(const Candidate& candidate);

    explicit TackleShoot(const WorldModel& worldModel);
    ~TackleShoot();
    TackleShoot(const TackleShoot&) = delete;
    TackleShoot& operator=(const TackleShoot&) = delete;

    // The search; true when a tackle toward the goal was chosen and built.
    bool decide();
    // Hands the chosen tackle to the caller; null when none was chosen and
    // after the first call.
    std::unique_ptr<Command> getCommand();

    // The chosen tackle direction (degrees) and the ball speed it gives.
    float getBestDir() const { return bestDir; }
    float getBestVel() const { return bestVel; }

    // Opponents counted faster (larger reach, one cycle less delay). Off by
    // default; no caller sets it.
    void setSafeMode(bool value) { safeMode = value; }

    // An opponent goalkeeper is known and was not last seen 3 to 9 cycles ago.
    bool isGoalieFresh() const;
    // Whether the body's one-dash motion line crosses the goal line within
    // +- GOAL_HALF_WIDTH. A body that does not move, or whose line runs
    // parallel to the goal line, does not.
    bool isMotionTowardGoal() const;

private:
    std::unique_ptr<Command> command;
    const WorldModel& worldModel;
    bool safeMode;
    float bestDir;
    float bestVel;
};

#endif
