// The offline replay: reading the offline input log's lines, replaying its
// blocks with the recorded times and permission flags, and a replay of a
// whole real transcript.

#include "agent/BasicAgent.h"

#include "foundation/Logger.h"
#include "support/AgentFixture.h"
#include "support/CapturingLogStream.h"
#include "support/ChildProcess.h"
#include "support/Fixtures.h"
#include "support/AgentDirectory.h"
#include "support/RecordingAgent.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int WAIT_MS = 60000;

class BasicAgentReplayTest : public AgentFixture {
protected:
    // Builds an agent for player 7 that replays `input` from the offline
    // input log, with MainLog captured; returns offlinePlayerManager's result.
    bool replay(const std::string& input, const std::string& settings = "",
                const std::string& inputName = "Zuvek7.log.off.in")
    {
        start(settings, {"--offline", "--number", "7"});
        directory->writeFile(inputName, input);
        agent->offlineConnect();
        capture();
        return agent->offlinePlayerManager();
    }

    std::vector<std::string> trace() const { return linesWith(mainLog->text(), {"TEST", "RecStr"}); }
};

// One line of the offline input log with its time stamp.
std::string record(int ms, const std::string& record)
{
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "  %04d. ", ms);
    return stamp + record + "\n";
}

}

TEST_F(BasicAgentReplayTest, ReadsOneLine)
{
    start();
    capture();
    struct Case {
        std::string line;
        int time;
        std::string kind;
        std::string text;
        bool skipped;
    };
    const Case cases[] = {
        {"  0034. RecStr: (hear 12 referee play_on)", 34, "RecStr", "(hear 12 referee play_on)", false},
        {"  0091. EmgSend", 91, "EmgSend", "", false},
        {"  0100. EndInf: 1101", 100, "EndInf", "1101", false},
        {"  12345. RecStr: (hear 1 -30 our 5 \"x:y\")", 12345, "RecStr", "(hear 1 -30 our 5 \"x:y\")", false},
        {"  0013. Other: (x)", 13, "Other", "(x)", false},
        // RecStr lines without ':' or without a message are skipped.
        {"  0010. RecStr (hear 0 referee play_on)", 0, "", "", true},
        {"  0011. RecStr: hear 0 referee", 0, "", "", true},
        {"  0012. RecStr:", 0, "", "", true},
        {"  0012. RecStr: ", 0, "", "", true},
        // Lines without a time stamp or a kind.
        {"garbage", 0, "", "", true},
        {"  0014.", 0, "", "", true},
        {"", 0, "", "", true},
        {"  -005. RecStr: (see 1)", 0, "", "", true},
    };
    for (const Case& c : cases) {
        std::istringstream input(c.line + "\n");
        std::string kind = "old";
        std::string text = "old";
        EXPECT_EQ(BasicAgent::readOfflineLine(input, kind, text), c.time) << c.line;
        EXPECT_EQ(kind, c.kind) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
        EXPECT_EQ(mainLogged("Skipping offline input line: " + c.line + "\n"), c.skipped) << c.line;
        EXPECT_EQ(BasicAgent::readOfflineLine(input, kind, text), -1) << c.line;
    }
}

// The worked block: the sense_body is replayed at the previous block's end
// time, a see takes the teammate's and opponent's hears after it into its
// batch, a referee's hear has a batch of its own, EmgSend calls the tick at
// its time, and the EndInf digits hold for the whole block. The last block
// has no EndInf: all flags true.
TEST_F(BasicAgentReplayTest, ReplaysEachBlockWithItsTimesAndFlags)
{
    const std::string senseBody = fixtures::firstMessage(TRANSCRIPT, "(sense_body ");
    const std::string see = fixtures::firstMessage(TRANSCRIPT, "(see ");
    const std::string input = record(0, "RecStr: (init l 7 before_kick_off)")
                              + record(0, "RecStr: " + fixtures::firstMessage(TRANSCRIPT, "(server_param "))
                              + record(98, "EndInf: 1111") + record(0, "RecStr: " + senseBody)
                              + record(31, "RecStr: " + see) + record(45, "RecStr: (hear 0 -30 our 5 \"AB\")")
                              + record(47, "RecStr: (hear 0 -30 opp \"xyz\")")
                              + record(52, "RecStr: (hear 0 referee play_on)") + record(91, "EmgSend")
                              + record(100, "EndInf: 1101") + record(0, "RecStr: " + senseBody);
    ASSERT_TRUE(replay(input));

    const std::string serverParam = normalised(fixtures::firstMessage(TRANSCRIPT, "(server_param "));
    const std::vector<std::string> expected = {
        "  0000. RecStr: (init l 7 before_kick_off)",
        "  0000. TEST decide 1111",
        "  0000. RecStr: " + serverParam,
        "  0000. TEST decide 1111",
        "  0098. TEST endCycle",
        "  0000. RecStr: " + normalised(senseBody),
        "  0000. TEST checkLostCommands",
        "  0000. TEST decide 1101",
        "  0031. RecStr: " + normalised(see),
        "  0031. RecStr: (hear 0 -30 our 5 \"AB\")",
        "  0031. RecStr: (hear 0 -30 opp \"xyz\")",
        "  0031. TEST decide 1101",
        "  0052. RecStr: (hear 0 referee play_on)",
        "  0052. TEST decide 1101",
        "  0091. TEST timerTick",
        "  0100. TEST endCycle",
        "  0000. RecStr: " + normalised(senseBody),
        "  0000. TEST checkLostCommands",
        "  0000. TEST decide 1111",
    };
    EXPECT_EQ(trace(), expected);
    EXPECT_TRUE(mainLogged("End of input offline log.\n"));
    EXPECT_FALSE(mainLogged("Skipping"));
    EXPECT_EQ(model().getCycleCount(), 2);
}

// A block holds as many records as its cycle had; an EndInf with missing
// digits allows what they would have said; lines that cannot be records
// are skipped with their line.
TEST_F(BasicAgentReplayTest, HoldsBlocksOfAnySize)
{
    std::string input;
    for (int i = 0; i < 120; ++i)
        input += record(i, "RecStr: (hear 0 referee play_on)");
    input += record(200, "EndInf: 0100") + record(5, "RecStr hear") + record(6, "RecStr: (hear 1 referee play_on)")
             + record(7, "EndInf: 0");
    ASSERT_TRUE(replay(input));
    const std::vector<std::string> lines = linesWith(mainLog->text(), {"TEST decide"});
    ASSERT_EQ(lines.size(), 121u);
    EXPECT_EQ(lines[0], "  0000. TEST decide 0100");
    EXPECT_EQ(lines[119], "  0119. TEST decide 0100");
    EXPECT_EQ(lines[120], "  0006. TEST decide 0111");
    EXPECT_TRUE(mainLogged("Skipping offline input line:   0005. RecStr hear\n"));
    // After the last block every flag allows again.
    EXPECT_TRUE(agent->isBodyDecisionAllowed() && agent->isBodySendAllowed() && agent->isHeadDecisionAllowed()
                && agent->isHeadSendAllowed());
}

TEST_F(BasicAgentReplayTest, EmptyInputReplaysNothing)
{
    ASSERT_TRUE(replay(""));
    EXPECT_TRUE(trace().empty());
    EXPECT_TRUE(mainLogged("End of input offline log.\n"));
}

// The input's name: the directory, "/", the team and the number's
// character; a directory ending in "/" gives two slashes, which still work.
TEST_F(BasicAgentReplayTest, FindsTheInputByTeamAndNumber)
{
    start("", {"--offline", "--number", "10"});
    EXPECT_EQ(BasicAgent::getOfflineInputName(), "./ZuvekA.log.off.in");
    ASSERT_TRUE(replay(record(3, "RecStr: (hear 0 referee play_on)"), "[AgentLog]\nInputLogAddress = in/\n",
                       "in/Zuvek7.log.off.in"));
    EXPECT_EQ(BasicAgent::getOfflineInputName(), "in//Zuvek7.log.off.in");
    EXPECT_EQ(trace(), (std::vector<std::string>{"  0003. RecStr: (hear 0 referee play_on)", "  0003. TEST decide 1111"}));
}

// A replay that cannot start says why on standard output and ends the
// program with status 1.
// Server/Offline from the file starts the replay as "--offline" does.
TEST(BasicAgentReplayStart, WithoutNumberOrInputEndsWithStatusOne)
{
    struct Case {
        std::string settings;
        std::vector<std::string> options;
        std::string output;
    };
    const Case cases[] = {
        {"", {"--offline"},
         "Offline Player Manager : you must specify player number.\nType \"--number pnum\" after command.\n"},
        {"", {"--offline", "--number", "12"},
         "Offline Player Manager : you must specify player number.\nType \"--number pnum\" after command.\n"},
        {"", {"--offline", "--number", "7"}, "Offline Player Manager : can not open input log file for player 7\n"},
        {"[Server]\nOffline = True\n", {"--number", "3"},
         "Offline Player Manager : can not open input log file for player 3\n"},
    };
    for (const Case& c : cases) {
        AgentDirectory directory(c.settings);
        const ChildProcess::Outcome outcome =
            ChildProcess::run(ZUVEK_TEST_PROGRAM_DIR "/RecordingPlayer", c.options, directory.path(), WAIT_MS);
        EXPECT_EQ(outcome.exitCode, 1) << outcome.standardError;
        EXPECT_EQ(outcome.standardOutput, c.output);
    }
}

// A whole game of the real server, recorded as the player's offline log
// would hold it, replays to its end without dropping a message.
TEST_F(BasicAgentReplayTest, ReplaysARealGameToItsEnd)
{
    const std::vector<fixtures::TranscriptLine> transcript = fixtures::loadTranscript(TRANSCRIPT);
    std::string input;
    int cycleStart = -1;
    for (const fixtures::TranscriptLine& line : transcript) {
        if (line.text.compare(0, 12, "(sense_body ") == 0) {
            if (cycleStart >= 0)
                input += record(line.ms - cycleStart, "EndInf: 1111");
            cycleStart = line.ms;
        }
        input += record(cycleStart < 0 ? 0 : line.ms - cycleStart, "RecStr: " + line.text);
    }
    start("", {"--offline", "--number", "10", "--team", "Alpha"});
    directory->writeFile("AlphaA.log.off.in", input);
    agent->offlineConnect();
    capture();
    ASSERT_TRUE(agent->offlinePlayerManager());

    EXPECT_FALSE(mainLogged("Skipping"));
    EXPECT_EQ(linesWith(mainLog->text(), {"RecStr: "}).size(), transcript.size());
    EXPECT_EQ(model().getCycleCount(), 476);
    EXPECT_EQ(model().getPlayMode(), PM_TIME_UP);
    EXPECT_TRUE(mainLogged("End of input offline log.\n"));
}
