#ifndef TESTS_SUPPORT_WORLDMODELFIXTURE_H
#define TESTS_SUPPORT_WORLDMODELFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CapturingLogStream;
class SExpression;

// A test fixture for the world model's tests: the configuration the model
// reads (WorldModelDriver::configure("Alpha"): offline clock, team Alpha)
// and a capturing main log, both reset after each test.
//
//     class WorldModelBaseTest : public WorldModelFixture {};
//     TEST_F(WorldModelBaseTest, OkMessages) { ... EXPECT_TRUE(logged("...")); }
class WorldModelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A server message; text that does not parse fails with MessageError.
    static std::unique_ptr<SExpression> parse(const std::string& text);
    // Whether the main log holds the text so far.
    bool logged(const std::string& text) const;

    CapturingLogStream* mainLog = nullptr;
};

#endif
