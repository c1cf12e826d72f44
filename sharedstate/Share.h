#ifndef SHAREDSTATE_SHARE_H
#define SHAREDSTATE_SHARE_H

#include "foundation/Vector2D.h"

// The small pieces of state the player's deciders hand to each other from one
// cycle to the next, or from one decider to another within a cycle. Static
// members only, one copy per process (that is per player); teammates learn
// nothing through it. Users read and assign the members directly. Cycle
// numbers are the world model's current cycle. The members are never reset
// during a game (not at half time, after a goal or at a kick-off).
//
// Every member but headDecided belongs to the decision state that a repeated
// body decision in the same cycle restores (DecisionState).
class Share {
public:
    Share() = delete;

    // ---- possession and kick-off counters

    // Consecutive body decisions in which the fast intercept table gave the
    // ball to our team; 0 otherwise. Never non-zero together with
    // oppTeamBallPossessorCount.
    static int ourTeamBallPossessorCount;
    // Consecutive body decisions in which our team did not reach the ball
    // first; 0 otherwise.
    static int oppTeamBallPossessorCount;
    // Body decisions since our kick-off: +1 in every body decision, 0 in
    // every cycle of our own kick-off for uniform number 7. Starts at 1000,
    // so the kick-off rules never apply before the first such reset.
    static int cyclesSinceKickOff;
    // Consecutive runs of the marking decision's possession check in which our
    // team reached the ball first with the ball's x above -5; 0 otherwise.
    // Read by the world model, which forgets heard marks when it is above 10.
    static int ourTeamBallPossessorInOffensiveMode;

    // ---- attacking state

    // True while a self-pass run is under way: set by the self-pass decision,
    // cleared by the body decision. The interception planner then counts a
    // ball up to 7 cycles away as near.
    static bool srpInProgress;
    // The kick choice's last choice was a pass (false after a shot, a
    // self-pass, a dribble or a hold).
    static bool passChosen;
    // The cycle of the last pass chosen.
    static int lastPassCycle;
    // The uniform number of the last pass's receiver.
    static int lastPassReceiver;

    // ---- set plays and strategy

    // The cycle in which this player's command was our set-play kick.
    static int lastNonPlayOnCycleWithMyKick;
    // The cycle at which the team strategy's pending switch began, and the
    // cycle of each switch.
    static int strategyChangeStartCycle;

    // ---- defence

    // The cycle and the opponent (uniform number, -1 for none) of the last
    // physical mark.
    static int lastMarkCycle;
    static int lastMarkTarget;
    // The defenders' plan or the penalty goalkeeper chose to intercept.
    static bool interceptInProgress;
    // The defenders' attention rule turned the attention to player 11.
    static bool attentionToCommander;
    // The blocking route search's last route point and the cycle of the
    // blocking decision's last run.
    static Vector2D lastOppRoutePoint;
    static int lastOppRouteCycle;
    // The cycle in which the intercepting block last decided.
    static int lastInterceptBlockCycle;
    // The normal physical mark follows a moving target.
    static bool physicalMarkFollowing;

    // ---- player runtime

    // True after each neck and view decision; the player's 10 ms tick, when it
    // sends the neck commands early, clears it and sets it again only when it
    // sends the decided change_view. While it is set, a change_view that did
    // not take effect moves the expected see time back by the width's extra
    // cycles in see-synchronised mode.
    static bool headDecided;

    // For tests: every member back to its value at program start.
    static void reset();
};

#endif
