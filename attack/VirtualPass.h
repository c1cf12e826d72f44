#ifndef ATTACK_VIRTUALPASS_H
#define ATTACK_VIRTUALPASS_H

#include "attack/Pass.h"

class DecideCommonTypes;
class WorldModel;

// Passes planned by a player without the ball for the teammate who will have
// it (the virtual kicker: our fastest player to the ball), and announced to
// the team. The kicker may not see the whole field; when he hears these
// passes in the next cycle his own pass search takes them in as heard
// candidates, valued as announced.
//
// The planning runs the pass search's reach simulation and valuation on its
// own candidates: one-kick direct passes from the ball's position to every
// fresh teammate (seen or heard within 2 cycles, not the goalkeeper, not the
// kicker), each with the first speeds 1.6 to 2.4 (metres per cycle). Of the
// playable ones (value above Pass::PLAYABLE) the slowest pass to each
// receiver, when below 4 metres per cycle, goes to the front, the best valued
// first; the others follow by value; at most three are kept.
//
// Planning runs at most once per cycle over all VirtualPass objects (the
// cycle of the last planning is process-wide, registered with DecisionState
// so that a repeated decision in the same cycle plans again), never with the
// ball behind x -20, and only on a trusted ball: seen within a cycle, not set
// from a teammate's message, and no pass heard in the last cycle.
//
// Use: build one on the stack with the world model, getValue once, and when
// it is true decide with the cycle's record. No body command is built
// (getCommand stays null). Frames and units as in Pass.
class VirtualPass : public Pass {
public:
    // The announced passes, at most.
    static constexpr int ANNOUNCED = 3;

    explicit VirtualPass(const WorldModel& worldModel);
    ~VirtualPass() override;

    // Plans; true when at least one pass was kept. Logs "Dynamic!!!" when a
    // planning already ran in this cycle, "Aghabe!" with the ball behind
    // x -20, "Ignoring VirtualPass " on an untrusted ball and "No Pass
    // Found!" when nothing is kept.
    bool getValue();
    // Announces the kept passes (logs "VirtualPass::decide").
    void decide(DecideCommonTypes& form);
    // Writes the virtual-pass payload of the record's say form and requests
    // SAY_VIRTUAL_PASS: for each kept pass its first velocity (along the way
    // from the ball to its target), its value (never below -10) and its
    // receiver; an unused slot gets a zero velocity, value -25 and receiver
    // 1, which the hearing side drops. The say form is not reset.
    void sayPass(DecideCommonTypes& form) const;
    // Sets the position age of every opponent entry of the players' reach
    // table to 3 x its sim age + 3 (tenths of a metre of extra reach per
    // unit). Offered to callers that simulate with older opponent positions;
    // the planning itself uses the pass search's ages.
    void setOpponentAges();

    // The virtual kicker's uniform number (0 before a planning found one).
    int getKickerNum() const { return kickerNum; }

    // The cycle of the last planning.
    static int lastPlanCycle;

private:
    void generate();
    void rank();

    int kickerNum;
};

#endif
