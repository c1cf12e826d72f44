/*
 * Runs the online coach's start-up, its server connection and its message dispatch. The
 * constructor enters the "Agent" defaults, then the file, then the command line, checks the
 * boolean switches and builds the world model. run either replays an offline log over a virtual
 * connection, or installs the signal hooks, connects and sleeps until a hook asks to stop. Each IO
 * signal drains the connection, parses each text and routes it by its head word to one handler,
 * then calls decide once. The first init reply opens the main and offline logs on the model's
 * clock, and the destructor removes exactly the logs it registered.
 */
#include "coach/BasicCoach.h"

#include "coach/CoachWorldModel.h"
#include "foundation/Command.h"
#include "foundation/Config.h"
#include "foundation/LogFile.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/OnlineConnection.h"
#include "foundation/SExpression.h"
#include "foundation/Timer.h"
#include "foundation/VirtualConnection.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

// Loaded after setDefaultConfig has entered the defaults and before the command line is parsed;
// checkConfig names this path in its start-up errors.
const char CONFIG_FILE[] = "./Configs/Coach.conf";

// The server asks for the team names again every this many cycles while one
// is unknown.
const int TEAM_NAMES_PERIOD = 20;

// Matched against the start of the re-serialised ok message; sizeof minus one drops the
// terminating null, and the trailing blank makes "(ok team_graphic)" with no numbers fail to
// match.
const char TEAM_GRAPHIC_ACK[] = "(ok team_graphic ";

struct DefaultSetting {
    const char* group;
    const char* key;
    const char* text;
};

// Public/UseTeamGraphic has no entry here, so checkConfig ends the start-up unless the file or the
// command line gives it.
const DefaultSetting DEFAULTS[] = {
    {"Server", "HostName", "localhost"},
    {"Server", "CoachPort", "6002"},
    {"Server", "Version", "13"},
    {"Server", "Offline", "False"},
    {"Public", "TeamName", "Zuvek"},
    {"Public", "IsGoalie", "False"},
    {"Public", "UniformNum", "0"},
    {"AgentLog", "LogToFile", "False"},
    {"AgentLog", "OffLogToFile", "False"},
    {"AgentLog", "InputLogAddress", "."},
    {"AgentLog", "OutputLogAddress", "."},
};

ConfigFile& agentConfig()
{
    return config["Agent"];
}

// Used only before any log is open, so the text goes to standard error and the process ends with
// EXIT_FAILURE.
[[noreturn]] void failStartup(const std::string& message)
{
    std::cerr << message << std::endl;
    std::exit(EXIT_FAILURE);
}

// Takes a copy so it can lower-case in place: "True", "FALSE", "1" and "0" pass, while "yes" or an
// empty text fails. The cast to unsigned char keeps tolower defined for bytes above 127.
bool isBooleanWord(std::string word)
{
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word == "true" || word == "false" || word == "1" || word == "0";
}

// The settings the coach reads later, in the middle of a game, are checked
// once here so that a missing or unreadable one ends the start-up with a
// clear message instead of an assertion when the server's init reply comes.
void checkConfig()
{
    ConfigFile& agent = agentConfig();
    const struct {
        const char* group;
        const char* key;
    } switches[] = {{"Server", "Offline"}, {"Public", "UseTeamGraphic"}, {"AgentLog", "LogToFile"},
                    {"AgentLog", "OffLogToFile"}};
    // Each switch is checked for presence before its value, and the first failure ends the
    // process, so one start reports one problem.
    for (const auto& setting : switches) {
        const std::string name = std::string(setting.group) + "/" + setting.key;
        if (!agent[setting.group].has(setting.key))
            failStartup(name + " must be set in " + CONFIG_FILE + ".");
        if (!isBooleanWord(agent[setting.group][setting.key].asString()))
            failStartup(name + " must be True or False in " + CONFIG_FILE + ", not \""
                        + agent[setting.group][setting.key].asString() + "\".");
    }
    // The conversion itself stops the process on an unreadable number.
    agent["Server"]["CoachPort"].asInt();
    // The results are thrown away; only the conversion's check matters here.
    agent["Public"]["UniformNum"].asInt();
}

// A new file log on the path when the switch is on, else a log that writes
// nothing; registered under the name. False when the name was taken.
bool openLog(const char* name, const char* switchKey, const std::string& path, const Timer* clock)
{
    std::unique_ptr<LogStream> stream;
    // With the switch off the name is still registered, to a LogNull, so later writes such as
    // logger["MainLog"] << ... need no test.
    if (agentConfig()["AgentLog"][switchKey].asBool())
        stream.reset(new LogFile(path, clock));
    else
        stream.reset(new LogNull);
    // The result tells init whether to record the name for removal in the destructor.
    return logger.add(name, std::move(stream));
}

}

// initialised stays false until the server's init reply arrives; error relies on it to tell a
// refused connection from a refused command.
BasicCoach::BasicCoach(int argc, char** argv) : useTeamGraphic(false), initialised(false)
{
    // Order matters: defaults first, then the file, then the command line, and only then
    // checkConfig, so the check sees the final values.
    setDefaultConfig();
    agentConfig().load(CONFIG_FILE);
    if (!agentConfig().parseCommandLine(argc, argv))
        std::exit(1);
    checkConfig();
    worldModel.reset(new CoachWorldModel);
}

BasicCoach::~BasicCoach()
{
    // The logs opened at the init reply read the world model's clock, which
    // goes with this object.
    for (const char* name : registeredLogs)
        logger.remove(name);
}

void BasicCoach::setDefaultConfig()
{
    // The section and its three groups must exist before the keys are added to them.
    config.add("Agent");
    for (const char* group : {"Server", "Public", "AgentLog"})
        agentConfig().add(group);
    for (const DefaultSetting& setting : DEFAULTS)
        agentConfig()[setting.group].add(setting.key, setting.text);
}

// ------------------------------------------------------------ life cycle

void BasicCoach::run()
{
    // The offline replay installs no signal hooks; offlinePlayerManager calls onIO and onAlarm
    // itself.
    if (agentConfig()["Server"]["Offline"].asBool()) {
        openVirtualConnection();
        // False only when the recorded input log could not be opened.
        const bool replayed = offlinePlayerManager();
        closeConnection();
        if (!replayed)
            std::exit(EXIT_FAILURE);
        return;
    }
    installHandlers(this);
    connect();
    // Blocks until a hook returns false, as stopWith does.
    waitForStop();
    restoreDefaultHandlers();
    // Runs after the default signal handling is back, so no hook calls into this object while the
    // bye goes out.
    bye();
}

void BasicCoach::connect()
{
    const int port = agentConfig()["Server"]["CoachPort"].asInt();
    const InitCommand initCommand(agentConfig()["Public"]["TeamName"].asString(),
                                  agentConfig()["Server"]["Version"].asString(), false);
    // The connection exists before the init text is sent; sendText would only log the text without
    // one. The reply comes back through onIO to init.
    connection.reset(new OnlineConnection(agentConfig()["Server"]["HostName"].asString(), port));
    sendText(initCommand.toString());
}

void BasicCoach::bye()
{
    // A second call finds no connection and sends nothing.
    if (!connection)
        return;
    sendText(ByeCommand().toString());
    connection.reset();
}

void BasicCoach::openVirtualConnection()
{
    connection.reset(new VirtualConnection);
}

void BasicCoach::closeConnection()
{
    connection.reset();
}

// ------------------------------------------------------------ signal hooks

bool BasicCoach::onAlarm()
{
    return timerTick();
}

bool BasicCoach::stopWith(const char* text)
{
    logger["MainLog"] << text << std::endl;
    std::cout << text << std::endl;
    // False asks the signal loop to stop.
    return false;
}

bool BasicCoach::onInterrupt()
{
    return stopWith("Interrupt Handler.");
}

bool BasicCoach::onKill()
{
    return stopWith("Kill Handler.");
}

bool BasicCoach::onQuit()
{
    return stopWith("Quit Handler.");
}

bool BasicCoach::onTermination()
{
    return stopWith("Termination Handler.");
}

bool BasicCoach::onSegmentationViolation()
{
    // The heap or the streams may be broken: only async-signal-safe calls.
    static const char text[] = "Segmentation Violation Handler.\n";
    (void)!write(STDOUT_FILENO, text, sizeof text - 1);
    // _exit skips atexit handlers and stream flushing, and the (void)! discards write's result.
    _exit(1);
}

int BasicCoach::getHandledSignals()
{
    return ROLE_SIGNALS;
}

// ------------------------------------------------------------ message loop

bool BasicCoach::onIO()
{
    // Without a connection no message is read, but decide still runs.
    if (connection) {
        std::string text;
        // Drains every waiting text while receive reports one read, handling each in arrival order
        // before decide.
        while (connection->receive(text) == 1)
            handleMessage(text);
    }
    // Once per batch, an empty batch included.
    decide();
    return true;
}

void BasicCoach::handleMessage(const std::string& text)
{
    typedef void (BasicCoach::*Handler)(const SExpression&);
    struct Route {
        const char* head;
        Handler handler;
    };
    // Static, so it is built once; the search is linear and the first matching head wins.
    static const Route ROUTES[] = {
        {"see_global", &BasicCoach::seeGlobal},
        {"hear", &BasicCoach::hear},
        {"fullstate", &BasicCoach::fullState},
        {"server_param", &BasicCoach::serverParam},
        {"player_param", &BasicCoach::playerParam},
        {"player_type", &BasicCoach::playerType},
        {"init", &BasicCoach::init},
        {"think", &BasicCoach::think},
        {"change_player_type", &BasicCoach::changePlayerType},
        {"ok", &BasicCoach::ok},
        {"error", &BasicCoach::error},
    };
    try {
        // A text that does not parse and a handler that cannot read its message both throw
        // MessageError, so both end in the catch below and the loop goes on.
        const std::unique_ptr<SExpression> msg = SExpression::parseMessage(text);
        const std::string& head = msg->atomAt(0).asString();
        for (const Route& route : ROUTES) {
            if (head == route.head) {
                (this->*route.handler)(*msg);
                return;
            }
        }
        // An unknown head is only logged, never treated as an error.
        logger["MainLog"] << "Skipping message with unknown header: " << msg->toString() << std::endl;
    } catch (const MessageError&) {
        logger["MainLog"] << "Skipping malformed message: " << text << std::endl;
    }
}

void BasicCoach::sendText(const std::string& text)
{
    logger["MainLog"] << "SendStr: " << text << std::endl;
    // The text is logged even when there is no connection, as in the offline replay before a
    // virtual one is set.
    if (connection)
        connection->sendText(text);
}

void BasicCoach::logReceived(const SExpression& msg, bool toOfflineLog)
{
    const std::string text = msg.toString();
    logger["MainLog"] << "RecStr: " << text << std::endl;
    if (toOfflineLog)
        logger["OfflineLog"] << "RecStr: " << text << std::endl;
}

// ------------------------------------------------------------ handlers

void BasicCoach::ok(const SExpression& msg)
{
    logger["MainLog"] << "OK header received from server" << std::endl;
    logReceived(msg);
    // A bare "(ok)" carries nothing more to read.
    if (msg.size() <= 1)
        return;
    if (msg.atomAt(1).asString() == "team_names") {
        okTeamNames(msg);
        return;
    }
    // team_graphic replies are matched on the whole text. For example, "(ok team_graphic 3 1)"
    // matches, while "(ok say)" falls to the log line below.
    const std::string text = msg.toString();
    if (text.compare(0, sizeof TEAM_GRAPHIC_ACK - 1, TEAM_GRAPHIC_ACK) == 0)
        okTeamGraphic(text);
    else
        logger["MainLog"] << "Skipping _ok_ message with unknown header" << std::endl;
}

void BasicCoach::okTeamNames(const SExpression& msg)
{
    // Starts at 2, past "ok" and "team_names". For (ok team_names (team l A) (team r B)), i=2 sets
    // the left name and i=3 the right one.
    for (int i = 2; i < msg.size(); ++i) {
        const SExpElement* element = msg[static_cast<unsigned int>(i)];
        const SExpression* team = dynamic_cast<const SExpression*>(element);
        // The conditions are checked from left to right, so team is never null when its elements
        // are read, and atomAt is reached only after all three type checks.
        const bool wellFormed = team != nullptr && team->size() >= 3 && (*team)[0]->getType() == 0 &&
                                (*team)[1]->getType() == 0 && (*team)[2]->getType() == 0 &&
                                team->atomAt(0).asString() == "team";
        // A malformed entry gets an empty side, which falls to the skip branch.
        const std::string side = wellFormed ? team->atomAt(1).asString() : std::string();
        if (side == "l") {
            logger["MainLog"] << "Left Team exists" << std::endl;
            logger["MainLog"] << "Setting left team name " << team->atomAt(2).asString() << std::endl;
            worldModel->setLeftTeamName(team->atomAt(2).asString());
        } else if (side == "r") {
            logger["MainLog"] << "Right team exists" << std::endl;
            logger["MainLog"] << "Setting right team name " << team->atomAt(2).asString() << std::endl;
            worldModel->setRightTeamName(team->atomAt(2).asString());
        } else {
            logger["MainLog"] << "Skipping team_names entry " << element->toString() << std::endl;
        }
    }
}

void BasicCoach::okTeamGraphic(const std::string& text)
{
    // "(ok team_graphic X Y)": two whole numbers, both at least 0.
    std::istringstream numbers(text.compare(0, sizeof TEAM_GRAPHIC_ACK - 1, TEAM_GRAPHIC_ACK) == 0
                                   ? text.substr(sizeof TEAM_GRAPHIC_ACK - 1)
                                   : std::string());
    int x = -1;
    int y = -1;
    // Both the stream state and the signs are checked. "(ok team_graphic 2 5)" records (2, 5),
    // while "... 2 -1)" or "... a b)" is refused. The set keeps a repeated tile only once.
    if (numbers >> x >> y && x >= 0 && y >= 0)
        acknowledgedTiles.insert(std::make_pair(x, y));
    else
        std::cout << " ORVANTI" << " coach: " << " recv illegal message. " << text << std::endl;
}

void BasicCoach::checkTeamNames()
{
    // A name still equal to the text "NULL" counts as unknown.
    if (worldModel->getLeftTeamName() == "NULL" || worldModel->getRightTeamName() == "NULL") {
        logger["MainLog"] << "Null team names exist, checking.." << std::endl;
        // The answer comes back as "(ok team_names ...)" and is read by okTeamNames.
        sendText(TeamNamesCommand().toString());
        return;
    }
    logger["MainLog"] << "Team names are OK, not checking.. (" << worldModel->getLeftTeamName() << ") ("
                      << worldModel->getRightTeamName() << ")" << std::endl;
}

std::string BasicCoach::mainLogPath()
{
    std::string address = agentConfig()["AgentLog"]["OutputLogAddress"].asString();
    // An empty address is the working directory, not the root.
    if (address.empty())
        address = ".";
    // For example, with TeamName T, the address "logs" and the address "logs/" both give
    // "logs/TC.log", and an empty address gives "./TC.log".
    const bool endsWithSlash = address.back() == '/';
    return address + (endsWithSlash ? "" : "/") + agentConfig()["Public"]["TeamName"].asString() + "C.log";
}

void BasicCoach::init(const SExpression& msg)
{
    // Repeats the routing check, so a call with another message throws instead of setting a side.
    if (msg.atomAt(0).asString() != "init")
        throw MessageError("not an init message");
    const std::string& side = msg.atomAt(1).asString();
    if (side[0] != 'l' && side[0] != 'r')
        throw MessageError("init: unknown side " + side);
    worldModel->setSide(side[0] == 'l' ? SI_LEFT : SI_RIGHT);

    // A repeated init only updates the side and logs the message; the logs are not reopened and
    // registeredLogs gets no duplicates.
    if (initialised) {
        logReceived(msg);
        return;
    }
    initialised = true;
    const std::string mainPath = mainLogPath();
    const std::string offlinePath = mainPath + ".off";
    // Both logs read the model's timer, which is why the destructor removes them. A name already
    // taken is not recorded, so the destructor leaves it alone.
    if (openLog("MainLog", "LogToFile", mainPath, worldModel->getTimer()))
        registeredLogs.push_back("MainLog");
    if (openLog("OfflineLog", "OffLogToFile", offlinePath, worldModel->getTimer()))
        registeredLogs.push_back("OfflineLog");
    // Written after the logs open, so the init reply is their first record.
    logReceived(msg);

    std::cout << "Coach is connected." << std::endl;
    if (logger["MainLog"].isActive())
        std::cout << "    Log: " << mainPath << std::endl;
    if (logger["OfflineLog"].isActive())
        std::cout << "    OffLog: " << offlinePath << std::endl;
    // Read only now; checkConfig has already made sure it is a boolean word.
    useTeamGraphic = agentConfig()["Public"]["UseTeamGraphic"].asBool();
}

void BasicCoach::error(const SExpression& msg)
{
    logReceived(msg);
    // After the init reply an error only answers a refused command, so it is logged and play goes
    // on.
    if (initialised)
        return;
    std::cerr << "The server refused the coach: " << msg.toString() << std::endl;
    std::exit(1);
}

void BasicCoach::seeGlobal(const SExpression& msg)
{
    // A cycle the coach cannot take drops the message before the old cycle ends.
    const int cycle = msg.atomAt(1).asCycle();
    // The cycle is read first and may throw. endCycle then closes the previous cycle before the
    // timer moves to the new one.
    endCycle();
    worldModel->getTimer()->reset(cycle);
    logger["MainLog"].printCycleHeader();
    logger["DrawLog"].printCycleHeader();
    // With a period of 20, cycles 0, 20, 40 and so on ask again while a name is unknown.
    if (cycle % TEAM_NAMES_PERIOD == 0)
        checkTeamNames();
    // Logged after the cycle headers, so that a replay sees the cycle boundary first.
    logReceived(msg);
    // Counts the see_global messages handled, apart from the server's cycle set below; history
    // stores the model under this count.
    worldModel->setCycleCount(worldModel->getCycleCount() + 1);
    worldModel->resetSeeState();
    worldModel->parseSeeGlobal(msg);
    worldModel->setCurCycle(cycle);
    worldModel->decPlayModeRemainCycle();
    worldModel->logState();
    history.add(worldModel.get(), worldModel->getCycleCount());
}

void BasicCoach::fullState(const SExpression& msg)
{
    logReceived(msg);
}

void BasicCoach::hear(const SExpression& msg)
{
    logReceived(msg);
    worldModel->parseHear(msg);
}

void BasicCoach::serverParam(const SExpression& msg)
{
    logReceived(msg);
    worldModel->initServerParam(msg);
}

void BasicCoach::playerParam(const SExpression& msg)
{
    logReceived(msg);
    worldModel->initPlayerParam(msg);
}

void BasicCoach::playerType(const SExpression& msg)
{
    logReceived(msg);
    // Every player_type message is answered, also one the model refuses
    // (which then goes on to the message loop's log line).
    try {
        worldModel->initPlayerType(msg);
    } catch (const MessageError&) {
        sendEyeOn();
        // Rethrown after the answer is sent, so handleMessage still logs the refused message.
        throw;
    }
    sendEyeOn();
}

void BasicCoach::sendEyeOn()
{
    logger["MainLog"] << "Sending Eye On" << std::endl;
    sendText(EyeCommand(true).toString());
}

void BasicCoach::think(const SExpression& msg)
{
    logReceived(msg);
}

void BasicCoach::changePlayerType(const SExpression& msg)
{
    logReceived(msg);
    worldModel->parseChangePlayerType(msg);
}
