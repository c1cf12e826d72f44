#include "fuzz/FuzzedCoach.h"
#include "fuzz/FuzzedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The stored fuzz inputs, each replayed once, in name order, through the
// fuzz targets' own harness: corpus/ROLE holds the fuzzer's working corpus
// (seeds from the transcripts and what added coverage), found/ROLE the inputs
// that once broke the program. Server input never ends the process, and in
// the sanitizer build no input may raise a report: either ends the run and
// fails the test.

namespace {

std::vector<std::string> storedInputs(const std::string& role)
{
    std::vector<std::string> files;
    for (const char* folder : {"corpus", "found"}) {
        const std::filesystem::path path = std::filesystem::path(ZUVEK_FUZZ_DIR) / folder / role;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file())
                files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string contents(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <typename Role>
void replay(Role& role, const std::string& name)
{
    const std::vector<std::string> files = storedInputs(name);
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string input = contents(file);
        role.handle(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
}

}

TEST(FuzzCorpus, ThePlayerHandlesEveryStoredInput)
{
    replay(FuzzedPlayer::instance(), "player");
}

TEST(FuzzCorpus, TheCoachHandlesEveryStoredInput)
{
    replay(FuzzedCoach::instance(), "coach");
}
