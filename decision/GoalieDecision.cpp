#include "decision/GoalieDecision.h"

#include "foundation/Command.h"

GoalieDecision::GoalieDecision(const WorldModel& worldModel) : worldModel(worldModel) {}

GoalieDecision::~GoalieDecision() = default;

std::unique_ptr<Command> GoalieDecision::getCommand()
{
    return std::move(command);
}

void GoalieDecision::decide(DecideCommonTypes& form)
{
    (void)form;
    (void)worldModel;
    command = std::make_unique<EmptyCommand>();
}
