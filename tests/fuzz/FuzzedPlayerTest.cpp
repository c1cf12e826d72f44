#include "fuzz/FuzzedPlayer.h"

#include "foundation/Logger.h"
#include "support/CapturedMainLog.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Lines first to last - 1 of the player transcript, one message per line.
std::string transcriptLines(std::size_t first, std::size_t last)
{
    const std::vector<fixtures::TranscriptLine> lines = fixtures::loadTranscript(FuzzedPlayer::TRANSCRIPT);
    std::string input;
    for (std::size_t i = first; i < last && i < lines.size(); ++i)
        input += lines[i].text + "\n";
    return input;
}

struct Outcome {
    std::vector<std::string> sent;
    std::string mainLog;
};

Outcome handle(FuzzedPlayer& player, CapturingLogStream& mainLog, const std::string& input)
{
    const std::size_t logged = mainLog.text().size();
    player.handle(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    return {player.getSent(), mainLog.text().substr(logged)};
}

}

// Every input starts from the opening: the same input after another one
// gives what it gives first thing, in what is sent and in what the model and
// the decisions write to the main log.
TEST(FuzzedPlayer, RestoresTheOpeningBeforeEveryInput)
{
    FuzzedPlayer& player = FuzzedPlayer::instance();
    const CapturedMainLog captured(player.getWorldModel()->getTimer());
    CapturingLogStream& mainLog = captured.stream;

    // The first 40 cycles before and after the kick-off: the neck, say and
    // point-to decisions run from the fourth cycle on.
    const std::string cycles = transcriptLines(21, 140);
    // The second half's start, with the types changed and the side, the
    // number, the cycle length and the field's direction changed by hand.
    const std::string other = transcriptLines(430, 560)
                              + "(change_player_type 10 5)\n(init r 3 play_on)\n"
                                "(server_param (sense_body_step 50) (slow_down_factor 2))\n"
                                "(hear 160 referee penalty_setup_r)\n(sense_body 161 (view_mode low narrow))\n";

    const Outcome first = handle(player, mainLog, cycles);
    ASSERT_FALSE(first.sent.empty());
    ASSERT_NE(first.mainLog.find("HeadDecision::decide"), std::string::npos);

    const Outcome between = handle(player, mainLog, other);
    EXPECT_NE(between.mainLog.find("RecStr: (init r 3 play_on)"), std::string::npos);
    // Back at the opening.
    EXPECT_EQ(player.getWorldModel()->getBody()->getUniNum(), 10u);
    EXPECT_EQ(player.getWorldModel()->getCycleCount(), 0);

    const Outcome again = handle(player, mainLog, cycles);
    EXPECT_EQ(again.sent, first.sent);
    EXPECT_EQ(again.mainLog, first.mainLog);
}

namespace {

// The body and neck commands of a datagram with their numbers, in order:
// "turn", "kick", "dash", "tackle", "catch", "move", "turn_neck" (read as
// strtof reads them, so
// "inf" and "nan" come out not finite; words such as "false" are skipped).
struct SentCommand {
    std::string name;
    std::vector<float> numbers;
};

std::vector<SentCommand> bodyCommands(const std::string& datagram)
{
    std::vector<SentCommand> commands;
    std::size_t open = 0;
    while ((open = datagram.find('(', open)) != std::string::npos) {
        const std::size_t close = datagram.find(')', open);
        if (close == std::string::npos)
            break;
        std::istringstream words(datagram.substr(open + 1, close - open - 1));
        SentCommand command;
        words >> command.name;
        open = close;
        if (command.name != "turn" && command.name != "kick" && command.name != "dash" && command.name != "tackle"
            && command.name != "catch" && command.name != "move" && command.name != "turn_neck")
            continue;
        std::string word;
        while (words >> word) {
            char* end = nullptr;
            const float number = std::strtof(word.c_str(), &end);
            if (end != word.c_str())
                command.numbers.push_back(number);
        }
        commands.push_back(command);
    }
    return commands;
}

// The server's moment range (as the server states it, the numbers sent
// lie within it) and its neck moment range.
struct MomentRanges {
    float minMoment;
    float maxMoment;
    float minNeckMoment = -180;
    float maxNeckMoment = 180;
};

// Every body and neck command sent carries finite numbers within the
// server's ranges: the moment range for turns, kick, tackle and catch
// directions, 100 for the kick and dash powers (the dash's lower bound is the
// recorded server's min_dash_power, 0), 180 for the dash direction, the neck
// moment range for turn_neck. Returns the commands sent.
std::vector<SentCommand> expectSentWithinRanges(const std::vector<std::string>& sent, const MomentRanges& ranges)
{
    const float minMoment = ranges.minMoment;
    const float maxMoment = ranges.maxMoment;
    std::vector<SentCommand> all;
    for (const std::string& datagram : sent) {
        for (const SentCommand& command : bodyCommands(datagram)) {
            all.push_back(command);
            for (float number : command.numbers)
                EXPECT_TRUE(std::isfinite(number)) << datagram;
            const std::vector<float>& n = command.numbers;
            auto within = [&](std::size_t i, float low, float high) {
                ASSERT_LT(i, n.size()) << datagram;
                EXPECT_GE(n[i], low) << datagram;
                EXPECT_LE(n[i], high) << datagram;
            };
            if (command.name == "turn" || command.name == "catch" || command.name == "tackle") {
                within(0, minMoment, maxMoment);
            } else if (command.name == "kick") {
                within(0, -100, 100);
                within(1, minMoment, maxMoment);
            } else if (command.name == "turn_neck") {
                within(0, ranges.minNeckMoment, ranges.maxNeckMoment);
            } else if (command.name == "dash") {
                within(0, 0, 100);
                if (n.size() > 1)
                    within(1, -180, 180);
            }
        }
    }
    return all;
}

// The same for a symmetric moment range -maxMoment..maxMoment.
std::vector<SentCommand> expectSentWithinRange(const std::vector<std::string>& sent, float maxMoment)
{
    return expectSentWithinRanges(sent, {-maxMoment, maxMoment});
}

std::string storedInput(const std::string& name)
{
    std::ifstream in(std::string(ZUVEK_FUZZ_DIR) + "/found/player/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool sentAny(const std::vector<SentCommand>& commands, const std::string& name)
{
    for (const SentCommand& command : commands)
        if (command.name == name)
            return true;
    return false;
}

class FuzzedPlayerFound : public ::testing::Test {
protected:
    void SetUp() override
    {
        player = &FuzzedPlayer::instance();
        logger.remove("MainLog");
        mainLog = &CapturingLogStream::install("MainLog", player->getWorldModel()->getTimer());
    }
    void TearDown() override { logger.remove("MainLog"); }

    Outcome run(const std::string& name)
    {
        const std::string input = storedInput(name);
        EXPECT_FALSE(input.empty()) << name;
        return handle(*player, *mainLog, input);
    }

    FuzzedPlayer* player = nullptr;
    CapturingLogStream* mainLog = nullptr;
};

}

// A server whose moment range is +-90: the look-around turn of moment 100
// goes out as the largest turn the server allows, and nothing aborts.
TEST_F(FuzzedPlayerFound, TurnsWithinAMomentRangeOfNinety)
{
    const Outcome outcome = run("player_Body_cpp_115_13.in");
    const std::vector<SentCommand> commands = expectSentWithinRange(outcome.sent, 90);
    EXPECT_TRUE(sentAny(commands, "turn"));
    EXPECT_NE(outcome.mainLog.find("Body command held to the server's ranges: (turn -100.00) -> (turn -90.00)"),
              std::string::npos);
}

// The same server with the ball behind the player: the kicks the deciders
// plan and simulate, and the one sent, stay within +-90 of the body.
TEST_F(FuzzedPlayerFound, KicksWithinAMomentRangeOfNinety)
{
    const Outcome outcome = run("player_Ball_cpp_124_9_behind.in");
    const std::vector<SentCommand> commands = expectSentWithinRange(outcome.sent, 90);
    EXPECT_TRUE(sentAny(commands, "kick"));
}

// ball_decay 1: the dribble's kick to a point gets the limit of the
// geometric sum, a finite kick.
TEST_F(FuzzedPlayerFound, KicksAFiniteBallWithADecayOfOne)
{
    const Outcome outcome = run("player_Ball_cpp_124_9.in");
    const std::vector<SentCommand> commands = expectSentWithinRange(outcome.sent, 180);
    EXPECT_TRUE(sentAny(commands, "kick"));
    EXPECT_EQ(outcome.mainLog.find("Body command dropped"), std::string::npos);
}

// A see whose ball distance change is -3.4e38: that velocity is not taken,
// and no kick carries "inf".
TEST_F(FuzzedPlayerFound, TakesNoAbsurdBallVelocityFromASee)
{
    const Outcome outcome = run("player_KickToDirectionVelocity_cpp_25_inf.in");
    expectSentWithinRange(outcome.sent, 180);
    EXPECT_NE(outcome.mainLog.find("Ball velocity not taken from the see"), std::string::npos);
    EXPECT_EQ(outcome.mainLog.find("Body command dropped"), std::string::npos);
}

// A server started with minmoment -45: the moment range is -45..180 as the
// server states it, [-180, 45] for the program's numbers, which it writes
// negated. A forward's messages from a real game on such a server: every
// command sent keeps to the range (in the real program's timing the
// positioning's simulated turn aborted the player; its cause is tested in
// BasicTurnTest, BodyTest and TackleDecisionTest).
TEST_F(FuzzedPlayerFound, AForwardKeepsToAnUnevenMomentRange)
{
    const Outcome outcome = run("player_Body_cpp_115_13_uneven.in");
    const std::vector<SentCommand> commands = expectSentWithinRanges(outcome.sent, {-45, 180});
    EXPECT_FALSE(commands.empty());
    EXPECT_EQ(outcome.mainLog.find("not taken"), std::string::npos);
}

// The same server, the goalkeeper facing a shot at his goal: the tackle
// decision simulates the turn it would make, and makes it, within the range.
TEST_F(FuzzedPlayerFound, TheGoalkeeperTurnsToTackleWithinAnUnevenMomentRange)
{
    const Outcome outcome = run("player_Body_cpp_115_13_goalie.in");
    const std::vector<SentCommand> commands = expectSentWithinRanges(outcome.sent, {-45, 180});
    EXPECT_TRUE(sentAny(commands, "turn"));
    EXPECT_EQ(outcome.mainLog.find("not taken"), std::string::npos);
}

// A server started with inertia_moment -5 announces it for every player
// type: the player does not take it (a turn would be divided by 1 - 5 x
// speed), keeps 5 and plays on.
TEST_F(FuzzedPlayerFound, RefusesANegativeInertiaAndPlaysOn)
{
    const Outcome outcome = run("player_Body_cpp_117_9_inertia.in");
    const std::vector<SentCommand> commands = expectSentWithinRange(outcome.sent, 180);
    EXPECT_TRUE(sentAny(commands, "turn"));
    EXPECT_NE(outcome.mainLog.find(
                  "Server parameter inertia_moment -5 not taken, the models need a value of 0 or more; kept 5"),
              std::string::npos);
    EXPECT_NE(outcome.mainLog.find(
                  "Player type 0 parameter inertia_moment -5 not taken, the models need a value of 0 or more; kept 5"),
              std::string::npos);
}
