#ifndef ATTACK_NEWCLEAR_H
#define ATTACK_NEWCLEAR_H

#include "foundation/Point.h"
#include "skills/KickPlanner.h"

#include <memory>
#include <vector>

class Command;
class DecideCommonTypes;
class FastIC;
class WorldModel;

// One examined clear: the direction (for a tackle, the tackle's direction),
// the ball's speed, the kicks it takes (1 to 3; 1 for a tackle), and what a
// fast intercept calculation of the opponents predicts for it.
struct ClearCandidate {
    // The ball leaves the field before any opponent reaches it, in outCycle.
    bool ballOut = false;
    int outCycle = 0;
    // The first opponent reaches the ball in oppReachCycle cycles at
    // oppReachPoint; (1000, 1000) when none does.
    int oppReachCycle = 0;
    Point oppReachPoint;
    float direction = 0;
    float speed = 0;
    int kickCount = 0;
};

// A clear against an opponent who can kick the ball too, with its counts of
// joint kicks heading for our goal and of joint kicks out of his reach.
struct KickableClearCandidate {
    float direction = 0;
    float speed = 0;
    int ownGoalCount = 0;
    int safeCount = 0;
};

// Clearing: gets the ball away from danger near our goal. It tries 72 kick
// directions, one every 5 degrees, leaves out those towards our goal (the
// cone towards the posts at y +-7.5 widened by 7.5 degrees on each side),
// and for each predicts with a fast intercept calculation of the opponents
// where the first of them reaches the ball. A clear counts when the ball
// leaves the field first, or when the opponents reach it no nearer our goal
// than min(ball x + 12, -15); the chosen clear sends the first opponent
// contact farthest ahead of the ball, or, failing that, out of the field
// soonest. In tackle mode the ball is moved by tackles instead of kicks
// (when the player cannot kick it).
//
// A field player clears only with the ball at x -25 or nearer our goal and
// an opponent at most 3 cycles from it; the goalkeeper and tackle mode
// always search. The goalkeeper holds the ball when the search found clears
// but none is good enough. An opponent who can kick the ball too calls for
// another analysis of both kicks (oppKickableClear).
//
// Use: build one on the stack with the world model, setTackleMode before
// getValue, getValue, and when it is true and the caller clears,
// execute(form) and getCommand(). Frames and units: the program's frame,
// metres, metres per cycle, degrees in the program's convention. The world
// model is only read; the probes run on the clear's own fast intercept
// table, built once per getValue and shared by every direction.
class NewClear {
public:
    // The scan: NUMBER_OF_DIRECTIONS directions from -180, DIRECTION_STEP apart.
    static constexpr int NUMBER_OF_DIRECTIONS = 72;
    static constexpr float DIRECTION_STEP = 5;
    // The opponents' calculation stops after this many cycles.
    static constexpr int MAX_PROBE_CYCLE = 70;

    explicit NewClear(const WorldModel& worldModel);
    ~NewClear();
    NewClear(const NewClear&) = delete;
    NewClear& operator=(const NewClear&) = delete;

    // Clear by tackles (the tackle decision sets it before getValue).
    void setTackleMode(bool value) { tackleMode = value; }

    // Whether a clear is possible; the choice stays in the object for
    // execute. Runs the whole search on every call.
    bool getValue();
    // Builds the command of the choice: holding the ball for the goalkeeper
    // without a good clear, the kick of the kickable-opponent analysis (one
    // full kick along x when it built none), a tackle in tackle mode, or the
    // first kick of one to three kicks (a clear of two or three kicks also
    // turns the neck to its direction).
    void execute(DecideCommonTypes& form);
    // Hands the command to the caller; null before execute (unless the
    // kickable-opponent analysis built one) and after the first call.
    std::unique_ptr<Command> getCommand();

    // The clear against an opponent who can kick the ball too
    // (NewClearOppKickable.cpp): both may kick in the same cycle, and the
    // ball then leaves with the sum of both kicks. Each of 36 clear
    // directions away from our goal (from g + 90, 5 apart, g the direction
    // from the ball to our goal's centre), kicked at its greatest one-kick
    // speed, meets each of 36 full kicks of the fastest opponent toward our
    // goal (from g - 90, 5 apart); a pair counts as an own-goal outcome when
    // the sum heads for our goal (isTowardOwnGoal), and as safe when the
    // ball ends beyond the opponent's reach (his kickable distance + 0.1)
    // after his drift of one cycle. The clear with the fewest own-goal
    // outcomes and the most safe ones is kicked (one kick to its velocity);
    // among nearly as safe ones (up to 4 fewer) the one nearer to straight
    // away from our goal. Without an opponent in the model's fast intercept
    // table, or with no safe outcome at all, the command is a full kick
    // along x (FastKickToDir 0). Logs the analysis' wall-clock time.
    void oppKickableClear();
    // The choice of oppKickableClear among the candidates with fewest
    // own-goal outcomes, in order: one with more safe outcomes than the
    // chosen one replaces it; once the chosen one has at least 5, one with
    // up to 4 fewer replaces it when its direction is nearer to
    // awayDirection. False (chosen untouched) when none has a safe outcome.
    static bool chooseKickableClear(const std::vector<KickableClearCandidate>& candidates, int fewest,
                                    float awayDirection, KickableClearCandidate& chosen);
    // What the last oppKickableClear examined and chose.
    const std::vector<KickableClearCandidate>& getKickableClears() const { return kickableClears; }
    const KickableClearCandidate& getChosenKickableClear() const { return chosenKickableClear; }

    // Whether the direction points towards our goal: between the directions
    // from the ball to (-52.5, -7.5) plus 7.5 and to (-52.5, 7.5) minus 7.5.
    bool isTowardOwnGoal(float direction) const;
    // The cone of isTowardOwnGoal for the ball's present place, for tests of
    // many directions.
    struct OwnGoalCone {
        float from = 0;
        float to = 0;
        // The arc from `from` to `to` holds the goal's centre (else the cone
        // is the rest of the turn).
        bool holdsGoal = true;
        bool contains(float direction) const;
    };
    OwnGoalCone getOwnGoalCone() const;
    // Whether a lies on the shorter arc between b and c (within 0.1 degrees).
    static bool isBetween(float a, float b, float c);

    // What the last getValue found.
    const ClearCandidate& getChosenClear() const { return chosenClear; }
    const std::vector<ClearCandidate>& getSafeClears() const { return safeClears; }
    const std::vector<ClearCandidate>& getOutClears() const { return outClears; }
    bool isHoldFallback() const { return holdFallback; }
    bool isOppKickableMode() const { return oppKickableMode; }

private:
    // The opponents' fast intercept table of the probes.
    void buildOpponentFastIC();
    // Speed and kick count of a kicked clear along direction, by what the
    // fastest opponent leaves time for. twoKicks holds the first kicks of
    // the two-kick plans once a direction needed them.
    void kickSpeed(float direction, int reachOpp, std::unique_ptr<KickPlanner::TwoKickRing>& twoKicks, float& speed,
                   int& kickCount) const;
    // The first opponent contact and the ball's leaving of a ball from pos
    // with velocity vel.
    ClearCandidate probe(Point pos, Point vel);
    // The choice among the candidates; false when none qualifies.
    bool choose(int reachOpp);

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    std::unique_ptr<FastIC> opponentFastIC;
    bool tackleMode;
    bool oppKickableMode;
    bool holdFallback;
    std::vector<ClearCandidate> outClears;
    std::vector<ClearCandidate> safeClears;
    std::vector<KickableClearCandidate> kickableClears;
    ClearCandidate chosenClear;
    KickableClearCandidate chosenKickableClear;
};

#endif
