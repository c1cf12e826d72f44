#ifndef TESTS_FUZZ_FUZZINPUT_H
#define TESTS_FUZZ_FUZZINPUT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How the fuzz targets read their bytes, and the transcript messages their
// roles start from.
//
// An input is server messages: each line (up to a '\n' or the end) is one
// batch, the datagrams waiting when the message loop runs once, and a NUL
// inside a line ends one message of the batch and starts the next (as the
// server's trailing NUL ends a datagram). Empty messages are left out, and a
// line without any message runs no loop. So a file of one message per line
// hands the messages over one by one, each followed by the cycle's decision.
class FuzzInput {
public:
    using Batch = std::vector<std::string>;

    static std::vector<Batch> batches(const uint8_t* data, std::size_t size);

    // The opening messages of a transcript of the fixtures (a file name in
    // tests/fixtures/server-v13/, such as "player-left-10.txt"): every message
    // before the first "sense_body" or "see_global", in order (the init
    // reply, the parameters, the player types and, for the coach, the "ok"
    // answers). Lines without a message are skipped. An unreadable file or
    // one without a cycle message throws std::runtime_error.
    static std::vector<std::string> openingMessages(const std::string& transcript);

    // The full path of a transcript of the fixtures.
    static std::string transcriptPath(const std::string& transcript);
};

#endif
