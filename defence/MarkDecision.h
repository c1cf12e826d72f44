#ifndef DEFENCE_MARKDECISION_H
#define DEFENCE_MARKDECISION_H

#include "foundation/Point.h"

class Player;
class Rectangle;
class WorldModel;

// Whether this defender marks an opponent in play_on, which one, and who is
// the regular blocker of the opponent who reaches the ball first.
//
// The plan comes from the mark table that player 11 says and the world
// model keeps (pairs of a defender and the opponent he marks). A defender the
// table names a target for marks it (markValue) when it stands deep in our
// half (x below -24, or below -18 while the defender marked in the previous
// cycle), and otherwise only blocks it (blockMarkValue). A defender without a
// target may take one himself ("11 say nakarde, im marker"): of its two
// nearest opponents, one that nobody marks and that stands in a widened copy
// of its area, the one nearest our goal line. While our team has kept the
// ball beyond x -5 for more than 10 runs, markValue is dropped.
//
// A heard target outside 1 to 11 counts as no target: the table can carry
// other numbers (99 for an aged table, any number a coach text gives), and
// none of them names an opponent.
//
// Use: build on the stack with the world model, decide() once, then read the
// getters. The decider builds no command. Positions are in the program's
// frame (our goal line at x = -52.5), metres. It writes
// Share::ourTeamBallPossessorInOffensiveMode and reads Share::lastMarkCycle.
class MarkDecision {
public:
    // The value of getBlocker() when no teammate blocks the fastest opponent.
    static constexpr int NO_BLOCKER = 50;

    explicit MarkDecision(const WorldModel& worldModel);
    ~MarkDecision();
    MarkDecision(const MarkDecision&) = delete;
    MarkDecision& operator=(const MarkDecision&) = delete;

    // area is the player's own defensive area (its topLeft the goal-side,
    // smaller-y corner), areaNumber its number 0 to 6 (0 and 4, the outer
    // back-line strips, get a larger self-decision area); a player without
    // an area (a number outside 0 to 6) takes no target by himself. False
    // only when the table names a target for the player that is no longer
    // valid while the ball is below x -5: the player should search for it
    // (the blocker, the self decision and the possession counter are then
    // skipped). True otherwise.
    bool decide(const Rectangle& area, int areaNumber);

    // The mark target (an opponent of the world model, not owned); set
    // whenever either flag is true, null before decide.
    const Player* getMarkTarget() const { return targetOpponent; }
    // The player marks its target physically.
    bool getMarkValue() const { return markValue; }
    // The player has a target of its own (to block rather than mark closely
    // when markValue is false).
    bool getBlockMarkValue() const { return blockMarkValue; }
    // The uniform number (2 to 8) of the defender whom the table gives the
    // fastest opponent, NO_BLOCKER for none.
    int getBlocker() const { return blocker; }
    // That defender's fully known teammate object; null when there is no
    // blocker.
    const Player* getBlockerPlayer() const;

    // The self-decision area of a defensive area and its number: from 2
    // behind the area's goal-side edge to 11 in front of it and 1 wider on
    // each side, widened further for the outer strips 0 and 4. Returned as
    // its topLeft and bottomRight corners.
    static void getSelfDecisionArea(const Rectangle& area, int areaNumber, Point& topLeft, Point& bottomRight);

private:
    // Whether a heard target names an opponent (1 to 11).
    static bool isTarget(int target) { return target >= 1 && target <= 11; }

    const WorldModel& worldModel;
    bool markValue = false;
    bool blockMarkValue = false;
    int blocker = NO_BLOCKER;
    const Player* targetOpponent = nullptr;
};

#endif
