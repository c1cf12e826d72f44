#ifndef DECISION_PENALTYDECISION_H
#define DECISION_PENALTYDECISION_H

#include "foundation/Point.h"

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// Every player's decision during a penalty shoot-out: the field players line
// up, our kicker takes the kick, our goalkeeper defends the opponents' kick.
//
// Until the shoot-out is built this stand-in chooses no body command (an
// EmptyCommand).
class PenaltyDecision {
public:
    explicit PenaltyDecision(const WorldModel& worldModel);
    ~PenaltyDecision();
    PenaltyDecision(const PenaltyDecision&) = delete;
    PenaltyDecision& operator=(const PenaltyDecision&) = delete;

    // Chooses the command for this cycle and writes the record's requests.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null after the first call.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
