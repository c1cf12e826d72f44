#ifndef TESTS_SUPPORT_SCRIPTEDAGENT_H
#define TESTS_SUPPORT_SCRIPTEDAGENT_H

#include "agent/SyncedAgent.h"

#include <memory>
#include <string>
#include <vector>

class RecordingConnection;

// A player whose four decisions are fixed, for tests of the cycle timing and
// the sending: every decision fills its slots with a real command, so that
// each sending moment shows in the datagram it sends.
//
//   body:    "(dash N.00)" with N the server cycle; bodyDecide answers what
//            setRepeatBody gave (false at first)
//   neck:    "(turn_neck 10.00)" and "(change_view narrow high)"
//   say:     "(say \"zuvek\")" and "(attentionto our 7)"
//   pointto: "(pointto off)"
//
// Each decision also appends its name ("body", "head", "say", "pointto") to
// the list of decisions taken.
//
// In a test process (configuration with Server/Offline true) the agent can be
// driven by hand: `connectDirectly` gives it a connection that queues the
// messages `handle` pushes and keeps every text the agent sends, and the
// replay's clock is set before each batch or tick.
class ScriptedAgent : public SyncedAgent {
public:
    ScriptedAgent(int argc, char** argv);
    ~ScriptedAgent() override;

    // Builds one with the program name "zuvek" and these options, from the
    // working directory's ./Configs/Agent.conf.
    static std::unique_ptr<ScriptedAgent> create(const std::vector<std::string>& options);

    void setRepeatBody(bool repeat) { repeatBody = repeat; }
    // Each neck decision from now on takes this long: it moves the replay's
    // clock on by ms, as a real decision's work lets the cycle clock run
    // (0 at first).
    void setHeadDecisionMs(int ms) { headDecisionMs = ms; }
    const std::vector<std::string>& getDecisions() const { return decisions; }

    // Makes a RecordingConnection the agent's connection.
    void connectDirectly();
    // Handles the messages as one batch (one SIGIO) with the clock at `ms`;
    // returns the texts sent during it, one per datagram.
    std::vector<std::string> handle(const std::vector<std::string>& messages, int ms);
    // One 10 ms tick with the clock at `ms`: its result and the texts sent.
    bool tick(int ms, std::vector<std::string>* sent = nullptr);
    // Every text sent through the recording connection so far.
    const std::vector<std::string>& getSent() const;

    // The cycle-command slots, for tests that set up or inspect a cycle.
    std::unique_ptr<Command>& bodySlot() { return bodyCycleCommand; }
    std::unique_ptr<Command>& headSlot() { return headCycleCommand; }
    std::unique_ptr<Command>& changeViewSlot() { return changeViewCycleCommand; }
    std::unique_ptr<Command>& lastBodySlot() { return lastBodyCommand; }

protected:
    bool bodyDecide() override;
    void headDecide() override;
    void sayDecide() override;
    void pointToDecide() override;

private:
    void setClock(int ms);

    bool repeatBody;
    int headDecisionMs;
    std::vector<std::string> decisions;
    RecordingConnection* recording;
};

#endif
