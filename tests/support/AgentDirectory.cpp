/*
 * Builds the temporary directory a player process runs in. It copies the project's four
 * positioning tables into Configs/, then writes Agent.conf as the sample configuration with the
 * extra settings appended. enter() switches this process into the directory, and the destructor
 * switches back.
 */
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
    // The project's folder as an absolute path: a relative one (__FILE__ as a
    // compiler cache may rewrite it) would depend on the working directory.
    return (std::filesystem::path(ZUVEK_SOURCE_DIR) / "Configs").string();
}

AgentDirectory::AgentDirectory(const std::string& extraSettings)
{
    const std::filesystem::path configs = sourceConfigsPath();
    for (const char* table : POSITIONING_TABLES)
        writeFile(std::string("Configs/") + table, readWholeFile((configs / table).string()));
    const std::string sample = readWholeFile((configs / "Agent.conf").string());
    // A missing or empty sample is reported as a test failure, but Agent.conf is still written.
    EXPECT_FALSE(sample.empty()) << "no Agent.conf in " << configs;
    writeFile("Configs/Agent.conf", sample + "\n" + extraSettings);
}

AgentDirectory::~AgentDirectory()
{
    // The working directory is only restored if enter() ran.
    if (!previousDirectory.empty()) {
        EXPECT_EQ(chdir(previousDirectory.c_str()), 0);
    }
}

void AgentDirectory::enter()
{
    // Only the first enter() records the old directory, so a repeated enter still returns to the
    // original one.
    if (previousDirectory.empty())
        previousDirectory = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(path().c_str()), 0) << path();
}
