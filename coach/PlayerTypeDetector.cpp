#include "coach/PlayerTypeDetector.h"

PlayerTypeDetector::PlayerTypeDetector(WorldModel* worldModel) : worldModel(worldModel) {}

void PlayerTypeDetector::analyze() {}

bool PlayerTypeDetector::isAllTypesKnown() const
{
    return false;
}
