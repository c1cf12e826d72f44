/*
 * Tests the global configuration registry, which the global handle config reaches. Each named
 * configuration holds groups of key and value entries. Defaults go in first and a loaded file's
 * sections then override them. The tests follow start-up order (add a configuration, add its
 * groups and defaults, then load a file). They check that a second add keeps what exists and that
 * looking up an unknown name aborts on an assertion.
 */
#include "foundation/Config.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

// Config::reset on both sides of each test keeps entries made through the global handle from
// reaching the next test.
class ConfigRegistry : public testing::Test {
protected:
    void SetUp() override { Config::reset(); }
    void TearDown() override { Config::reset(); }
};

}

// The sequence the roles follow at start-up, on the global handle.
TEST_F(ConfigRegistry, RolesFillAndReadThroughTheGlobalHandle)
{
    TemporaryDirectory directory;
    config.add("Agent");
    config["Agent"].add("Server");
    config["Agent"].add("Public");
    config["Agent"]["Server"].add("Offline", "False");
    config["Agent"]["Public"].add("TeamName", "Zuvek");
    // The file's [Public] section replaces the TeamName default, while Server/Offline, absent from
    // the file, keeps "False".
    config["Agent"].load(directory.writeFile("Agent.conf", "[Public]\nTeamName = Alpha\n"));

    EXPECT_EQ(config["Agent"]["Public"]["TeamName"].asString(), "Alpha");
    EXPECT_FALSE(config["Agent"]["Server"]["Offline"].asBool());

    // Another handle reaches the same registry, also after it is gone.
    {
        Config other;
        other["Agent"]["Server"].add("Offline", "True");
    }
    const Config& constConfig = config;
    EXPECT_TRUE(constConfig["Agent"]["Server"]["Offline"].asBool());
}

TEST_F(ConfigRegistry, AddKeepsAnExistingConfiguration)
{
    TemporaryDirectory directory;
    config.add("Agent");
    config["Agent"].add("Server");
    config["Agent"]["Server"].add("HostName", "localhost");
    config.add("Agent");
    EXPECT_EQ(config["Agent"]["Server"]["HostName"].asString(), "localhost");

    // With a file: read over the existing configuration, or into a new one.
    config.add("Agent", directory.writeFile("a.conf", "[Server]\nPlayerPort = 6000\n"));
    // Coach is new, so it holds only the file's entries and none of Agent's.
    config.add("Coach", directory.writeFile("c.conf", "[Server]\nCoachPort = 6002\n"));
    EXPECT_EQ(config["Agent"]["Server"]["HostName"].asString(), "localhost");
    EXPECT_EQ(config["Agent"]["Server"]["PlayerPort"].asInt(), 6000);
    EXPECT_EQ(config["Coach"]["Server"]["CoachPort"].asInt(), 6002);
    EXPECT_FALSE(config["Coach"]["Server"].has("HostName"));
}

TEST_F(ConfigRegistry, ResetEmptiesTheRegistry)
{
    config.add("Agent");
    Config::reset();
    config.add("Coach");
    // Agent stays gone after the reset, even though another configuration was added since.
    EXPECT_DEATH(config["Agent"], "Assertion `it != files.end\\(\\)' failed");
}

TEST_F(ConfigRegistry, MissingConfigurationAborts)
{
    const Config& constConfig = config;
    EXPECT_DEATH(constConfig["Agent"], "Assertion `it != files.end\\(\\)' failed");
    EXPECT_DEATH(config["agent"], "Assertion `it != files.end\\(\\)' failed");
}
