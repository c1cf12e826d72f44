/*
 * Opens a non-blocking, signal-driven UDP socket bound to any local port, sends each text as one
 * NUL-terminated datagram to the server, and reads back only the server's datagrams. init fills
 * the shared SocketRecord with the descriptor and the server's address. acceptSource rewrites that
 * address's port from the server's first answer, and sendText and receive both read the record, so
 * every send after the answer goes to the new port. A text set with setPendingMessage is returned
 * by receive before any socket read.
 */
#include "foundation/OnlineConnection.h"

#include "foundation/Logger.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

const int LOWEST_PORT = 1;
const int HIGHEST_PORT = 65535;

// The first IPv4 address of `host` (a name or a dotted address), or false
// when there is none.
bool resolveHost(const std::string& host, in_addr& address)
{
    // Asking only for IPv4 results makes the first entry's address a sockaddr_in, which the cast
    // below relies on.
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || result == nullptr)
        return false;
    address = reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr;
    freeaddrinfo(result);
    return true;
}

bool fail(const std::string& reason)
{
    std::cerr << reason << std::endl;
    return false;
}

bool failWithErrno(const std::string& reason)
{
    return fail(reason + ": " + std::strerror(errno));
}

}

OnlineConnection::OnlineConnection(const std::string& host, int port)
    : socketRecord(new SocketRecord), host(host), port(port)
{
    // The qualified call runs this class's init; by the time it fails, the reason has already been
    // written to standard error.
    if (!OnlineConnection::init())
        std::exit(1);
}

OnlineConnection::~OnlineConnection()
{
    closeSocket();
}

void OnlineConnection::closeSocket()
{
    if (socketRecord->fd >= 0)
        close(socketRecord->fd);
    socketRecord->fd = -1;
}

bool OnlineConnection::init()
{
    // Closing and resetting the record lets init run again: the old descriptor is released and
    // serverAnswered goes back to false, so the next answer fixes the port anew.
    closeSocket();
    *socketRecord = SocketRecord();

    in_addr address;
    if (!resolveHost(host, address))
        return fail("Server host not found: " + host);
    char dotted[INET_ADDRSTRLEN];
    host = inet_ntop(AF_INET, &address, dotted, sizeof dotted);
    if (port < LOWEST_PORT || port > HIGHEST_PORT)
        return fail("Server port out of range: " + std::to_string(port));

    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return failWithErrno("Cannot open a UDP socket");
    socketRecord->fd = fd;
    // Each arriving datagram raises SIGIO in this process.
    if (fcntl(fd, F_SETOWN, getpid()) < 0)
        return failWithErrno("Cannot own the UDP socket");
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK | O_ASYNC);

    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // Port 0 lets the system pick a free local port.
    local.sin_port = htons(0);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) < 0)
        return failWithErrno("Cannot bind the UDP socket");

    socketRecord->serverAddress.sin_family = AF_INET;
    socketRecord->serverAddress.sin_addr = address;
    // The configured port only receives the first datagram; acceptSource replaces it once the
    // server answers.
    socketRecord->serverAddress.sin_port = htons(static_cast<uint16_t>(port));
    return true;
}

void OnlineConnection::sendText(const std::string& text)
{
    const SocketRecord& record = *socketRecord;
    // The length counts the terminating NUL, so a 3-character text goes out as 4 bytes.
    const size_t length = text.size() + 1;
    ssize_t sent;
    do {
        // A send interrupted by a signal such as SIGIO is retried; any other failure falls through
        // to the length check.
        sent = sendto(record.fd, text.c_str(), length, 0,
                      reinterpret_cast<const sockaddr*>(&record.serverAddress), sizeof record.serverAddress);
    } while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(length)) {
        std::cout << "Send message fault." << std::endl;
        std::exit(1);
    }
}

bool OnlineConnection::acceptSource(const sockaddr_in& source)
{
    SocketRecord& record = *socketRecord;
    // The family and the IPv4 address must both match before the port is looked at.
    if (source.sin_family != AF_INET || source.sin_addr.s_addr != record.serverAddress.sin_addr.s_addr)
        return false;
    if (record.serverAnswered)
        return source.sin_port == record.serverAddress.sin_port;
    // The server answers the init from a port of its own for this client.
    record.serverAddress.sin_port = source.sin_port;
    record.serverAnswered = true;
    return true;
}

int OnlineConnection::receive(std::string& text)
{
    if (!pendingMessage.empty()) {
        // Swapping and then clearing hands the pending text over without a copy and leaves nothing
        // pending.
        text.swap(pendingMessage);
        pendingMessage.clear();
        return 1;
    }
    text.clear();

    char buffer[RECEIVE_BUFFER_SIZE];
    for (;;) {
        sockaddr_in source = {};
        socklen_t sourceLength = sizeof source;
        // MSG_TRUNC makes a UDP socket return the datagram's real length, so
        // a datagram that did not fit is recognised exactly.
        const ssize_t received = recvfrom(socketRecord->fd, buffer, sizeof buffer, MSG_TRUNC,
                                          reinterpret_cast<sockaddr*>(&source), &sourceLength);
        if (received < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return 0;
            if (errno == EINTR)
                continue;
            // errno is saved because writing to std::cout may change it, and perror must describe
            // the receive error itself.
            const int error = errno;
            std::cout << "Receive error: " << error << " on " << socketRecord->fd << std::endl;
            errno = error;
            std::perror("");
            return -1;
        }
        if (!acceptSource(source))
            continue;
        // With MSG_TRUNC a 9000-byte datagram reports 9000 even though only 8192 bytes were
        // copied, so it is recognised and skipped here.
        if (received > static_cast<ssize_t>(sizeof buffer)) {
            logger["MainLog"] << "Skipping cut datagram of " << static_cast<int>(received) << " bytes (limit "
                              << RECEIVE_BUFFER_SIZE << ")." << std::endl;
            continue;
        }
        // strnlen stops at the first NUL among the received bytes, which drops the sent terminator
        // and anything after it; a datagram with no NUL keeps all its bytes.
        text.assign(buffer, strnlen(buffer, static_cast<size_t>(received)));
        return 1;
    }
}

void OnlineConnection::setPendingMessage(const std::string& text)
{
    pendingMessage = text;
}

const std::string& OnlineConnection::getHost() const
{
    return host;
}

int OnlineConnection::getPort() const
{
    return port;
}
