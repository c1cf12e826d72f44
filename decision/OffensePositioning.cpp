#include "decision/OffensePositioning.h"

#include "foundation/Command.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

OffensePositioning::OffensePositioning(const WorldModel& worldModel) : worldModel(worldModel) {}

OffensePositioning::~OffensePositioning() = default;

std::unique_ptr<Command> OffensePositioning::getCommand()
{
    return std::move(command);
}

Point OffensePositioning::getHomePos() const
{
    return worldModel.getBody()->getPos().asPoint();
}

void OffensePositioning::execute()
{
    command = std::make_unique<EmptyCommand>();
}
