#ifndef DEFENCE_BLOCKOPPONENT_H
#define DEFENCE_BLOCKOPPONENT_H

#include <memory>

class Command;
class Player;
class WorldModel;

// Going to the block point between an opponent and our goal.
//
// Until it is built this stand-in chooses no body command (an
// EmptyCommand).
class BlockOpponent {
public:
    explicit BlockOpponent(const WorldModel& worldModel);
    ~BlockOpponent();

    // Builds the command toward the block point against the target.
    void execute(const Player* target);
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
