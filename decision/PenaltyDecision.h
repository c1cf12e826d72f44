#ifndef DECISION_PENALTYDECISION_H
#define DECISION_PENALTYDECISION_H

#include "foundation/Point.h"

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// Every player's decision during a penalty shoot-out (the set-play decision
// hands it the penalty setup and ready modes of both sides): the field
// players line up in a row across the centre, the current kicker walks to
// the ball during our setup and plays it once our kick is ready or taken
// (shot, shooting by tackle, SRP, dribble around the goalkeeper, or
// intercept); our goalkeeper stands aside during our kicks and defends the
// opponents' kick (catch, clear, tackle, intercept or block).
//
// The kickers take turns 2, 3, ..., 11, 2, ...; the turn passes on at each
// of our setups that follows an opponents' setup, so a shoot-out the
// opponents open starts our series with player 3. Our goalkeeper never
// kicks.
//
// Process-wide state: lastKicker and kickerChangePending, kept across
// cycles (part of the decision state a repeated decision restores), never
// reset during a run; the goalkeeper's interception also reads and writes
// Share::interceptInProgress. Frames and units: the program's frame,
// metres, degrees in the program's convention.
class PenaltyDecision {
public:
    // The kickers run from FIRST_KICKER to LAST_KICKER.
    static constexpr int FIRST_KICKER = 2;
    static constexpr int LAST_KICKER = 11;

    explicit PenaltyDecision(const WorldModel& worldModel);
    ~PenaltyDecision();
    PenaltyDecision(const PenaltyDecision&) = delete;
    PenaltyDecision& operator=(const PenaltyDecision&) = delete;

    // Chooses the command for this cycle and writes the record's requests.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null after the first call.
    std::unique_ptr<Command> getCommand();

    // The current kicker: lastKicker + 1, or FIRST_KICKER when that is beyond
    // LAST_KICKER (or below 0).
    static int getNextKicker();
    // The line-up place of a uniform number: players 2 to 11 at x n - 6.5,
    // y 3 for even and -3 for odd numbers; the goalkeeper (1) on our goal
    // line aside (-52, -10) during our kicks, at (-37, 0) during theirs, else
    // at (-5.5, -3).
    Point getPosition(int unum) const;
    // The kicker's play once our kick is ready or taken: the first of a
    // shot, a tackle shot (tackle probability above 0.1, the ball not ours),
    // SRP, a dribble past the goalkeeper (getDribbleTarget) and, when the
    // ball is out of his reach, an interception. The neck looks at the
    // opponent goalkeeper unless the chosen skill turns it elsewhere.
    void decideKicker(DecideCommonTypes& form);
    // Where the kicker dribbles: 3 m beside the opponent goalkeeper, on the
    // side of his y (y + 3 for a goalkeeper at y 0 or
    // above, y - 3 below), or the goal's centre (52, 0) without one.
    Point getDribbleTarget() const;

    // The kicker before the current one (200 at start: player 2 kicks first).
    static int lastKicker;
    // An opponents' setup was seen; our next setup passes the turn on.
    static bool kickerChangePending;

private:
    // Our goalkeeper against the opponents' kick.
    void decideGoalie(DecideCommonTypes& form);

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
