#include "defence/TackleDecision.h"

#include "foundation/Command.h"

TackleDecision::TackleDecision(const WorldModel& worldModel) : worldModel(worldModel) {}

TackleDecision::~TackleDecision() = default;

std::unique_ptr<Command> TackleDecision::getCommand()
{
    return std::move(command);
}

bool TackleDecision::decide(DecideCommonTypes& form)
{
    (void)form;
    (void)worldModel;
    return false;
}
