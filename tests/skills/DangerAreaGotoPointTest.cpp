#include "skills/DangerAreaGotoPoint.h"

#include "foundation/Command.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The body stands at (0, 0) facing 0 at rest, stamina 8000.
class DangerAreaGotoPointTest : public SkillFixture {
};

TEST_F(DangerAreaGotoPointTest, DashesBackwardsWhenTheBallLiesOppositeTheTarget)
{
    struct Case {
        float x, y, ballX, ballY, stamina, maxPower;
        const char* text;
        const char* mode;
    };
    const Case cases[] = {
        {10, 0, 10, 5, 8000, 100, "(dash 100.00)", "use normal dash"},
        {10, 0, 10, 5, 8000, 70, "(dash 70.00)", "use normal dash"},
        {0, 10, 10, 5, 8000, 100, "(turn -90.00)", "use normal dash"},
        // Within 1.5 of the target: a turn to it instead of a dash.
        {1, 0, 10, 0.5f, 8000, 100, "(turn -0.00)", "use normal dash"},
        // Ball ahead, target behind: backwards with the face to the ball.
        {-10, 0, 10, 0, 8000, 100, "(dash 100.00 180.00)", "use back dash"},
        {-10, 0, 10, 0, 2499, 100, "(dash 0.00 180.00)", "use back dash"},
        // 120 degrees between the ways to the target and the ball.
        {-10, 0, 1, 1.7320508f, 8000, 100, "(dash 100.00 180.00)", "use back dash"},
        // The back not towards the target: it is turned there.
        {-10, 10, 10, -10, 8000, 100, "(turn 45.00)", "use back dash"},
        {-1, 0, 10, 0, 8000, 100, "(turn -0.00)", "use back dash"},
    };
    for (const Case& c : cases) {
        body().setStamina(c.stamina);
        DangerAreaGotoPoint go(c.x, c.y, body(), *model->getBall(), Point(c.ballX, c.ballY), c.maxPower);
        EXPECT_EQ(text(go.getCommand()), c.text) << c.x << ", " << c.y;
        EXPECT_TRUE(logged(c.mode)) << c.x << ", " << c.y;
    }
}

TEST_F(DangerAreaGotoPointTest, KeepsFacingTheBallAllTheWayBack)
{
    // The ball at (15, 0), the target 10 m behind: the player backs away
    // without turning and stops dashing 1.5 m from the target.
    Body player = body();
    int dashes = 0;
    for (int cycle = 0; cycle < 30; ++cycle) {
        DangerAreaGotoPoint go(-10, 0, player, *model->getBall(), Point(15, 0), 100);
        std::unique_ptr<Command> command = go.getCommand();
        const auto* dash = dynamic_cast<const DashCommand*>(command.get());
        if (dash == nullptr)
            break;
        EXPECT_EQ(dash->getDirection(), 180) << cycle;
        ++dashes;
        player.simulateByAction(command.get(), false);
        player.simulateByDynamics(false);
        EXPECT_FLOAT_EQ(player.getBodyDir(), 0) << cycle;
    }
    EXPECT_GT(dashes, 5);
    EXPECT_LE(player.getDistance(Point(-10, 0)), 1.5f);
}

} // namespace
