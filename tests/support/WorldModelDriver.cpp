#include "support/WorldModelDriver.h"

#include "foundation/Command.h"
#include "foundation/Config.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "foundation/Timer.h"
#include "support/Fixtures.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModelBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <utility>

namespace {

// The body commands: the server's name, the body's test of its counter, and
// the command from its first two numbers as the server received them, in the
// program's convention (turn, kick and catch directions and the move's y are
// the mirror of the server's; dash and tackle directions stay as sent).
struct BodyCommandKind {
    const char* name;
    bool (Body::*executed)() const;
    std::unique_ptr<Command> (*make)(float first, float second);
};

const BodyCommandKind BODY_COMMANDS[] = {
    {"dash", &Body::isDashExecuted,
     [](float power, float dir) -> std::unique_ptr<Command> { return std::make_unique<DashCommand>(power, dir); }},
    {"turn", &Body::isTurnExecuted,
     [](float moment, float) -> std::unique_ptr<Command> { return std::make_unique<TurnCommand>(-moment); }},
    {"kick", &Body::isKickExecuted,
     [](float power, float dir) -> std::unique_ptr<Command> { return std::make_unique<KickCommand>(power, -dir); }},
    {"move", &Body::isMoveExecuted,
     [](float x, float y) -> std::unique_ptr<Command> { return std::make_unique<MoveCommand>(x, -y); }},
    {"catch", &Body::isCatchExecuted,
     [](float dir, float) -> std::unique_ptr<Command> { return std::make_unique<CatchCommand>(-dir); }},
    {"tackle", &Body::isTackleExecuted,
     [](float dir, float) -> std::unique_ptr<Command> { return std::make_unique<TackleCommand>(dir, false); }},
};

// The kind of a sent command, or null for a command that is not a body command.
const BodyCommandKind* bodyCommandKind(const SExpression& command)
{
    for (const BodyCommandKind& kind : BODY_COMMANDS)
        if (command.atomAt(0).asString() == kind.name)
            return &kind;
    return nullptr;
}

// A number of the command, 0 where it has none.
float numberAt(const SExpression& command, int index)
{
    return index < command.size() ? command.atomAt(static_cast<unsigned int>(index)).asFloat() : 0.0f;
}

}

void WorldModelDriver::configure(const std::string& teamName)
{
    config.add("Agent");
    config["Agent"].add("Server");
    config["Agent"].add("Public");
    config["Agent"]["Server"].add("Offline", "True");
    config["Agent"]["Public"].add("TeamName", teamName);
}

std::vector<WorldModelDriver::ClientCommand> WorldModelDriver::loadCommands(const std::string& clientName)
{
    std::vector<ClientCommand> commands;
    std::ifstream in(fixtures::serverV13Path("match.rcl"));
    EXPECT_TRUE(in.good()) << "cannot open match.rcl";
    const std::string marker = "\tRecv " + clientName + ": ";
    std::string line;
    while (std::getline(in, line)) {
        const std::string::size_type at = line.find(marker);
        if (at == std::string::npos)
            continue;
        const std::string::size_type comma = line.find(',');
        commands.push_back({std::atoi(line.substr(0, comma).c_str()),
                            std::atoi(line.substr(comma + 1, at - comma - 1).c_str()), line.substr(at + marker.size())});
    }
    EXPECT_FALSE(commands.empty()) << "no command of " << clientName << " in match.rcl";
    return commands;
}

WorldModelDriver::WorldModelDriver(WorldModelBase& model, bool goalie, std::vector<ClientCommand> commands)
    : model(model), goalie(goalie), commands(std::move(commands))
{
}

WorldModelDriver::~WorldModelDriver() = default;

WorldModelDriver::Result WorldModelDriver::feed(const std::string& message)
{
    try {
        const std::unique_ptr<SExpression> msg = SExpression::parseMessage(message);
        const std::string& head = msg->atomAt(0).asString();
        if (head == "init")
            init(*msg);
        else if (head == "server_param")
            model.initServerParam(*msg);
        else if (head == "player_param")
            model.initPlayerParam(*msg);
        else if (head == "player_type")
            model.initPlayerType(*msg);
        else if (head == "change_player_type")
            model.parseChangePlayerType(*msg);
        else if (head == "sense_body")
            senseBody(*msg);
        else if (head == "see")
            model.updateBySee(*msg);
        else
            return Result::SKIPPED;
        return Result::HANDLED;
    } catch (const MessageError& error) {
        dropped.push_back(message + ": " + error.what());
        return Result::DROPPED;
    }
}

void WorldModelDriver::feedUntilFirstSenseBody(const std::string& transcriptFile)
{
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(transcriptFile)) {
        feed(line.text);
        if (line.text.compare(0, 12, "(sense_body ") == 0)
            return;
    }
}

// (init SIDE UNUM PLAYMODE)
void WorldModelDriver::init(const SExpression& msg)
{
    const Side side = msg.atomAt(1).asString() == "r" ? SI_RIGHT : SI_LEFT;
    const int number = msg.atomAt(2).asInt();
    if (number < 1 || number > 11)
        throw MessageError("init: uniform number " + std::to_string(number));
    model.setSide(side);
    model.getBody()->setUniNum(static_cast<unsigned int>(number));
    model.getBody()->setGoalie(goalie);
    model.setBodyAsTeammate(number);
}

void WorldModelDriver::senseBody(const SExpression& msg)
{
    Body& body = *model.getBody();
    // The body reads the message before the model counts it, so that a
    // message it refuses leaves the model as it was.
    body.parseSenseBody(msg, model.getSide());
    model.setCycleCount(model.getCycleCount() + 1);
    const int time = body.getSenseBodyTime();
    stepOccurrence = time == lastSenseTime ? stepOccurrence + 1 : 0;
    lastSenseTime = time;
    model.getTimer()->reset(time);

    const std::unique_ptr<Command> lastCommand = takeExecutedCommand(time);
    if (lastCommand)
        body.simulateByAction(lastCommand.get(), true);
    body.simulateByDynamics(true);
    body.updateBySenseBody();
    const Body bodyBefore = body;
    // Who can kick the ball comes from the model's queries, which the base
    // does not have: nobody, as far as this replay knows.
    model.simulateByAction(BS_NONE, bodyBefore, lastCommand.get());
    model.setCurCycle(time);
    model.incSectorAges();
    model.decPlayModeRemainCycle();
    model.logState();
}

// The recorded commands are matched to cycles by the server's own counters:
// the body command of last cycle is the next recorded body command whose kind
// this sense_body shows executed (its counter grew). Recorded body commands
// before it that the counters never showed executed are passed over as lost.
// Commands are taken in the order the server received them and never before
// the time at which they arrived, so each one is used in the first cycle
// after its arrival, stoppages included, where the server's time alone would
// not tell the steps apart.
std::unique_ptr<Command> WorldModelDriver::takeExecutedCommand(int time)
{
    const Body& body = *model.getBody();
    // A command that arrived after this step cannot show in its counters.
    for (std::size_t i = nextCommand; i < commands.size() && commands[i].time <= time; ++i) {
        const std::unique_ptr<SExpression> sent = SExpression::parseMessage(commands[i].text);
        const BodyCommandKind* kind = bodyCommandKind(*sent);
        if (kind == nullptr || !(body.*kind->executed)())
            continue;
        for (std::size_t k = nextCommand; k < i; ++k)
            if (bodyCommandKind(*SExpression::parseMessage(commands[k].text)) != nullptr)
                ++unmatchedCommands;
        nextCommand = i + 1;
        ++matchedCommands;
        return kind->make(numberAt(*sent, 1), numberAt(*sent, 2));
    }
    return nullptr;
}
