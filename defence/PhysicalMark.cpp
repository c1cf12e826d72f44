#include "defence/PhysicalMark.h"

#include "foundation/Command.h"

PhysicalMark::PhysicalMark(const WorldModel& worldModel, const Player* target) : worldModel(worldModel), target(target) {}

PhysicalMark::~PhysicalMark() = default;

std::unique_ptr<Command> PhysicalMark::getCommand()
{
    return std::move(command);
}

bool PhysicalMark::isTargetClose() const
{
    return false;
}

void PhysicalMark::decide()
{
    (void)worldModel;
    (void)target;
    command = std::make_unique<EmptyCommand>();
}
