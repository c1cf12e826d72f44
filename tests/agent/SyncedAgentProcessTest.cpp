// Whole player processes against the loopback stand-in server and in
// replays: the real program (zuvek) for the start, the stop signals, the
// server's silence and a real server's transcript replayed, and a player with
// fixed decisions (ScriptedPlayer) for what one sending moment sends and for
// a recorded game replayed with "--offline".

#include "foundation/SExpression.h"
#include "support/ChildProcess.h"
#include "support/Fixtures.h"
#include "support/AgentDirectory.h"
#include "support/StandInServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const int WAIT_MS = 15000;
const char ZUVEK[] = ZUVEK_TEST_PROGRAM_DIR "/../zuvek";
const char SCRIPTED_PLAYER[] = ZUVEK_TEST_PROGRAM_DIR "/ScriptedPlayer";

// The configuration of player processes in these tests: team Alpha, the
// stand-in server on `port`, main and offline logs in the working directory.
std::string settings(int port)
{
    return "[Server]\nHostName = 127.0.0.1\nPlayerPort = " + std::to_string(port)
           + "\n[Public]\nTeamName = Alpha\n[AgentLog]\nLogToFile = True\nOffLogToFile = True\n";
}

// The datagram a client sends for a text: the text and its NUL.
std::string datagram(const std::string& text)
{
    return text + std::string(1, '\0');
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The texts sent per cycle, as the main log shows them: the lines after the
// n-th cycle header go to entry n (entry 0 holds what was sent before the
// first header).
std::vector<std::vector<std::string>> sendingsPerCycle(const std::string& mainLog)
{
    std::vector<std::vector<std::string>> cycles(1);
    std::istringstream lines(mainLog);
    std::string line;
    while (std::getline(lines, line)) {
        if (startsWith(line, "[") && line.back() == ']')
            cycles.emplace_back();
        const std::string::size_type at = line.find(". SendStr: ");
        if (at != std::string::npos)
            cycles.back().push_back(line.substr(at + 11));
    }
    return cycles;
}

std::string stamp(int ms)
{
    char text[16];
    std::snprintf(text, sizeof text, "  %04d. ", ms);
    return text;
}

// An offline input log of a transcript: each message a RecStr line stamped
// with the milliseconds since its cycle's sense_body, and each cycle closed by
// an EndInf line that lets the replay decide and send everything.
std::string inputLogOf(const std::vector<fixtures::TranscriptLine>& transcript)
{
    std::string log;
    int cycleStart = 0;
    bool inCycle = false;
    for (const fixtures::TranscriptLine& line : transcript) {
        if (startsWith(line.text, "(sense_body ")) {
            if (inCycle)
                log += stamp(line.ms - cycleStart) + "EndInf: 1111\n";
            cycleStart = line.ms;
            inCycle = true;
        }
        log += stamp(line.ms - cycleStart) + "RecStr: " + line.text + "\n";
    }
    return log;
}

size_t countLines(const std::string& text, const std::string& piece)
{
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// A sense_body of protocol 13 with a narrow view (the see then comes every
// 75 ms, or 30 ms after each sense_body once see-synchronised).
std::string narrowSenseBody(int cycle)
{
    return "(sense_body " + std::to_string(cycle)
           + " (view_mode high narrow) (stamina 8000 1 130600) (speed 0 0) (head_angle 0) (kick 0) (dash 0)"
             " (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) (arm (movable 0) (expires 0)"
             " (target 0 0) (count 0)) (focus (target none) (count 0)) (tackle (expires 0) (count 0))"
             " (collision none))";
}

class SyncedAgentProcessTest : public ::testing::Test {
protected:
    SyncedAgentProcessTest()
        : server(fixtures::firstMessage("player-left-10.txt", "(init ")),
          directory(settings(server.getPort()))
    {
    }

    void start(const char* program)
    {
        player.reset(new ChildProcess(program, {}, directory.path()));
        ASSERT_TRUE(server.waitForClient(WAIT_MS)) << "no init; stderr: " << player->readStandardError();
        ASSERT_TRUE(server.waitForMessage("(clang (ver 7 9))", WAIT_MS)) << player->readStandardError();
    }

    // The server's parameter messages, as player 10 received them before its
    // first sense_body.
    void sendParameters()
    {
        std::vector<fixtures::TranscriptLine> script;
        for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("player-left-10.txt")) {
            if (line.text.compare(0, 12, "(sense_body ") == 0)
                break;
            if (line.text.compare(0, 6, "(init ") != 0)
                script.push_back(line);
        }
        server.play(script);
    }

    // Stops the player with the signal; it must say goodbye and end with 0.
    void stopWith(int signal)
    {
        player->sendSignal(signal);
        ASSERT_TRUE(player->endsWithStatus(0, WAIT_MS)) << "the player did not stop";
        EXPECT_TRUE(server.waitForMessage("(bye)", WAIT_MS));
    }

    StandInServer server;
    AgentDirectory directory;
    std::unique_ptr<ChildProcess> player;
};

}

TEST_F(SyncedAgentProcessTest, ConnectsAndAnnouncesItsLogs)
{
    start(ZUVEK);
    const std::vector<StandInServer::Datagram> received = server.getDatagrams();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[0].bytes, datagram("(init Alpha (version 13))"));
    EXPECT_EQ(received[0].serverPort, server.getPort());
    EXPECT_EQ(received[1].bytes, datagram("(clang (ver 7 9))"));
    EXPECT_EQ(received[1].serverPort, server.getReplyPort());
    ASSERT_TRUE(waitUntil([&] { return player->readStandardOutput().find("OffLog") != std::string::npos; }, WAIT_MS));
    EXPECT_EQ(player->readStandardOutput(), "Player 10 connected.\n    Log: ./AlphaA.log\n    OffLog: ./AlphaA.log.off\n");
    stopWith(SIGINT);
    EXPECT_EQ(player->readStandardOutput().substr(player->readStandardOutput().find("Interrupt")),
              "Interrupt Handler.\n");
}

TEST_F(SyncedAgentProcessTest, AsksForSeeSynchronisationUntilTheServerAcknowledges)
{
    start(SCRIPTED_PLAYER);
    sendParameters();
    // Every cycle asks again while the server stays silent about it.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        const size_t before = server.getDatagrams().size();
        server.send(narrowSenseBody(cycle));
        ASSERT_TRUE(server.waitForDatagrams(before + 1, WAIT_MS)) << "cycle " << cycle;
        EXPECT_EQ(server.getDatagrams()[before].bytes, datagram("(synch_see)")) << "cycle " << cycle;
    }
    server.send("(ok synch_see)");

    // From the seventh cycle on the body decision runs too: once the see has
    // come, body, neck, view, point-to, say and attention go out in one
    // datagram, now without the request.
    const std::string see = fixtures::firstMessage("player-left-10.txt", "(see ");
    const std::string joined = "(dash 8.00)(turn_neck 10.00)(change_view narrow high)(pointto off)"
                               "(say \"zuvek\")(attentionto our 7)";
    for (int cycle = 3; cycle <= 8; ++cycle) {
        server.send(narrowSenseBody(cycle));
        server.send(see);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    StandInServer::Datagram sent;
    ASSERT_TRUE(server.waitForMessage(joined, WAIT_MS, &sent)) << player->readStandardError();
    EXPECT_EQ(sent.serverPort, server.getReplyPort());
    size_t requests = 0;
    for (const StandInServer::Datagram& d : server.getDatagrams())
        if (d.bytes.find("(synch_see)") != std::string::npos)
            ++requests;
    EXPECT_EQ(requests, 2u);
    stopWith(SIGTERM);
}

TEST_F(SyncedAgentProcessTest, EachStopSignalSendsByeAndEndsWithStatusZero)
{
    struct Case { int signal; const char* line; };
    for (const Case& c : {Case{SIGINT, "Interrupt Handler."}, Case{SIGTERM, "Termination Handler."},
                          Case{SIGQUIT, "Quit Handler."}}) {
        SCOPED_TRACE(c.line);
        StandInServer server(fixtures::firstMessage("player-left-10.txt", "(init "));
        AgentDirectory directory(settings(server.getPort()));
        ChildProcess player(ZUVEK, {}, directory.path());
        ASSERT_TRUE(server.waitForMessage("(clang (ver 7 9))", WAIT_MS));
        player.sendSignal(c.signal);
        ASSERT_TRUE(player.endsWithStatus(0, WAIT_MS));
        StandInServer::Datagram bye;
        ASSERT_TRUE(server.waitForMessage("(bye)", WAIT_MS, &bye));
        EXPECT_EQ(bye.bytes, datagram("(bye)"));
        const std::string out = player.readStandardOutput();
        EXPECT_EQ(out.substr(out.find("OffLog")), "OffLog: ./AlphaA.log.off\n" + std::string(c.line) + "\n");
    }
}

TEST_F(SyncedAgentProcessTest, SilentServerTimesOutAfterNearlyTenSeconds)
{
    start(ZUVEK);
    // No sense_body ever comes: the clock runs from the world model's start.
    ASSERT_TRUE(player->endsWithStatus(0, 20000)) << "the player did not give up";
    const std::string out = player->readStandardOutput();
    EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), "Connection timed out.\n");
    StandInServer::Datagram bye;
    ASSERT_TRUE(server.waitForMessage("(bye)", WAIT_MS, &bye));
    EXPECT_EQ(bye.bytes, datagram("(bye)"));
    EXPECT_NE(readWholeFile(directory.filePath("AlphaA.log")).find(". Connection timed out.\n"), std::string::npos);
}

// The offline input log records each message and when it was handled, not
// which messages arrived together; so the stand-in sends each message only
// once the player has handled the one before and run its decision, as a
// replay hands them over.
TEST(SyncedAgentProcess, RecordedGameReplaysToTheSameSendings)
{
    StandInServer server(fixtures::firstMessage("player-left-10.txt", "(init "));
    AgentDirectory directory(settings(server.getPort()));
    ChildProcess online(SCRIPTED_PLAYER, {}, directory.path());
    ASSERT_TRUE(server.waitForMessage("(clang (ver 7 9))", WAIT_MS)) << online.readStandardError();

    // The parameters and some forty cycles from before the kick-off on.
    std::vector<fixtures::TranscriptLine> script = fixtures::loadTranscript("player-left-10.txt");
    script.erase(script.begin());
    script.resize(130);
    const std::string mainLogPath = directory.filePath("AlphaA.log");
    for (const fixtures::TranscriptLine& line : script) {
        const size_t decided = countLines(readWholeFile(mainLogPath), "SyncedAgent::decide");
        server.send(line.text);
        ASSERT_TRUE(waitUntil(
            [&] { return countLines(readWholeFile(mainLogPath), "SyncedAgent::decide") > decided; }, WAIT_MS))
            << line.text;
    }
    online.sendSignal(SIGINT);
    ASSERT_TRUE(online.waitForExit(WAIT_MS));
    ASSERT_EQ(online.getExitStatus(), 0) << online.readStandardError();

    const std::string onlineLog = readWholeFile(mainLogPath);
    const std::vector<std::vector<std::string>> recorded = sendingsPerCycle(onlineLog);
    ASSERT_GT(recorded.size(), 30u);
    ASSERT_NE(onlineLog.find("SendStr: (dash "), std::string::npos) << "no body decision was recorded";
    directory.writeFile("AlphaA.log.off.in", readWholeFile(directory.filePath("AlphaA.log.off")));

    const ChildProcess::Outcome replay =
        ChildProcess::run(SCRIPTED_PLAYER, {"--offline", "--number", "10"}, directory.path());
    EXPECT_EQ(replay.exitCode, 0) << replay.standardError;
    const std::string replayLog = readWholeFile(mainLogPath);
    EXPECT_NE(replayLog.find("End of input offline log."), std::string::npos);
    EXPECT_EQ(sendingsPerCycle(replayLog), recorded);
}

TEST(SyncedAgentProcess, RealServersTranscriptReplaysToItsEnd)
{
    AgentDirectory directory(settings(6000));
    const std::vector<fixtures::TranscriptLine> transcript = fixtures::loadTranscript("player-left-10.txt");
    directory.writeFile("AlphaA.log.off.in", inputLogOf(transcript));

    const ChildProcess::Outcome replay = ChildProcess::run(ZUVEK, {"--offline", "--number", "10"}, directory.path());
    EXPECT_EQ(replay.exitCode, 0) << replay.standardError;
    const std::string mainLog = readWholeFile(directory.filePath("AlphaA.log"));
    EXPECT_EQ(countLines(mainLog, ". RecStr: "), transcript.size());
    EXPECT_EQ(countLines(mainLog, "Skipping"), 0u);
    EXPECT_NE(mainLog.find("End of input offline log."), std::string::npos);
}
