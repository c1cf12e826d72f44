#ifndef AGENT_DECIDECOMMONTYPES_H
#define AGENT_DECIDECOMMONTYPES_H

#include "agent/DecideComment.h"
#include "agent/HeadDecisionForm.h"
#include "agent/SayDecisionForm.h"

// The decision record of one cycle, handed as the form to the body decision
// and through it to every decider: what they want besides the body command.
// The agent owns one for the whole run and resets it when a cycle's
// "sense_body" arrives; the neck and say decisions read it after the body
// decision.
class DecideCommonTypes {
public:
    // Empty remarks, a fresh say form, the default neck request; then reset().
    DecideCommonTypes();

    // Start of a cycle: removes the remarks (cycle 0, not lost), resets the say
    // form (SayDecisionForm::reset), sets the neck mode to TNM_DEFAULT and the
    // point value to 0. The neck target number and direction and the payloads
    // the say form keeps are left as they are.
    void reset();

    DecideComment comment;
    SayDecisionForm sayForm;
    HeadDecisionForm headForm;
    float pointValue = 0;
};

#endif
