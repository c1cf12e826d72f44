#include "decision/NonPlayOnDecision.h"

#include "foundation/Command.h"

NonPlayOnDecision::NonPlayOnDecision(const WorldModel& worldModel) : worldModel(worldModel) {}

NonPlayOnDecision::~NonPlayOnDecision() = default;

std::unique_ptr<Command> NonPlayOnDecision::getCommand()
{
    return std::move(command);
}

void NonPlayOnDecision::decide(DecideCommonTypes& form)
{
    (void)form;
    (void)worldModel;
    command = std::make_unique<EmptyCommand>();
}
