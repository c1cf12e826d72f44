#include "decision/PenaltyDecision.h"

#include "foundation/Command.h"

PenaltyDecision::PenaltyDecision(const WorldModel& worldModel) : worldModel(worldModel) {}

PenaltyDecision::~PenaltyDecision() = default;

std::unique_ptr<Command> PenaltyDecision::getCommand()
{
    return std::move(command);
}

void PenaltyDecision::decide(DecideCommonTypes& form)
{
    (void)form;
    (void)worldModel;
    command = std::make_unique<EmptyCommand>();
}
