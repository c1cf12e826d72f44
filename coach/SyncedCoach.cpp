#include "coach/SyncedCoach.h"

#include "coach/CoachWorldModel.h"
#include "foundation/Command.h"
#include "foundation/Connection.h"
#include "foundation/Timer.h"

#include <iostream>

SyncedCoach::SyncedCoach(int argc, char** argv)
    : BasicCoach(argc, argv), seeGlobalReceived(false), commandSent(false), messageSent(false)
{
}

SyncedCoach::~SyncedCoach() = default;

void SyncedCoach::endCycle() {}

void SyncedCoach::seeGlobal(const SExpression& msg)
{
    BasicCoach::seeGlobal(msg);
    command.reset();
    commandSent = false;
    message.clear();
    messageSent = false;
    seeGlobalReceived = true;
}

void SyncedCoach::decide()
{
    if (!seeGlobalReceived)
        return;
    std::string outgoing;
    if (!command || message.empty())
        process();
    if (command && !commandSent) {
        const std::string text = command->toString();
        if (!text.empty()) {
            outgoing += text;
            commandSent = true;
        }
    }
    if (!message.empty() && !messageSent) {
        outgoing += message;
        messageSent = true;
    }
    if (!outgoing.empty() && connection)
        connection->sendText(outgoing);
}

bool SyncedCoach::timerTick()
{
    if (worldModel->getTimer()->getElapsedMs() <= SERVER_SILENCE_LIMIT_MS)
        return true;
    std::cout << "Server does not respond in the expected time." << std::endl;
    return false;
}
