#include "defence/NonPlayOnMark.h"

#include "foundation/Command.h"

NonPlayOnMark::NonPlayOnMark(const WorldModel& worldModel, const Player* target) : worldModel(worldModel), target(target) {}

NonPlayOnMark::~NonPlayOnMark() = default;

std::unique_ptr<Command> NonPlayOnMark::getCommand()
{
    return std::move(command);
}

void NonPlayOnMark::decide(DecideCommonTypes& form)
{
    (void)form;
    (void)worldModel;
    (void)target;
    command = std::make_unique<EmptyCommand>();
}
