#include "defence/NonPlayOnMark.h"

#include "defence/NormalPhysicalMark.h"
#include "foundation/Command.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Opponent 9 is marked at the opponents' free kick. Number 9 holds post 10
// by default (no hand-over to the normal physical mark), number 4 post 3.
// The recorded server's player type 0 reaches its top speed with power
// 105; the safe dash keeps 0.3 x 8000 + 3 = 2403 stamina.
class NonPlayOnMarkTest : public DecisionFixture {
protected:
    std::string decide(const Player& target)
    {
        refreshFastIC();
        NonPlayOnMark mark(*model, &target);
        mark.decide(form);
        return text(mark.getCommand());
    }
    bool loggedSince(std::size_t from, const std::string& line) const
    {
        return mainLog->text().find(line, from) != std::string::npos;
    }
};

TEST_F(NonPlayOnMarkTest, MarkPointsKeepTheDistanceFromTheBall)
{
    struct Case {
        const char* what;
        unsigned int self;
        float selfX, selfY;
        PlayMode mode;
        float ballX, ballY, targetX, targetY;
        double x, y;
    };
    const Case cases[] = {
        {"9.15 or more: 2 m toward the ball", 9, -30, 0, PM_FREE_KICK_OPP, 0, 0, -12, 0, -10, 0},
        {"5 to 9.15: on the circle his way", 9, -30, 0, PM_FREE_KICK_OPP, 0, 0, 3, 4, 5.49, 7.32},
        {"within 5: toward our goal", 9, -30, 0, PM_FREE_KICK_OPP, 0, 0, 2, 1, -9.15, 0},
        {"ball in our goal's centre", 9, -30, 0, PM_FREE_KICK_OPP, -52.5f, 0, -50, 1, -52.5, 0},
        {"25 exactly is not far", 4, -30, 0, PM_FREE_KICK_OPP, 0, 0, -25, 0, -23, 0},
        {"far, but not in front of x 25", 4, -30, 0, PM_FREE_KICK_OPP, -5, 0, 25, 0, 23, 0},
        // Their goal kick: in front of their penalty area, or beside it.
        {"goal kick, central", 9, 30, 0, PM_GOAL_KICK_OPP, 47, -9, 40, -10, 35, -10},
        {"goal kick, beside the area", 9, 30, -25, PM_GOAL_KICK_OPP, 47, -9, 40, -18, 40, -21},
        {"goal kick, beside, the player in the middle", 9, 30, 0, PM_GOAL_KICK_OPP, 47, -9, 40, -18, 35, -21},
        {"goal kick, wide: the ordinary point", 9, 30, -25, PM_GOAL_KICK_OPP, 47, -9, 40, -25, 40.8016, -23.1677},
        {"goal kick, wide, the player in the middle", 9, 30, 0, PM_GOAL_KICK_OPP, 47, -9, 40, -25, 35, -21},
        {"goal kick, corners apart, lower player", 9, 40, -25, PM_GOAL_KICK_OPP, 47, 9, 40, 25, 35, -21},
        {"goal kick, corners apart, upper player", 9, 40, 25, PM_GOAL_KICK_OPP, 47, -9, 40, -25, 35, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(c.self, c.selfX, c.selfY, 0);
        at(100, c.mode);
        ball(c.ballX, c.ballY);
        const Player& target = opponent(9, c.targetX, c.targetY);
        NonPlayOnMark mark(*model, &target);
        const Vector2D point = mark.getMarkPoint();
        EXPECT_NEAR(point.x, c.x, 1e-3);
        EXPECT_NEAR(point.y, c.y, 1e-3);
        EXPECT_FALSE(mark.getUsedNormalPhysicalMark());
    }

    // Their goalkeeper caught the ball: half a metre in front of him.
    useBody(9, 0, 0, 0);
    at(100, PM_FREE_KICK_OPP);
    model->setVirtualPlayMode(VPM_GOALIE_CATCH_BALL_OPP);
    ball(48, 0);
    const Player& target = opponent(9, 30, 5);
    NonPlayOnMark mark(*model, &target);
    const Vector2D point = mark.getMarkPoint();
    EXPECT_NEAR(point.x, 30.5, 1e-4);
    EXPECT_NEAR(point.y, 5, 1e-4);
    EXPECT_TRUE(logged("MarkPoint : (30.50, 5.00)"));
}

TEST_F(NonPlayOnMarkTest, AFarOpponentGoesToTheNormalPhysicalMarkForTheBackPosts)
{
    // Opponent 9 40 m from the ball; number 4 (post 3) hands him over.
    useBody(4, -30, 5, 0);
    at(100, PM_KICK_IN_OPP);
    ball(20, 0);
    const Player& target = opponent(9, -20, 5);
    refreshFastIC();
    NormalPhysicalMark normal(*model, 9);
    normal.decide();
    const std::string expected = text(normal.getCommand());

    const std::size_t from = mainLog->text().size();
    EXPECT_EQ(decide(target), expected);
    EXPECT_TRUE(loggedSince(from, "return Normal PhysicalMark Point"));
    EXPECT_TRUE(loggedSince(from, "blockOpponent!!!"));
    // The turn point is still his place, and the neck still looks at him.
    EXPECT_TRUE(loggedSince(from, "TurnPoint: (-20.00, 5.00)"));
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL);
    EXPECT_EQ(form.headForm.targetNum, 9);

    // Number 9 (post 10) walks to the point 2 m from him toward the ball.
    useBody(9, -30, 5, 0);
    at(100, PM_KICK_IN_OPP);
    ball(20, 0);
    const Player& same = opponent(9, -20, 5);
    NonPlayOnMark mark(*model, &same);
    const Vector2D point = mark.getMarkPoint();
    EXPECT_FALSE(mark.getUsedNormalPhysicalMark());
    EXPECT_NEAR(point.x, -20 + 2 * 40 / std::sqrt(1625.0), 1e-4);
    EXPECT_NEAR(point.y, 5 - 2 * 5 / std::sqrt(1625.0), 1e-4);
}

TEST_F(NonPlayOnMarkTest, WalksToTheMarkPointAroundTheBallOrStraight)
{
    struct Case {
        const char* what;
        float targetX;
        const char* branch;
    };
    // The player at (-20, 0) facing the point; the ball at (0, 0). The mark
    // point (-10, 0) ends 10 m from the ball: straight, with power 30 for a
    // point ahead more than 2 m on the player's line. (-8.5, 0) ends within
    // the ball's 10 m.
    const Case cases[] = {
        {"straight", -12, "hooray! we can use PerfectGotoPoint"},
        {"around the ball", -10.5f, "we must use ForbiddenAreaGotoPoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(9, -20, 0, 0);
        at(100, PM_FREE_KICK_OPP);
        ball(0, 0);
        const Player& target = opponent(9, c.targetX, 0);
        const std::size_t from = mainLog->text().size();
        const std::string command = decide(target);
        EXPECT_TRUE(loggedSince(from, "Mark --> Going to MARK pos!!!"));
        EXPECT_TRUE(loggedSince(from, c.branch));
        EXPECT_TRUE(loggedSince(from, "Exiting NonPlayOnMark::decide"));
        EXPECT_EQ(command.rfind("(dash ", 0), 0u) << command;
    }
    EXPECT_TRUE(logged("Mark Dash Power: 30.00 Satety :30.00"));
    EXPECT_TRUE(logged("markPoint.asPoint() : (-10.00,0.00)"));
}

TEST_F(NonPlayOnMarkTest, OnTheMarkPointThePlayerFacesAcrossTheLineToTheBall)
{
    struct Case {
        const char* what;
        float targetX, selfX, selfDir;
        const char* command;
        const char* branch;
    };
    // Target and ball on the x axis: the turn point lies 10 m toward
    // smaller y, straight across.
    const Case cases[] = {
        {"facing across", -12, -10.5f, -90, "", "Exiting NonPlayOnMark::decide -- nothing to do"},
        {"0.5 off the point ahead of -34 is on it", -12, -10.5f, 0, "(turn 90.00)",
         "Mark --> Turning and setting the angle!!!"},
        // Behind x = -34 the tolerance is 0.3: (-42, 0) for a target at
        // -44 with the ball at -30.
        {"0.5 off the point behind -34 is not", -44, -42.5f, -90, nullptr, "Mark --> Going to MARK pos!!!"},
        {"0.2 off the point behind -34 is on it", -44, -42.2f, -90, "", "-- nothing to do"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(9, c.selfX, 0, c.selfDir);
        at(100, PM_FREE_KICK_OPP);
        ball(c.targetX < -34 ? -30 : 0, 0);
        const Player& target = opponent(9, c.targetX, 0);
        const std::size_t from = mainLog->text().size();
        const std::string command = decide(target);
        if (c.command != nullptr) {
            EXPECT_EQ(command, c.command);
        }
        EXPECT_TRUE(loggedSince(from, c.branch));
        EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL);
        EXPECT_EQ(form.headForm.targetNum, 9);
    }
}

TEST_F(NonPlayOnMarkTest, TurnPointFacesAcrossTheLineOrTheFarTarget)
{
    struct Case {
        const char* what;
        unsigned int self;
        PlayMode mode;
        float ballX, ballY, targetX, targetY;
        double x, y;
    };
    // The player at (0, -20).
    const Case cases[] = {
        // Direction ball - target 90: a quarter turn to 180.
        {"across the target's line", 9, PM_FREE_KICK_OPP, 0, 0, 0, -12, -10, -20},
        // Within 5 of the ball: across the player's own line to it (90 ->
        // 180), the same here; with the direction -90 to the ball it turns
        // to -180.
        {"target at the ball: across my line", 9, PM_FREE_KICK_OPP, 0, -30, 1, -28, -10, -20},
        // Their goal kick in front of their goal: across my own line.
        {"goal kick in front of their goal", 9, PM_GOAL_KICK_OPP, 47, -20, 40, 0, 0, -30},
        // Far from the ball for a back post (number 4, post 3): the target.
        {"far, back post", 4, PM_FREE_KICK_OPP, 30, 0, -10, 10, -10, 10},
        // Number 9: across his line, dir (40, -10) = -14.04 -> -104.04.
        {"far, not a back post", 9, PM_FREE_KICK_OPP, 30, 0, -10, 10, -2.42536, -29.70143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(c.self, 0, -20, 0);
        at(100, c.mode);
        ball(c.ballX, c.ballY);
        const Player& target = opponent(9, c.targetX, c.targetY);
        const Vector2D point = NonPlayOnMark(*model, &target).getTurnPoint();
        EXPECT_NEAR(point.x, c.x, 1e-4);
        EXPECT_NEAR(point.y, c.y, 1e-4);
    }
}

TEST_F(NonPlayOnMarkTest, DashPowerKeepsItsFractionAndTheStaminaReserve)
{
    struct Case {
        float qx, qy, stamina;
        float power;
    };
    // The player at (-20, 0), the target at (-10, 20).
    const Case cases[] = {
        {-25, 0, 8000, 100}, {-20.5f, 0, 8000, 50}, {-19.5f, 0.5f, 8000, 25}, {-17, 1, 8000, 30},
        {-15, 3.9f, 8000, 97.5f}, {-15, 4, 8000, 100}, {-25, 0, 2450, 47},
    };
    for (const Case& c : cases) {
        useBody(9, -20, 0, 0).setStamina(c.stamina);
        ball(20, 0);
        const Player& target = opponent(9, -10, 20);
        EXPECT_NEAR(NonPlayOnMark(*model, &target).getDashPower(Vector2D(c.qx, c.qy)), c.power, 1e-4)
            << c.qx << " " << c.qy;
    }
}

TEST_F(NonPlayOnMarkTest, WithoutATargetNothingIsDone)
{
    ball(0, 0);
    NonPlayOnMark mark(*model, nullptr);
    mark.decide(form);
    EXPECT_EQ(text(mark.getCommand()), "");
    EXPECT_EQ(form.headForm.targetNum, 0);
}

} // namespace
