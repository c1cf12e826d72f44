#ifndef FOUNDATION_VIRTUALCONNECTION_H
#define FOUNDATION_VIRTUALCONNECTION_H

#include "foundation/Connection.h"

#include <deque>
#include <string>

// Stands in for the server while a recorded game is replayed offline: the
// replay pushes the recorded message texts, receive takes them out in the
// same order, and sending does nothing.
class VirtualConnection : public Connection {
public:
    VirtualConnection();

    // Always true: there is nothing to open.
    bool init() override;
    using Connection::sendText;
    // Does nothing and never fails.
    void sendText(const std::string& text) override;
    // The oldest pushed message (1), or 0 with an empty text when the queue
    // is empty; never -1.
    int receive(std::string& text) override;

    // Appends one message text at the end of the queue.
    void pushMessage(const std::string& text);

private:
    std::deque<std::string> messages;
};

#endif
