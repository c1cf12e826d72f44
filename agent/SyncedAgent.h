#ifndef AGENT_SYNCEDAGENT_H
#define AGENT_SYNCEDAGENT_H

#include "agent/BasicAgent.h"
#include "agent/CycleTiming.h"

#include <string>

class Command;

// The middle class of the player's role: keeps the player in step with the
// server's cycle and sends what the decisions choose.
//
// Each "sense_body" closes the ending cycle (an "EndInf: " record in the
// offline log, a check of the server's command counters for last cycle's body
// and neck commands) and opens the new one; each "see" fixes when the next see
// is expected. After every batch of messages `decide` runs the body decision
// now or waits for the see, then the neck, say and point-to decisions, and
// sends whatever is due as one datagram. The 10 ms tick (`timerTick`) sends
// held commands when the see is late or the cycle nearly over, and stops the
// program when no "sense_body" has come for nearly ten seconds.
//
// The four decisions are left to the subclass; each must leave the slots it
// fills holding a command (an EmptyCommand when it chooses nothing):
// - bodyDecide: bodyCycleCommand; its result tells whether repeating the
//   decision once the see has arrived is worth it;
// - headDecide: headCycleCommand and changeViewCycleCommand, and sets
//   Share::headDecided;
// - sayDecide: sayCycleCommand and attentionCycleCommand;
// - pointToDecide: pointToCycleCommand.
//
// Times are milliseconds on the world model's cycle clock (see CycleTiming);
// the cycle length and see period come from the server's parameters each time
// they are used. Everything runs on the one thread, inside the SIGIO hook
// (handlers, decide) or the SIGALRM hook (timerTick), which exclude each other.
class SyncedAgent : public BasicAgent {
public:
    // BasicAgent's construction; no see expected (0) and every flag false.
    SyncedAgent(int argc, char** argv);
    ~SyncedAgent() override;

    // ------------------------------------------------- cycle bookkeeping
    // MainLog "End of cycle.", then the OfflineLog record of the ending cycle:
    // "EndInf: " and four digits 0 or 1 (body command present, body command
    // sent, neck command present, neck commands sent).
    void endCycle() override;
    // Checks from the new "sense_body"'s counters whether last cycle's body
    // and neck commands were executed. A body command of a counted kind
    // (kick, dash, turn, catch, move, tackle) whose counter did not change is
    // lost, unless the command before it was executed instead now: that one
    // then takes the body slot.
    void checkLostCommands() override;
    bool isBodyCommandLost() override;
    bool isHeadCommandLost() override;

    // --------------------------------------------------- message handlers
    // BasicAgent's handling, then the new cycle: last cycle's body command
    // becomes lastBodyCommand, the other slots and the per-cycle flags are
    // emptied, and the see estimate moves onto the new cycle's clock. When
    // the server's parameters give no usable cycle length or see period, the
    // server's defaults stand in (CycleTiming) and MainLog says so.
    void senseBody(const SExpression& message) override;
    // BasicAgent's handling, then the see is noted and the next one estimated.
    void see(const SExpression& message) override;
    void hear(const SExpression& message) override;
    void fullState(const SExpression& message) override;
    void serverParam(const SExpression& message) override;
    void playerParam(const SExpression& message) override;
    void playerType(const SExpression& message) override;
    void init(const SExpression& message) override;
    void think(const SExpression& message) override;
    void changePlayerType(const SExpression& message) override;

    // ------------------------------------------------ deciding and sending
    // After every batch of messages: runs the decisions that are due and
    // sends, in one datagram, the body group, then the head group (turn_neck,
    // change_view, pointto, and "(synch_see)" until the server acknowledged
    // it), then the say group (say, attentionto). Always true.
    bool decide() override;
    // Every 10 ms: polls the socket (a message read is kept for the message
    // loop and ends the tick), sends the held body command and the neck, say
    // and point-to commands early when CycleTiming::isEmergency holds, and
    // returns false ("Connection timed out.") once the cycle clock reads
    // above 9990 ms. An early sending writes the OfflineLog record "EmgSend"
    // stamped with the tick's own reading, before the decisions it runs.
    bool timerTick() override;

    // ------------------------------------------------ the see estimate
    // The timing rules with the current server parameters, worked out again
    // at each server_param message.
    const CycleTiming& getCycleTiming() const { return cycleTiming; }
    // seeReceiveMS less the cycle length.
    int getSeeReceiveMSLessCycle() const;
    // Whether the clock reads within the cycle's last 2 ms.
    bool isNearCycleEnd() const;
    void updateSeeReceiveMSAfterSee();
    void updateSeeReceiveMSAfterSenseBody();
    // Only for a ChangeViewCommand; anything else changes and logs nothing.
    void updateSeeReceiveMSAfterChangeView(const Command* command);
    void updateSeeReceiveMSAfterRecoverView(const Command* command);

    // The view widths the neck decision assumes for its normal and its
    // careful looks (VW_NORMAL, VW_NARROW).
    int getNormalViewWidth() const;
    int getCarefulViewWidth() const;

    int getSeeReceiveMS() const { return seeReceiveMS; }
    void setSeeReceiveMS(int value) { seeReceiveMS = value; }
    bool isSeeReceived() const { return seeReceived; }
    void setSeeReceived(bool value) { seeReceived = value; }
    bool isSenseBodyReceived() const { return senseBodyReceived; }
    void setSenseBodyReceived(bool value) { senseBodyReceived = value; }
    bool isReDecisionPending() const { return reDecisionPending; }
    void setReDecisionPending(bool value) { reDecisionPending = value; }
    bool isBodyCommandSent() const { return bodyCommandSent; }
    void setBodyCommandSent(bool value) { bodyCommandSent = value; }
    bool isHeadCommandSent() const { return headCommandSent; }
    void setHeadCommandSent(bool value) { headCommandSent = value; }
    void setBodyCommandLost(bool value) { bodyCommandLost = value; }
    void setHeadCommandLost(bool value) { headCommandLost = value; }

protected:
    // Works the timing rules out from the world model's server parameters
    // (again after a subclass has replaced them).
    void refreshCycleTiming();

    virtual void sayDecide() = 0;
    virtual void headDecide() = 0;
    virtual void pointToDecide() = 0;
    virtual bool bodyDecide() = 0;

private:
    // The body decision of `decide` (now, later, or again after the see).
    void decideBody(const CycleTiming& timing);
    // The tick's early sending of the neck group; appends to `text`.
    void sendHeadInEmergency(const CycleTiming& timing, std::string& text);
    // Sends `text` as one datagram, unless it is empty, and logs it.
    void sendJoined(const std::string& text);
    // Some of the parameters the timing needs were missing or unusable.
    bool cycleTimingFromDefaults;
    CycleTiming cycleTiming;
    int seeReceiveMS;
    bool seeReceived;
    bool senseBodyReceived;
    bool reDecisionPending;
    bool bodyCommandSent;
    bool headCommandSent;
    bool bodyCommandLost;
    bool headCommandLost;
};

#endif
