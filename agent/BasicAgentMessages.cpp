// BasicAgent: the message loop, the handlers of the server's messages and the
// log files opened at the server's init reply.
#include "agent/BasicAgent.h"

#include "foundation/Command.h"
#include "foundation/Config.h"
#include "foundation/Connection.h"
#include "foundation/LogFile.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "foundation/Timer.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <cctype>
#include <iostream>
#include <utility>

namespace {

const int MIN_UNIFORM_NUMBER = 1;
const int MAX_UNIFORM_NUMBER = 11;
// The play mode of an init reply before the game has started.
const char* const BEFORE_KICK_OFF = "before_kick_off";

// The handler of each message head; heads are compared as whole texts.
struct MessageHandler {
    const char* head;
    // A pointer to member called on this, so a subclass override such as AdvancedAgent::hear runs
    // in place of the base handler.
    void (BasicAgent::*handler)(const SExpression&);
};

// Searched in order by handleMessage; a head missing from the table is logged as unknown, not
// treated as malformed.
const MessageHandler MESSAGE_HANDLERS[] = {
    {"sense_body", &BasicAgent::senseBody},
    {"see", &BasicAgent::see},
    {"hear", &BasicAgent::hear},
    {"fullstate", &BasicAgent::fullState},
    {"server_param", &BasicAgent::serverParam},
    {"player_param", &BasicAgent::playerParam},
    {"player_type", &BasicAgent::playerType},
    {"init", &BasicAgent::init},
    {"think", &BasicAgent::think},
    {"change_player_type", &BasicAgent::changePlayerType},
    {"ok", &BasicAgent::ok},
};

// Whether a word has only the characters of the referee's words (letters,
// digits and '_'), so that it reads back as one atom.
bool isRefereeWord(const std::string& word)
{
    if (word.empty())
        return false;
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127. "play_on" passes,
    // while a word with a space or a parenthesis fails, since init splices the word into a message
    // text that must parse back with it as one atom.
    for (const char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// Registers a file stream on the name when the flag is set, else a stream
// that discards everything. True when the name was free.
bool registerLog(const std::string& name, bool toFile, const std::string& fileName, const Timer* clock)
{
    // With the flag off, a LogNull takes the name, so code that writes to MainLog, OfflineLog or
    // DrawLog still finds a stream.
    std::unique_ptr<LogStream> stream;
    if (toFile)
        stream.reset(new LogFile(fileName, clock));
    else
        stream.reset(new LogNull());
    // False when the name is already registered; init records only the names this call added, so
    // the destructor removes no stream that another owner registered.
    return logger.add(name, std::move(stream));
}

}

bool BasicAgent::onIO()
{
    if (!connection)
        return true;
    bool handled = false;
    std::string text;
    // Drains every pending message; the clock is read before each handler, so getLastReceiveTime
    // gives that message's arrival, not the batch's.
    while (connection->receive(text) == 1) {
        lastReceiveTime = worldModel->getTimer()->getElapsedMs();
        handleMessage(text);
        handled = true;
    }
    // decide runs once per batch, after the last message, and not at all on a signal that found
    // nothing to read.
    if (handled)
        decide();
    return true;
}

void BasicAgent::handleMessage(const std::string& text)
{
    try {
        // Any MessageError thrown in this block, by parsing or by a handler, ends in the catch,
        // which logs the raw text because the parsed message may not exist; other exceptions pass
        // through.
        const std::unique_ptr<SExpression> message = SExpression::parseMessage(text);
        const std::string& head = message->atomAt(0).asString();
        for (const MessageHandler& entry : MESSAGE_HANDLERS) {
            if (head == entry.head) {
                (this->*entry.handler)(*message);
                return;
            }
        }
        logger["MainLog"] << "Skipping message with unknown header: " << message->toString() << std::endl;
    } catch (const MessageError&) {
        logger["MainLog"] << "Skipping malformed message: " << text << std::endl;
    }
}

void BasicAgent::logReceived(const SExpression& message)
{
    const std::string text = message.toString();
    logger["MainLog"] << "RecStr: " << text << std::endl;
    logger["OfflineLog"] << "RecStr: " << text << std::endl;
}

void BasicAgent::senseBody(const SExpression& message)
{
    // The message is read into a copy of the body before anything else, so
    // that one the body refuses is dropped before the old cycle is closed or
    // anything counted; the copy becomes the body once the cycle is open.
    const int cycle = message.atomAt(1).asCycle();
    Body* body = worldModel->getBody();
    Body sensed(*body);
    sensed.parseSenseBody(message, worldModel->getSide());

    endCycle();
    worldModel->getTimer()->reset(cycle);
    logger["MainLog"].printCycleHeader();
    logger["DrawLog"].printCycleHeader();
    logReceived(message);
    worldModel->setCycleCount(worldModel->getCycleCount() + 1);
    *body = sensed;
    // checkLostCommands runs once the body holds the new counters, and its answer decides whether
    // last cycle's body command is simulated into the body and passed to the world model.
    checkLostCommands();
    const bool bodyCommandLost = isBodyCommandLost();
    if (!bodyCommandLost)
        body->simulateByAction(bodyCycleCommand.get(), true);
    body->simulateByDynamics(true);
    body->updateBySenseBody();

    // The opponent is tested first, so when both sides could kick, the state is BS_KICKABLE_OPP.
    BallStatus kickState = BS_NONE;
    if (worldModel->isBallKickableForOpponent())
        kickState = BS_KICKABLE_OPP;
    else if (worldModel->isBallKickableForTeammate())
        kickState = BS_KICKABLE_TMM;
    const Body bodyBefore = *body;
    worldModel->simulateByAction(kickState, bodyBefore, bodyCommandLost ? nullptr : bodyCycleCommand.get());
    worldModel->setCurCycle(body->getSenseBodyTime());
    worldModel->incSectorAges();
    worldModel->decPlayModeRemainCycle();
    worldModel->updateHeardMarks();
    worldModel->logState();
}

void BasicAgent::see(const SExpression& message)
{
    logReceived(message);
    worldModel->updateBySee(message);
}

void BasicAgent::hear(const SExpression& message)
{
    logReceived(message);
    worldModel->parseHear(message);
}

void BasicAgent::fullState(const SExpression& message)
{
    logReceived(message);
}

void BasicAgent::serverParam(const SExpression& message)
{
    logReceived(message);
    worldModel->initServerParam(message);
}

void BasicAgent::playerParam(const SExpression& message)
{
    logReceived(message);
    worldModel->initPlayerParam(message);
}

void BasicAgent::playerType(const SExpression& message)
{
    logReceived(message);
    worldModel->initPlayerType(message);
}

void BasicAgent::think(const SExpression& message)
{
    logReceived(message);
}

void BasicAgent::changePlayerType(const SExpression& message)
{
    logReceived(message);
    worldModel->parseChangePlayerType(message);
}

void BasicAgent::ok(const SExpression& message)
{
    logReceived(message);
    worldModel->parseOk(message);
}

void BasicAgent::init(const SExpression& message)
{
    // Side, number and play mode are all checked before anything is set, so a refused reply leaves
    // side, body and logs as they were; "(init r 12 play_on)" is refused on its number.
    const std::string& sideText = message.atomAt(1).asString();
    if (sideText != "l" && sideText != "r")
        throw MessageError("init: side " + sideText);
    const int number = message.atomAt(2).asInt();
    if (number < MIN_UNIFORM_NUMBER || number > MAX_UNIFORM_NUMBER)
        throw MessageError("init: uniform number " + std::to_string(number));
    // A player that joins a running game learns the play mode from here.
    std::string playMode = BEFORE_KICK_OFF;
    // The play mode is optional: "(init l 7)" keeps before_kick_off and sends no referee word.
    if (message.size() > 3)
        playMode = message.atomAt(3).asString();
    if (!isRefereeWord(playMode))
        throw MessageError("init: play mode " + playMode);

    const ConfigFile& agent = config["Agent"];
    worldModel->setSide(sideText == "l" ? SI_LEFT : SI_RIGHT);
    Body* body = worldModel->getBody();
    body->setUniNum(static_cast<unsigned int>(number));
    body->setGoalie(agent["Public"]["IsGoalie"].asBool());
    worldModel->setBodyAsTeammate(number);

    const std::string& teamName = agent["Public"]["TeamName"].asString();
    const std::string& outputDirectory = agent["AgentLog"]["OutputLogAddress"].asString();
    // With OutputLogAddress "logs", team "Zuvek" and number 7, the names are "logs/Zuvek7.log" and
    // "logs/Zuvek7.log.off".
    const std::string mainLogName = outputDirectory + getLogBaseName(outputDirectory, teamName, number) + ".log";
    const std::string offlineLogName = mainLogName + ".off";
    const bool drawToFile = agent["AgentLog"]["DrawLogToFile"].asBool();
    std::string drawLogName;
    // Without the draw flag the name stays empty and registerLog makes a LogNull, so the empty
    // name is never opened; the address itself is checked at start-up when the flag is set.
    if (drawToFile) {
        const std::string& drawDirectory = agent["AgentLog"]["DrawLogAddress"].asString();
        drawLogName = drawDirectory + getLogBaseName(drawDirectory, teamName, number) + ".log.draw";
    }
    const bool mainToFile = agent["AgentLog"]["LogToFile"].asBool();
    const bool offlineToFile = agent["AgentLog"]["OffLogToFile"].asBool();
    const Timer* clock = worldModel->getTimer();
    const std::pair<const char*, bool> opened[] = {
        {"MainLog", registerLog("MainLog", mainToFile, mainLogName, clock)},
        {"OfflineLog", registerLog("OfflineLog", offlineToFile, offlineLogName, clock)},
        {"DrawLog", registerLog("DrawLog", drawToFile, drawLogName, clock)},
    };
    for (const auto& log : opened)
        if (log.second)
            registeredLogs.push_back(log.first);

    // Logged only after the streams are registered, so this reply is the first RecStr line in the
    // new MainLog and OfflineLog.
    logReceived(message);
    if (playMode != BEFORE_KICK_OFF) {
        // The play mode is wrapped as a referee hear with time 0; the isRefereeWord check above
        // makes it read back as one atom.
        const std::unique_ptr<SExpression> refereeWord = SExpression::parseMessage("(hear 0 referee " + playMode + ")");
        worldModel->parseRefereeHear(*refereeWord);
    }

    std::cout << "Player " << number << " connected." << std::endl;
    // A file that could not be opened has been reported and writes nothing.
    if (mainToFile && logger["MainLog"].isActive())
        std::cout << "    Log: " << mainLogName << std::endl;
    if (offlineToFile && logger["OfflineLog"].isActive())
        std::cout << "    OffLog: " << offlineLogName << std::endl;

    const CLangVersionCommand clang(CLANG_MIN_VERSION, CLANG_MAX_VERSION);
    logger["MainLog"] << "SendStr: " << clang.toString() << std::endl;
    // The clang line is logged in every case but sent only when a connection exists.
    if (connection)
        connection->send(&clang);
}

char BasicAgent::getUniformNumberChar(int number)
{
    const int LAST_DIGIT = 9;
    const int LETTER_OFFSET = 55;  // 10 -> 'A'
    return static_cast<char>(number <= LAST_DIGIT ? '0' + number : number + LETTER_OFFSET);
}

std::string BasicAgent::getLogBaseName(const std::string& directory, const std::string& teamName, int number)
{
    // An empty directory gives "/", so with an empty OutputLogAddress the main log becomes
    // "/Zuvek7.log" at the root.
    const std::string separator = !directory.empty() && directory.back() == '/' ? "" : "/";
    return separator + teamName + getUniformNumberChar(number);
}
