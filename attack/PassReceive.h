#ifndef ATTACK_PASSRECEIVE_H
#define ATTACK_PASSRECEIVE_H

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// Receiving a pass a teammate announced: the run to the ball and whom to
// listen to.
//
// Until pass receiving is built this stand-in never finds a pass to
// receive, so the caller goes on with its other choices.
class PassReceive {
public:
    explicit PassReceive(const WorldModel& worldModel);
    ~PassReceive();

    // True when a heard pass is to be received now.
    bool getValue();
    // Builds the command that runs to the pass and writes the attention
    // target into the record.
    void execute(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
