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
// 11) least recently seen.
//
// Process-wide state: the latched pass (passCycle, passBallPos, passBallVel,
// passLag) and lastInterceptCycle, kept across cycles (part of the decision
// state a repeated decision restores). Frames and units: the program's
// frame, metres, metres per cycle, cycles.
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

private:
    // The attention target of execute: the passer, or the forward least
    // recently seen.
    int attentionTarget(int cur) const;

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
