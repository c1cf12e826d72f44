#include "coach/SyncedCoach.h"

#include "coach/CoachWorldModel.h"
#include "foundation/Command.h"
#include "foundation/Connection.h"
#include "foundation/Timer.h"

#include "foundation/Logger.h"

#include <cctype>
#include <iostream>
#include <vector>

namespace {

// The commands of a text that holds several one after the other: each list
// "(...)" at the outermost level (quoted parts "..." taken as they are), and
// each run of other characters between them up to a blank; blanks between
// them are dropped. An unclosed last list is kept as it stands.
std::vector<std::string> splitCommands(const std::string& text)
{
    std::vector<std::string> commands;
    std::string::size_type start = std::string::npos;
    int depth = 0;
    bool quoted = false;
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (depth == 0 && !quoted && start != std::string::npos && (blank || c == '(')) {
            // The end of a run outside the lists.
            commands.push_back(text.substr(start, i - start));
            start = std::string::npos;
        }
        if (quoted)
            quoted = c != '"';
        else if (c == '"')
            quoted = true;
        else if (c == '(')
            ++depth;
        if (start == std::string::npos && !blank)
            start = i;
        if (!quoted && c == ')' && depth > 0 && --depth == 0) {
            commands.push_back(text.substr(start, i - start + 1));
            start = std::string::npos;
        }
    }
    if (start != std::string::npos)
        commands.push_back(text.substr(start));
    return commands;
}

}

SyncedCoach::SyncedCoach(int argc, char** argv)
    : BasicCoach(argc, argv), seeGlobalReceived(false), commandSent(false), messageSent(false)
{
}

SyncedCoach::~SyncedCoach() = default;

void SyncedCoach::endCycle()
{
    if (!seeGlobalReceived)
        return;
    logger["OfflineLog"] << "EndInf: " << (command ? 1 : 0) << (commandSent ? 1 : 0) << (message.empty() ? 0 : 1)
                         << (messageSent ? 1 : 0) << std::endl;
}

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
    // One line per batch of messages: a sign, for whoever watches the log,
    // that the batch was handled to its end (its messages were all read).
    logger["MainLog"] << "SyncedCoach::decide" << std::endl;
    if (!seeGlobalReceived)
        return;
    if (!command || message.empty())
        process();
    if (command && !commandSent) {
        const std::string text = command->toString();
        if (!text.empty()) {
            sendText(text);
            commandSent = true;
        }
    }
    if (!message.empty() && !messageSent) {
        // The server reads only the first command of a coach's datagram.
        for (const std::string& one : splitCommands(message))
            sendText(one);
        messageSent = true;
    }
}

bool SyncedCoach::timerTick()
{
    if (worldModel->getTimer()->getElapsedMs() <= SERVER_SILENCE_LIMIT_MS)
        return true;
    std::cout << "Server does not respond in the expected time." << std::endl;
    return false;
}
