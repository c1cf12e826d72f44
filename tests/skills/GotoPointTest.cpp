#include "foundation/Command.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/ExactGotoPoint.h"
#include "skills/FreeKickGotoPoint.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

namespace {

// The go-to-point actions of one body; the body stands at (0, 0) facing 0 at
// rest unless a test moves it.
class GotoPointTest : public SkillFixture {
protected:
};

TEST_F(GotoPointTest, DashNormalGotoPointDashesWhenFacingAndTurnsOtherwise)
{
    struct Case {
        float x, y, threshold, stamina, maxPower, tolerance;
        const char* text;
        ActionKind kind;
    };
    const Case cases[] = {
        {10, 0, 1, 8000, 100, 6, "(dash 100.00)", AK_DASH},
        {10, 0, 1, 2600, 80, 6, "(dash 80.00)", AK_DASH},
        {10, 0, 1, 2599.9f, 100, 6, "(dash 35.00)", AK_DASH},
        {10, 0, 1, 8000, 0, 6, "(dash 0.00)", AK_DASH},
        // 45 degrees off: a turn towards the point, unless the tolerance
        // admits it (equality included).
        {10, 10, 1, 8000, 100, 6, "(turn -45.00)", AK_TURN},
        {10, 10, 1, 8000, 100, 45, "(dash 100.00)", AK_DASH},
        // 2.9 degrees off, inside the 5.7 degrees of the threshold's disc.
        {10, 0.5f, 1, 8000, 100, 0, "(dash 100.00)", AK_DASH},
        {10, 0.5f, 0.1f, 8000, 100, 0, "(turn -2.86)", AK_TURN},
        // On the target (disc angle 90): a turn towards it, not a dash.
        {0, 0, 1, 8000, 100, 6, "(turn -0.00)", AK_TURN},
        // A threshold of 0 counts as 0.0001.
        {0.00005f, 0, 0, 8000, 100, 6, "(turn -0.00)", AK_TURN},
        {0.0002f, 0, 0, 8000, 100, 6, "(dash 100.00)", AK_DASH},
    };
    for (const Case& c : cases) {
        body().setStamina(c.stamina);
        DashNormalGotoPoint go(c.x, c.y, c.threshold, body(), c.maxPower, c.tolerance);
        EXPECT_EQ(text(go.getCommand()), c.text) << c.x << ", " << c.y;
        EXPECT_EQ(go.getActionKind(), c.kind) << c.x << ", " << c.y;
    }
}

TEST_F(GotoPointTest, DashNormalGotoPointWithAFinalDirection)
{
    const DashNormalGotoPoint::FinalDirection up{90};
    body().setStamina(2500);
    DashNormalGotoPoint far(10, 0, 1, body(), up, 100);
    EXPECT_EQ(text(far.getCommand()), "(dash 100.00)");

    // On the target it turns to the final direction.
    DashNormalGotoPoint there(0.5f, 0, 1, body(), up, 100);
    EXPECT_EQ(text(there.getCommand()), "(turn -90.00)");
    EXPECT_EQ(there.getActionKind(), AK_TURN);

    // Maximum power 0: the turn to the final direction replaces the dash,
    // and the kind stays the dash's.
    DashNormalGotoPoint still(10, 0, 1, body(), up, 0);
    EXPECT_EQ(text(still.getCommand()), "(turn -90.00)");
    EXPECT_EQ(still.getActionKind(), AK_DASH);

    // 45 degrees off the target is not facing it, whatever the final direction.
    DashNormalGotoPoint aside(10, 10, 1, body(), DashNormalGotoPoint::FinalDirection{60}, 100);
    EXPECT_EQ(text(aside.getCommand()), "(turn -45.00)");
}

TEST_F(GotoPointTest, ExactGotoPointStopsOnThePoint)
{
    struct Case {
        float x, y, threshold, stamina;
        bool back;
        const char* text;
        ActionKind kind;
    };
    const Case cases[] = {
        // At rest the power is distance x 0.6 / 0.006: 100 per metre.
        {0.5f, 0, 0.2f, 8000, false, "(dash 50.00)", AK_DASH},
        {1, 0, 1, 8000, false, "(dash 100.00)", AK_DASH},
        {0.5f, 0, 0.6f, 8000, false, "null", AK_NONE},
        {10, 0, 0.2f, 8000, false, "(dash 100.00)", AK_DASH},
        {10, 0, 0.2f, 1349, false, "(dash 45.00)", AK_DASH},
        // Behind: a backward dash when allowed, a half turn otherwise.
        {-0.5f, 0, 0.2f, 8000, true, "(dash -50.00)", AK_DASH},
        {-0.5f, 0, 0.2f, 8000, false, "(turn -180.00)", AK_TURN},
        {-10, 0, 0.2f, 1399, true, "(dash -22.50)", AK_DASH},
        {-10, 0, 0.2f, 1400, true, "(dash -100.00)", AK_DASH},
        // 25 degrees off the front, 155 off the back: a turn by 25.
        {9.063f, 4.226f, 0.2f, 8000, true, "(turn -25.00)", AK_TURN},
    };
    for (const Case& c : cases) {
        body().setStamina(c.stamina);
        ExactGotoPoint go(Point(c.x, c.y), c.threshold, body(), c.back);
        EXPECT_EQ(text(go.getCommand()), c.text) << c.x << ", " << c.y;
        EXPECT_EQ(go.getActionKind(), c.kind) << c.x << ", " << c.y;
    }
}

TEST_F(GotoPointTest, ExactGotoPointTurnsItsBackWhenThatIsNearer)
{
    // Moving at 1 (factor 6), a turn of 179 turns 29.8 degrees: the front is
    // 135 away, the back 45 - more than the remainder of 10 either way, so the
    // front is turned to; at 155 off the front, the back (-25) is.
    body().getVel().setByCartesian(1, 0);
    ExactGotoPoint front(Point(-10, 10), 0.2f, body(), true);
    EXPECT_EQ(text(front.getCommand()), "(turn -180.00)");

    ExactGotoPoint back(Point(-9.063f, 4.226f), 0.2f, body(), true);
    std::unique_ptr<Command> command = back.getCommand();
    const TurnCommand* turn = dynamic_cast<const TurnCommand*>(command.get());
    ASSERT_NE(turn, nullptr);
    EXPECT_NEAR(turn->getMoment(), -25 * 6, 0.05);
}

TEST_F(GotoPointTest, StopDashPowerLetsThePlayerCoastFirst)
{
    EXPECT_FLOAT_EQ(ExactGotoPoint::calcDashPower(body(), Point(0, 0), 1), 0);
    EXPECT_FLOAT_EQ(ExactGotoPoint::calcDashPower(body(), Point(0, 0), -1), 0);

    // Moving at 0.5 the player coasts 0.8248 m before its speed falls to 0.01.
    body().getVel().setByCartesian(0.5f, 0);
    EXPECT_NEAR(ExactGotoPoint::calcDashPower(body(), Point(1.5f, 0), 1), 67.52f, 0.01f);
    EXPECT_NEAR(ExactGotoPoint::calcDashPower(body(), Point(0, 0), -1), -82.48f, 0.01f);
}

TEST_F(GotoPointTest, StopDashPowerEndsForABodyThatNeverSlowsDown)
{
    body().setDecay(1);
    body().getVel().setByCartesian(0.5f, 0);
    // After the 100 cycles of coasting the player stands at x = 50.
    EXPECT_FLOAT_EQ(ExactGotoPoint::calcDashPower(body(), Point(60, 0), 1), 0);
}

TEST_F(GotoPointTest, FreeKickGotoPointWalksAroundTheBall)
{
    struct Case {
        float bodyX, bodyY;
        const char* text;
        bool moving;
    };
    // Ball at (0, 0), kick towards 0: the kick position is (-0.4, 0).
    const Case cases[] = {
        {-0.4f, 0, "null", false},
        {-0.3f, 0.1f, "null", false},
        {-5, 0, "(dash 100.00)", true},
        // In front of the ball: around it to (0, 2.3), 155.3 degrees away.
        {5, 0, "(turn -155.30)", true},
    };
    for (const Case& c : cases) {
        build->body(c.bodyX, c.bodyY, 0);
        FreeKickGotoPoint go(Point(0, 0), 0, 0, body());
        EXPECT_EQ(text(go.getCommand()), c.text) << c.bodyX;
        EXPECT_EQ(go.isMoving(), c.moving) << c.bodyX;
    }
}

} // namespace
