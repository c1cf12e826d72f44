#include "defence/BlockDecision.h"

#include "foundation/Command.h"

BlockDecision::BlockDecision(const WorldModel& worldModel) : worldModel(worldModel) {}

BlockDecision::~BlockDecision() = default;

std::unique_ptr<Command> BlockDecision::getCommand()
{
    return std::move(command);
}

bool BlockDecision::execute(DecideCommonTypes& form, bool engaged, const Player* markTarget, int areaNumber,
                            int blocker)
{
    (void)form;
    (void)engaged;
    (void)markTarget;
    (void)areaNumber;
    (void)blocker;
    (void)worldModel;
    return false;
}
