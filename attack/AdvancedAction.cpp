/*
 * Stores the read-only world model and hands the prepared command out once; later calls return
 * null.
 */
#include "attack/AdvancedAction.h"

#include "foundation/Command.h"

AdvancedAction::AdvancedAction(const WorldModel& worldModel) : worldModel(worldModel) {}

AdvancedAction::~AdvancedAction() = default;

std::unique_ptr<Command> AdvancedAction::getCommand()
{
    return std::move(command);
}
