#ifndef COACH_SYNCEDCOACH_H
#define COACH_SYNCEDCOACH_H

#include "coach/BasicCoach.h"

// Ties the coach's per-cycle work to the server's see_global messages. Every
// see_global starts a fresh cycle: the previous cycle's pending command and
// message are dropped. After each batch of messages, once a see_global has
// arrived, decide runs process while the coach has no pending command or no
// pending message, then sends the command's text and the message, each at
// most once per cycle: the command's text first, then each command of the
// message, every command in a datagram of its own (the server reads only
// the first command of a coach's datagram).
// The alarm tick stops the coach with "Server does not respond in the
// expected time." when more than 9990 ms pass on the model's clock without a
// see_global (before the first one: since the model was built).
class SyncedCoach : public BasicCoach {
public:
    // The longest silence of the server, in milliseconds, that the coach
    // waits out.
    static constexpr int SERVER_SILENCE_LIMIT_MS = 9990;

    SyncedCoach(int argc, char** argv);
    ~SyncedCoach() override;

    // Closes the ending cycle (from the second see_global on) with the
    // offline log's record "EndInf: " and four digits 0 or 1: a command was
    // pending, it was sent, a message was pending, it was sent. The cycle's
    // state itself is cleared after the see_global.
    void endCycle() override;
    // BasicCoach's handling, then the pending command and message are
    // dropped and both sent flags cleared.
    void seeGlobal(const SExpression& msg) override;
    // After every batch of messages: the main-log line "SyncedCoach::decide",
    // then the cycle's work and sending described above.
    void decide() override;
    bool timerTick() override;

    // The coach's per-cycle work; it may set `command` and `message` and may
    // send on the connection itself. Called only from decide.
    virtual bool process() = 0;

    bool isSeeGlobalReceived() const { return seeGlobalReceived; }
    bool isCommandSent() const { return commandSent; }
    bool isMessageSent() const { return messageSent; }
    void setSeeGlobalReceived(bool value) { seeGlobalReceived = value; }
    void setCommandSent(bool value) { commandSent = value; }
    void setMessageSent(bool value) { messageSent = value; }

private:
    bool seeGlobalReceived;
    bool commandSent;
    bool messageSent;
};

#endif
