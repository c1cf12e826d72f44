#include "defence/BlockOpponent.h"

#include "foundation/Command.h"
#include "foundation/Vector.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The walk goes from the opponent toward our goal line in steps of 0.2 and
// stops on the first point at least as far from the opponent as from the
// blocker (half as far for getBlockPoint). The recorded server's safe dash
// keeps 0.3 x 8000 + 3 = 2403 stamina.
class BlockOpponentTest : public DecisionFixture {
protected:
    Point execute(const Player& target, std::string& command)
    {
        refreshFastIC();
        BlockOpponent block(*model);
        block.execute(&target);
        command = text(block.getCommand());
        return lastTarget();
    }
    // The block point execute logged.
    Point lastTarget() const
    {
        const std::string& log = mainLog->text();
        const size_t at = log.rfind("BlockOpponent target is ");
        if (at == std::string::npos)
            return Point(1000, 1000);
        float x = 0, y = 0;
        std::sscanf(log.c_str() + at, "BlockOpponent target is %f, %f", &x, &y);
        return Point(x, y);
    }
};

TEST_F(BlockOpponentTest, BlockPointsOfOpponentsAheadAndBeside)
{
    struct Case {
        const char* what;
        float meX, meY, oppX, oppY;
        // execute's point (factor 1) and getBlockPoint's (factor 0.5).
        float executeX, evaluateX;
    };
    const Case cases[] = {
        // On his line 10.1 behind him: -20 - x >= x + 30.1 from x = -25.05;
        // -20 - x >= (x + 30.1) / 2 from x = -23.37.
        {"straight ahead", -30.1f, 0, -20, 0, -25.2f, -23.4f},
        // 4 beside his line, 5 behind him: u = -25 - x, u^2 >= (5 - u)^2 + 16
        // from u = 4.1; 4u^2 >= (5 - u)^2 + 16 from u = 2.39.
        {"beside", -30, 4, -25, 0, -29.2f, -27.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(3, c.meX, c.meY, 0);
        ball(0, 20);
        Player& target = opponent(9, c.oppX, c.oppY);
        std::string command;
        const Point point = execute(target, command);
        EXPECT_NEAR(point.x, c.executeX, 1e-3);
        EXPECT_FLOAT_EQ(point.y, c.oppY);
        EXPECT_TRUE(logged("myPos.dist(target) >= markTarget->pos().dist(target)"));
        const Point evaluated = BlockOpponent(*model).getBlockPoint(body().getPos(), target.getPos());
        EXPECT_NEAR(evaluated.x, c.evaluateX, 1e-3);
        EXPECT_FLOAT_EQ(evaluated.y, c.oppY);
    }
}

TEST_F(BlockOpponentTest, AnOpponentBehindOurDefenceLineOrOnOurGoalLineIsHisOwnBlockPoint)
{
    struct Case {
        float oppX, oppY;
    };
    // Teammate 2 at x -35 holds the defence line.
    for (const Case& c : {Case{-40, 3}, Case{-52, 5}, Case{-53, -2}}) {
        useBody(3, -30, 0, 0);
        ball(0, 20);
        teammate(2, -35, 10);
        Player& target = opponent(9, c.oppX, c.oppY);
        std::string command;
        EXPECT_EQ(execute(target, command), Point(c.oppX, c.oppY)) << c.oppX;
        EXPECT_EQ(BlockOpponent(*model).getBlockPoint(body().getPos(), target.getPos()), Point(c.oppX, c.oppY));
    }
    EXPECT_TRUE(logged("x az defside line gozasht"));
}

TEST_F(BlockOpponentTest, TheWalkEndsJustBeforeOurGoalLine)
{
    // The defender is far away and the ball holds the defence line at -52.4:
    // the walk from x -45 ends on its last point before x = -52.
    useBody(3, 0, 30, 0);
    ball(-52.4f, 20);
    Player& target = opponent(9, -45, 0);
    std::string command;
    const Point point = execute(target, command);
    EXPECT_GT(point.x, -52);
    EXPECT_LT(point.x, -51.8 + 1e-4);
    const Point evaluated = BlockOpponent(*model).getBlockPoint(body().getPos(), target.getPos());
    EXPECT_GT(evaluated.x, -52);
    EXPECT_LT(evaluated.x, -51.8 + 1e-4);
}

TEST_F(BlockOpponentTest, DashPowerByBallDistanceAndStamina)
{
    struct Case {
        const char* what;
        unsigned int unum;
        float ballX, distance, stamina;
        float power;
    };
    const Case cases[] = {
        {"far from the point", 3, 0, 5, 8000, 100},
        {"ball beyond x 15, a saving defender", 3, 20, 5, 8000, 70},
        {"ball beyond x 25", 6, 30, 5, 8000, 55},
        {"ball beyond x 25, not a saving player", 9, 30, 5, 8000, 100},
        {"within 2 m", 3, 0, 1.5f, 8000, 80},
        {"within 1 m", 3, 0, 0.5f, 8000, 60},
        {"tired", 3, 0, 5, 2700, 60},
        {"tired, limited by what the stamina can spend", 3, 0, 5, 2450, 47},
        // 70 - 15 - 20 - 20 - 40 = -25 would be a backward dash: 0.
        {"every deduction", 3, 30, 0.5f, 2700, 0},
        {"every deduction, not a saving player", 9, 30, 0.5f, 2700, 20},
    };
    for (const Case& c : cases) {
        useBody(c.unum, -20, 0, 0).setStamina(c.stamina);
        ball(c.ballX, 30);
        EXPECT_FLOAT_EQ(BlockOpponent(*model).getDashPower(Point(-20 + c.distance, 0)), c.power) << c.what;
    }
}

TEST_F(BlockOpponentTest, DashesStraightInPlayOnAndKeepsClearOfTheBallAtSetPlays)
{
    // Facing our goal, 4.9 m in front of the block point (-25.2, 0) behind
    // the player's back. In play on: a turn toward it. At the opponents'
    // kick-in with the ball at (-25, 0) the point lies inside the 10 m
    // circle and moves out to (-35.5, 0), straight ahead: a dash at the
    // circle's power.
    useBody(3, -30.1f, 0, 180);
    ball(-25, 0);
    Player& target = opponent(9, -20, 0);
    std::string command;
    at(100, PM_PLAY_ON);
    execute(target, command);
    EXPECT_EQ(command.rfind("(turn ", 0), 0u) << command;
    at(100, PM_KICK_IN_OPP);
    execute(target, command);
    EXPECT_EQ(command, "(dash 40.00)");
    EXPECT_TRUE(logged("Exiting BlockOpponent::execute"));
}

TEST_F(BlockOpponentTest, APlayerOnTheOpponentBlocksAtHisPosition)
{
    useBody(3, -20, 0, 0);
    ball(0, 20);
    Player& target = opponent(9, -20, 0);
    std::string command;
    EXPECT_EQ(execute(target, command), Point(-20, 0));
    // On the point: 100 less 20 and 20, and no dash at a point within 1.2 m.
    EXPECT_TRUE(logged("DashPower is 60.00"));
    EXPECT_EQ(command.rfind("(turn ", 0), 0u) << command;
}

TEST_F(BlockOpponentTest, NoTargetGivesAnEmptyCommand)
{
    useBody(3, -20, 0, 0);
    ball(0, 20);
    refreshFastIC();
    BlockOpponent block(*model);
    block.execute(nullptr);
    const std::unique_ptr<Command> command = block.getCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->toString(), "");
    EXPECT_TRUE(logged("no markTarget to block"));
}

}
