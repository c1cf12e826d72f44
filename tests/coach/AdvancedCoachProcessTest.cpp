// Runs the program as the online coach ("--coach") against the loopback
// stand-in server, in a child process started in a directory that holds the
// coach's configuration.

#include "support/ChildProcess.h"
#include "support/CoachDirectory.h"
#include "support/Fixtures.h"
#include "support/StandInServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int WAIT_MS = 15000;
// The program itself sits beside the folder of the test programs.
const char* const PROGRAM = ZUVEK_TEST_PROGRAM_DIR "/../zuvek";
// The silence the coach waits out (9990 ms) and some margin.
const int SILENCE_WAIT_MS = 20000;
const char INIT[] = "(init Alpha (version 13))";
const char INIT_REPLY[] = "(init l ok)";

class AdvancedCoachProcessTest : public ::testing::Test {
protected:
    explicit AdvancedCoachProcessTest(const std::string& initReply = INIT_REPLY)
        : server(initReply),
          workspace("[AgentLog]\nLogToFile = True\nOffLogToFile = True\n")
    {
    }

    void startCoach()
    {
        coach.reset(new ChildProcess(PROGRAM, {"--coach", "--coach-port", std::to_string(server.getPort())},
                                     workspace.path()));
        ASSERT_TRUE(server.waitForClient(WAIT_MS)) << "no init from the coach; stderr: "
                                                   << coach->readStandardError();
    }

    // Waits until the coach has handled its init reply (its logs are open).
    void waitUntilConnected()
    {
        ASSERT_TRUE(waitUntil([&] { return coach->readStandardOutput().find("OffLog: ") != std::string::npos; },
                              WAIT_MS))
            << coach->readStandardOutput() << coach->readStandardError();
    }

    std::string mainLog() const { return readWholeFile(workspace.filePath("AlphaC.log")); }

    static std::size_t countOf(const std::string& text, const std::string& piece)
    {
        std::size_t count = 0;
        for (std::string::size_type at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
            ++count;
        return count;
    }

    bool waitForMainLog(const std::string& piece) const
    {
        return waitUntil([&] { return mainLog().find(piece) != std::string::npos; }, WAIT_MS);
    }

    // Datagrams the coach sent that start with the prefix, NUL removed.
    std::vector<std::string> sentStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const StandInServer::Datagram& datagram : server.getDatagrams())
            if (datagram.bytes.compare(0, prefix.size(), prefix) == 0)
                found.push_back(datagram.bytes.substr(0, datagram.bytes.size() - 1));
        return found;
    }

    void expectByeAndStatus(int status)
    {
        ASSERT_TRUE(coach->endsWithStatus(status, SILENCE_WAIT_MS)) << "the coach did not stop";
        StandInServer::Datagram bye;
        ASSERT_TRUE(server.waitForMessage("(bye)", WAIT_MS, &bye));
        EXPECT_EQ(bye.serverPort, server.getReplyPort());
    }

    StandInServer server;
    CoachDirectory workspace;
    std::unique_ptr<ChildProcess> coach;
};

class RefusedAdvancedCoachProcessTest : public AdvancedCoachProcessTest {
protected:
    RefusedAdvancedCoachProcessTest() : AdvancedCoachProcessTest("(error no_such_team)") {}
};

// A whole session: init, "(eye on)" for every player type, team names,
// substitutions in order, then the server falls silent and the coach says
// goodbye.
TEST_F(AdvancedCoachProcessTest, PlaysASessionAndStopsWhenTheServerFallsSilent)
{
    startCoach();
    const std::vector<StandInServer::Datagram> first = server.getDatagrams();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().bytes, std::string(INIT, sizeof INIT));
    EXPECT_EQ(first.front().serverPort, server.getPort());
    waitUntilConnected();
    EXPECT_EQ(coach->readStandardOutput(), "Coach is connected.\n    Log: ./AlphaC.log\n    OffLog: ./AlphaC.log.off\n");

    // The recording's parameter messages, up to its first see_global.
    std::vector<fixtures::TranscriptLine> parameters;
    std::string seeGlobal;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("coach-left.txt")) {
        if (line.text.compare(0, 12, "(see_global ") == 0) {
            seeGlobal = line.text;
            break;
        }
        if (line.text.compare(0, 7, "(player") == 0 || line.text.compare(0, 13, "(server_param") == 0)
            parameters.push_back(line);
    }
    server.play(parameters);
    ASSERT_TRUE(server.waitForDatagrams(1 + 18, WAIT_MS));
    EXPECT_EQ(sentStartingWith("(eye "), std::vector<std::string>(18, "(eye on)"));

    // Before kick-off: team names are asked for until known; each see_global
    // is one substitution step.
    const std::vector<std::string> expected = {
        "(change_player_type 2 3)", "(change_player_type 3 4)", "(change_player_type 4 5)",
        "(change_player_type 5 6)", "(change_player_type 6 8)", "(change_player_type 7 12)",
        "(change_player_type 8 15)", "(change_player_type 9 14)", "(change_player_type 10 13)",
        "(change_player_type 11 1)"};
    for (size_t step = 0; step < expected.size() + 1; ++step) {
        server.send(seeGlobal);
        if (step < expected.size()) {
            ASSERT_TRUE(server.waitForMessage(expected[step], WAIT_MS)) << step;
        }
        if (step == 0) {
            ASSERT_TRUE(server.waitForMessage("(team_names)", WAIT_MS));
            server.send("(ok team_names (team l Alpha) (team r Beta))");
            ASSERT_TRUE(waitForMainLog("Setting right team name Beta"));
        }
    }
    ASSERT_TRUE(waitForMainLog("Team names are OK, not checking.. (Alpha) (Beta)"));
    // The goalkeeper's change goes out with the first step, in a datagram of
    // its own.
    std::vector<std::string> all = {"(change_player_type 1 0)"};
    all.insert(all.end(), expected.begin(), expected.end());
    EXPECT_EQ(sentStartingWith("(change_player_type"), all);
    EXPECT_EQ(sentStartingWith("(team_names)").size(), 1u);

    expectByeAndStatus(0);
    EXPECT_NE(coach->readStandardOutput().find("Server does not respond in the expected time.\n"), std::string::npos);
    const std::string log = mainLog();
    EXPECT_NE(log.find("RecStr: (init l ok)\n"), std::string::npos);
    EXPECT_NE(log.find("Sending Eye On\n"), std::string::npos);
    EXPECT_NE(readWholeFile(workspace.filePath("AlphaC.log.off")).find("RecStr: (player_param "), std::string::npos);
}

TEST_F(AdvancedCoachProcessTest, EachStopSignalSendsByeAndExitsWithStatusZero)
{
    struct Case {
        int signal;
        const char* message;
    };
    for (const Case& c : {Case{SIGINT, "Interrupt Handler."}, Case{SIGTERM, "Termination Handler."},
                          Case{SIGQUIT, "Quit Handler."}}) {
        SCOPED_TRACE(c.message);
        StandInServer stopServer(INIT_REPLY);
        ChildProcess coach(PROGRAM, {"--coach", "--coach-port", std::to_string(stopServer.getPort())},
                           workspace.path());
        ASSERT_TRUE(stopServer.waitForClient(WAIT_MS));
        ASSERT_TRUE(waitUntil([&] { return coach.readStandardOutput().find("OffLog: ") != std::string::npos; },
                              WAIT_MS));
        coach.sendSignal(c.signal);
        ASSERT_TRUE(coach.endsWithStatus(0, WAIT_MS));
        StandInServer::Datagram bye;
        ASSERT_TRUE(stopServer.waitForMessage("(bye)", WAIT_MS, &bye));
        EXPECT_EQ(bye.serverPort, stopServer.getReplyPort());
        EXPECT_EQ(coach.readStandardOutput(), "Coach is connected.\n    Log: ./AlphaC.log\n    OffLog: ./AlphaC.log.off\n" +
                                                  std::string(c.message) + "\n");
        EXPECT_NE(mainLog().find(std::string(". ") + c.message + "\n"), std::string::npos);
    }
}

TEST_F(AdvancedCoachProcessTest, SegmentationViolationEndsWithStatusOneAndNoBye)
{
    startCoach();
    waitUntilConnected();
    coach->sendSignal(SIGSEGV);
    ASSERT_TRUE(coach->endsWithStatus(1, WAIT_MS));
    EXPECT_NE(coach->readStandardOutput().find("Segmentation Violation Handler.\n"), std::string::npos);
    EXPECT_FALSE(server.waitForMessage("(bye)", 100));
}

// A coach that connects before its team exists is refused: the answer goes
// to standard error and the coach ends with status 1.
TEST_F(RefusedAdvancedCoachProcessTest, RefusedInitEndsWithStatusOne)
{
    startCoach();
    ASSERT_TRUE(coach->endsWithStatus(1, WAIT_MS));
    EXPECT_NE(coach->readStandardError().find("(error no_such_team)"), std::string::npos)
        << coach->readStandardError();
    EXPECT_EQ(coach->readStandardOutput(), "");
    EXPECT_FALSE(server.waitForMessage("(bye)", 100));
}

}

namespace {

// The lines "[CYCLE] SendStr: TEXT" of a main log, for each text the coach
// sent in the cycle (the goodbye left out: a replay has none).
std::vector<std::string> sendsByCycle(const std::string& log)
{
    std::vector<std::string> sends;
    std::istringstream lines(log);
    std::string line;
    std::string cycle = "[none]";
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '[')
            cycle = line;
        const std::string::size_type at = line.find(". SendStr: ");
        if (at != std::string::npos && line.compare(at + 11, 5, "(bye)") != 0)
            sends.push_back(cycle + " " + line.substr(at + 2));
    }
    return sends;
}

}

// A game against the stand-in, recorded in the offline log, then replayed
// offline from it: the replay makes the same commands in the same cycles
// (substitutions, the team names request, the set-play plan, the types of
// nobody yet).
TEST_F(AdvancedCoachProcessTest, AReplayOfTheOfflineLogMakesTheSameCommandsInTheSameCycles)
{
    startCoach();
    waitUntilConnected();
    std::string seeGlobal;
    std::vector<std::string> script;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("coach-left.txt")) {
        if (line.text.compare(0, 12, "(see_global ") == 0) {
            seeGlobal = line.text;
            break;
        }
        if (line.text.compare(0, 7, "(player") == 0 || line.text.compare(0, 13, "(server_param") == 0)
            script.push_back(line.text);
    }
    const auto at = [&](int cycle) {
        return "(see_global " + std::to_string(cycle) + seeGlobal.substr(std::string("(see_global 0").size());
    };
    for (int i = 0; i < 4; ++i)
        script.push_back(at(0));
    script.push_back("(ok team_names (team l Alpha) (team r Beta))");
    script.push_back("(hear 0 referee kick_off_l)");
    script.push_back(at(0));
    script.push_back("(hear 1 referee play_on)");
    for (int cycle = 1; cycle <= 12; ++cycle)
        script.push_back(at(cycle));
    script.push_back("(hear 12 referee kick_in_r)");
    for (int cycle = 13; cycle <= 16; ++cycle)
        script.push_back(at(cycle));

    // One message at a time, each handled and its batch decided (the
    // coach's line "SyncedCoach::decide" after the message's "RecStr") before
    // the next one arrives, so that the game's batches are the replay's.
    for (const std::string& text : script) {
        const std::size_t handled = countOf(mainLog(), "RecStr: ");
        server.send(text);
        ASSERT_TRUE(waitUntil(
            [&] {
                const std::string log = mainLog();
                const std::string::size_type received = log.rfind("RecStr: ");
                const std::string::size_type decided = log.rfind(". SyncedCoach::decide\n");
                return countOf(log, "RecStr: ") > handled && decided != std::string::npos && decided > received;
            },
            WAIT_MS))
            << text;
    }
    coach->sendSignal(SIGINT);
    ASSERT_TRUE(coach->endsWithStatus(0, WAIT_MS));
    const std::vector<std::string> played = sendsByCycle(mainLog());
    ASSERT_FALSE(played.empty());
    EXPECT_NE(std::find_if(played.begin(), played.end(),
                           [](const std::string& s) { return s.find("[0013] SendStr: (say (info (13 (true) ") == 0; }),
              played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "[0000] SendStr: (change_player_type 1 0)"), played.end());

    CoachDirectory replay("[Server]\nOffline = True\n[AgentLog]\nLogToFile = True\n");
    replay.writeFile("AlphaC.log.off.in", readWholeFile(workspace.filePath("AlphaC.log.off")));
    const ChildProcess::Outcome outcome = ChildProcess::run(PROGRAM, {"--coach"}, replay.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError;
    const std::string replayed = readWholeFile(replay.filePath("AlphaC.log"));
    EXPECT_NE(replayed.find("End of input offline log."), std::string::npos);
    EXPECT_EQ(sendsByCycle(replayed), played);
}
