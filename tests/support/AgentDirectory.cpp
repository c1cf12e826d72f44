#include "support/AgentDirectory.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

const char* const POSITIONING_TABLES[] = {"PlayOnPositioning.conf", "BeforeKickOffPositioning.conf",
                                          "NonPlayOnPositioning.conf", "OffensePositioning.conf"};

}

std::string AgentDirectory::sourceConfigsPath()
{
    // The fixtures' folder is tests/fixtures of the project, given as an
    // absolute path. (__FILE__ may be relative to the build folder, as a
    // compiler cache writes it, and then names nothing once a test has
    // entered a directory of its own.)
    return (std::filesystem::path(ZUVEK_FIXTURE_DIR).parent_path().parent_path() / "Configs").string();
}

AgentDirectory::AgentDirectory(const std::string& extraSettings)
{
    const std::filesystem::path configs = sourceConfigsPath();
    for (const char* table : POSITIONING_TABLES)
        writeFile(std::string("Configs/") + table, readWholeFile((configs / table).string()));
    const std::string sample = readWholeFile((configs / "Agent.conf").string());
    EXPECT_FALSE(sample.empty()) << "no Agent.conf in " << configs;
    writeFile("Configs/Agent.conf", sample + "\n" + extraSettings);
}

AgentDirectory::~AgentDirectory()
{
    if (!previousDirectory.empty()) {
        EXPECT_EQ(chdir(previousDirectory.c_str()), 0);
    }
}

void AgentDirectory::enter()
{
    if (previousDirectory.empty())
        previousDirectory = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(path().c_str()), 0) << path();
}
