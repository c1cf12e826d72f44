/*
 * Locates the server-v13 fixture files and reads recorded transcripts into timed message lines.
 */
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fixtures {

std::string serverV13Path(const std::string& fileName)
{
    return std::string(ZUVEK_FIXTURE_DIR) + "/server-v13/" + fileName;
}

std::vector<TranscriptLine> loadTranscript(const std::string& fileName)
{
    std::vector<TranscriptLine> lines;
    std::ifstream in(serverV13Path(fileName));
    EXPECT_TRUE(in.good()) << "cannot open fixture " << serverV13Path(fileName);
    std::string line;
    while (std::getline(in, line)) {
        // Each line is "ms text": the first blank splits them, so "120 (init l 10)" gives 120 and
        // "(init l 10)"; a line without a blank is skipped.
        const std::string::size_type blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        // atoi gives 0 when the leading field is not a number.
        lines.push_back({std::atoi(line.substr(0, blank).c_str()), line.substr(blank + 1)});
    }
    EXPECT_FALSE(lines.empty()) << "empty fixture " << fileName;
    return lines;
}

std::string firstMessage(const std::string& fileName, const std::string& prefix)
{
    // The whole transcript is read again on every call.
    for (const TranscriptLine& line : loadTranscript(fileName))
        if (line.text.compare(0, prefix.size(), prefix) == 0)
            return line.text;
    ADD_FAILURE() << "no message starting with " << prefix << " in " << fileName;
    return std::string();
}

}
