/*
 * Runs a server on three loopback UDP sockets. A background thread polls them, records each
 * datagram under the mutex and notifies the condition variable. It answers the first datagram on
 * the listening socket from the reply socket and remembers its sender as the client. The test
 * thread's wait helpers block on that condition with a timeout, and the send helpers target the
 * remembered client address. The destructor raises the stop flag, joins the thread and closes the
 * sockets.
 */
#include "support/StandInServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

// Longest UDP payload.
const size_t DATAGRAM_LIMIT = 65536;
// How often the background thread looks at its stop flag.
const int POLL_INTERVAL_MS = 20;

// A UDP socket bound to 127.0.0.1 on a free port; stores the port.
int openLoopbackSocket(int& port)
{
    // Failures here are EXPECTs, so the test fails but construction goes on.
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    EXPECT_GE(fd, 0) << "stand-in server: socket: " << std::strerror(errno);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads the chosen one back.
    address.sin_port = 0;
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << "stand-in server: bind: " << std::strerror(errno);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}

StandInServer::StandInServer(const std::string& initReply)
    : listeningSocket(openLoopbackSocket(port)),
      replySocket(openLoopbackSocket(replyPort)),
      foreignSocket(openLoopbackSocket(foreignPort)),
      initReply(initReply),
      clientKnown(false),
      clientAddress(),
      stopping(false)
{
    // The thread starts with every signal blocked: signals sent to the test
    // process (SIGIO of a connection under test, SIGINT ...) go to the test's
    // own thread.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    // A new thread inherits the creating thread's mask, so only the server thread keeps every
    // signal blocked; the test thread gets its mask back right after.
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    thread = std::thread(&StandInServer::serve, this);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

StandInServer::~StandInServer()
{
    // serve checks the flag after each poll, so join waits at most about one POLL_INTERVAL_MS plus
    // a receive in progress.
    stopping = true;
    thread.join();
    close(listeningSocket);
    close(replySocket);
    close(foreignSocket);
}

int StandInServer::getPort() const
{
    return port;
}

int StandInServer::getReplyPort() const
{
    return replyPort;
}

int StandInServer::getForeignPort() const
{
    return foreignPort;
}

void StandInServer::serve()
{
    pollfd sockets[3] = {{listeningSocket, POLLIN, 0}, {replySocket, POLLIN, 0}, {foreignSocket, POLLIN, 0}};
    // Same order as sockets, so index i tells which of the server's ports a datagram arrived at.
    const int ports[3] = {port, replyPort, foreignPort};
    while (!stopping) {
        // Timeouts and poll errors such as an interrupted call just loop back to the stop check.
        if (poll(sockets, 3, POLL_INTERVAL_MS) <= 0)
            continue;
        for (int i = 0; i < 3; ++i)
            if ((sockets[i].revents & POLLIN) != 0)
                receiveOn(sockets[i].fd, ports[i]);
    }
}

void StandInServer::receiveOn(int socket, int localPort)
{
    // Sized to the largest UDP payload so no datagram is cut; it is then shrunk to the received
    // length.
    std::string buffer(DATAGRAM_LIMIT, '\0');
    sockaddr_in source = {};
    socklen_t length = sizeof source;
    const ssize_t received =
        recvfrom(socket, &buffer[0], buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&source), &length);
    // With MSG_DONTWAIT an empty socket returns at once, and nothing is recorded.
    if (received < 0)
        return;
    buffer.resize(static_cast<size_t>(received));

    bool firstFromClient = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        datagrams.push_back({buffer, localPort, ntohs(source.sin_port)});
        // Only a datagram on the listening socket while no client is known counts as first; every
        // other datagram is only recorded.
        firstFromClient = !clientKnown && socket == listeningSocket;
    }
    // Like the real server: the answer comes from a port of its own. The
    // client counts as known only once the answer is out.
    if (firstFromClient) {
        if (!initReply.empty())
            sendTo(replySocket, source, initReply + '\0');
        std::lock_guard<std::mutex> lock(mutex);
        clientKnown = true;
        clientAddress = source;
    }
    // Every datagram wakes all waiters, so each one re-checks its own condition.
    arrived.notify_all();
}

std::vector<StandInServer::Datagram> StandInServer::getDatagrams() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return datagrams;
}

bool StandInServer::waitForDatagrams(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate counts every datagram so far, including those that arrived before the call,
    // and guards against spurious wakeups.
    return arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return datagrams.size() >= count; });
}

bool StandInServer::waitForMessage(const std::string& text, int timeoutMs, Datagram* found)
{
    // Client texts carry a trailing NUL, so the comparison adds one. The first matching datagram
    // in the record wins.
    const std::string bytes = text + '\0';
    std::unique_lock<std::mutex> lock(mutex);
    return arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (const Datagram& datagram : datagrams)
            if (datagram.bytes == bytes) {
                if (found != nullptr)
                    *found = datagram;
                return true;
            }
        return false;
    });
}

bool StandInServer::waitForClient(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    return arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return clientKnown; });
}

void StandInServer::sendFrom(int socket, const std::string& bytes)
{
    sockaddr_in client;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Before any client has spoken, nothing is sent and the test fails.
        if (!clientKnown) {
            ADD_FAILURE() << "stand-in server: no client has sent anything yet";
            return;
        }
        // The address is copied under the lock and sent outside it, so the receiving thread is not
        // held during sendto.
        client = clientAddress;
    }
    sendTo(socket, client, bytes);
}

void StandInServer::sendTo(int socket, const sockaddr_in& client, const std::string& bytes)
{
    const ssize_t sent =
        sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&client), sizeof client);
    // A failed or short send fails the test and shows errno.
    EXPECT_EQ(sent, static_cast<ssize_t>(bytes.size())) << "stand-in server: sendto: " << std::strerror(errno);
}

void StandInServer::send(const std::string& text)
{
    sendFrom(replySocket, text + '\0');
}

void StandInServer::sendRaw(const std::string& bytes)
{
    sendFrom(replySocket, bytes);
}

void StandInServer::sendFromForeign(const std::string& bytes)
{
    sendFrom(foreignSocket, bytes);
}

void StandInServer::sendFromListeningPort(const std::string& bytes)
{
    sendFrom(listeningSocket, bytes);
}

void StandInServer::play(const std::vector<fixtures::TranscriptLine>& script, double speed)
{
    // Starting from the first line's time sends the first text at once. For example, lines at 100
    // and 200 ms with speed 2 send the second 50 ms after the first; a line whose time does not
    // grow goes out without a pause.
    int previousMs = script.empty() ? 0 : script.front().ms;
    for (const fixtures::TranscriptLine& line : script) {
        if (speed > 0 && line.ms > previousMs)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>((line.ms - previousMs) / speed));
        previousMs = line.ms;
        send(line.text);
    }
}
