#include "defence/BlockOpponent.h"

#include "foundation/Command.h"

BlockOpponent::BlockOpponent(const WorldModel& worldModel) : worldModel(worldModel) {}

BlockOpponent::~BlockOpponent() = default;

std::unique_ptr<Command> BlockOpponent::getCommand()
{
    return std::move(command);
}

void BlockOpponent::execute(const Player* target)
{
    (void)target;
    (void)worldModel;
    command = std::make_unique<EmptyCommand>();
}
