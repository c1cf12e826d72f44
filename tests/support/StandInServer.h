#ifndef TESTS_SUPPORT_STANDINSERVER_H
#define TESTS_SUPPORT_STANDINSERVER_H

#include "support/Fixtures.h"

#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback stand-in for the simulation server. It listens on 127.0.0.1 on
// a free port and, like the real server, answers the client's first datagram
// from a second socket bound to a new port; every later message goes out
// from that port. A third, foreign socket sends datagrams that a client must
// drop. A background thread records every datagram that arrives on any of
// the three sockets; it blocks all signals, so signals sent to the test
// process never land on it.
//
// Every wait is bounded by its timeout; a helper called in the wrong state
// (sending before any client spoke) fails the calling test instead of
// hanging.
class StandInServer {
public:
    // One received datagram: its bytes exactly as sent (a client's text with
    // its trailing NUL), the stand-in's port it arrived at and the port it
    // came from.
    struct Datagram {
        std::string bytes;
        int serverPort;
        int clientPort;
    };

    // `initReply` is the text (a NUL is added) answered to the client's first
    // datagram from the reply port; an empty text sends no answer.
    explicit StandInServer(const std::string& initReply = "(init l 1 before_kick_off)");
    ~StandInServer();

    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // The port clients send their init to.
    int getPort() const;
    // The port the answer and every later message come from.
    int getReplyPort() const;
    // The port of the foreign socket.
    int getForeignPort() const;

    // Everything received so far, in arrival order.
    std::vector<Datagram> getDatagrams() const;
    // Waits until at least `count` datagrams have arrived; false on timeout.
    bool waitForDatagrams(size_t count, int timeoutMs);
    // Waits until a datagram holding exactly `text` and a NUL has arrived
    // (at any time, also before the call); false on timeout. The datagram is
    // copied to `found` when given.
    bool waitForMessage(const std::string& text, int timeoutMs, Datagram* found = nullptr);
    // Waits until the client's first datagram has arrived and been answered.
    bool waitForClient(int timeoutMs);

    // Sends `text` and a NUL from the reply port to the client.
    void send(const std::string& text);
    // Sends exactly these bytes (garbled datagrams too) from the reply port.
    void sendRaw(const std::string& bytes);
    // Sends exactly these bytes from the foreign socket.
    void sendFromForeign(const std::string& bytes);
    // Sends exactly these bytes from the port the client sent its init to.
    void sendFromListeningPort(const std::string& bytes);

    // Plays a script (for instance fixtures::loadTranscript) from the reply
    // port, each text with a NUL, in order. With `speed` > 0 it keeps the
    // recorded gaps divided by `speed`; with 0 it sends without pausing.
    void play(const std::vector<fixtures::TranscriptLine>& script, double speed = 0);

private:
    void serve();
    void receiveOn(int socket, int port);
    void sendFrom(int socket, const std::string& bytes);
    static void sendTo(int socket, const sockaddr_in& client, const std::string& bytes);

    int listeningSocket;
    int replySocket;
    int foreignSocket;
    int port;
    int replyPort;
    int foreignPort;
    std::string initReply;

    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Datagram> datagrams;
    bool clientKnown;
    sockaddr_in clientAddress;

    std::atomic<bool> stopping;
    std::thread thread;
};

#endif
