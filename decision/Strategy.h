#ifndef DECISION_STRATEGY_H
#define DECISION_STRATEGY_H

#include <string>

class WorldModel;

// The team's mode, offensive or defensive, and with it the posts that defend
// (the defenders string, post-number digits tested with isInPlayerList).
// Each player keeps its own mode; the mode is not exchanged between players.
//
// A switch is made at once when a MUST condition of the present mode holds;
// when only a SHOULD condition holds, the switch waits until it has been
// pending for more than MIN_CYCLE cycles and a SHOULD condition holds again.
// The switch tests compare bx, the x of the reach point of the fast intercept
// table's first result, or the ball's x when the table is empty. All
// comparisons are strict.
//
// The mode, the pending flag and the defenders string are process-wide: the
// process starts in defensive mode with "2345678" and nothing pending, and
// they survive set plays, goals and half time. They belong to the decision
// state a repeated decision restores.
class Strategy {
public:
    // Cycles a SHOULD switch must be pending before it is made.
    static const int MIN_CYCLE = 25;

    explicit Strategy(const WorldModel& worldModel);

    // The switch logic of one play_on cycle with the ball known.
    void decide();

    // A copy of the present defenders string: "2345678" in defensive mode,
    // "23457  " (two trailing blanks) in offensive mode.
    std::string getDefendersString() const { return defendersString; }
    bool isOffensive() const { return offensive; }

    static void setOffensiveMode();
    static void setDefensiveMode();

    // bx < -20, or not our possession and (bx < -10 or own x - 10 > bx).
    bool mustChangeToDefensive() const;
    // bx < -10, or not our possession.
    bool shouldChangeToDefensive() const;
    // (a teammate or the player can kick the ball and bx > 20), or bx > 30.
    bool mustChangeToOffensive() const;
    // bx > 20, or (bx > -10 and a teammate or the player can kick the ball).
    bool shouldChangeToOffensive() const;

    // Player 11 runs the commander of the defence: the ball's x is below 0,
    // and our team is not the ball possessor or (the ball's x is below -20
    // and our possession streak is at most 5). Uses the ball, not bx.
    bool shouldCommand() const;
    // Player 11 tells the teammates to change their attention: (our
    // possession and bx > -10), or bx > 10, or our possession streak above 10.
    bool shouldSayAttentionChange() const;

    // bx, the reference x of the switch tests.
    float getReferenceX() const;

    static bool offensive;
    static bool changePending;
    static std::string defendersString;

    // For tests: defensive mode, nothing pending.
    static void reset();

private:
    bool isOurPossession() const;
    bool isKickableForUs() const;
    void switchTo(bool toOffensive);

    const WorldModel& worldModel;
};

#endif
