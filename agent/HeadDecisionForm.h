#ifndef AGENT_HEADDECISIONFORM_H
#define AGENT_HEADDECISIONFORM_H

#include "foundation/Types.h"

// The neck request of the cycle's decision record: the look mode and, for the
// modes that need them, a teammate's or opponent's uniform number and an
// absolute direction (degrees, program convention). A target number outside
// 1 to 11 means no valid target.
struct HeadDecisionForm {
    TurnNeckMode tnMode = TNM_DEFAULT;
    int targetNum = 0;
    float direction = 0;
};

#endif
