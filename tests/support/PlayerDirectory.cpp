/*
 * Sets up a player's working directory for one test. The constructor copies the shipped
 * positioning tables from the source tree into Configs/ and writes an Agent.conf from the options,
 * with both log addresses pointing into the directory's own logs/ and input/ folders. enter
 * switches the process into the directory, and the destructor switches back to the directory that
 * was current before the first enter. CommandLine keeps its argument texts alive and gives an argv
 * array pointing into them: the program name first and a null pointer last.
 */
#include "support/PlayerDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace {

// The shipped configuration folder: Configs/ at the top of the source tree.
std::string sourceConfigs()
{
    // Cutting the known relative path off __FILE__ leaves the top of the source tree. For example,
    // "/src/tests/support/PlayerDirectory.cpp" gives "/src/Configs/"; this holds only when
    // __FILE__ ends with that relative path.
    const std::string thisFile = __FILE__;
    const std::string relative = "tests/support/PlayerDirectory.cpp";
    return thisFile.substr(0, thisFile.size() - relative.size()) + "Configs/";
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A table that cannot be read fails the test but still returns, so the directory gets an empty
    // file under that name.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

const char* trueOrFalse(bool value)
{
    // Agent.conf spells its booleans True and False.
    return value ? "True" : "False";
}

}

PlayerDirectory::PlayerDirectory(const Options& options)
{
    for (const char* table : {"PlayOnPositioning.conf", "BeforeKickOffPositioning.conf", "NonPlayOnPositioning.conf",
                              "OffensePositioning.conf"})
        directory.writeFile(std::string("Configs/") + table, readFile(sourceConfigs() + table));
    std::ostringstream conf;
    conf << "[Server]\nHostName = " << options.host << "\nPlayerPort = " << options.port
         << "\nOffline = " << trueOrFalse(options.offlineMode) << "\n\n[Public]\nTeamName = " << options.teamName
         << "\n\n[AgentLog]\nLogToFile = " << trueOrFalse(options.logToFile)
         << "\nOffLogToFile = " << trueOrFalse(options.offLogToFile) << "\nDrawLogToFile = False\nOutputLogAddress = "
         << directory.filePath("logs") << "\nInputLogAddress = " << directory.filePath("input") << "\n";
    directory.writeFile("Configs/Agent.conf", conf.str());
    directory.writeFile("logs/.keep", "");
    directory.writeFile("input/.keep", "");
}

PlayerDirectory::~PlayerDirectory()
{
    // Only a directory recorded by enter is returned to; an object that was never entered leaves
    // the working directory alone.
    if (!previousDirectory.empty() && chdir(previousDirectory.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << previousDirectory;
}

void PlayerDirectory::enter()
{
    // Only the first enter records the old directory, so repeated enter or build calls still
    // return to the directory from before the first call.
    if (previousDirectory.empty()) {
        char buffer[PATH_MAX];
        // On failure this ASSERT returns from enter before chdir runs.
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        previousDirectory = buffer;
    }
    ASSERT_EQ(chdir(path().c_str()), 0) << path();
}

PlayerDirectory::CommandLine::CommandLine(const std::vector<std::string>& arguments)
{
    texts.push_back("zuvek");
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    // The pointers aim into the strings held by texts, so texts must not grow after this loop. The
    // closing null entry is not counted by argc.
    for (std::string& text : texts)
        pointers.push_back(&text[0]);
    pointers.push_back(nullptr);
}
