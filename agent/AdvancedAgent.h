#ifndef AGENT_ADVANCEDAGENT_H
#define AGENT_ADVANCEDAGENT_H

#include "agent/DecideCommonTypes.h"
#include "agent/DecisionHistory.h"
#include "agent/HeadDecision.h"
#include "agent/PointToDecision.h"
#include "agent/SayDecision.h"
#include "agent/SyncedAgent.h"

// The player's role object, the one main creates: SyncedAgent decides when
// each decision runs and sends the commands; this class supplies the
// decisions by handing the cycle's decision record to the decision objects
// and keeps the commands they choose in the cycle-command slots.
//
// The body decision runs the player's BodyDecision on the record `form`,
// which is reset at every "sense_body", and keeps each cycle's remarks in the
// decision history; the say decision packs the record's say requests, the
// point-to decision shows the stamina with the arm; the neck decision turns
// the neck and sets the view width by the record's neck request.
//
// After a referee's "hear" announcing the penalty shoot-out, the field is
// reversed (FieldData reverse sign -1) for the players who shoot on the other
// half: the field players when the kicks are on our half, the goalkeeper when
// they are on the opponents' half.
class AdvancedAgent : public SyncedAgent {
public:
    AdvancedAgent(int argc, char** argv);
    ~AdvancedAgent() override;

    // SyncedAgent's opening of the cycle, then the record is reset and last
    // cycle's history entry learns whether its body command was lost.
    void senseBody(const SExpression& message) override;
    void see(const SExpression& message) override;
    // SyncedAgent's handling, then the field reversal for a penalty
    // shoot-out. A message whose sender (element 2) is no atom throws
    // MessageError (the message loop drops it).
    void hear(const SExpression& message) override;

    const DecideCommonTypes& getForm() const { return form; }
    const DecisionHistory& getDecisionHistory() const { return decisionHistory; }

protected:
    // Runs the body decision on a fresh BodyDecision (after refreshing the
    // world model's intercept table) and keeps its command, an EmptyCommand
    // when it chose none. The first decision of a cycle saves the deciders'
    // process-wide state (DecisionState) and the record; a second decision in
    // the same cycle restores both first, so that the replaced decision's
    // counters, memories and say, attention and neck requests do not remain.
    // Its numbers are then held to the server's ranges, and a command with a
    // number that is not finite becomes an EmptyCommand (CommandRange); a
    // dash is then held to the stamina budget of the half (StaminaBudget).
    // True when a second decision after the see is worth
    // it: the ball's position is uncertain (deviation above 10), the ball is
    // nearer than 7.5, or the remarks hold "InterceptAdvAct" or "DefensePlan".
    bool bodyDecide() override;
    // The turn_neck and change_view commands for the record's neck request,
    // given the body command already chosen; the turn_neck angle is held to
    // the server's neck moment range (CommandRange).
    void headDecide() override;
    // The say and attention commands of the record's say requests.
    void sayDecide() override;
    // The pointto command that shows the stamina (an EmptyCommand when none).
    void pointToDecide() override;

    SayDecision sayDecision;
    HeadDecision headDecision;
    PointToDecision pointToDecision;
    DecideCommonTypes form;
    DecisionHistory decisionHistory;

private:
    // Whether the body decision ran since the last "sense_body", and the
    // record as it was before that first decision.
    bool bodyDecidedThisCycle = false;
    DecideCommonTypes formAtCycleStart;

    // Sets the field's reverse sign to -1 when this player shoots on the other
    // half of a penalty shoot-out just announced; logs the choice.
    void reverseFieldForPenalty();
};

#endif
