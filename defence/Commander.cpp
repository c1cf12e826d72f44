#include "defence/Commander.h"

Commander::Commander(const WorldModel& worldModel) : worldModel(worldModel) {}

void Commander::execute(DecideCommonTypes& form)
{
    (void)form;
    (void)worldModel;
}
