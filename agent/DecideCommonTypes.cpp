/*
 * Builds the per-cycle decision record and clears it to its start state.
 */
#include "agent/DecideCommonTypes.h"

DecideCommonTypes::DecideCommonTypes()
{
    reset();
}

void DecideCommonTypes::reset()
{
    comment.clear();
    sayForm.reset();
    headForm.tnMode = TNM_DEFAULT;
    pointValue = 0;
}
