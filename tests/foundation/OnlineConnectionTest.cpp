#include "foundation/OnlineConnection.h"

#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "support/CapturingLogStream.h"
#include "support/ChildProcess.h"
#include "support/StandInServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ctime>

namespace {

const int WAIT_MS = 15000;

// The connection raises SIGIO for every datagram it receives; these tests
// read by hand, so SIGIO stays blocked in the test's thread while they run
// and what is pending is discarded at the end.
class OnlineConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sigset_t io;
        sigemptyset(&io);
        sigaddset(&io, SIGIO);
        sigprocmask(SIG_BLOCK, &io, &previousMask);
    }

    void TearDown() override
    {
        Logger::reset();
        sigset_t io;
        sigemptyset(&io);
        sigaddset(&io, SIGIO);
        const timespec noWait = {0, 0};
        while (sigtimedwait(&io, nullptr, &noWait) == SIGIO) {
        }
        sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    }

    // The next message, waiting up to WAIT_MS for one to arrive; the result
    // of the last receive (0 when nothing came).
    static int receiveWithin(OnlineConnection& connection, std::string& text)
    {
        int result = 0;
        waitUntil([&] { return (result = connection.receive(text)) != 0; }, WAIT_MS);
        return result;
    }

    // Opens a connection to the stand-in and sends the init; waits until the
    // stand-in knows the client.
    static std::unique_ptr<OnlineConnection> connect(StandInServer& server)
    {
        std::unique_ptr<OnlineConnection> connection(new OnlineConnection("127.0.0.1", server.getPort()));
        connection->sendText("(init Alpha (version 13))");
        EXPECT_TRUE(server.waitForClient(WAIT_MS));
        return connection;
    }

    // connect, then takes the server's answer to the init.
    static std::unique_ptr<OnlineConnection> connectAnswered(StandInServer& server)
    {
        std::unique_ptr<OnlineConnection> connection = connect(server);
        std::string answer;
        EXPECT_EQ(receiveWithin(*connection, answer), 1);
        EXPECT_EQ(answer, "(init l 1 before_kick_off)");
        return connection;
    }

    sigset_t previousMask;
};

}

// The init goes to the server's port with its NUL; the answer comes from a
// new port, and everything sent afterwards goes to that port.
TEST_F(OnlineConnectionTest, SendsTextsWithTheirNulAndFollowsTheServersNewPort)
{
    StandInServer server("(init l 10 before_kick_off)");
    OnlineConnection connection("127.0.0.1", server.getPort());
    const InitCommand init("Alpha", "13", false);
    connection.send(&init);

    StandInServer::Datagram datagram;
    ASSERT_TRUE(server.waitForMessage("(init Alpha (version 13))", WAIT_MS, &datagram));
    EXPECT_EQ(datagram.serverPort, server.getPort());

    std::string text;
    ASSERT_EQ(receiveWithin(connection, text), 1);
    EXPECT_EQ(text, "(init l 10 before_kick_off)");

    const ByeCommand bye;
    connection.send(&bye);
    ASSERT_TRUE(server.waitForMessage("(bye)", WAIT_MS, &datagram));
    EXPECT_EQ(datagram.bytes, std::string("(bye)\0", 6));
    EXPECT_EQ(datagram.serverPort, server.getReplyPort());
}

// After the answer only the server's address and answering port count: a
// datagram from another port of the same host, also the one the init went
// to, is dropped without a trace.
TEST_F(OnlineConnectionTest, DropsDatagramsFromOtherPortsAfterTheAnswer)
{
    StandInServer server;
    std::unique_ptr<OnlineConnection> connection = connectAnswered(server);
    std::string text;

    server.sendFromForeign("(hear 0 referee goal_l_1)");
    server.sendFromListeningPort("(hear 0 referee goal_r_1)");
    server.send("(sense_body 1)");
    ASSERT_EQ(receiveWithin(*connection, text), 1);
    EXPECT_EQ(text, "(sense_body 1)");
    EXPECT_EQ(connection->receive(text), 0);
    EXPECT_EQ(text, "");
}

// Before the answer a datagram from another address is dropped; the first one
// from the server's address, whatever its port, fixes the server's port.
TEST_F(OnlineConnectionTest, FirstDatagramFromTheServersAddressFixesThePort)
{
    StandInServer server("");
    std::unique_ptr<OnlineConnection> connection = connect(server);
    ASSERT_TRUE(server.waitForDatagrams(1, WAIT_MS));
    const int clientPort = server.getDatagrams().front().clientPort;

    // Another host: 127.0.0.2 is a loopback address of its own.
    const int stranger = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = inet_addr("127.0.0.2");
    ASSERT_EQ(bind(stranger, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    address.sin_port = htons(static_cast<uint16_t>(clientPort));
    const char spoof[] = "(init r 1 before_kick_off)";
    ASSERT_EQ(sendto(stranger, spoof, sizeof spoof, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address),
              static_cast<ssize_t>(sizeof spoof));
    close(stranger);

    server.sendFromForeign(std::string("(init l 2 before_kick_off)", 27));
    server.send("(see 0)");
    std::string text;
    ASSERT_EQ(receiveWithin(*connection, text), 1);
    EXPECT_EQ(text, "(init l 2 before_kick_off)");
    EXPECT_EQ(connection->receive(text), 0);

    connection->sendText("(bye)");
    StandInServer::Datagram bye;
    ASSERT_TRUE(server.waitForMessage("(bye)", WAIT_MS, &bye));
    EXPECT_EQ(bye.serverPort, server.getForeignPort());
}

TEST_F(OnlineConnectionTest, PendingMessageComesFirstAndOnlyOnce)
{
    StandInServer server;
    std::unique_ptr<OnlineConnection> connection = connectAnswered(server);
    std::string text;

    // On loopback a datagram is queued at the receiver when sendto returns.
    server.send("(see 2)");
    connection->setPendingMessage("(sense_body 2)");
    ASSERT_EQ(receiveWithin(*connection, text), 1);
    EXPECT_EQ(text, "(sense_body 2)");
    ASSERT_EQ(receiveWithin(*connection, text), 1);
    EXPECT_EQ(text, "(see 2)");
    EXPECT_EQ(connection->receive(text), 0);
}

// The text ends at the first NUL; an empty datagram is an empty message, which
// the message loop drops as malformed.
TEST_F(OnlineConnectionTest, TextEndsAtTheFirstNul)
{
    StandInServer server;
    std::unique_ptr<OnlineConnection> connection = connectAnswered(server);
    std::string text;

    struct Case {
        std::string bytes;
        std::string text;
    };
    for (const Case& c : {Case{std::string("(see 1)\0(junk)", 14), "(see 1)"},
                          Case{"(see 1", "(see 1"},
                          Case{std::string("(see 1\0 2)\0", 11), "(see 1"},
                          Case{std::string("\0", 1), ""},
                          Case{"", ""}}) {
        server.sendRaw(c.bytes);
        text = "stale";
        EXPECT_EQ(receiveWithin(*connection, text), 1) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

// A datagram that does not fit the buffer is dropped with a main-log line and
// the next one is read; one that just fits is read whole.
TEST_F(OnlineConnectionTest, CutDatagramIsSkippedWithAMainLogLine)
{
    CapturingLogStream& mainLog = CapturingLogStream::install("MainLog");
    StandInServer server;
    std::unique_ptr<OnlineConnection> connection = connectAnswered(server);
    std::string text;

    const std::string fits = "(" + std::string(OnlineConnection::RECEIVE_BUFFER_SIZE - 2, 'a') + ")";
    server.sendRaw(fits);
    ASSERT_EQ(receiveWithin(*connection, text), 1);
    EXPECT_EQ(text, fits);

    server.sendRaw(std::string(OnlineConnection::RECEIVE_BUFFER_SIZE + 1, '('));
    server.sendRaw(std::string(9000, '('));
    server.send("(see 3)");
    ASSERT_EQ(receiveWithin(*connection, text), 1);
    EXPECT_EQ(text, "(see 3)");
    EXPECT_EQ(mainLog.text(),
              "  0000. Skipping cut datagram of 8193 bytes (limit 8192).\n"
              "  0000. Skipping cut datagram of 9000 bytes (limit 8192).\n");
}

TEST_F(OnlineConnectionTest, HostMayBeANameOrADottedAddress)
{
    StandInServer server;
    for (const char* host : {"localhost", "127.0.0.1"}) {
        OnlineConnection connection(host, server.getPort());
        EXPECT_EQ(connection.getHost(), "127.0.0.1") << host;
        connection.sendText(std::string("(init ") + host + ")");
        EXPECT_TRUE(server.waitForMessage(std::string("(init ") + host + ")", WAIT_MS)) << host;
    }
}

// Start-up errors end the process with a message and status 1. The host
// name is one the resolver rejects without asking any name server.
TEST(OnlineConnectionDeathTest, BadHostOrPortEndsTheProcessWithStatusOne)
{
    EXPECT_EXIT(OnlineConnection("bad host!", 6000), ::testing::ExitedWithCode(1),
                "Server host not found: bad host!");
    EXPECT_EXIT(OnlineConnection("127.0.0.1", 70000), ::testing::ExitedWithCode(1),
                "Server port out of range: 70000");
}

// A datagram too long for UDP cannot be sent whole.
TEST(OnlineConnectionDeathTest, FailedSendEndsTheProcessWithStatusOne)
{
    ChildProcess child([] {
        OnlineConnection connection("127.0.0.1", 9);
        connection.sendText(std::string(70000, 'x'));
        return 0;
    });
    ASSERT_TRUE(child.endsWithStatus(1, WAIT_MS));
    EXPECT_EQ(child.readStandardOutput(), "Send message fault.\n");
}
