#ifndef ATTACK_TACKLESHOOT_H
#define ATTACK_TACKLESHOOT_H

#include <memory>

class Command;
class WorldModel;

// A shot at the goal mouth by a tackle, for a player who can reach the ball
// with a tackle.
//
// Until shooting by tackle is built this stand-in never finds a tackle
// worth taking.
class TackleShoot {
public:
    explicit TackleShoot(const WorldModel& worldModel);
    ~TackleShoot();

    // True when a tackle toward the goal was chosen and built.
    bool decide();
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
