#ifndef FOUNDATION_CONNECTION_H
#define FOUNDATION_CONNECTION_H

#include <string>

class Command;

// The role's link to the simulation server: opens the link, sends a command
// or a ready text, and receives one message at a time. The role object owns
// its one connection for the whole run.
class Connection {
public:
    // Opens the link; true when it is open.
    virtual bool init() = 0;
    virtual ~Connection();

    // Sends the command's text (Command::toString) through sendText. The
    // command is only read; the caller keeps it. It must not be null.
    virtual void send(const Command* command);
    // Sends one ready text as one message.
    virtual void sendText(const std::string& text) = 0;
    // The same for a C string.
    void sendText(const char* text);

    // Reads one message into `text`: 1 when a message was read, 0 when none
    // is waiting (`text` empty), -1 on an error.
    virtual int receive(std::string& text) = 0;
};

#endif
