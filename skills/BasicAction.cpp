/*
 * Out-of-line destructor, and the one-time hand-over of the built command.
 */
#include "skills/BasicAction.h"

#include "foundation/Command.h"

BasicAction::~BasicAction() = default;

std::unique_ptr<Command> BasicAction::getCommand()
{
    return std::move(command);
}
