#include "decision/OffensePositioning.h"

#include "foundation/Command.h"
#include "foundation/Line.h"
#include "foundation/SExpression.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

class OffensePositioningTest : public DecisionFixture {
protected:
    // The player far behind the play facing our goal (so that no home lies
    // ahead of him), the ball at (bx, by), an opponent keeping the offside
    // line at x 50; the opponents called name when one is given.
    void situation(unsigned int unum, float bx, float by, const char* name = nullptr)
    {
        useBody(unum, -45, 0, 180);
        if (name != nullptr) {
            // The name as a see message brings it (quoted).
            body().setViewQuality(VQ_HIGH);
            model->updateBySee(*SExpression::parseMessage(std::string("(see 100 ((p \"") + name + "\" 3) 20 0))"));
            WorldModelBuilder::forget(*model->fullPlayer(TID_OPPONENT, 2));
            build->body(-45, 0, 180);
        }
        ball(bx, by);
        opponent(7, 50, -30);
        at(100);
    }

    // The table's row at the ball (no fast intercept results).
    Point tableAt(int row) const
    {
        return WorldModelUtilities::getOffensePositioning().getWeightedPos(row, model->getBall()->getPos().asPoint(),
                                                                           1.2f);
    }

    Point targetOf()
    {
        OffensePositioning positioning(*model);
        positioning.execute();
        command = positioning.getCommand();
        return positioning.getTarget();
    }

    static void expectPoint(Point actual, Point expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4);
        EXPECT_NEAR(actual.y, expected.y, 1e-4);
    }

    std::unique_ptr<Command> command;
};

TEST_F(OffensePositioningTest, HomeIsTheTableRowOfTheForwardOrThePost)
{
    situation(10, 5, 3);
    // Forwards by uniform number, the others by post (7 holds post 7, 6
    // post 8).
    expectPoint(OffensePositioning(*model).getHomePos(), tableAt(10));
    useBody(6, 0, 0);
    ball(5, 3);
    expectPoint(OffensePositioning(*model).getHomePos(), tableAt(8));
    // With a fast intercept table the row is read at the first reach point.
    teammate(4, 10, 10);
    refreshFastIC();
    const Point reach = model->getFastIC().getResults().front().reachPoint;
    expectPoint(OffensePositioning(*model).getHomePos(),
                WorldModelUtilities::getOffensePositioning().getWeightedPos(8, reach, 1.2f));
}

TEST_F(OffensePositioningTest, ShiftsByPlayerAndBall)
{
    struct Case {
        unsigned int unum;
        float bx, by;
        int opponentBallCycles;
        // The shift from the table's row, as a function of that row.
        Point (*shift)(Point);
    };
    const Case cases[] = {
        // 11 follows the ball's y by a quarter, drops 15 m after 16 cycles
        // of their ball; near the goal a tenth and 5 m back.
        {11, 10, 8, 0, [](Point h) { return Point(h.x, h.y + 2); }},
        {11, 10, 8, 15, [](Point h) { return Point(h.x, h.y + 2); }},
        {11, 10, 8, 16, [](Point h) { return Point(h.x - 15, h.y + 2); }},
        {11, 37, 8, 0, [](Point h) { return Point(h.x - 5, h.y + 0.8f); }},
        // 10 keeps 8 m towards the middle, 9 likewise from the other side;
        // near the goal 3 m back; deep on the far side they cross over.
        {10, 20, 5, 0, [](Point h) { return Point(h.x, h.y - 8); }},
        {10, 35, 5, 0, [](Point h) { return Point(h.x - 3, h.y); }},
        {10, 40, -20, 0, [](Point h) { return Point(h.x - 3, std::max(h.y - 15, 0.0f)); }},
        {9, 20, 5, 0, [](Point h) { return Point(h.x, h.y + 8); }},
        {9, 35, 5, 0, [](Point h) { return Point(h.x - 3, h.y); }},
        {9, 40, 20, 0, [](Point h) { return Point(h.x - 3, std::min(h.y + 15, 0.0f)); }},
        // Post 6 (player 8) 4 m to its side, post 8 (player 6) to the
        // other, at most to x 33; near the goal 5 m up and 0.4 of the ball's
        // y.
        {8, 20, 5, 0, [](Point h) { return Point(std::min(h.x, 33.0f), h.y + 4); }},
        {6, 20, 5, 0, [](Point h) { return Point(std::min(h.x, 33.0f), h.y - 4); }},
        {8, 35, 10, 0, [](Point h) { return Point(std::min(h.x + 5, 33.0f), h.y + 4); }},
        {6, 35, 10, 0, [](Point h) { return Point(std::min(h.x + 5, 33.0f), h.y + 4); }},
        // Other posts keep the table's place.
        {7, 20, 5, 0, [](Point h) { return h; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unum) + " at " + std::to_string(c.bx) + " " + std::to_string(c.by) + " after "
                     + std::to_string(c.opponentBallCycles));
        situation(c.unum, c.bx, c.by);
        Share::oppTeamBallPossessorCount = c.opponentBallCycles;
        const Point home = OffensePositioning(*model).getHomePos();
        expectPoint(targetOf(), c.shift(home));
    }

}

TEST_F(OffensePositioningTest, ShiftsByTheOpponentsTeamName)
{
    struct Case {
        const char* name;  // nullptr: not seen yet
        float yFactor;
        float extraDistance;
        const char* line;
    };
    const Case cases[] = {
        {nullptr, 0.25f, 8, nullptr},
        {"Unique", 0.25f, 4, "Unique!!! => extraDist = 4.f"},
        {"Nemesis2010", 0, 10, "Nemesis!!! => extraDist = 2.f"},
        {"HELIOS2010", 0.25f, 8, "Helios!!! => extraDist = 6.f"},
        {"HELIOS2009", 0.25f, 8, "Helios!!! => extraDist = 6.f"},
        {"nemesis2010", 0.25f, 8, nullptr},
        {"Beta", 0.25f, 8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(none)");
        for (unsigned int unum : {11u, 10u, 9u}) {
            situation(unum, 10, 8, c.name);
            mainLog->clear();
            const Point home = OffensePositioning(*model).getHomePos();
            const Point target = targetOf();
            const float shift = unum == 11 ? 8 * c.yFactor : unum == 10 ? -c.extraDistance : c.extraDistance;
            EXPECT_NEAR(target.y, home.y + shift, 1e-4) << unum;
            EXPECT_TRUE(logged(std::string("Opponent Team Name = ") + (c.name != nullptr ? "\"" : "")
                               + (c.name != nullptr ? c.name : "")));
            if (c.line != nullptr) {
                EXPECT_TRUE(logged(c.line));
            }
        }
    }
}

TEST_F(OffensePositioningTest, StaysOnsideOnTheWayHome)
{
    // Player 11 (ball at (10, 0): no shift) at (0, -5) facing our goal;
    // the offside line of an opponent short of his home, and 0.75 m short
    // of it.
    situation(11, 10, 0);
    const Point home = OffensePositioning(*model).getHomePos();
    const float line = std::max(home.x - 5, 10.5f);
    ASSERT_GT(home.x, line - 0.75f);
    const float off = line - 0.75f;
    useBody(11, 0, -5, 180);
    ball(10, 0);
    opponent(7, line, 30);
    at(100);
    // Where the way from the player to his home crosses x = off.
    const float yAt = -5 + (home.y + 5) * off / home.x;
    mainLog->clear();
    expectPoint(targetOf(), Point(off, yAt));
    EXPECT_FALSE(logged("Az Offside Rad Shodam Khak bar saram!!!"));

    // Already beyond it (facing across the field): straight back, at his
    // own y.
    useBody(11, off + 1, -5, 90);
    ball(10, 0);
    opponent(7, line, 30);
    at(100);
    expectPoint(targetOf(), Point(off, -5));
    EXPECT_TRUE(logged("Az Offside Rad Shodam Khak bar saram!!!"));
}

// The offside cap reads the y of the way home at x = off; a way that runs
// along the y axis (within about 0.006 degrees) has none, and the player's
// own y stands for it. Player 11 (ball at (10, 0): no shift) 20 m short of
// his home in y and 1 mm short of it in x; an opponent keeps the line so
// that x = off lies halfway between them.
TEST_F(OffensePositioningTest, AWayHomeAlongTheYAxisAcrossTheLineKeepsThePlayersOwnY)
{
    situation(11, 10, 0);
    const Point home = OffensePositioning(*model).getHomePos();
    const Point self(home.x - 0.001f, home.y - 20);
    const float off = home.x - 0.0005f;
    // The opponent, not the ball, keeps the line.
    ASSERT_GT(off + 0.75f, 10);
    useBody(11, self.x, self.y, 180);
    ball(10, 0);
    opponent(7, off + 0.75f, 30);
    at(100);
    ASSERT_EQ(Line(self, std::atan2(home.y - self.y, home.x - self.x) * 180 / 3.14159265f).getY(off),
              Line::VERTICAL_LINE_Y);
    mainLog->clear();
    expectPoint(targetOf(), Point(off, self.y));
    EXPECT_FALSE(logged("Az Offside Rad Shodam Khak bar saram!!!"));
    // Half a millimetre from there: he turns where he stands.
    EXPECT_TRUE(logged("Turning"));
}

TEST_F(OffensePositioningTest, ForwardsRetreatWithTheBallDeepInOurHalf)
{
    struct Case {
        unsigned int unum;
        Point retreat;
    };
    for (const Case& c : {Case{9, Point(-16, -28)}, Case{10, Point(-16, 28)}, Case{11, Point(-16, 0)}}) {
        situation(c.unum, -30, 5);
        expectPoint(targetOf(), c.retreat);
    }
}

TEST_F(OffensePositioningTest, ForwardsSpreadAcrossTheFieldAboutTheCarrier)
{
    // Carrier 11 with the ball at (0, 2): the lanes are 3 m wide, 10 m
    // beyond the ball's y: ly = 12, diff = 10. 10 goes to y 12 or beyond,
    // 9 to y -8 or below; 11 keeps his place.
    struct Case {
        unsigned int unum;
        float (*lane)(float);
    };
    const Case cases[] = {
        {10, [](float y) { return std::max(y, 12.0f); }},
        {9, [](float y) { return std::min(y, -8.0f); }},
    };
    for (const Case& c : cases) {
        situation(c.unum, 0, 2);
        teammate(11, 0.3f, 2);
        refreshFastIC();
        ASSERT_TRUE(model->getFastIC().isOurTeamBallPossessor());
        OffensePositioning positioning(*model);
        const Point home = positioning.getHomePos();
        const float shifted = home.y + (c.unum == 10 ? -8.0f : 8.0f);
        EXPECT_NEAR(targetOf().y, std::min(std::max(c.lane(shifted), -32.0f), 32.0f), 1e-4) << c.unum;
    }
}

TEST_F(OffensePositioningTest, RunsStraightOnTurnsAtHomeAndBacksOffOnside)
{
    // Home within 25 degrees of the body direction: the target is 20 m
    // straight ahead, and the player dashes.
    situation(7, 20, 5);
    const Point home = OffensePositioning(*model).getHomePos();
    const float towards = std::atan2(home.y, home.x + 45) * 180 / 3.14159265f;
    body().setBodyDir(towards + 20);
    const float run = (towards + 20) * 3.14159265f / 180;
    expectPoint(targetOf(), Point(-45 + 20 * std::cos(run), 20 * std::sin(run)));
    EXPECT_TRUE(logged("Dashing to"));
    // The ball will be won by nobody of ours at x 20: 100 - 30.
    EXPECT_EQ(text(command), "(dash 70.00)");

    // At home, the ball 90 degrees to his right, while the opponents have
    // it: a turn to the ball.
    situation(7, 20, 5);
    const float toBall = std::atan2(5 - home.y, 20 - home.x) * 180 / 3.14159265f;
    ASSERT_GT(std::fabs(toBall + 90), 25);
    build->body(home.x, home.y, toBall + 90);
    mainLog->clear();
    targetOf();
    EXPECT_TRUE(logged("Turning"));
    EXPECT_EQ(text(command), "(turn 90.00)");

    // 2.5 m beyond the offside line with our ball, facing forwards (or
    // anywhere below 15 degrees, our goal too): a full backward dash.
    for (const auto& c : {std::pair<float, const char*>{0, "(dash -100.00)"},
                          std::pair<float, const char*>{-170, "(dash -100.00)"}}) {
        useBody(10, 22.5f, 0, c.first);
        opponent(5, 20, 10);
        ball(0, 0);
        teammate(7, 0.3f, 0);
        at(100);
        refreshFastIC();
        targetOf();
        EXPECT_EQ(text(command), c.second) << c.first;
    }
    useBody(10, 22.5f, 0, 20);
    opponent(5, 20, 10);
    ball(0, 0);
    teammate(7, 0.3f, 0);
    at(100);
    refreshFastIC();
    targetOf();
    EXPECT_NE(text(command), "(dash -100.00)");
}

TEST_F(OffensePositioningTest, DashPowerByWhereAndByWhomTheBallIsWon)
{
    struct Case {
        unsigned int unum;
        float bodyX;
        float stamina;
        float bx;
        bool ours;
        float power;
    };
    const Case cases[] = {
        // Ours and beyond x -10: full; theirs 30 less in their half, 60 in
        // ours; behind -10 60 less either way.
        {10, 0, 8000, 5, true, 100},
        {10, 0, 8000, 5, false, 70},
        {10, 0, 8000, -5, false, 40},
        {10, 0, 8000, -15, true, 40},
        // Posts 6 and 8 (player 8) start from 70, 40 when tired; never below
        // 30.
        {8, 0, 8000, 5, true, 70},
        {8, 0, 4000, 5, false, 30},
        // Player 11 without our ball: 100, 75 behind x -6, 20 less when
        // tired.
        {11, 0, 8000, 5, false, 100},
        {11, -10, 8000, 5, false, 75},
        {11, -10, 3000, 5, false, 55},
        {11, 0, 8000, -25, true, 100},
        {11, 0, 8000, 5, true, 100},
    };
    for (const Case& c : cases) {
        useBody(c.unum, c.bodyX, 30);
        body().setStamina(c.stamina);
        ball(c.bx, 0);
        if (c.ours)
            teammate(c.unum == 4 ? 5 : 4, c.bx + 0.3f, 0);
        else
            opponent(4, c.bx + 0.3f, 0);
        at(100);
        refreshFastIC();
        ASSERT_EQ(model->getFastIC().isOurTeamBallPossessor(), c.ours);
        EXPECT_FLOAT_EQ(OffensePositioning(*model).getDashPower(), c.power)
            << c.unum << " " << c.bodyX << " " << c.stamina << " " << c.bx << " " << c.ours;
    }
}

} // namespace
