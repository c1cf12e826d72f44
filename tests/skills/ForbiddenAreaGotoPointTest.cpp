#include "skills/ForbiddenAreaGotoPoint.h"

#include "foundation/Command.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The body starts at (0, 0) facing 0 at rest unless a test places it.
class ForbiddenAreaGotoPointTest : public SkillFixture {
protected:
    // The command of one cycle, built for the player where it stands.
    using Step = std::function<std::unique_ptr<Command>(const Body&)>;
    // How deep a point lies inside the area (negative outside), metres.
    using Depth = std::function<float(Point)>;

    // Follows the commands cycle after cycle with the body model from where
    // the body stands, until the player comes within arrival of the target
    // or the cycles run out. Returns the greatest depth inside the area of
    // every position on the way; reached tells whether it arrived.
    float follow(const Step& step, const Depth& depth, Point target, float arrival, int cycles, bool& reached)
    {
        Body player = body();
        float worst = depth(player.getPos().asPoint());
        reached = false;
        for (int cycle = 0; cycle < cycles && !reached; ++cycle) {
            std::unique_ptr<Command> command = step(player);
            EXPECT_NE(command, nullptr);
            player.simulateByAction(command.get(), false);
            player.simulateByDynamics(false);
            worst = std::max(worst, depth(player.getPos().asPoint()));
            reached = player.getDistance(target) < arrival;
        }
        return worst;
    }
};

TEST_F(ForbiddenAreaGotoPointTest, CircleFormMovesTargetsOutAndLeadsThePlayerOut)
{
    const Point centre(0, 0);
    // Deep inside: led out radially to R + 0.5.
    build->body(-3, 4, 0);
    ForbiddenAreaGotoPoint escape(20, 0, centre, 10, body(), false);
    EXPECT_TRUE(escape.isInsideArea());
    EXPECT_NEAR(escape.getGotoPoint().x, -6.3f, 0.0001f);
    EXPECT_NEAR(escape.getGotoPoint().y, 8.4f, 0.0001f);
    EXPECT_TRUE(escape.isMoving());
    EXPECT_EQ(text(escape.getCommand()), "(turn -126.87)");

    // Keep behind: the target's x is cut back to C.x - 1.5 first, then the
    // point is pushed out radially.
    build->body(-20, 0, 0);
    ForbiddenAreaGotoPoint behind(5, 3, centre, 10, body(), true);
    EXPECT_TRUE(behind.isTargetChanged());
    EXPECT_FALSE(behind.isInsideArea());
    const Point pushed = behind.getGotoPoint();
    EXPECT_NEAR(std::hypot(pushed.x, pushed.y), 10.5f, 0.0001f);
    EXPECT_NEAR(pushed.y / pushed.x, 3 / -1.5f, 0.0001f);
    EXPECT_EQ(behind.getTargetZone(), 0);

    // A target outside stays; the way is free: straight there.
    build->body(-20, 15, 0);
    ForbiddenAreaGotoPoint free(20, 15, centre, 10, body(), false);
    EXPECT_FALSE(free.isTargetChanged());
    EXPECT_EQ(text(free.getCommand()), "(dash 40.00)");
}

TEST_F(ForbiddenAreaGotoPointTest, CircleFormGoesRoundWideNearTheCircleAndAlongTheTangent)
{
    // The circle of radius 10 about (0, 0) lies between the player on the
    // x axis and the target (20, 0); both detour points, above and below the
    // centre, are as far and both need a turn: the one below is taken.
    struct Case {
        float bodyX;
        const char* text;
    };
    const Case cases[] = {
        // 5 m outside: the detour point lies R + 5 from the centre, at
        // (0, -15), and the way there stays clear of the circle.
        {-15, "(turn 45.00)"},
        // 15 m outside: the detour point (0, -10) lies on the circle, the way
        // there would cut into it: along the tangent to R + 0.5 instead,
        // asin(10.5 / 25) off the centre.
        {-25, "(turn 24.83)"},
        // Just inside (9.5 from the centre, no escape): sideways along the circle.
        {-9.5f, "(turn 90.00)"},
    };
    for (const Case& c : cases) {
        build->body(c.bodyX, 0, 0);
        ForbiddenAreaGotoPoint go(20, 0, Point(0, 0), 10, body(), false);
        EXPECT_FALSE(go.isInsideArea());
        EXPECT_FALSE(go.isTargetChanged());
        EXPECT_EQ(text(go.getCommand()), c.text) << c.bodyX;
    }

    // With the circle behind the player the way is free, though the line
    // through the player and the target runs through the centre.
    build->body(15, 0, 0);
    ForbiddenAreaGotoPoint ahead(40, 0, Point(0, 0), 10, body(), false);
    EXPECT_EQ(text(ahead.getCommand()), "(dash 40.00)");
}

TEST_F(ForbiddenAreaGotoPointTest, CirclePathsNeverEnterTheCircle)
{
    // Around a circle of radius 10 at (0, 0), from starts all round it to
    // targets on the other side, and past it with the circle behind.
    struct Case {
        float bodyX, bodyY, bodyDir, x, y;
    };
    const Case cases[] = {
        {-25, 0, 0, 25, 0},    {-25, 1, 0, 25, -1},   {-12, 0, 0, 15, 0},    {-10.5f, 3, 90, 15, -2},
        {0, -20, 90, 0, 20},   {15, 15, 180, -15, -15}, {-20, 5, 0, 20, 5},  {20, -3, 180, -20, 3},
        {-11, 0, 180, 20, 0},  {12, 0, 0, 30, 0},     {15, 0, 0, 40, 0},     {-30, 0, 0, 14, 0},
    };
    for (const Case& c : cases) {
        build->body(c.bodyX, c.bodyY, c.bodyDir);
        const Step step = [&](const Body& player) {
            return ForbiddenAreaGotoPoint(c.x, c.y, Point(0, 0), 10, player, false).getCommand();
        };
        const Depth depth = [](Point p) { return 10 - std::hypot(p.x, p.y); };
        bool reached = false;
        const float worst = follow(step, depth, Point(c.x, c.y), 1.5f, 300, reached);
        EXPECT_LE(worst, 0) << c.bodyX << ", " << c.bodyY << " to " << c.x << ", " << c.y;
        EXPECT_TRUE(reached) << c.bodyX << ", " << c.bodyY << " to " << c.x << ", " << c.y;
    }

    // A straight way that passes no more than 0.07 inside counts as free:
    // the player grazes the circle by no more than that.
    build->body(-20, 9.95f, 0);
    const Step graze = [](const Body& player) {
        return ForbiddenAreaGotoPoint(20, 9.95f, Point(0, 0), 10, player, false).getCommand();
    };
    bool reached = false;
    const float worst =
        follow(graze, [](Point p) { return 10 - std::hypot(p.x, p.y); }, Point(20, 9.95f), 1.5f, 300, reached);
    EXPECT_GT(worst, 0);
    EXPECT_LE(worst, 0.07f);
    EXPECT_TRUE(reached);
}

TEST_F(ForbiddenAreaGotoPointTest, StripFormMovesTargetsToTheNearestBorderAndLeadsThePlayerOut)
{
    // The strip x > 0, -5 < y < 5.
    struct Case {
        float bodyX, bodyY, x, y;
        float gotoX, gotoY;
        bool changed, inside;
        int zone;
    };
    const Case cases[] = {
        // Targets inside go to the nearest border: the edge, the lower or the upper side.
        {-10, 0, 1, 0, 0, 0, true, false, 3},
        {-10, 0, 8, -4, 8, -5, true, false, 5},
        {-10, 0, 8, 4.5f, 8, 5, true, false, 1},
        // A target outside stays.
        {-10, 0, -3, 0, -3, 0, false, false, 3},
        // More than 0.8 inside, the player is led to its nearest border.
        {3, 1, -3, 0, 0, 0, false, true, 1},
        {6, -4, -3, 0, 6, -5, false, true, 1},
        {6, 3.5f, -3, 0, 6, 5, false, true, 1},
    };
    for (const Case& c : cases) {
        build->body(c.bodyX, c.bodyY, 0);
        ForbiddenAreaGotoPoint go(c.x, c.y, 0, -5, 5, body());
        EXPECT_NEAR(go.getGotoPoint().x, c.gotoX, 0.0001f) << c.x << ", " << c.y;
        EXPECT_NEAR(go.getGotoPoint().y, c.gotoY, 0.0001f) << c.x << ", " << c.y;
        EXPECT_EQ(go.isTargetChanged(), c.changed) << c.x << ", " << c.y;
        EXPECT_EQ(go.isInsideArea(), c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(go.getTargetZone(), c.zone) << c.x << ", " << c.y;
        EXPECT_TRUE(go.isMoving());
        EXPECT_NE(go.getCommand(), nullptr);
    }
}

TEST_F(ForbiddenAreaGotoPointTest, StripFormGoesRoundTheNearEndOnlyWhenTheWayCrossesTheStrip)
{
    struct Case {
        float bodyX, bodyY, x, y;
        const char* text;
    };
    const Case cases[] = {
        // Both on the near side (zones 2 and 4): straight down.
        {-3, 8, -3, -8, "(turn 90.00)"},
        // Zone 1 to zone 5: first to the upper corner (-1.5, 6.5).
        {10, 8, 10, -8, "(turn 172.57)"},
        // Zone 5 to zone 3: first to the lower corner (-1.5, -6.5).
        {10, -8, -10, 0, "(turn -172.57)"},
        // Zone 3 to zone 1: first straight up to the upper corner.
        {-1.5f, 0, 10, 8, "(turn -90.00)"},
    };
    for (const Case& c : cases) {
        build->body(c.bodyX, c.bodyY, 0);
        ForbiddenAreaGotoPoint go(c.x, c.y, 0, -5, 5, body());
        EXPECT_EQ(text(go.getCommand()), c.text) << c.bodyX << ", " << c.bodyY;

        // The bounds in the other order give the same.
        ForbiddenAreaGotoPoint swapped(c.x, c.y, 0, 5, -5, body());
        EXPECT_EQ(text(swapped.getCommand()), c.text) << c.bodyX << ", " << c.bodyY;
        EXPECT_EQ(swapped.getTargetZone(), go.getTargetZone());
    }
}

TEST_F(ForbiddenAreaGotoPointTest, StripPathsNeverEnterTheStrip)
{
    struct Case {
        float bodyX, bodyY, x, y;
    };
    const Case cases[] = {
        {10, 10, 10, -10}, {-10, 0, 10, 10},  {-10, -10, 20, 10}, {20, -8, -10, 0},
        {-5, 8, 5, -8},    {3, 6, -4, -12},   {30, 5.5f, 30, -6}, {-1, -20, 15, 7},
    };
    const Depth depth = [](Point p) { return std::min({p.x - 0, p.y + 5, 5 - p.y}); };
    for (const Case& c : cases) {
        build->body(c.bodyX, c.bodyY, 0);
        const Step step = [&](const Body& player) {
            return ForbiddenAreaGotoPoint(c.x, c.y, 0, -5, 5, player).getCommand();
        };
        bool reached = false;
        const float worst = follow(step, depth, Point(c.x, c.y), 1.5f, 300, reached);
        EXPECT_LE(worst, 0) << c.bodyX << ", " << c.bodyY << " to " << c.x << ", " << c.y;
        EXPECT_TRUE(reached) << c.bodyX << ", " << c.bodyY << " to " << c.x << ", " << c.y;
    }
}

} // namespace
