#ifndef DECISION_DEFENSEPLAN_H
#define DECISION_DEFENSEPLAN_H

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// The defenders' play_on decision for one cycle: tackle, intercept, mark,
// block, search for a lost mark, or position.
//
// Until the defenders' plan is built this stand-in chooses no body command
// (an EmptyCommand).
class DefensePlan {
public:
    explicit DefensePlan(const WorldModel& worldModel);
    ~DefensePlan();

    // Chooses the command for this cycle and writes the record's requests.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
