#ifndef TESTS_SUPPORT_RECORDINGCONNECTION_H
#define TESTS_SUPPORT_RECORDINGCONNECTION_H

#include "foundation/VirtualConnection.h"

#include <string>
#include <vector>

// An offline connection that keeps every text sent through it: messages
// pushed with pushMessage come out of receive, and getSent tells what the
// role sent, one entry per datagram.
class RecordingConnection : public VirtualConnection {
public:
    using Connection::sendText;
    void sendText(const std::string& text) override;

    const std::vector<std::string>& getSent() const { return sent; }

private:
    std::vector<std::string> sent;
};

#endif
