#include "attack/TackleShoot.h"

#include "foundation/Command.h"

TackleShoot::TackleShoot(const WorldModel& worldModel) : worldModel(worldModel) {}

TackleShoot::~TackleShoot() = default;

std::unique_ptr<Command> TackleShoot::getCommand()
{
    return std::move(command);
}

bool TackleShoot::decide()
{
    (void)worldModel;
    return false;
}
