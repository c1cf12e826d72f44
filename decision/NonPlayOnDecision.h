#ifndef DECISION_NONPLAYONDECISION_H
#define DECISION_NONPLAYONDECISION_H

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// The decision outside play_on: kick-offs, our set plays, the opponents' set
// plays and the penalty shoot-out.
//
// Until the set-play decision is built this stand-in chooses no body command
// (an EmptyCommand).
class NonPlayOnDecision {
public:
    explicit NonPlayOnDecision(const WorldModel& worldModel);
    ~NonPlayOnDecision();

    // Chooses the command for this cycle and writes the record's requests.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
