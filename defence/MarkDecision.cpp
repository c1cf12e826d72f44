#include "defence/MarkDecision.h"

#include "foundation/Command.h"

MarkDecision::MarkDecision(const WorldModel& worldModel) : worldModel(worldModel) {}

MarkDecision::~MarkDecision() = default;

std::unique_ptr<Command> MarkDecision::getCommand()
{
    return std::move(command);
}

bool MarkDecision::decide(const Rectangle& area, int areaNumber)
{
    (void)area;
    (void)areaNumber;
    (void)worldModel;
    return true;
}
