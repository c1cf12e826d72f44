#include "skills/PerfectGotoPoint.h"

#include "foundation/Command.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The body stands at (0, 0) facing 0 at rest, stamina 8000, effort 1; its
// best power is (1 - 0.4) x 1.05 / 0.006 = 105.
class PerfectGotoPointTest : public SkillFixture {
};

TEST_F(PerfectGotoPointTest, DashesForwardsOrBackwardsOrTurns)
{
    struct Case {
        float x, y, stamina, threshold;
        bool backAllowed, backForced;
        const char* text;
        ActionKind kind;
    };
    const Case cases[] = {
        {10, 0, 8000, 0.5f, false, false, "(dash 100.00)", AK_DASH},
        {10, 0, 2499, 0.5f, false, false, "(dash 35.00)", AK_DASH},
        // Within the threshold the dash stays, with power 0.
        {0.3f, 0, 8000, 0.5f, false, false, "(dash 0.00)", AK_DASH},
        {0, 10, 8000, 0.5f, false, false, "(turn -90.00)", AK_TURN},
        // Backwards within 10 m of the target only.
        {-10, 0, 8000, 0.5f, true, false, "(dash -100.00)", AK_DASH},
        {-10.5f, 0, 8000, 0.5f, true, false, "(turn -180.00)", AK_TURN},
        // The back is nearer the target than the front: the back is turned to it.
        {-5, 1, 8000, 0.5f, true, false, "(turn 11.31)", AK_TURN},
        // Forced backwards: a target straight ahead makes it turn round.
        {10, 0, 8000, 0.5f, false, true, "(turn 180.00)", AK_TURN},
        {-10, 0, 8000, 0.5f, false, true, "(dash -100.00)", AK_DASH},
    };
    for (const Case& c : cases) {
        body().setStamina(c.stamina);
        PerfectGotoPoint go(c.x, c.y, body(), c.threshold, 100, 10, c.backAllowed, c.backForced);
        EXPECT_EQ(text(go.getCommand()), c.text) << c.x << ", " << c.y;
        EXPECT_EQ(go.getActionKind(), c.kind) << c.x << ", " << c.y;
    }
}

TEST_F(PerfectGotoPointTest, LogsThePowersItChoseBetween)
{
    body().setStamina(2499);
    PerfectGotoPoint go(10, 0, body(), 0.5, 100, 10, false, false);
    EXPECT_TRUE(logged("Entering PerfectGotoPoint"));
    EXPECT_TRUE(logged("delta angle : 0.00"));
    EXPECT_TRUE(logged("theta angle : -180.00"));
    EXPECT_TRUE(logged("dashPower is 35.00"));
    EXPECT_TRUE(logged("bestDashPower is 105.00"));
    EXPECT_FALSE(logged("so dash power changed to "));
}

TEST_F(PerfectGotoPointTest, DashesHoldTheTopSpeedWithTheLeastPower)
{
    // With player_decay 0.9 the top speed 1.05 needs only a power of
    // 0.1 x 1.05 / 0.006 = 17.5; the 35 of a tired player is cut to it.
    body().setDecay(0.9f);
    body().setStamina(2499);
    PerfectGotoPoint tired(100, 0, body(), 0.5, 100, 10, false, false);
    EXPECT_EQ(text(tired.getCommand()), "(dash 17.50)");
    EXPECT_TRUE(logged("so dash power changed to 17.50"));

    // Run for 80 cycles: every dash has the best power, and the player
    // settles at its top speed without spending more.
    body().setStamina(8000);
    Body runner = body();
    float step = 0;
    for (int cycle = 0; cycle < 80; ++cycle) {
        PerfectGotoPoint go(100, 0, runner, 0.5, 100, 10, false, false);
        std::unique_ptr<Command> command = go.getCommand();
        const auto* dash = dynamic_cast<const DashCommand*>(command.get());
        ASSERT_NE(dash, nullptr) << cycle;
        EXPECT_NEAR(dash->getPower(), 17.5f, 0.001f) << cycle;
        const float before = runner.getPos().getX();
        runner.simulateByAction(command.get(), false);
        runner.simulateByDynamics(false);
        step = runner.getPos().getX() - before;
        EXPECT_LE(step, 1.05f + 0.0001f) << cycle;
    }
    EXPECT_NEAR(step, 1.05f, 0.01f);
}

} // namespace
