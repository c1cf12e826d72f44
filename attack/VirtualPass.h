#ifndef ATTACK_VIRTUALPASS_H
#define ATTACK_VIRTUALPASS_H

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// Passes planned for the teammate who will have the ball, announced to him.
//
// Until virtual passes are built this stand-in plans none.
class VirtualPass {
public:
    explicit VirtualPass(const WorldModel& worldModel);
    ~VirtualPass();

    // Plans; true when at least one pass was kept.
    bool getValue();
    // Announces the planned passes through the record's say form.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
