#ifndef ATTACK_SRP_H
#define ATTACK_SRP_H

#include "foundation/Point.h"

#include <memory>
#include <vector>

class Command;
class FastIC;
class WorldModel;

// One candidate kick into space: the direction (degrees, program's
// convention) and the ball's speed right after the kick (metres per cycle),
// the cycles until the fastest opponent (9999 when none) and this player
// (1000 when he meets the ball more than 20 m away) reach the ball, the
// point where he meets it, the score (-200: rejected) and whether the reach
// evaluation still takes it.
struct SRPEntry {
    SRPEntry();

    float direction;
    float speed;
    int oppReachCycle;
    int ownReachCycle;
    Point reachPoint;
    float value;
    bool valid;
};

// One scoring criterion: when enabled it adds weight x (the raw value cut
// to [minValue, maxValue]).
struct SRPCriterion {
    bool enabled;
    float weight;
    float minValue;
    float maxValue;
};

// The self-pass into space: the player who holds the ball kicks it into
// free space ahead of himself and runs after it (the body decision follows
// the run while Share::srpInProgress is set).
//
// Candidates: up to four directions (the body's direction, 0, and the
// directions to the goal posts (52.5, +-7), leaving out a direction that
// runs along a side line or into a corner), each only when it was in view in
// the last 3 cycles (its sector, and a 70-degree range about it on average)
// and one kick can give the ball at least 1.8; thirteen speeds each, from
// 0.8 up to one kick's greatest speed. For each candidate the fastest
// opponent's reach cycle (a private fast intercept table of the valid
// opponents known by team, the goalkeeper's reach 1.3 times his own, at most
// 60 cycles) and the player's own interception (the interception planner,
// the ball and the player moved one cycle first) are worked out; a
// candidate met more than 20 m away strikes out the faster ones of its
// direction. The meeting point is moved by the present distance from body
// to ball along the way, and the kick direction turned towards it.
//
// Score: 2 x the forward progress of the meeting point (cut to 2.5 to 16;
// beyond x 34 of the ball, 1.5 x how much nearer to the goal mouth it
// brings the ball), -0.6 x the angle between the kick and the goal centre
// (cut to 45), 2 x a score of the opponents' reach margin (1 cycle: 1, 2:
// 3.5, 3: 5, 4: 5.8, else 6.3). A candidate is rejected when the player
// meets the ball at once, the opponents come no later (a cycle more is
// wanted for a meeting point beyond 18 m, three more in the penalty modes
// with their goalkeeper far from the ball), the meeting point lies outside
// |x| <= 51, |y| <= 33 or short of the opponents' line near it + 2 (at most
// x 40), or, without a known goalkeeper, near the goal where he would be
// beaten to it from x 45. The best is the first candidate of the greatest
// score.
//
// The world model is only read and must outlive the object. Use: build on
// the stack for one decision, getValue, then optionally isBetter, decide
// and getCommand.
class SRP {
public:
    // Rejected or not yet scored.
    static constexpr float NO_VALUE = -200;

    explicit SRP(const WorldModel& worldModel);
    ~SRP();
    SRP(const SRP&) = delete;
    SRP& operator=(const SRP&) = delete;

    // Logs "SRP::getValue()", appends this cycle's candidates, works out
    // their reach, scores them all and keeps the best; true when the best
    // scores above -100. A second call appends another set and evaluates
    // all candidates again.
    bool getValue();
    // Logs "SRP::decide()" and builds the kick of the best candidate; sets
    // Share::srpInProgress. Only after getValue returned true.
    void decide();
    // Hands the kick decide built to the caller; null before decide and
    // after the first call.
    std::unique_ptr<Command> getCommand();
    // The best candidate's meeting point lies in the shooting zone (x at
    // least 36; |y| at most 9, or at most 15 with the ball short of x 40 and
    // the way leading at least 1 m towards the middle) and the player is
    // there at least 2 cycles before the opponents.
    bool isBetter() const;

    // The reach margin's score: 1 cycle 1.0, 2: 3.5, 3: 5.0, 4: 5.8, 5 and
    // any other margin (0 and negative ones too) 6.3.
    static float getReachMarginScore(int margin);
    // The x of the opponents' line near the lane y: the largest x of the
    // valid opponents (not their goalkeeper) whose y lies within 12 m of
    // it, at least the ball's x and 0. Opponents known only by team count
    // when seen or heard in the last 4 cycles; while no valid goalkeeper of
    // theirs is known by number, the deepest of them is held back as the
    // presumed goalkeeper.
    float getOppLineX(float y) const;
    // The raw value of the (disabled) safety criterion, in (0, 1]: how late
    // the opponents reach a player running at 0.85 m per cycle from the ball
    // along the kick and then on to a target near the goal.
    float getSafetyRatio(const SRPEntry& entry);

    // The score of a candidate whose reach is known (NO_VALUE when a
    // rejection holds); evaluated with the model's ball, body and
    // opponents.
    float evaluateEntry(const SRPEntry& entry);
    // The meeting point moved by the present distance from body to ball
    // along the way from the ball to it (body + d + |ball - body| x d / |d|,
    // d = reachPoint - ball); a meeting point on the ball stays as it is.
    static Point adjustReachPoint(Point reachPoint, Point ballPos, Point bodyPos);
    // The shooting-zone test of isBetter for a candidate and the ball's
    // position.
    static bool isInShootingZone(const SRPEntry& entry, Point ballPos);

    const std::vector<SRPEntry>& getEntries() const { return entries; }
    const SRPEntry& getBestEntry() const { return bestEntry; }

private:
    enum CriterionIndex { SAFETY, PROGRESS, GOAL_ANGLE, REACH_MARGIN, CRITERION_COUNT };

    void generateEntries();
    bool isDirectionFresh(float direction) const;
    void calculateReachCycles();
    void buildFastIC();
    void clearOpponentDelays();
    void selectBestEntry();

    std::unique_ptr<Command> command;
    const WorldModel& worldModel;
    std::unique_ptr<FastIC> fastIC;
    std::vector<SRPEntry> entries;
    SRPEntry bestEntry;
    SRPCriterion criteria[CRITERION_COUNT];
    // The best's 1-based place in the list; 0 while no candidate replaced
    // the initial best.
    int bestIndex;
};

#endif
