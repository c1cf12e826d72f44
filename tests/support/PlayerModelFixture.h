#ifndef TESTS_SUPPORT_PLAYERMODELFIXTURE_H
#define TESTS_SUPPORT_PLAYERMODELFIXTURE_H

#include "support/TemporaryDirectory.h"
#include "support/WorldModelFixture.h"

#include <string>

// A fixture for tests that build the player's whole WorldModel (the player's
// decisions): besides the configuration and the capturing main log of
// WorldModelFixture, each test runs in a temporary folder whose ./Configs
// holds three positioning tables of one row each (ball at the centre spot,
// player k at (4k - 50, 0)), so that the first model of the process finds
// its tables; the process-wide tables, posts and fast intercept type records
// start afresh and are reset again after the test.
class PlayerModelFixture : public WorldModelFixture {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    static void resetProcessState();

    TemporaryDirectory directory;
    std::string previousDirectory;
};

#endif
