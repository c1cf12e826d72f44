#ifndef AGENT_SAYDECISION_H
#define AGENT_SAYDECISION_H

#include <cstdint>
#include <memory>

class Command;
class SayCodec;
class SayDecisionForm;
class WorldModel;

// Turns one cycle's say requests into at most one say command and one
// attention command. Each requested code (SayDecisionForm::sayTypes, in
// request order) runs its encoder, which packs the payload of its sub-message
// from the form and hands it to add(); add appends it, tagged with its wire
// flag, to the cycle's code number while the product of the capacities added
// so far stays within MAXBASE. The code number goes out as a 10-character
// text over the say alphabet (first character least significant), which the
// teammates' world models decode sub-message by sub-message.
//
// Wire layout: a sub-message of flag f, payload p < B = SayCodec::getSayBase(f)
// has the value v = p * 20 + f and the capacity w = B * 20; the code number
// is built as N = N * w + v, so the last sub-message added is the least
// significant. What does not fit is dropped with a main-log line, and later
// (smaller) sub-messages of the same cycle are still tried.
//
// Quantisation of every item: positions in metres of the program's frame,
// directions in degrees brought into [0, 360), velocities in metres per
// cycle; values are truncated toward zero unless a line says otherwise, and
// the codec clamps each item into its range. A value too large for an int
// (or not a number) is clamped before the conversion.
//
// The world model is read only by the goal-radar encoder, for the current
// cycle. The agent owns one SayDecision for the whole run.
class SayDecision {
public:
    // 73 + 73^2 + ... + 73^10: the bound on the product of the capacities of
    // one message's sub-messages. Set by every constructor.
    static uint64_t MAXBASE;

    explicit SayDecision(WorldModel* worldModel);
    ~SayDecision();

    // Runs the encoders of the form's requested codes in order (a code twice:
    // its encoder twice; code 11 and codes outside 0 to 15: nothing) and
    // builds the say command ("(say \"TEXT\")", or an EmptyCommand when the
    // code number is 0) and the attention command ("(attentionto our N)" for
    // the form's attentionNum N, "(attentionto off)" for 0). The body command
    // is handed to the encoders, which do not read it; it may be null.
    void decide(const Command* bodyCommand, const SayDecisionForm& form);

    // Appends one sub-message of the flag when it fits: its payload becomes
    // the tagged value payload * 20 + flag. When it does not fit the payload,
    // the code number and the capacities are left unchanged.
    void add(uint64_t& payload, int flag);

    // The commands of the last decide, handed to the caller; each is null
    // once taken (and before the first decide).
    std::unique_ptr<Command> getSayCommand();
    std::unique_ptr<Command> getAttentionCommand();

    // The code number and the product of the capacities added so far in the
    // current (or last) decide.
    uint64_t getCode() const { return code; }
    uint64_t getCurrentBase() const { return currentBase; }

    // The encoders, one per wire flag; each reads the payload members of its
    // sub-message from the form and adds one sub-message.
    void sayStrategy(const Command* bodyCommand, const SayDecisionForm& form);
    void sayPass(const Command* bodyCommand, const SayDecisionForm& form);
    void sayRadar(const Command* bodyCommand, const SayDecisionForm& form);
    void sayFastIC(const Command* bodyCommand, const SayDecisionForm& form);
    void sayMark(const Command* bodyCommand, const SayDecisionForm& form);
    void sayGoalRadar(const Command* bodyCommand, const SayDecisionForm& form);
    void sayPositioning(const Command* bodyCommand, const SayDecisionForm& form);
    void sayAttention(const Command* bodyCommand, const SayDecisionForm& form);
    void sayDefensiveRadar(const Command* bodyCommand, const SayDecisionForm& form);
    void sayBallOwner(const Command* bodyCommand, const SayDecisionForm& form);
    void sayVirtualPass(const Command* bodyCommand, const SayDecisionForm& form);
    // No request code selects it; decide never runs it.
    void sayOffside(const Command* bodyCommand, const SayDecisionForm& form);
    void sayPlayMakers(const Command* bodyCommand, const SayDecisionForm& form);
    void sayOffAttention(const Command* bodyCommand, const SayDecisionForm& form);
    void sayOnlyMark(const Command* bodyCommand, const SayDecisionForm& form);
    void sayWindow(const Command* bodyCommand, const SayDecisionForm& form);

private:
    // Packs the codec's items and adds them as one sub-message of the flag.
    void addPacked(SayCodec& codec, int flag);

    WorldModel* worldModel;
    std::unique_ptr<Command> sayCommand;
    std::unique_ptr<Command> attentionCommand;
    uint64_t code;
    uint64_t currentBase;
};

#endif
