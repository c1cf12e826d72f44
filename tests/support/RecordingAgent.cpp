/*
 * Implements the trace-only player base. Each cycle hook counts its call and writes one MainLog
 * line. receive queues a text on a RecordingConnection, creating one first when needed, and then
 * runs the agent's own onIO so the text goes through the normal message handling.
 */
#include "support/RecordingAgent.h"

#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "support/ProgramArguments.h"
#include "support/RecordingConnection.h"

#include <utility>

RecordingAgent::RecordingAgent(int argc, char** argv)
    : BasicAgent(argc, argv)
{
}

std::unique_ptr<RecordingAgent> RecordingAgent::create(const std::vector<std::string>& options)
{
    ProgramArguments arguments(options);
    return std::make_unique<RecordingAgent>(arguments.argc(), arguments.argv());
}

void RecordingAgent::endCycle()
{
    ++endCycleCount;
    logger["MainLog"] << "TEST endCycle" << std::endl;
}

void RecordingAgent::checkLostCommands()
{
    ++checkLostCommandsCount;
    logger["MainLog"] << "TEST checkLostCommands" << std::endl;
}

bool RecordingAgent::decide()
{
    ++decideCount;
    // The four flags stream as bools, which print as 0 or 1 under default formatting, for example
    // "TEST decide 1011".
    logger["MainLog"] << "TEST decide " << isBodyDecisionAllowed() << isBodySendAllowed() << isHeadDecisionAllowed()
                      << isHeadSendAllowed() << std::endl;
    return true;
}

bool RecordingAgent::timerTick()
{
    ++timerTickCount;
    logger["MainLog"] << "TEST timerTick" << std::endl;
    return true;
}

RecordingConnection& RecordingAgent::useRecordingConnection()
{
    RecordingConnection* recording = new RecordingConnection();
    // reset releases whatever connection was there before and hands ownership of the new one to
    // the agent.
    connection.reset(recording);
    return *recording;
}

void RecordingAgent::receive(const std::string& text)
{
    // When the current connection is not a RecordingConnection, for example the one built from the
    // configuration, it is replaced before the text is queued. Later sends then land in the
    // recording too.
    RecordingConnection* recording = dynamic_cast<RecordingConnection*>(connection.get());
    if (recording == nullptr)
        recording = &useRecordingConnection();
    recording->pushMessage(text);
    onIO();
}

void RecordingAgent::setBodyCycleCommand(std::unique_ptr<Command> command)
{
    bodyCycleCommand = std::move(command);
}
