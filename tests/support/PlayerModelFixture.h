#ifndef TESTS_SUPPORT_PLAYERMODELFIXTURE_H
#define TESTS_SUPPORT_PLAYERMODELFIXTURE_H

#include "support/WorldModelFixture.h"

#include <memory>

class AgentDirectory;

// A fixture for tests that build the player's whole WorldModel (the player's
// decisions) without an agent: besides the configuration and the capturing
// main log of WorldModelFixture, each test works in a fresh AgentDirectory,
// so that the first model of the process finds the positioning tables; the
// process-wide tables, posts, fast intercept type records and shared state
// start afresh and are reset again after the test.
class PlayerModelFixture : public WorldModelFixture {
protected:
    PlayerModelFixture();
    ~PlayerModelFixture() override;
    void SetUp() override;
    void TearDown() override;

private:
    static void resetProcessState();

    std::unique_ptr<AgentDirectory> directory;
};

#endif
