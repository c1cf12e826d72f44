#include "attack/Dribble.h"

#include "foundation/Command.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double PI = 3.14159265358979323846;
// The recorded server's body: player_size 0.3 + kickable_margin 0.7 +
// ball_size 0.085.
constexpr double KICKABLE_RADIUS = 1.085;

Point polarPoint(double length, double degrees)
{
    return Point(static_cast<float>(length * std::cos(degrees * PI / 180)),
                 static_cast<float>(length * std::sin(degrees * PI / 180)));
}

double degreesBetween(double fromX, double fromY, double toX, double toY)
{
    return std::atan2(toY - fromY, toX - fromX) * 180 / PI;
}

class DribbleTest : public DecisionFixture {
protected:
    // Player 10 at (0, 0) facing 0, at rest, the ball at (x, y).
    void withBall(float x, float y, float vx = 0, float vy = 0)
    {
        useBody(10, 0, 0, 0);
        ball(x, y, vx, vy);
        at(100);
    }

    // Values the dribble, then takes its command.
    std::string dribble(float* value = nullptr)
    {
        Dribble dribble(*model);
        const float v = dribble.getValue();
        if (value != nullptr)
            *value = v;
        index = dribble.getDirectionIndex();
        crowded = dribble.isCrowded();
        DecideCommonTypes record;
        dribble.execute(record);
        command = dribble.getCommand();
        return text(command);
    }

    // Where the ball is one cycle after the command, by the ball model.
    Point ballAfter(const Command& kick) const
    {
        Ball next = *model->getBall();
        next.simulateByAction(*model->getBody(), &kick, false);
        next.simulateByDynamics(*model->getBody(), 0, BS_NONE, Object::NO_COUNT);
        return next.getPos().asPoint();
    }

    int index = -1;
    bool crowded = false;
    std::unique_ptr<Command> command;
};

TEST_F(DribbleTest, InAnOpenFieldTheBallGoesToTheSideWhereItLies)
{
    // No player anywhere: no direction is crowded, so +30 (index 0) or -30
    // (index 1) by the side of the body the idle ball lies on; straight
    // ahead counts as the right side. The value: 35 + 40 (the target kept)
    // + 60 (nobody blocking) + 0 (far from goal) + 5.
    struct Case {
        float y;
        int index;
    };
    for (const Case& c : {Case{0.3f, 0}, Case{-0.3f, 1}, Case{0, 1}}) {
        withBall(0.5f, c.y);
        float value = 0;
        dribble(&value);
        EXPECT_EQ(index, c.index) << c.y;
        EXPECT_FALSE(crowded);
        EXPECT_FLOAT_EQ(value, 140) << c.y;
    }
}

TEST_F(DribbleTest, DashesWhileTheBallStaysInReachAndKicksItBesideTheBodyOtherwise)
{
    // Ball at (0.9, 0.3): a dash of 100 moves the body 0.6, and the ball is
    // then 0.42 away: still in reach and not in the way, so the dribble
    // dashes (at the stamina's recovery per cycle below 2500 stamina).
    for (const auto& c : {std::pair<float, const char*>{8000, "(dash 100.00)"},
                          std::pair<float, const char*>{2500, "(dash 100.00)"},
                          std::pair<float, const char*>{2499, "(dash 45.00)"}}) {
        withBall(0.9f, 0.3f);
        body().setStamina(c.first);
        EXPECT_EQ(dribble(), c.second) << c.first;
    }

    // Ball at (0.5, 0.3): after the dash it would lie 0.32 from the body,
    // in the way: the ball is kicked 0.58 of the way towards the spot
    // 1.085 - 0.1 away along +30, where it lies one cycle later.
    withBall(0.5f, 0.3f);
    ASSERT_EQ(dribble().rfind("(kick", 0), 0u) << text(command);
    const Point spot = polarPoint(KICKABLE_RADIUS - 0.1, 30);
    const Point expected(0.5f + 0.58f * (spot.x - 0.5f), 0.3f + 0.58f * (spot.y - 0.3f));
    const Point after = ballAfter(*command);
    EXPECT_NEAR(after.x, expected.x, 0.01);
    EXPECT_NEAR(after.y, expected.y, 0.01);
}

TEST_F(DribbleTest, AFastBallIsStoppedNearerTheBody)
{
    // Faster than 1.2: the kick point lies 0.5 (not 0.1) inside the
    // kickable radius. The ball rolls out of reach without a touch, so it is
    // kicked, to the point 0.58 of the way from it to that spot.
    withBall(0.5f, 0.3f, 1.3f, 0);
    ASSERT_EQ(dribble().rfind("(kick", 0), 0u) << text(command);
    EXPECT_EQ(index, 0);
    const Point spot = polarPoint(KICKABLE_RADIUS - 0.5, 30);
    const Point expected(0.5f + 0.58f * (spot.x - 0.5f), 0.3f + 0.58f * (spot.y - 0.3f));
    const Point after = ballAfter(*command);
    EXPECT_NEAR(after.x, expected.x, 0.01);
    EXPECT_NEAR(after.y, expected.y, 0.01);
}

TEST_F(DribbleTest, ACrowdedPointTurnsTheDribbleAwayAndOnlyOpponentsCost)
{
    // A player at (2.3, 1.3) stands within 1.8 of the candidate points of
    // +30 and +15 only: the crowded set, and -30 the first free direction.
    // A teammate there costs nothing; an opponent costs the blocked weight
    // (-35 within 4 m) and 3 x (3.6 x (2.8 - d))^2 for his distance d to the
    // -30 point (0.1 inside the radius). The opponent also turns the target
    // fan: 2.6 m away at a bearing of 29.5 degrees he stands in the strips
    // of 0 and -10 degrees; -20 degrees passes him and the target bonus is
    // 40 - 20.
    const Point minus30 = polarPoint(KICKABLE_RADIUS - 0.1, -30);
    const double d = std::hypot(2.3 - minus30.x, 1.3 - minus30.y);
    const double inline30 = 3 * std::pow(3.6 * (2.8 - d), 2);
    struct Case {
        bool opponent;
        double value;
    };
    for (const Case& c : {Case{false, 140}, Case{true, 35 + 20 - inline30 - 35 + 5}}) {
        withBall(0.9f, -0.3f);
        if (c.opponent)
            opponent(5, 2.3f, 1.3f);
        else
            teammate(9, 2.3f, 1.3f);
        float value = 0;
        dribble(&value);
        EXPECT_TRUE(crowded) << c.opponent;
        EXPECT_EQ(index, 1) << c.opponent;
        EXPECT_NEAR(value, c.value, 0.01) << c.opponent;
    }
}

TEST_F(DribbleTest, TheTargetByBallPostAndPenalty)
{
    struct Case {
        unsigned int unum;  // 10: post 9; 7: post 7; 8: post 6; 6: post 8
        float bx, by;
        PlayMode mode;
        Point target;
    };
    const Case cases[] = {
        {10, 20, -5, PM_PLAY_ON, Point(52.5f, -5)},
        {7, 40, 0, PM_PLAY_ON, Point(52.5f, 0)},
        {7, 40, 0.5f, PM_PLAY_ON, Point(41, 0)},
        {7, 43, 10, PM_PLAY_ON, Point(41, 0)},
        {8, 30, 5, PM_PLAY_ON, Point(52.5f, 30)},
        {6, 30, 5, PM_PLAY_ON, Point(52.5f, -30)},
        {8, 38.5f, 0, PM_PLAY_ON, Point(52.5f, 0)},
        {10, 35, 2, PM_PENALTY_READY, Point(52.5f, 34)},
        {10, 35, -2, PM_PENALTY_READY, Point(52.5f, -34)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unum) + " " + std::to_string(c.bx) + " " + std::to_string(c.by));
        useBody(c.unum, c.bx - 0.5f, c.by, 0);
        ball(c.bx, c.by);
        at(100, c.mode);
        model->setVirtualPlayMode(c.mode == PM_PENALTY_READY ? VPM_PENALTY_TAKEN : VPM_NONE);
        Dribble dribble(*model);
        dribble.getValue();
        EXPECT_EQ(dribble.getInitialTarget(), c.target);
    }

    // A target set before the valuation holds for it alone.
    useBody(10, -0.5f, 0, 0);
    ball(0, 0);
    Dribble dribble(*model);
    dribble.setTarget(0, 30);
    dribble.getValue();
    EXPECT_EQ(dribble.getInitialTarget(), Point(0, 30));
    dribble.getValue();
    EXPECT_EQ(dribble.getInitialTarget(), Point(52.5f, 0));
}

TEST_F(DribbleTest, BlockedWeightByTheNearestOpponent)
{
    struct Case {
        std::vector<float> distances;
        float weight;
    };
    const Case cases[] = {
        {{}, 60}, {{3.9f}, -35}, {{4.5f}, -17}, {{7.9f}, -10}, {{8}, 25}, {{20, 4.5f}, -17}, {{8, 30}, 25},
    };
    for (const Case& c : cases) {
        withBall(0.5f, 0);
        unsigned int unum = 2;
        for (float distance : c.distances)
            opponent(unum++, 0, distance);
        EXPECT_FLOAT_EQ(Dribble(*model).DribbleBlockedWeight(), c.weight) << c.distances.size();
    }
}

TEST_F(DribbleTest, ShootWeightByTheGoalAngleAndTheDistanceFromTheGoalBand)
{
    // The mouth seen from the player between (52.5, 7) and (52.5, -7), or
    // the larger gap beside a goalkeeper standing in it; minus 1.15 per
    // metre beyond 10 m from the goal line's part |y| <= 4; doubled.
    const auto mouth = [](double x, double y) {
        return std::fabs(degreesBetween(x, y, 52.5, 7) - degreesBetween(x, y, 52.5, -7));
    };
    struct Case {
        float x, y;
        bool goalie;
        float goalieX, goalieY;
        double weight;
    };
    const double gapBesideCentre = degreesBetween(45, 0, 52.5, 7);
    const Case cases[] = {
        {45, 0, false, 0, 0, 2 * mouth(45, 0)},
        // A goalkeeper in the middle of the mouth: the gap beside him.
        {45, 0, true, 52, 0, 2 * gapBesideCentre},
        // On the line to the upper post: the whole mouth is the larger gap.
        {45, 0, true, 48.75f, 3.5f, 2 * mouth(45, 0)},
        // Beside the mouth: goalkeeper off the mouth's angle, all of it.
        {45, 0, true, 52, 20, 2 * mouth(45, 0)},
        // Behind the player he blocks nothing of it either.
        {45, 0, true, 30, 0, 2 * mouth(45, 0)},
        // 6 m off the band, 7.5 m from the line: 9.6 m, no distance cost.
        {45, 10, false, 0, 0, 2 * mouth(45, 10)},
        // 20 m away on the centre line: 10 m cost 11.5 degrees.
        {32.5f, 0, false, 0, 0, 2 * (mouth(32.5, 0) - 11.5)},
        // At midfield the weight is 0.
        {0, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        useBody(10, c.x, c.y, 0);
        ball(c.x + 0.5f, c.y);
        if (c.goalie)
            opponent(1, c.goalieX, c.goalieY, true);
        EXPECT_NEAR(Dribble(*model).DribbleShootWeight(), c.weight, 0.01) << c.x << " " << c.y;
    }
}

} // namespace
