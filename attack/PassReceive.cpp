#include "attack/PassReceive.h"

#include "foundation/Command.h"

PassReceive::PassReceive(const WorldModel& worldModel) : worldModel(worldModel) {}

PassReceive::~PassReceive() = default;

std::unique_ptr<Command> PassReceive::getCommand()
{
    return std::move(command);
}

bool PassReceive::getValue()
{
    (void)worldModel;
    return false;
}

void PassReceive::execute(DecideCommonTypes& form)
{
    (void)form;
    command = std::make_unique<EmptyCommand>();
}
