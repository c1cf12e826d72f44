#ifndef TESTS_SUPPORT_AGENTFIXTURE_H
#define TESTS_SUPPORT_AGENTFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CapturingLogStream;
class AgentDirectory;
class RecordingAgent;
class RecordingConnection;
class VirtualTimer;
class WorldModel;

// A test fixture for the player base: start() builds a RecordingAgent in a
// fresh AgentDirectory (entered by this process), with the offline clock
// unless the options say otherwise, and gives it a RecordingConnection;
// capture() then captures MainLog, OfflineLog and DrawLog on the agent's
// clock. The configuration, logger, shared state and signal registration are
// reset after each test.
//
//     class BasicAgentTest : public AgentFixture {};
//     TEST_F(BasicAgentTest, ...) { start(); capture(); agent->receive("(hear 0 referee play_on)"); ... }
class AgentFixture : public ::testing::Test {
public:
    // The player transcript of the fixtures.
    static const char* const TRANSCRIPT;

protected:
    AgentFixture();
    ~AgentFixture() override;
    void TearDown() override;

    // A fresh agent in a fresh directory whose Agent.conf is the sample
    // followed by `settings`; the old agent and directory go first.
    void start(const std::string& settings = "", const std::vector<std::string>& options = {"--offline"});
    void capture();
    // The messages of the player transcript up to, not including, its first
    // sense_body: init (player 10, left), server_param, player_param and the
    // player types.
    void feedStart();

    VirtualTimer& clock();
    WorldModel& model();
    bool mainLogged(const std::string& text) const;

    // The lines of a text that hold one of the pieces, in order.
    static std::vector<std::string> linesWith(const std::string& text, const std::vector<std::string>& pieces);
    // A message's text as the logs write it.
    static std::string normalised(const std::string& message);

    std::unique_ptr<AgentDirectory> directory;
    std::unique_ptr<RecordingAgent> agent;
    RecordingConnection* connection = nullptr;
    CapturingLogStream* mainLog = nullptr;
    CapturingLogStream* offlineLog = nullptr;
    CapturingLogStream* drawLog = nullptr;
};

#endif
