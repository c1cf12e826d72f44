#ifndef DECISION_OFFENSEPLAN_H
#define DECISION_OFFENSEPLAN_H

#include "foundation/Point.h"

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// The play_on decision of a field player whose post is not in the team
// strategy's defenders string: the forwards, and in offensive mode also the
// posts 6 and 8. In one pass it lets player 11 command the defence when the
// strategy asks for it, then chooses the body action: the kick choice when
// the ball is kickable, a shot by tackle, interception, or attacking
// positioning. Around that it sets the neck mode and says what keeps the
// teammates informed: an attention change, the ball owner after a pass, the
// opponents' last line (the window players), its own next position, the
// fastest teammate and the play makers.
//
// Built on the caller's stack for one decision; all state that outlives it
// is in Share and the strategy.
class OffensePlan {
public:
    // One opponent of the window say.
    struct WindowPlayer {
        int unum;
        float x;
        float y;
    };
    // The window order: larger x first (x alone is compared).
    static bool windowPlayerLess(const WindowPlayer& a, const WindowPlayer& b) { return a.x > b.x; }

    explicit OffensePlan(const WorldModel& worldModel);
    ~OffensePlan();

    // Chooses the command and writes the record's neck mode and say requests.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller (never null after decide).
    std::unique_ptr<Command> getCommand();

    // The kick choice of a player with the ball in his kickable area
    // (OffensePlanKick.cpp): a shot when one scores, else an SRP (when the
    // ball is short of x 43 and the best pass is worth less than 70 or goes
    // to the wing), else a dribble worth more than the pass, else the pass
    // (worth its value + 15, when above -100), else holding the ball. A pass
    // is remembered in Share (passChosen, lastPassCycle, lastPassReceiver),
    // everything else clears passChosen. Then the ball owner is said when
    // the ball was seen in the last cycle and not set from a heard message
    // this cycle, and the attention goes to a play maker, a forward or the
    // forward heard from least recently.
    void doKick(DecideCommonTypes& form);
    // True when a shot by tackle was chosen (never while our team reaches the
    // ball first); its command is stored.
    bool chooseTackleShoot(DecideCommonTypes& form);
    // Requests the play makers' say (the uniform numbers on posts 6 and 8)
    // for player 11 and for the posts 6 and 8, when both numbers can be said.
    void sayPlayMakers(DecideCommonTypes& form);
    // A dash power (0 to 100) for running to the target, by its distance and
    // direction, the offside line, the post and the stamina.
    float getDashPower(Point target) const;

private:
    void positioning(DecideCommonTypes& form);
    // The forwards' window or positioning say, the fastest teammate's say
    // and the play makers' say after interception or positioning.
    void sayTail(DecideCommonTypes& form, bool commanderRan);
    void sayWindow(DecideCommonTypes& form) const;
    void sayPositioning(DecideCommonTypes& form) const;

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
