#ifndef DECISION_OFFENSEPOSITIONING_H
#define DECISION_OFFENSEPOSITIONING_H

#include <memory>
#include "foundation/Point.h"

class Command;
class WorldModel;

// The attackers' positioning from the attacking positioning table, for a
// player without the ball.
//
// Until attacking positioning is built this stand-in keeps the player where
// he is: his home position is his own position and his command an
// EmptyCommand.
class OffensePositioning {
public:
    explicit OffensePositioning(const WorldModel& worldModel);
    ~OffensePositioning();

    // The formation position of the body (program frame, metres).
    Point getHomePos() const;
    // Builds the command toward the home position.
    void execute();
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
