#ifndef ATTACK_PASSRECEIVE_H
#define ATTACK_PASSRECEIVE_H

#include "foundation/Vector.h"

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// Receiving a pass a teammate announced: the run to the ball and whom to
// listen to.
//
// getValue decides whether this player receives the heard pass now: a pass
// addressed to him, in play_on or our goal kick, with the ball not already
// at his feet; a pass newer than his last reception is latched, and a
// reception run in the previous cycle goes on unless another player has
// taken the ball after the pass or the pass was cancelled. execute runs the
// interception planner on the passed ball (rolled on from the pass's
// cycle), or on the model's ball when that is as fresh, and listens to the
// passer, or on odd cycles and long after the pass to the forward (9, 10,
// 11) least recently seen; an attention target that is the receiver himself
// or no teammate's number is not set, and the attention chosen earlier in
// the cycle stands.
//
// A heard pass is followed for at most MAX_PASS_CYCLES cycles after its
// cycle, and never before it was heard: no pass the pass search plays
// reaches its receiver later, and the rolled ball's steps stay bounded
// whatever the server's cycle does. A heard pass is taken up at most once:
// once latched, or once found at the receiver's feet (received), the same
// message only goes on being followed while its reception runs from cycle
// to cycle; it is never taken up again after a break.
//
// Process-wide state: the latched pass (passCycle, passBallPos, passBallVel,
// passLag), lastInterceptCycle and takenPassHearCycle, kept across cycles
// (part of the decision state a repeated decision restores). Frames and
// units: the program's frame, metres, metres per cycle, cycles.
//
// Use: build one on the stack, getValue(), and only when it is true
// execute(form) and getCommand().
class PassReceive {
public:
    // The forwards whose messages the receiver listens to when the passer
    // has nothing new to tell: uniform numbers FIRST_FORWARD to LAST_FORWARD.
    static constexpr int FIRST_FORWARD = 9;
    static constexpr int LAST_FORWARD = 11;
    // Beyond this many cycles after the pass the receiver listens to the
    // forwards on every cycle.
    static constexpr int SENDER_ATTENTION_CYCLES = 14;
    // The longest pass in cycles, from the pass's (last) kick to the cycle
    // its receiver reaches the ball: the pass search looks for receivers in
    // its intercept tables up to 70 cycles after the ball has left the
    // kicker, and the ball leaves at most 2 cycles after the kick.
    static constexpr int MAX_PASS_CYCLES = 72;

    explicit PassReceive(const WorldModel& worldModel);
    ~PassReceive();
    PassReceive(const PassReceive&) = delete;
    PassReceive& operator=(const PassReceive&) = delete;

    // True when a heard pass is to be received now; latches a new pass.
    bool getValue();
    // Builds the command that runs to the pass and writes the attention
    // target into the record (the neck mode is the interception planner's).
    void execute(DecideCommonTypes& form);
    // Hands the command to the caller (an EmptyCommand before execute); null
    // after the first call.
    std::unique_ptr<Command> getCommand();

    // The latched pass: its cycle, the ball it carried, its cycle + 1 - the
    // cycle it was latched in, and the cycle of the last execute.
    static int passCycle;
    static Vector passBallPos;
    static Vector passBallVel;
    static int passLag;
    static int lastInterceptCycle;
    // The hearing cycle (WorldModelHear::getPassHearCycle) of the last heard
    // pass taken up or found received; NO_HEARING before any.
    static int takenPassHearCycle;
    static constexpr int NO_HEARING = -2000000;

private:
    // The attention target of execute: the passer, or the forward least
    // recently seen; -1 (not set) when that is the receiver himself or no
    // teammate's number.
    int attentionTarget(int cur) const;

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
