#ifndef DECISION_BODYDECISION_H
#define DECISION_BODYDECISION_H

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// The player's body decision for one cycle: built on the caller's stack,
// asked once through `decide`, then read through `getCommand`.
//
// Until the player's deciders exist this stand-in chooses no body command, so
// that every cycle still runs and sends its other commands. It already
// prepares the decision record as the full decision does: the neck mode
// becomes TNM_DEFAULT and the attention number 0.
class BodyDecision {
public:
    BodyDecision();
    ~BodyDecision();

    // Decides the body command for the current cycle of the world model and
    // writes the cycle's requests into the decision record.
    void decide(WorldModel& worldModel, DecideCommonTypes& form);

    // Hands the chosen command to the caller; null when none was chosen (the
    // caller then sends an EmptyCommand in its place).
    std::unique_ptr<Command> getCommand();

private:
    std::unique_ptr<Command> command;
};

#endif
