#ifndef AGENT_ADVANCEDAGENT_H
#define AGENT_ADVANCEDAGENT_H

#include "agent/DecideCommonTypes.h"
#include "agent/DecisionHistory.h"
#include "agent/SyncedAgent.h"

// The player's role object, the one main creates: SyncedAgent decides when
// each decision runs and sends the commands; this class supplies the
// decisions by handing the cycle's decision record to the decision objects
// and keeps the commands they choose in the cycle-command slots.
//
// The body decision runs the player's BodyDecision on the record `form`,
// which is reset at every "sense_body", and keeps each cycle's remarks in the
// decision history. The neck, say and point-to decisions are not built yet:
// until they are, they choose no command (their slots get EmptyCommands, so
// the sending goes on as usual).
class AdvancedAgent : public SyncedAgent {
public:
    AdvancedAgent(int argc, char** argv);
    ~AdvancedAgent() override;

    // SyncedAgent's opening of the cycle, then the record is reset and last
    // cycle's history entry learns whether its body command was lost.
    void senseBody(const SExpression& message) override;
    void see(const SExpression& message) override;
    void hear(const SExpression& message) override;

    const DecideCommonTypes& getForm() const { return form; }
    const DecisionHistory& getDecisionHistory() const { return decisionHistory; }

protected:
    // Runs the body decision on a fresh BodyDecision (after refreshing the
    // world model's intercept table) and keeps its command, an EmptyCommand
    // when it chose none. True when a second decision after the see is worth
    // it: the ball's position is uncertain (deviation above 10), the ball is
    // nearer than 7.5, or the remarks hold "InterceptAdvAct" or "DefensePlan".
    bool bodyDecide() override;
    void headDecide() override;
    void sayDecide() override;
    void pointToDecide() override;

private:
    DecideCommonTypes form;
    DecisionHistory decisionHistory;
};

#endif
