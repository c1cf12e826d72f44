// Runs the run loop and the online connection together: the LoopbackRole
// program (tests/programs) plays a client against the stand-in server, in a
// child process of its own, and the test signals it from outside.

#include "support/ChildProcess.h"
#include "support/Fixtures.h"
#include "support/StandInServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const int WAIT_MS = 15000;
const char INIT[] = "(init Alpha (version 13))";

class LoopbackRoleTest : public ::testing::Test {
protected:
    LoopbackRoleTest()
        : server(fixtures::firstMessage("player-left-10.txt", "(init ")),
          mainLogPath(makeTemporaryFile("loopback-main-log"))
    {
    }

    ~LoopbackRoleTest() override
    {
        role.reset();
        std::remove(mainLogPath.c_str());
    }

    // Starts the role and waits until the server's answer to its init is in
    // the main log: from then on the role's handlers are installed and the
    // server's new port is fixed.
    void startRole()
    {
        role.reset(new ChildProcess(ZUVEK_TEST_PROGRAM_DIR "/LoopbackRole",
                                    {"127.0.0.1", std::to_string(server.getPort()), mainLogPath, "Alpha"}));
        ASSERT_TRUE(server.waitForClient(WAIT_MS)) << "no init from the role; stderr: " << role->readStandardError();
        ASSERT_TRUE(waitForMainLog("RecStr: (init l 10 before_kick_off)")) << mainLog();
    }

    std::string mainLog() const { return readWholeFile(mainLogPath); }

    bool waitForMainLog(const std::string& piece) const
    {
        return waitUntil([&] { return mainLog().find(piece) != std::string::npos; }, WAIT_MS);
    }

    // Signals the role and checks that it ends with status 0 after sending
    // "(bye)" to the server's new port.
    void stopRoleWith(int signal)
    {
        role->sendSignal(signal);
        ASSERT_TRUE(role->endsWithStatus(0, WAIT_MS)) << "the role did not stop";
        StandInServer::Datagram bye;
        ASSERT_TRUE(server.waitForMessage("(bye)", WAIT_MS, &bye));
        EXPECT_EQ(bye.bytes, std::string("(bye)\0", 6));
        EXPECT_EQ(bye.serverPort, server.getReplyPort());
    }

    StandInServer server;
    std::string mainLogPath;
    std::unique_ptr<ChildProcess> role;
};

}

// The init reaches the server's port with its NUL; the role takes the answer
// from the new port, logs the real messages that follow and ignores a
// datagram from a foreign port.
TEST_F(LoopbackRoleTest, TalksToTheServersNewPortAndIgnoresForeignDatagrams)
{
    startRole();
    const std::vector<StandInServer::Datagram> received = server.getDatagrams();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front().bytes, std::string(INIT, sizeof INIT));
    EXPECT_EQ(received.front().serverPort, server.getPort());

    std::vector<fixtures::TranscriptLine> script = fixtures::loadTranscript("player-left-10.txt");
    script.erase(script.begin());  // the init answer went out already
    script.resize(6);
    server.sendFromForeign(std::string("(hear 0 referee foreign_message)", 33));
    server.play(script);
    ASSERT_TRUE(waitForMainLog("RecStr: " + script.back().text)) << mainLog();
    for (const fixtures::TranscriptLine& line : script)
        EXPECT_NE(mainLog().find("RecStr: " + line.text + "\n"), std::string::npos) << line.text;
    EXPECT_EQ(mainLog().find("foreign_message"), std::string::npos);

    stopRoleWith(SIGINT);
}

TEST_F(LoopbackRoleTest, EachStopSignalSendsByeAndExitsWithStatusZero)
{
    struct Case {
        int signal;
        const char* message;
    };
    for (const Case& c : {Case{SIGINT, "Interrupt Handler."}, Case{SIGTERM, "Termination Handler."},
                          Case{SIGQUIT, "Quit Handler."}}) {
        SCOPED_TRACE(c.message);
        StandInServer server(fixtures::firstMessage("player-left-10.txt", "(init "));
        const std::string logPath = makeTemporaryFile("loopback-main-log");
        ChildProcess role(ZUVEK_TEST_PROGRAM_DIR "/LoopbackRole",
                          {"127.0.0.1", std::to_string(server.getPort()), logPath, "Alpha"});
        ASSERT_TRUE(server.waitForClient(WAIT_MS));
        ASSERT_TRUE(waitUntil([&] { return readWholeFile(logPath).find("RecStr: (init ") != std::string::npos; },
                              WAIT_MS));

        role.sendSignal(c.signal);
        ASSERT_TRUE(role.endsWithStatus(0, WAIT_MS));
        StandInServer::Datagram bye;
        ASSERT_TRUE(server.waitForMessage("(bye)", WAIT_MS, &bye));
        EXPECT_EQ(bye.serverPort, server.getReplyPort());
        EXPECT_EQ(role.readStandardOutput(), std::string(c.message) + "\n");
        EXPECT_NE(readWholeFile(logPath).find(std::string("  0000. ") + c.message + "\n"), std::string::npos);
        std::remove(logPath.c_str());
    }
}

TEST_F(LoopbackRoleTest, SegmentationViolationEndsWithStatusOneAndNoBye)
{
    startRole();
    role->sendSignal(SIGSEGV);
    ASSERT_TRUE(role->endsWithStatus(1, WAIT_MS));
    EXPECT_EQ(role->readStandardOutput(), "Segmentation Violation Handler.\n");
    EXPECT_FALSE(server.waitForMessage("(bye)", 100));
}

// Garbled datagrams are dropped with a main-log line each and the role goes
// on: the valid message after them is still logged, and it still stops
// cleanly.
TEST_F(LoopbackRoleTest, GarbledDatagramsAreSkippedAndTheRoleKeepsRunning)
{
    startRole();
    const std::string tooDeep(5000, '(');
    server.sendRaw("");
    server.sendRaw(std::string("hello (see 1)", 14));
    server.sendRaw(std::string("(see 12 ((f c) 10 -5)", 22));
    server.sendRaw(std::string(9000, '('));
    server.sendRaw(tooDeep);
    server.sendRaw(std::string("(see 1\0 ((b) 3.2 0))", 21));
    const std::string senseBody = fixtures::firstMessage("player-left-10.txt", "(sense_body ");
    server.send(senseBody);

    ASSERT_TRUE(waitForMainLog("RecStr: " + senseBody)) << mainLog();
    EXPECT_EQ(mainLog(),
              "  0000. RecStr: (init l 10 before_kick_off)\n"
              "  0000. Skipping malformed message: \n"
              "  0000. Skipping malformed message: hello (see 1)\n"
              "  0000. Skipping malformed message: (see 12 ((f c) 10 -5)\n"
              "  0000. Skipping cut datagram of 9000 bytes (limit 8192).\n"
              "  0000. Skipping malformed message: " + tooDeep + "\n"
              "  0000. Skipping malformed message: (see 1\n"
              "  0000. RecStr: " + senseBody + "\n");

    stopRoleWith(SIGTERM);
}
