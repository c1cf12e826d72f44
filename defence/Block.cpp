#include "defence/Block.h"

#include "foundation/Command.h"

Block::Block(const WorldModel& worldModel, bool sideDashAllowed) : worldModel(worldModel), sideDashAllowed(sideDashAllowed) {}

Block::~Block() = default;

std::unique_ptr<Command> Block::getCommand()
{
    return std::move(command);
}

void Block::decide(DecideCommonTypes& form)
{
    (void)form;
    (void)worldModel;
    (void)sideDashAllowed;
    command = std::make_unique<EmptyCommand>();
}
