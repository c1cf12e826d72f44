// The dribble's steering: the target fan of 36 directions and the turn or
// kick that replaces the dribble's command when the new target lies off the
// body.

#include "attack/Dribble.h"

#include "foundation/Command.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double PI = 3.14159265358979323846;
// The recorded server's body: player_size 0.3 + kickable_margin 0.7 +
// ball_size 0.085.
constexpr double KICKABLE_RADIUS = 1.085;

Point polarPoint(Point from, double length, double degrees)
{
    return Point(static_cast<float>(from.x + length * std::cos(degrees * PI / 180)),
                 static_cast<float>(from.y + length * std::sin(degrees * PI / 180)));
}

// The angle term of a fan direction a degrees from the first one, with the
// weight 1.6: 1.6 x (180 - |a|) / 30 x 0.15.
double angleTerm(double a)
{
    return 1.6 * (180 - std::fabs(a)) / 30 * 0.15;
}

class DribbleTargetFanTest : public DecisionFixture {
protected:
    // Values a dribble and takes its command.
    std::string dribble(Dribble& d)
    {
        d.getValue();
        DecideCommonTypes record;
        d.execute(record);
        command = d.getCommand();
        return text(command);
    }

    std::unique_ptr<Command> command;
};

TEST_F(DribbleTargetFanTest, WithoutOpponentsTheTargetStaysOnItsLineTenMetresAway)
{
    useBody(10, 0, 0, 0);
    ball(0.5f, 0);
    at(100);
    Dribble d(*model);
    d.getValue();
    EXPECT_EQ(d.getInitialTarget(), Point(52.5f, 0));
    EXPECT_NEAR(d.getTarget().x, 10, 1e-4);
    EXPECT_NEAR(d.getTarget().y, 0, 1e-4);
    // Every direction is worth its angle term alone: 1.44 for the first,
    // falling by 0.08 per 10 degrees to 0 opposite it.
    for (int i : {0, 1, 9, 18, 27, 35}) {
        const double a = i <= 18 ? 10 * i : 10 * i - 360;
        EXPECT_NEAR(d.getFanValue(i), angleTerm(a), 1e-4) << i;
    }
}

TEST_F(DribbleTargetFanTest, TheFanTurnsAroundOneOpponentInTheWay)
{
    // Player 10 at (0, 0) facing 0, the target (52.5, 0) straight ahead, an
    // opponent 6 m ahead and 2 m to the left. In the strip of each direction
    // (12 m long, 3 m to each side) he costs 8 x (side - ahead) x side / 3;
    // only -10 degrees and below leave him out of the strip. Every
    // direction but exactly 0 within 20 degrees of the body gains 0.04 x 1.6
    // for the opponent within 14.4 m.
    useBody(10, 0, 0, 0);
    ball(0.5f, 0);
    opponent(4, 6, 2);
    at(100);
    Dribble d(*model);
    d.getValue();

    // Straight ahead: the Part's own example, (2 - 6) x (2 x 4 / 12).
    EXPECT_NEAR(d.getFanValue(0), 8 * (2 - 6) * (2.0 * 4 / 12) + angleTerm(0), 1e-3);
    // 20 degrees: he stands 1.57 degrees off that line, 6.32 m out; 20
    // degrees off the body is too far for the bonus.
    const double dist = std::hypot(6, 2);
    const double off = (20 - std::atan2(2, 6) * 180 / PI) * PI / 180;
    const double side = dist * std::sin(off);
    const double ahead = dist * std::cos(off);
    EXPECT_NEAR(d.getFanValue(2), 8 * (side - ahead) * (side * 4 / 12) + angleTerm(20), 1e-3);
    // -10 degrees: out of the strip (3.01 m aside), the best direction.
    EXPECT_NEAR(d.getFanValue(35), angleTerm(-10) + 1.6 * 0.04, 1e-3);
    const Point expected = polarPoint(Point(0, 0), 10, -10);
    EXPECT_NEAR(d.getTarget().x, expected.x, 1e-3);
    EXPECT_NEAR(d.getTarget().y, expected.y, 1e-3);

    // The same opponent within 5 m weighs max(5 - dist, 1.5) times more.
    useBody(10, 0, 0, 0);
    ball(0.5f, 0);
    opponent(4, 3, 1);
    at(100);
    Dribble close(*model);
    close.getValue();
    const double closeDist = std::hypot(3, 1);
    EXPECT_NEAR(close.getFanValue(0), 8 * (1 - 3) * (1.0 * 4 / 12) * (5 - closeDist) + angleTerm(0), 1e-3);
}

TEST_F(DribbleTargetFanTest, DirectionsOverTheSideLineOrTheGoalLineAreExcluded)
{
    // The fan starts at exactly 0 degrees (player and ball on one line
    // parallel to the target's), so it holds 0, +-90 and 180 exactly.
    struct Case {
        float x, y;       // the player; the ball 0.5 ahead of him
        float direction;  // a fan direction
        bool excluded;
    };
    const Case cases[] = {
        {0, 31.5f, 10, true},   {0, 31.5f, 0, false},  {0, 31.5f, -10, false}, {0, 32, 0, true},
        {0, 32, -170, false},   {0, -31.5f, -10, true}, {0, -31.5f, 0, false},  {0, -32, 0, true},
        {50, 0, 80, true},      {50, 0, 90, false},     {50, 0, -100, false},   {50.5f, 0, 90, true},
        {50.5f, 0, -90, true},  {50.5f, 0, 100, false}, {0, 30.5f, 10, false},
    };
    for (const Case& c : cases) {
        useBody(7, c.x, c.y, 0);
        ball(c.x + 0.5f, c.y);
        at(100);
        Dribble d(*model);
        d.getValue();
        int index = -1;
        for (int i = 0; i < Dribble::FAN_COUNT; ++i)
            if (d.getFanDirection(i) == c.direction)
                index = i;
        ASSERT_GE(index, 0) << c.direction;
        EXPECT_EQ(d.getFanValue(index) < -500, c.excluded) << c.x << " " << c.y << " " << c.direction;
    }
}

TEST_F(DribbleTargetFanTest, ATargetOffTheBodyTurnsThePlayerOrPushesTheBallFirst)
{
    // Facing 90 with the target straight along x: 90 degrees to turn.
    // A ball resting 0.5 m away stays in reach through the turn: turn.
    useBody(10, 0, 0, 90);
    ball(0.5f, 0);
    at(100);
    Dribble resting(*model);
    EXPECT_EQ(dribble(resting), "(turn 90.00)");

    // A ball 1 m ahead of the body rolling on at 0.3 m/cycle would leave:
    // it is kicked in one cycle to the spot 1.085 - 0.1 - 0.2 from the body
    // along the chosen -30 (the ball lies straight ahead of the body next
    // cycle, which picks -30).
    useBody(10, 0, 0, 90);
    ball(0, 1.0f, 0, 0.3f);
    at(100);
    Dribble rolling(*model);
    ASSERT_EQ(dribble(rolling).rfind("(kick", 0), 0u) << text(command);
    EXPECT_EQ(rolling.getDirectionIndex(), 1);
    Ball next = *model->getBall();
    next.simulateByAction(*model->getBody(), command.get(), false);
    next.simulateByDynamics(*model->getBody(), 0, BS_NONE, Object::NO_COUNT);
    const Point spot = polarPoint(Point(0, 0), KICKABLE_RADIUS - 0.1 - 0.2, 60);
    EXPECT_NEAR(next.getPos().getX(), spot.x, 0.01);
    EXPECT_NEAR(next.getPos().getY(), spot.y, 0.01);
}

TEST_F(DribbleTargetFanTest, NearALineAndFacingItAnyAngleAwayFromItTurns)
{
    // The target 10 degrees right of the body: within the 30 degrees the
    // player keeps his dribble, unless he is close to the line he faces.
    struct Case {
        float x, y, bodyDir;
        bool turn;
    };
    const Case cases[] = {
        {0, 30.5f, 10, false}, {0, 31.5f, 10, true},  {0, 31.5f, -10, false},
        {0, -31.5f, -10, true}, {0, -30.5f, -10, false},
    };
    for (const Case& c : cases) {
        useBody(10, c.x, c.y, c.bodyDir);
        ball(c.x + 0.5f, c.y);
        at(100);
        Dribble d(*model);
        const std::string text = dribble(d);
        const std::string turn = c.bodyDir > 0 ? "(turn 10.00)" : "(turn -10.00)";
        EXPECT_EQ(text == turn, c.turn) << c.y << " " << c.bodyDir << " " << text;
    }

    // Beyond x 50 facing the goal line, the target behind the player: turn.
    useBody(10, 50.2f, 0, 0);
    ball(50.7f, 0);
    at(100);
    Dribble d(*model);
    EXPECT_EQ(dribble(d).rfind("(turn", 0), 0u) << text(command);
}

} // namespace
