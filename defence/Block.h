#ifndef DEFENCE_BLOCK_H
#define DEFENCE_BLOCK_H

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// Blocking the fastest opponent's way to our goal.
//
// Until blocking is built this stand-in chooses no body command (an
// EmptyCommand).
class Block {
public:
    explicit Block(const WorldModel& worldModel, bool sideDashAllowed);
    ~Block();

    // Builds the block command against the fastest opponent.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    bool sideDashAllowed;
};

#endif
