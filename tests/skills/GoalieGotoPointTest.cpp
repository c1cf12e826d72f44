#include "skills/GoalieGotoPoint.h"

#include "foundation/Command.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The goalkeeper stands on its line x = -50 facing 90 (along the line) at
// rest unless a case turns or moves it.
class GoalieGotoPointTest : public SkillFixture {
};

TEST_F(GoalieGotoPointTest, TheFirstRuleThatAppliesDecides)
{
    struct Case {
        float bodyX, bodyDir, x, y, stamina;
        const char* text;
        ActionKind kind;
        const char* log;
    };
    const Case cases[] = {
        // Far along the line and facing the target: the plain go-to-point.
        {-50, 90, -50, 5, 8000, "(dash 100.00)", AK_DASH, "\tDashNormalGotoPoint(target)"},
        // Far along the line but turned 30 degrees away: back to the line's direction.
        {-50, 60, -50, 5, 8000, "(turn -30.00)", AK_TURN, "changing body dir"},
        // Far off the line: the plain go-to-point turns towards the target.
        {-50, 90, -46, 0, 8000, "(turn 90.00)", AK_TURN, "x thr is BIG! DashNormalGotoPoint"},
        // Along the line forwards, or backwards when the target lies behind.
        {-50, 90, -50, 2, 8000, "(dash 100.00)", AK_DASH, "fix y distance"},
        {-50, 90, -50, -2, 2499, "(dash -35.00)", AK_DASH, "fix y distance"},
        // Across to the line: sideways, 90 towards larger x, -90 towards smaller.
        {-50, 93, -49, 0.5f, 8000, "(dash 100.00 90.00)", AK_DASH, "distToLine : 1.00"},
        {-50, 90, -51, 0, 8000, "(dash 100.00 -90.00)", AK_DASH, "fix x distance"},
        // On the spot: nothing to do.
        {-50, 90, -50.3f, 0.5f, 8000, "null", AK_NONE, "distToLine is ideal"},
    };
    for (const Case& c : cases) {
        build->body(c.bodyX, 0, c.bodyDir);
        body().setStamina(c.stamina);
        GoalieGotoPoint go(c.x, c.y, body(), 90);
        EXPECT_EQ(text(go.getCommand()), c.text) << c.x << ", " << c.y;
        EXPECT_EQ(go.getActionKind(), c.kind) << c.x << ", " << c.y;
        EXPECT_TRUE(logged(c.log)) << c.log;
    }
}

TEST_F(GoalieGotoPointTest, TheBodyStaysAlongItsLineWhileItMoves)
{
    // Both keep directions: the goalkeeper corrects 2 m along its line and
    // 1.5 m across it without ever turning, and stops within the tolerances.
    for (float keep : {90.0f, -90.0f}) {
        build->body(-50, 0, keep);
        Body goalie = body();
        bool stopped = false;
        for (int cycle = 0; cycle < 40 && !stopped; ++cycle) {
            GoalieGotoPoint go(-48.5f, 2, goalie, keep);
            std::unique_ptr<Command> command = go.getCommand();
            if (!command) {
                stopped = true;
                break;
            }
            EXPECT_NE(dynamic_cast<const DashCommand*>(command.get()), nullptr) << keep << " " << cycle;
            goalie.simulateByAction(command.get(), false);
            goalie.simulateByDynamics(false);
            EXPECT_FLOAT_EQ(goalie.getBodyDir(), keep) << cycle;
        }
        EXPECT_TRUE(stopped) << keep;
        EXPECT_LT(std::fabs(goalie.getPos().getX() + 48.5f), 0.5f) << keep;
        EXPECT_LE(std::fabs(goalie.getPos().getY() - 2), 0.8f) << keep;
    }
}

} // namespace
