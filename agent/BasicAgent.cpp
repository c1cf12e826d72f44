// BasicAgent: construction, configuration, the connection, the run and the
// signal hooks. The message handlers are in BasicAgentMessages.cpp, the
// offline replay in BasicAgentReplay.cpp.
#include "agent/BasicAgent.h"

#include "foundation/Command.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/OnlineConnection.h"
#include "foundation/VirtualConnection.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

const char* const BasicAgent::CONFIG_FILE_NAME = "./Configs/Agent.conf";

namespace {

struct DefaultSetting {
    const char* group;
    const char* key;
    const char* text;
};

// The player's defaults; "./Configs/Agent.conf" and the command line replace
// them. AgentLog/DrawLogToFile has none and must come from the file.
const DefaultSetting DEFAULT_SETTINGS[] = {
    {"Server", "HostName", "localhost"},
    {"Server", "PlayerPort", "6000"},
    // The protocol whose messages the world model reads.
    {"Server", "Version", "13"},
    {"Server", "Offline", "False"},
    {"Public", "TeamName", "Zuvek"},
    {"Public", "IsGoalie", "False"},
    {"Public", "UniformNum", "0"},
    {"Public", "LatestTrick", "False"},
    {"AgentLog", "LogToFile", "False"},
    {"AgentLog", "OffLogToFile", "False"},
    {"AgentLog", "InputLogAddress", "."},
    {"AgentLog", "OutputLogAddress", "."},
};

[[noreturn]] void failStartup(const std::string& message)
{
    std::cerr << message << std::endl;
    std::exit(EXIT_FAILURE);
}

// The settings the player reads later, in the middle of a game, are read
// once here so that a missing or unreadable one ends the start-up with a
// clear message instead of an assertion at the server's init reply.
void checkConfig()
{
    ConfigFile& agent = config["Agent"];
    const std::string& teamName = agent["Public"]["TeamName"].asString();
    if (!ConfigFile::isValidTeamName(teamName))
        failStartup("Invalid Public/TeamName \"" + teamName
                    + "\": 1 to 15 letters, digits, '+', '-' or '_' are allowed.");
    if (!agent["AgentLog"].has("DrawLogToFile"))
        failStartup(std::string("AgentLog/DrawLogToFile must be set in ") + BasicAgent::CONFIG_FILE_NAME + ".");
    if (agent["AgentLog"]["DrawLogToFile"].asBool() && !agent["AgentLog"].has("DrawLogAddress"))
        failStartup(std::string("AgentLog/DrawLogAddress must be set in ") + BasicAgent::CONFIG_FILE_NAME
                    + " when AgentLog/DrawLogToFile is true.");
    // The conversions themselves stop the process on an unreadable word.
    agent["Server"]["Offline"].asBool();
    agent["Server"]["PlayerPort"].asInt();
    agent["Public"]["IsGoalie"].asBool();
    agent["Public"]["UniformNum"].asInt();
    agent["AgentLog"]["LogToFile"].asBool();
    agent["AgentLog"]["OffLogToFile"].asBool();
}

// One handler line on MainLog and on standard output.
bool stopWith(const char* message)
{
    logger["MainLog"] << message << std::endl;
    std::cout << message << std::endl;
    return false;
}

}

BasicAgent::BasicAgent(int argc, char** argv)
    : lastReceiveTime(0),
      bodyDecisionAllowed(true),
      bodySendAllowed(true),
      headDecisionAllowed(true),
      headSendAllowed(true)
{
    setDefaultConfig();
    config["Agent"].load(CONFIG_FILE_NAME);
    if (!config["Agent"].parseCommandLine(argc, argv))
        std::exit(EXIT_FAILURE);
    checkConfig();
    worldModel.reset(new WorldModel());
    lastBodyCommand.reset(new EmptyCommand());
}

BasicAgent::~BasicAgent()
{
    // The streams opened at the init reply read the world model's clock,
    // which goes with this object.
    for (const std::string& name : registeredLogs)
        logger.remove(name);
}

void BasicAgent::setDefaultConfig()
{
    config.add("Agent");
    ConfigFile& agent = config["Agent"];
    for (const char* group : {"Server", "Public", "AgentLog"})
        agent.add(group);
    for (const DefaultSetting& setting : DEFAULT_SETTINGS)
        agent[setting.group].add(setting.key, setting.text);
}

void BasicAgent::setBodyViewNarrowLow()
{
    worldModel->getBody()->setViewQuality(VQ_LOW);
    worldModel->getBody()->setViewWidth(VW_NARROW);
}

void BasicAgent::run()
{
    if (config["Agent"]["Server"]["Offline"].asBool()) {
        offlineConnect();
        const bool replayed = offlinePlayerManager();
        closeConnection();
        if (!replayed)
            std::exit(EXIT_FAILURE);
        return;
    }
    // connect comes after the hooks, so that the server's first answer
    // already finds its handler.
    installHandlers(this);
    connect();
    waitForStop();
    restoreDefaultHandlers();
    bye();
}

void BasicAgent::connect()
{
    const ConfigFile& agent = config["Agent"];
    connection.reset(new OnlineConnection(agent["Server"]["HostName"].asString(),
                                          agent["Server"]["PlayerPort"].asInt()));
    const InitCommand init(agent["Public"]["TeamName"].asString(), agent["Server"]["Version"].asString(),
                           agent["Public"]["IsGoalie"].asBool());
    connection->send(&init);
}

void BasicAgent::bye()
{
    if (connection) {
        const ByeCommand command;
        connection->send(&command);
    }
    closeConnection();
}

void BasicAgent::offlineConnect()
{
    connection.reset(new VirtualConnection());
}

void BasicAgent::closeConnection()
{
    connection.reset();
}

bool BasicAgent::onAlarm()
{
    return timerTick();
}

bool BasicAgent::onInterrupt()
{
    return stopWith("Interrupt Handler.");
}

bool BasicAgent::onQuit()
{
    return stopWith("Quit Handler.");
}

bool BasicAgent::onTermination()
{
    return stopWith("Termination Handler.");
}

bool BasicAgent::onSegmentationViolation()
{
    static const char text[] = "Segmentation Violation Handler.\n";
    (void)!write(STDOUT_FILENO, text, sizeof text - 1);
    _exit(EXIT_FAILURE);
}

int BasicAgent::getHandledSignals()
{
    return PLAYER_SIGNALS;
}

void BasicAgent::getAlarmInterval(int& first, int& period)
{
    first = ALARM_INTERVAL_MS;
    period = ALARM_INTERVAL_MS;
}
