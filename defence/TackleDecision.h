#ifndef DEFENCE_TACKLEDECISION_H
#define DEFENCE_TACKLEDECISION_H

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// The defenders' tackle: a tackle (or a clear by tackle) when it is likely
// enough to reach the ball.
//
// Until the tackle decision is built this stand-in never tackles.
class TackleDecision {
public:
    explicit TackleDecision(const WorldModel& worldModel);
    ~TackleDecision();

    // True when it built a tackle.
    bool decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
