#ifndef TESTS_SUPPORT_RECORDINGAGENT_H
#define TESTS_SUPPORT_RECORDINGAGENT_H

#include "agent/BasicAgent.h"

#include <memory>
#include <string>
#include <vector>

class RecordingConnection;

// A player base whose cycle operations only leave a trace: endCycle,
// checkLostCommands, decide and timerTick each write one MainLog line
// ("TEST endCycle", "TEST checkLostCommands", "TEST decide 1111" with the four
// permission flags as digits, "TEST timerTick") and count their calls. So a captured MainLog shows, with the
// clock's milliseconds, in which order the handlers, the batches and the
// ticks ran. timerTick keeps the program running.
//
// It is built like the player, from "./Configs/Agent.conf" of the working
// directory and the command line (see AgentDirectory).
class RecordingAgent : public BasicAgent {
public:
    RecordingAgent(int argc, char** argv);

    // Builds one with the program name "zuvek" and these options.
    static std::unique_ptr<RecordingAgent> create(const std::vector<std::string>& options = {});

    void endCycle() override;
    void checkLostCommands() override;
    bool isBodyCommandLost() override { return bodyCommandLost; }
    bool isHeadCommandLost() override { return false; }
    bool decide() override;
    bool timerTick() override;

    // Makes a new RecordingConnection the connection; the agent owns it.
    RecordingConnection& useRecordingConnection();
    // Hands one text to the message loop, as a datagram would.
    void receive(const std::string& text);

    void setBodyCommandLost(bool value) { bodyCommandLost = value; }
    void setBodyCycleCommand(std::unique_ptr<Command> command);
    const Command* getBodyCycleCommand() const { return bodyCycleCommand.get(); }
    const Command* getLastBodyCommand() const { return lastBodyCommand.get(); }
    const Connection* getConnection() const { return connection.get(); }

    int endCycleCount = 0;
    int checkLostCommandsCount = 0;
    int decideCount = 0;
    int timerTickCount = 0;

private:
    bool bodyCommandLost = false;
};

#endif
