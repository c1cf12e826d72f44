#ifndef TESTS_FUZZ_FUZZCONNECTION_H
#define TESTS_FUZZ_FUZZCONNECTION_H

#include "foundation/VirtualConnection.h"

#include <string>
#include <vector>

// The fuzzed role's link: the offline connection of a replay (pushed
// messages come out of receive in order), which also keeps the datagrams the
// role sent since the last clear, so that a test can tell what one input made
// the role send.
class FuzzConnection : public VirtualConnection {
public:
    using Connection::sendText;
    void sendText(const std::string& text) override { sent.push_back(text); }

    const std::vector<std::string>& getSent() const { return sent; }
    void clearSent() { sent.clear(); }

private:
    std::vector<std::string> sent;
};

#endif
