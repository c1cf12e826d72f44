#ifndef TESTS_SUPPORT_FIXTURES_H
#define TESTS_SUPPORT_FIXTURES_H

#include <string>
#include <vector>

// Access to the recorded messages of a real simulation server (protocol 13),
// kept in the repository's fixture folder (tests/fixtures/server-v13/).
namespace fixtures {

// One received datagram of a transcript: milliseconds since the first one and
// the message text (the server's trailing NUL removed).
struct TranscriptLine {
    int ms;
    std::string text;
};

// Full path of a file in the server-v13 fixture folder.
std::string serverV13Path(const std::string& fileName);

// Reads a transcript ("player-left-10.txt", "goalie-right-1.txt",
// "coach-left.txt"). A missing or empty file fails the calling test.
std::vector<TranscriptLine> loadTranscript(const std::string& fileName);

// The first message of a transcript whose text starts with the given prefix,
// for instance "(see " or "(sense_body "; fails the test when there is none.
std::string firstMessage(const std::string& fileName, const std::string& prefix);

}

#endif
