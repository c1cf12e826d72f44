#ifndef DEFENCE_PHYSICALMARK_H
#define DEFENCE_PHYSICALMARK_H

#include <memory>

class Command;
class Player;
class WorldModel;

// Close marking of one opponent in play_on.
//
// Until it is built this stand-in never finds its target close and chooses
// no body command (an EmptyCommand).
class PhysicalMark {
public:
    explicit PhysicalMark(const WorldModel& worldModel, const Player* target);
    ~PhysicalMark();

    // The target is less than 6 m from the player.
    bool isTargetClose() const;
    // Builds the close-marking command.
    void decide();
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    const Player* target;
};

#endif
