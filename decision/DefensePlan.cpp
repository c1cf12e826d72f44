#include "decision/DefensePlan.h"

#include "foundation/Command.h"

DefensePlan::DefensePlan(const WorldModel& worldModel) : worldModel(worldModel) {}

DefensePlan::~DefensePlan() = default;

std::unique_ptr<Command> DefensePlan::getCommand()
{
    return std::move(command);
}

void DefensePlan::decide(DecideCommonTypes& form)
{
    (void)form;
    (void)worldModel;
    command = std::make_unique<EmptyCommand>();
}
