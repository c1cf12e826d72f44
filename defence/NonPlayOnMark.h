#ifndef DEFENCE_NONPLAYONMARK_H
#define DEFENCE_NONPLAYONMARK_H

#include <memory>

class Command;
class DecideCommonTypes;
class Player;
class WorldModel;

// Marking one opponent at the opponents' set plays.
//
// Until it is built this stand-in chooses no body command (an
// EmptyCommand).
class NonPlayOnMark {
public:
    explicit NonPlayOnMark(const WorldModel& worldModel, const Player* target);
    ~NonPlayOnMark();

    // Builds the set-play marking command.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    const Player* target;
};

#endif
