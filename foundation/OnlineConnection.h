#ifndef FOUNDATION_ONLINECONNECTION_H
#define FOUNDATION_ONLINECONNECTION_H

#include "foundation/Connection.h"

#include <netinet/in.h>

#include <memory>
#include <string>

// The UDP socket of an online connection and where its datagrams go.
struct SocketRecord {
    // The socket descriptor; -1 until the socket is open.
    int fd = -1;
    // The server's IPv4 address and port. The port starts as the one the
    // connection was made with; the server's first datagram replaces it.
    sockaddr_in serverAddress = {};
    // True once the server has answered: its port is fixed from then on.
    bool serverAnswered = false;
};

// UDP link to a running simulation server. The socket is non-blocking and
// owned by this process for signal-driven input, so every arriving datagram
// raises SIGIO.
//
// Every text goes out as one datagram with its terminating NUL. The server
// answers the first datagram (the init command) from a port of its own for
// this client; that answer fixes the server's port, and every later datagram
// goes there. Datagrams from any other peer are dropped silently: before the
// answer everything not from the server's address, after it everything not
// from the server's address and port.
class OnlineConnection : public Connection {
public:
    // Bytes read per datagram; a longer datagram is dropped, never parsed.
    static constexpr int RECEIVE_BUFFER_SIZE = 8192;

    // Opens the connection to the server at `host` (a name or a dotted
    // address) and `port`. A start-up error (unknown host, bad port, socket
    // failure) is written to standard error and ends the process with
    // status 1.
    OnlineConnection(const std::string& host, int port);
    ~OnlineConnection() override;

    // Resolves the host (afterwards `host` holds the dotted address), opens,
    // configures and binds the socket. On failure writes the reason to
    // standard error and returns false.
    bool init() override;

    using Connection::sendText;
    // Sends the text and its NUL as one datagram. A short or failed send
    // writes "Send message fault." on standard output and ends the process
    // with status 1.
    void sendText(const std::string& text) override;

    // The pending message first, if any; otherwise the next datagram from the
    // server, up to its first NUL (an empty datagram gives an empty text and
    // 1, so the caller drops it as malformed). Datagrams from other peers are
    // skipped silently; a datagram longer than RECEIVE_BUFFER_SIZE is skipped
    // with a "MainLog" line. 0 when nothing is waiting; -1 on another error,
    // after writing "Receive error: " with errno and the descriptor on
    // standard output and the system's text on standard error.
    int receive(std::string& text) override;

    // Keeps one received message to be returned by the next receive, before
    // any datagram is read (an empty text keeps nothing).
    void setPendingMessage(const std::string& text);

    // The server's host as a dotted address, and the port the connection was
    // made with.
    const std::string& getHost() const;
    int getPort() const;

private:
    // Whether a datagram from `source` is the server's; the server's first
    // datagram fixes its port.
    bool acceptSource(const sockaddr_in& source);
    void closeSocket();

    std::unique_ptr<SocketRecord> socketRecord;
    std::string host;
    int port;
    std::string pendingMessage;
};

#endif
