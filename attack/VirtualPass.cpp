#include "attack/VirtualPass.h"

#include "foundation/Command.h"

VirtualPass::VirtualPass(const WorldModel& worldModel) : worldModel(worldModel) {}

VirtualPass::~VirtualPass() = default;

std::unique_ptr<Command> VirtualPass::getCommand()
{
    return std::move(command);
}

bool VirtualPass::getValue()
{
    (void)worldModel;
    return false;
}

void VirtualPass::decide(DecideCommonTypes& form)
{
    (void)form;
}
