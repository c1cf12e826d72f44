#include "defence/NormalPhysicalMark.h"

#include "defence/BlockOpponent.h"
#include "foundation/Command.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Spot {
    float x, y;
};

// Defender 3 marks opponent 9. The recorded server's player type 0 reaches
// its top speed with power 105, so a goto's dash is the asked power up to
// 100; the safe dash keeps 0.3 x 8000 + 3 = 2403 stamina.
class NormalPhysicalMarkTest : public DecisionFixture {
protected:
    // Runs the decision on opponent 9; the command's text.
    std::string decide(NormalPhysicalMark& mark)
    {
        refreshFastIC();
        mark.decide();
        return text(mark.getCommand());
    }
    bool loggedSince(std::size_t from, const std::string& line) const
    {
        return mainLog->text().find(line, from) != std::string::npos;
    }
};

TEST_F(NormalPhysicalMarkTest, MarkPointsBehindTheTargetOrJustInFrontOfADeepOne)
{
    struct Case {
        const char* what;
        Spot target;
        float ballX, ballY, ballVx, ballVy;
        float x, y;
        double markDistance;
    };
    const Case cases[] = {
        // Not wide: 3 behind him, never behind x = -36.
        {"in front of the deep line", {-20, 0}, 0, 0, 0, 0, -23, 0, 3},
        {"held on the deep line", {-35, 0}, -20, 0, 0, 0, -36, 0, 3},
        // Ball behind -36: 1.2 behind; between -36 and -34 in front of the
        // ball he is marked on the ball's coming y (5 + 2 x 0.5).
        {"ball deep, on its coming y", {-35, 0}, -40, 5, 0, 0.5f, -36, 6, 1.2},
        // Wide (|T.y - 0.4 B.y| > 20): the distance by his x, then 3 behind
        // him above y 0, 3 in front below.
        {"wide in the middle, above", {-10, 25}, 0, 0, 0, 0, -13, 25, 6},
        {"wide up the field, below", {10, -25}, 0, 0, 0, 0, 13, -25, 10},
        {"wide, clamped into the field", {60, 40}, 0, 0, 0, 0, 51, 30, 10},
        // At x = -36 the deep point: half a metre in front of him with the
        // ball central and in front of the deep line.
        {"exactly on the deep line", {-36, 5}, -20, 0, 0, 0, -36.5f, 5, 3},
        {"deep, 0.3 toward the ball's side", {-40, 10}, -35, 0, 0, 0, -40.5f, 9.7f, 3},
        {"deep and wide of the goal, 0.7 inward", {-40, 16}, -35, 0, 0, 0, -40.5f, 15.3f, 3},
        // The ball deep too: m = min(1.5, |C - T| / 3) beyond his x less
        // 0.5, on the ball's coming y.
        {"deep with the ball deep", {-40, 10}, -45, 0, 0.5f, 0, -39, 0, 1.2},
        {"deep, a third of the ball's way", {-40, 1}, -41, 0, 0, 0, -40.0286f, 0, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(3, -30, 20, 0);
        ball(c.ballX, c.ballY, c.ballVx, c.ballVy);
        opponent(9, c.target.x, c.target.y);
        NormalPhysicalMark mark(*model, 9);
        decide(mark);
        const Vector point = mark.getMarkPoint();
        EXPECT_NEAR(point.getX(), c.x, 1e-3);
        EXPECT_NEAR(point.getY(), c.y, 1e-3);
        EXPECT_DOUBLE_EQ(mark.getMarkDistance(), c.markDistance);
    }
}

TEST_F(NormalPhysicalMarkTest, DashPowerSlowsForAPointJustAheadAndBeside)
{
    struct Case {
        const char* what;
        float targetX;
        float qx, qy;
        float stamina;
        int power;
    };
    // The player at (-20, 0).
    const Case cases[] = {
        {"behind", -10, -25, 0, 8000, 100},
        {"within a metre behind", -10, -20.5f, 0, 8000, 50},
        {"just ahead, within 2 m aside", -10, -19.5f, 0.5f, 8000, 25},
        {"more than 2 ahead, within 2 aside", -10, -17, 1, 8000, 30},
        {"3 aside", -10, -15, 3, 8000, 75},
        {"3.9 aside, truncated", -10, -15, 3.9f, 8000, 97},
        {"4 aside", -10, -15, 4, 8000, 100},
        {"target behind -30", -31, -19.5f, 0.5f, 8000, 50},
        {"what the stamina can spend", -10, -25, 0, 2450, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(3, -20, 0, 0).setStamina(c.stamina);
        ball(20, 0);
        opponent(9, c.targetX, 20);
        NormalPhysicalMark mark(*model, 9);
        decide(mark);
        EXPECT_EQ(mark.getDashPower(Vector(c.qx, c.qy)), c.power);
    }
}

TEST_F(NormalPhysicalMarkTest, BlocksUntilCloseThenWalksOntoTheMarkPointAndTurnsThere)
{
    at(100, PM_FREE_KICK_OPP);
    struct Case {
        const char* what;
        float selfX, selfY, selfDir;
        const char* command;
        const char* branch;
    };
    // Opponent 9 at (-20, 0), the ball at rest at (0, 0): mark point
    // (-23, 0), move point one metre ahead of the player.
    const Case cases[] = {
        {"on the mark point, faces ahead", -23, 0, 90, "(turn 90.00)", "changing body dir"},
        // 4 from him, 1 from the point: close; a point ahead within 2 m of
        // the player's y: power 25.
        {"a metre from the point", -24, 0, 0, "(dash 25.00)", "CHESBOONDANE 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(3, c.selfX, c.selfY, c.selfDir);
        at(100, PM_FREE_KICK_OPP);
        ball(0, 0);
        opponent(9, -20, 0);
        NormalPhysicalMark mark(*model, 9);
        const std::size_t from = mainLog->text().size();
        EXPECT_EQ(decide(mark), c.command);
        EXPECT_TRUE(loggedSince(from, c.branch));
        EXPECT_FALSE(loggedSince(from, "return BlockOpponent"));
    }

    // Far from him and from the point: the block of BlockOpponent.
    useBody(3, -30, 10, 0);
    at(100, PM_FREE_KICK_OPP);
    ball(0, 0);
    const Player& target = opponent(9, -20, 0);
    refreshFastIC();
    BlockOpponent block(*model);
    block.execute(&target);
    const std::string blocking = text(block.getCommand());
    NormalPhysicalMark mark(*model, 9);
    const std::size_t from = mainLog->text().size();
    EXPECT_EQ(decide(mark), blocking);
    EXPECT_TRUE(loggedSince(from, "return BlockOpponent"));
}

TEST_F(NormalPhysicalMarkTest, ADeepMarkPointIsPulledUpToMinus36WhileThePlayIsAhead)
{
    struct Case {
        const char* what;
        float ballX, ballVx;
        bool kickerAhead;
        const char* markPoint;
        const char* command;
    };
    // Opponent 9 at (-40, 0); the player at (-38, 0) facing up the field.
    const Case cases[] = {
        // The ball's coming place beyond -31: the point moves from (-40.5,
        // 0) to (-36, 0) and the dash ahead is at full power.
        {"ball ahead", -20, 0, false, "markPoint : -36.00, 0.00", "(dash 100.00)"},
        // Ball deep: the point (-39.75, 0) stays, 1.75 behind the player,
        // who dashes backwards to it.
        {"ball deep", -45, 0, false, "markPoint : -39.75, 0.00", "(dash -100.00)"},
        // The ball coming to -32.5 stays deep, unless an opponent can kick
        // it: then his place (-30, 0) decides.
        {"ball coming deep", -30.5f, -1, false, "markPoint : -40.50, 0.00", nullptr},
        {"an opponent kicks it ahead", -30.5f, -1, true, "markPoint : -36.00, 0.00", "(dash 100.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(3, -38, 0, 0);
        at(100, PM_FREE_KICK_OPP);
        ball(c.ballX, 0, c.ballVx, 0);
        opponent(9, -40, 0);
        if (c.kickerAhead)
            opponent(7, -30, 0);
        NormalPhysicalMark mark(*model, 9);
        const std::size_t from = mainLog->text().size();
        const std::string command = decide(mark);
        // The last mark point logged is the one moved to.
        const std::size_t last = mainLog->text().rfind("markPoint : ");
        ASSERT_GE(last, from);
        EXPECT_EQ(mainLog->text().compare(last, std::string(c.markPoint).size(), c.markPoint), 0)
            << mainLog->text().substr(last, 40);
        if (c.command != nullptr) {
            EXPECT_EQ(command, c.command);
        }
    }
}

TEST_F(NormalPhysicalMarkTest, ANumberThatNamesNoOpponentBuildsAnEmptyCommand)
{
    ball(0, 0);
    for (int unum : {0, 12, -3}) {
        NormalPhysicalMark mark(*model, unum);
        EXPECT_EQ(decide(mark), "") << unum;
        EXPECT_EQ(mark.getMarkPoint().asPoint(), body().getPos().asPoint());
        EXPECT_EQ(mark.getDashPower(Vector(5, 5)), 0);
    }
}

} // namespace
