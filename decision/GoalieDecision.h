#ifndef DECISION_GOALIEDECISION_H
#define DECISION_GOALIEDECISION_H

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// The goalkeeper's play_on decision for one cycle: catch, clear, tackle,
// intercept, run at the ball or keep the line.
//
// Until the goalkeeper's decision is built this stand-in chooses no body
// command (an EmptyCommand), so the goalkeeper stands where it is.
class GoalieDecision {
public:
    explicit GoalieDecision(const WorldModel& worldModel);
    ~GoalieDecision();

    // Chooses the command for this cycle and writes the record's requests.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
