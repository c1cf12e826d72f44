#ifndef DECISION_SHARE_H
#define DECISION_SHARE_H

// The small pieces of state the player's deciders hand to each other from one
// cycle to the next. Static members only, one copy per process (that is per
// player); teammates learn nothing through it. Users read and assign the
// members directly.
class Share {
public:
    Share() = delete;

    // Consecutive cycles in which the fast intercept table gave the ball to
    // our team; the body decision adds 1 in such a cycle and sets it to 0
    // otherwise. Read by the world model's commander-ready test.
    static int ourTeamBallPossessorCount;
    // Consecutive runs of the marking decision's possession check in which our
    // team reached the ball first with the ball's x above -5; 0 otherwise.
    // Read by the world model, which forgets heard marks when it is above 10.
    static int ourTeamBallPossessorInOffensiveMode;
    // True while a self-pass run is under way: set by the self-pass decision,
    // cleared by the body decision. The interception planner then counts a
    // ball up to 7 cycles away as near.
    static bool srpInProgress;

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
