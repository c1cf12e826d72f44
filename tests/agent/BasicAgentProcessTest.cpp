// The player base as a whole process (tests/programs/RecordingPlayer and
// PlayerConfig) in a AgentDirectory: its configuration from defaults, file
// and command line, start-up errors, and an online run against the stand-in
// server from the init to the end by signal.

#include "support/ChildProcess.h"
#include "support/AgentDirectory.h"
#include "support/StandInServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const int WAIT_MS = 30000;
const char* const RECORDING_PLAYER = ZUVEK_TEST_PROGRAM_DIR "/RecordingPlayer";
const char* const PLAYER_CONFIG = ZUVEK_TEST_PROGRAM_DIR "/PlayerConfig";

// A datagram's bytes: the text and its NUL.
std::string datagram(const std::string& text)
{
    return text + std::string(1, '\0');
}

}

// Defaults, then the sample Agent.conf, then the file's own lines, then the
// command line, each over the one before.
TEST(BasicAgentProcess, ReadsDefaultsFileAndCommandLine)
{
    struct Case {
        std::string settings;
        std::vector<std::string> options;
        std::string output;
    };
    const Case cases[] = {
        {"",
         {},
         "Server/HostName=localhost\nServer/PlayerPort=6000\nServer/Version=13\nServer/Offline=False\n"
         "Public/TeamName=Zuvek\nPublic/IsGoalie=False\nPublic/UniformNum=0\nPublic/LatestTrick=False\n"
         "AgentLog/LogToFile=False\nAgentLog/OffLogToFile=False\nAgentLog/DrawLogToFile=False\n"
         "AgentLog/InputLogAddress=.\nAgentLog/OutputLogAddress=.\n"},
        {"[Server]\nHostName = field.example\nPlayerPort = 6100\n[Public]\nTeamName = Beta\n",
         {"--goalie", "--offline", "--host", "127.0.0.1", "--number", "4", "--team", "Gamma", "--coach"},
         "Server/HostName=127.0.0.1\nServer/PlayerPort=6100\nServer/Version=13\nServer/Offline=True\n"
         "Public/TeamName=Gamma\nPublic/IsGoalie=True\nPublic/UniformNum=4\nPublic/LatestTrick=False\n"
         "AgentLog/LogToFile=False\nAgentLog/OffLogToFile=False\nAgentLog/DrawLogToFile=False\n"
         "AgentLog/InputLogAddress=.\nAgentLog/OutputLogAddress=.\n"},
    };
    for (const Case& c : cases) {
        AgentDirectory directory(c.settings);
        const ChildProcess::Outcome outcome = ChildProcess::run(PLAYER_CONFIG, c.options, directory.path(), WAIT_MS);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError;
        EXPECT_EQ(outcome.standardOutput, c.output);
    }
}

// Start-up errors end the process with status 1 and a message: a command
// line the parser refuses (with the usage text), a missing Agent.conf, a
// file without AgentLog/DrawLogToFile, a team name the server would refuse.
TEST(BasicAgentProcess, StartUpErrorsEndWithStatusOne)
{
    struct Case {
        std::vector<std::string> options;
        const char* agentConf;  // null: the sample
        std::string standardOutput;
        std::string standardError;
    };
    const Case cases[] = {
        {{"--bogus"}, nullptr, "Usage : ", ""},
        {{"--number"}, nullptr, "Usage : ", ""},
        {{"--team", "a b"}, nullptr, "Usage : ", ""},
        {{}, "[AgentLog]\nLogToFile = False\n", "", "AgentLog/DrawLogToFile must be set in ./Configs/Agent.conf."},
        {{}, "[Server]\n[Public]\nTeamName = ../x\n[AgentLog]\nDrawLogToFile = False\n", "", "Invalid Public/TeamName"},
        {{}, "[AgentLog]\nDrawLogToFile = True\n", "", "AgentLog/DrawLogAddress must be set"},
        {{}, "", "", "Agent.conf"},
    };
    for (const Case& c : cases) {
        AgentDirectory directory;
        if (c.agentConf != nullptr) {
            if (*c.agentConf == '\0')
                std::remove(directory.filePath("Configs/Agent.conf").c_str());
            else
                directory.writeFile("Configs/Agent.conf", c.agentConf);
        }
        const ChildProcess::Outcome outcome =
            ChildProcess::run(RECORDING_PLAYER, c.options, directory.path(), WAIT_MS);
        EXPECT_EQ(outcome.exitCode, 1) << c.standardError;
        EXPECT_EQ(outcome.standardOutput.find(c.standardOutput), 0u) << outcome.standardOutput;
        EXPECT_NE(outcome.standardError.find(c.standardError), std::string::npos) << outcome.standardError;
    }
}

class BasicAgentOnlineTest : public ::testing::Test {
protected:
    BasicAgentOnlineTest()
        : server(new StandInServer("(init l 7 before_kick_off)")), directory("[AgentLog]\nLogToFile = True\n")
    {
    }

    // Starts the player against the stand-in server and waits until it has
    // handled the server's init reply (its clang command has arrived).
    void startPlayer(const std::vector<std::string>& extraOptions = {})
    {
        std::vector<std::string> options = {"--host", "127.0.0.1", "--player-port", std::to_string(server->getPort())};
        options.insert(options.end(), extraOptions.begin(), extraOptions.end());
        player = std::make_unique<ChildProcess>(RECORDING_PLAYER, options, directory.path());
        StandInServer::Datagram clang;
        ASSERT_TRUE(server->waitForMessage("(clang (ver 7 9))", WAIT_MS, &clang)) << player->readStandardError();
        EXPECT_EQ(clang.serverPort, server->getReplyPort());
    }

    std::string mainLog() const { return readWholeFile(directory.filePath("Zuvek7.log")); }

    std::unique_ptr<StandInServer> server;
    AgentDirectory directory;
    std::unique_ptr<ChildProcess> player;
};

// The init goes to the server's port with its NUL; the reply is handled:
// the player is announced, "(clang (ver 7 9))" answers from the new port,
// messages arrive in the main log with a decide after each batch, and the
// tick runs.
TEST_F(BasicAgentOnlineTest, ConnectsAndHandlesTheServersMessages)
{
    startPlayer();
    const std::vector<StandInServer::Datagram> datagrams = server->getDatagrams();
    ASSERT_GE(datagrams.size(), 2u);
    EXPECT_EQ(datagrams[0].bytes, datagram("(init Zuvek (version 13))"));
    EXPECT_EQ(datagrams[0].serverPort, server->getPort());
    EXPECT_EQ(datagrams[1].bytes, datagram("(clang (ver 7 9))"));

    server->send("(hear 0 referee play_on)");
    EXPECT_TRUE(waitUntil([&] { return mainLog().find("RecStr: (hear 0 referee play_on)") != std::string::npos; },
                          WAIT_MS));
    EXPECT_TRUE(waitUntil([&] { return mainLog().find("TEST timerTick") != std::string::npos; }, WAIT_MS));
    EXPECT_NE(mainLog().find("RecStr: (init l 7 before_kick_off)"), std::string::npos);
    EXPECT_NE(mainLog().find("TEST decide"), std::string::npos);
    EXPECT_EQ(player->readStandardOutput(), "Player 7 connected.\n    Log: ./Zuvek7.log\n");

    player->sendSignal(SIGINT);
    ASSERT_TRUE(player->waitForExit(WAIT_MS));
}

// SIGINT, SIGTERM and SIGQUIT each log their line, print it, and end the
// player in order: "(bye)" to the server's new port and status 0.
TEST_F(BasicAgentOnlineTest, StopsInOrderOnInterruptTerminationAndQuit)
{
    struct Case {
        int signal;
        const char* line;
    };
    for (const Case& c : {Case{SIGINT, "Interrupt Handler."}, Case{SIGTERM, "Termination Handler."},
                          Case{SIGQUIT, "Quit Handler."}}) {
        startPlayer();
        player->sendSignal(c.signal);
        ASSERT_TRUE(player->endsWithStatus(0, WAIT_MS)) << c.line;
        EXPECT_NE(player->readStandardOutput().find(std::string(c.line) + "\n"), std::string::npos) << c.line;
        EXPECT_NE(mainLog().find(std::string(". ") + c.line + "\n"), std::string::npos) << c.line;
        StandInServer::Datagram bye;
        ASSERT_TRUE(server->waitForMessage("(bye)", WAIT_MS, &bye)) << c.line;
        EXPECT_EQ(bye.serverPort, server->getReplyPort()) << c.line;
        // The next round starts with a fresh server.
        player.reset();
        server.reset(new StandInServer("(init l 7 before_kick_off)"));
    }
}

// A goalkeeper says so in its init.
TEST_F(BasicAgentOnlineTest, GoalieInit)
{
    startPlayer({"--goalie"});
    EXPECT_EQ(server->getDatagrams()[0].bytes, datagram("(init Zuvek (version 13)(goalie))"));
    player->sendSignal(SIGTERM);
    ASSERT_TRUE(player->waitForExit(WAIT_MS));
}

// A segmentation fault prints its line and ends the process with status 1,
// without "(bye)".
TEST_F(BasicAgentOnlineTest, SegmentationViolationEndsWithStatusOne)
{
    startPlayer();
    player->sendSignal(SIGSEGV);
    ASSERT_TRUE(player->endsWithStatus(1, WAIT_MS));
    EXPECT_NE(player->readStandardOutput().find("Segmentation Violation Handler.\n"), std::string::npos);
    EXPECT_FALSE(server->waitForMessage("(bye)", 300));
}
