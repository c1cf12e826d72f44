/*
 * Test fixture for the full player. start() tears down any previous agent, directory and logger,
 * then creates a fresh directory, enters it and builds a RecordingAgent with its recording
 * connection. capture() must follow start(), because it installs capturing MainLog, OfflineLog and
 * DrawLog streams on that agent's clock. TearDown drops the agent before its directory and then
 * resets the process-wide configuration, logger, shared state, signal registration and world-model
 * setup, so the next test starts clean.
 */
#include "support/AgentFixture.h"

#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "foundation/SignalHandled.h"
#include "foundation/VirtualTimer.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/AgentDirectory.h"
#include "support/RecordingAgent.h"
#include "support/RecordingConnection.h"
#include "worldmodel/WorldModel.h"

#include <sstream>

const char* const AgentFixture::TRANSCRIPT = "player-left-10.txt";

AgentFixture::AgentFixture() = default;

AgentFixture::~AgentFixture() = default;

void AgentFixture::TearDown()
{
    // The agent goes before its directory, so it is gone when the working directory is restored.
    agent.reset();
    directory.reset();
    Logger::reset();
    Config::reset();
    Share::reset();
    SignalHandled::resetRegistration();
    WorldModel::resetSetUp();
}

void AgentFixture::start(const std::string& settings, const std::vector<std::string>& options)
{
    agent.reset();
    directory.reset();
    Logger::reset();
    // The logger reset drops any installed streams, so the capture pointers are cleared too.
    // capture() must run again for the new agent.
    mainLog = offlineLog = drawLog = nullptr;
    directory = std::make_unique<AgentDirectory>(settings);
    // The directory is entered before the agent is created, so the agent starts in it.
    directory->enter();
    agent = RecordingAgent::create(options);
    connection = &agent->useRecordingConnection();
}

void AgentFixture::capture()
{
    // All three capturing streams share the agent's clock.
    const Timer* clock = agent->getWorldModel()->getTimer();
    mainLog = &CapturingLogStream::install("MainLog", clock);
    offlineLog = &CapturingLogStream::install("OfflineLog", clock);
    drawLog = &CapturingLogStream::install("DrawLog", clock);
}

void AgentFixture::feedStart()
{
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(TRANSCRIPT)) {
        // The first sense_body is the stop mark and is not fed.
        if (line.text.compare(0, 12, "(sense_body ") == 0)
            return;
        agent->receive(line.text);
    }
}

VirtualTimer& AgentFixture::clock()
{
    // The reference cast throws std::bad_cast if the agent's timer is not a VirtualTimer.
    return dynamic_cast<VirtualTimer&>(*agent->getWorldModel()->getTimer());
}

WorldModel& AgentFixture::model()
{
    return *agent->getWorldModel();
}

bool AgentFixture::mainLogged(const std::string& text) const
{
    return mainLog->text().find(text) != std::string::npos;
}

std::vector<std::string> AgentFixture::linesWith(const std::string& text, const std::vector<std::string>& pieces)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        for (const std::string& piece : pieces)
            if (line.find(piece) != std::string::npos) {
                found.push_back(line);
                // The break lists a line once even when it holds several pieces.
                break;
            }
    return found;
}

std::string AgentFixture::normalised(const std::string& message)
{
    // Parsing and printing again gives the spacing the logs use.
    return SExpression::parseMessage(message)->toString();
}
