#include "attack/SRP.h"

#include "foundation/Command.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SRPTest : public DecisionFixture {
protected:
    // Player 10 half a metre behind the ball, facing it along bodyDir; the
    // sectors within 87.5 degrees of lookDir just seen (a wide view).
    void withBall(float bx, float by, float bodyDir = 0, float lookDir = 0)
    {
        const float x = bx - 0.5f * std::cos(bodyDir * 3.14159265f / 180);
        const float y = by - 0.5f * std::sin(bodyDir * 3.14159265f / 180);
        useBody(10, x, y, lookDir);
        body().setViewWidth(VW_WIDE);
        model->refreshVisibleSectors();
        build->body(x, y, bodyDir);
        ball(bx, by);
        at(100);
    }

    static SRPEntry entry(float direction, Point reach, int own, int opp)
    {
        SRPEntry e;
        e.direction = direction;
        e.speed = 1.5f;
        e.reachPoint = reach;
        e.ownReachCycle = own;
        e.oppReachCycle = opp;
        e.valid = true;
        return e;
    }
};

TEST_F(SRPTest, ReachMarginScores)
{
    struct Case {
        int margin;
        float score;
    };
    for (const Case& c : {Case{1, 1.0f}, Case{2, 3.5f}, Case{3, 5.0f}, Case{4, 5.8f}, Case{5, 6.3f}, Case{0, 6.3f},
                          Case{-3, 6.3f}, Case{7, 6.3f}})
        EXPECT_FLOAT_EQ(SRP::getReachMarginScore(c.margin), c.score) << c.margin;
}

TEST_F(SRPTest, CandidatesComeFromFreshDirectionsOnly)
{
    // Nothing seen yet: no direction is fresh, no candidate, no SRP.
    useBody(10, -0.5f, 0);
    ball(0, 0);
    at(100);
    SRP unseen(*model);
    EXPECT_FALSE(unseen.getValue());
    EXPECT_TRUE(unseen.getEntries().empty());
    EXPECT_TRUE(logged("SRP::getValue()"));

    // Looking backwards: the directions ahead are stale.
    withBall(0, 0, 0, 180);
    SRP behind(*model);
    EXPECT_FALSE(behind.getValue());
    EXPECT_TRUE(behind.getEntries().empty());
}

TEST_F(SRPTest, ThirteenSpeedsForEachDirectionLeftAfterTheSideLineRules)
{
    // One kick gives a resting ball 0.5 m straight ahead 100 x 0.027 x (1 -
    // 0.25 x 0.115 / 0.7) in any direction.
    const double maxSpeed = 2.7 * (1 - 0.25 * (0.5 - 0.385) / 0.7);
    struct Case {
        float bx, by, bodyDir, lookDir;
        int directions;
    };
    // Midfield: the body's direction 0 twice, the two posts. y 20 facing
    // 25: the body's direction goes. (40, 25) facing 0: both the body's
    // direction and 0 go.
    for (const Case& c : {Case{0, 0, 0, 0, 4}, Case{0, 20, 25, -20, 3}, Case{40, 25, 0, -60, 2}}) {
        SCOPED_TRACE(c.directions);
        withBall(c.bx, c.by, c.bodyDir, c.lookDir);
        SRP srp(*model);
        srp.getValue();
        const std::vector<SRPEntry>& entries = srp.getEntries();
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(13 * c.directions));
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_NEAR(entries[i].speed, 0.8 + (i % 13) * (maxSpeed - 0.8) / 12, 1e-4) << i;
    }
}

TEST_F(SRPTest, ScoresByProgressGoalAngleAndReachMargin)
{
    // Ball at (0, 0), nobody around: 2 x progress (2.5 to 16) - 0.6 x the
    // angle to the goal centre (up to 45) + 2 x the margin's score.
    withBall(0, 0);
    opponent(1, 52, 30, true);
    SRP srp(*model);
    struct Case {
        SRPEntry e;
        float value;
    };
    const Case cases[] = {
        {entry(0, Point(10, 0), 5, 9), 20 + 11.6f},
        {entry(30, Point(10, 5.77f), 5, 9), 20 - 18 + 11.6f},
        {entry(-60, Point(10, -17.3f), 5, 9), 20 - 27 + 11.6f},
        {entry(0, Point(2, 0), 5, 9), 5 + 11.6f},
        {entry(0, Point(30, 0), 5, 9), 32 + 11.6f},
        {entry(0, Point(10, 0), 5, 6), 20 + 2},
        {entry(0, Point(10, 0), 5, 9999), 20 + 12.6f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(srp.evaluateEntry(c.e), c.value, 1e-3) << c.e.direction << " " << c.e.reachPoint;

    // Beyond x 34 the progress is how much nearer to the goal mouth: from
    // 16.5 to 8.5, 1.5 x 8.
    withBall(36, 0);
    opponent(1, 52, 0, true);
    EXPECT_NEAR(SRP(*model).evaluateEntry(entry(0, Point(44, 0), 5, 9)), 24 + 11.6f, 1e-3);
}

TEST_F(SRPTest, Rejections)
{
    withBall(0, 0);
    opponent(1, 52, 30, true);
    opponent(5, 15, 3);
    SRP srp(*model);
    const SRPEntry rejected[] = {
        // Met at once; the opponents as early; a meeting point beyond 18 m
        // wants one cycle more.
        entry(0, Point(20, -12), 0, 9),
        entry(0, Point(20, -12), 5, 5),
        entry(0, Point(19, -12), 5, 6),
        // Outside |x| <= 51, |y| <= 33.
        entry(0, Point(51.5f, -20), 5, 9),
        entry(0, Point(20, -33.5f), 5, 9),
        // Short of the opponents' line near the lane (15) + 2.
        entry(0, Point(16.9f, 0), 5, 9),
    };
    for (const SRPEntry& e : rejected)
        EXPECT_FLOAT_EQ(srp.evaluateEntry(e), SRP::NO_VALUE) << e.reachPoint << " " << e.ownReachCycle;
    // The opponent at y 3 is 15 m away from the lane y -12.
    EXPECT_GT(srp.evaluateEntry(entry(0, Point(16.9f, -12), 5, 9)), 0);
    EXPECT_GT(srp.evaluateEntry(entry(0, Point(17, 0), 5, 9)), 0);
    // Within 18 m one cycle is enough.
    EXPECT_GT(srp.evaluateEntry(entry(0, Point(17.5f, -2), 5, 6)), 0);

    // Penalty kick, their goalkeeper 25 m from the ball: three cycles more.
    at(100, PM_PENALTY_READY);
    model->fullPlayer(TID_OPPONENT, 0)->getPos().setByCartesian(25, 0);
    EXPECT_FLOAT_EQ(srp.evaluateEntry(entry(0, Point(10, -12), 5, 8)), SRP::NO_VALUE);
    EXPECT_GT(srp.evaluateEntry(entry(0, Point(10, -12), 5, 9)), 0);
    EXPECT_FLOAT_EQ(srp.evaluateEntry(entry(0, Point(19, -12), 5, 9)), SRP::NO_VALUE);
    EXPECT_GT(srp.evaluateEntry(entry(0, Point(19, -12), 5, 10)), 0);
}

TEST_F(SRPTest, WithoutAGoalkeeperAMeetingPointNearTheGoalMustBeTheFirstToReach)
{
    // Ball at (30, 0), meeting point (40, 0) along 0: from (45, 0) it is
    // 5 m away, from the player 10.5 m: rejected. With their goalkeeper
    // known the rule does not apply.
    withBall(30, 0);
    EXPECT_FLOAT_EQ(SRP(*model).evaluateEntry(entry(0, Point(40, 0), 5, 9)), SRP::NO_VALUE);
    opponent(1, 52, 30, true);
    EXPECT_NEAR(SRP(*model).evaluateEntry(entry(0, Point(40, 0), 5, 9)), 20 + 11.6f, 1e-3);

    // Straight across the field the kick's line never reaches x 45.
    withBall(40, 0);
    // Progress 1.5 x (12.5 - 12.98) cut to 2.5; the angle 90 cut to 45.
    EXPECT_NEAR(SRP(*model).evaluateEntry(entry(90, Point(40, 10), 5, 9)), 5 - 27 + 11.6f, 1e-3);
}

TEST_F(SRPTest, OpponentsLineNearALane)
{
    withBall(-30, 0);
    EXPECT_FLOAT_EQ(SRP(*model).getOppLineX(0), 0);

    withBall(10, 0);
    opponent(2, 20, 11.9f);
    opponent(3, 25, 12);
    opponent(4, 30, -12);
    opponent(1, 50, 0, true);
    EXPECT_FLOAT_EQ(SRP(*model).getOppLineX(0), 20);
    EXPECT_FLOAT_EQ(SRP(*model).getOppLineX(12), 25);

    // Known only by team, no goalkeeper known: the deepest is held back
    // whatever the order they were seen in; counted with a goalkeeper known.
    for (const auto& order : {std::pair<float, float>{30, 40}, std::pair<float, float>{40, 30}}) {
        withBall(10, 0);
        build->halfPlayer(TID_OPPONENT, 0, order.first, 1);
        build->halfPlayer(TID_OPPONENT, 1, order.second, -1);
        EXPECT_FLOAT_EQ(SRP(*model).getOppLineX(0), 30);
        opponent(1, 50, 0, true);
        EXPECT_FLOAT_EQ(SRP(*model).getOppLineX(0), 40);
        // Seen 5 cycles ago: not counted.
        model->halfPlayer(TID_OPPONENT, 0)->setSimCounter(5);
        model->halfPlayer(TID_OPPONENT, 1)->setSimCounter(5);
        EXPECT_FLOAT_EQ(SRP(*model).getOppLineX(0), 10);
    }
}

TEST_F(SRPTest, TheMeetingPointMovesByTheBallsDistanceAlongTheWay)
{
    struct Case {
        Point reach, ball, body, expected;
    };
    const Case cases[] = {
        {Point(10.5f, 0), Point(0.5f, 0), Point(0, 0), Point(10.5f, 0)},
        {Point(5.5f, 0.5f), Point(0.5f, 0.5f), Point(0, 0), Point(5 + std::sqrt(0.5f), 0)},
        // On the ball: nothing to lay the distance along.
        {Point(0.5f, 0.5f), Point(0.5f, 0.5f), Point(0, 0), Point(0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        const Point p = SRP::adjustReachPoint(c.reach, c.ball, c.body);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.reach;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5) << c.reach;
    }
}

TEST_F(SRPTest, ShootingZone)
{
    struct Case {
        Point reach;
        Point ball;
        int own, opp;
        bool better;
    };
    const Case cases[] = {
        {Point(40, 12), Point(38, 14), 3, 5, true},
        {Point(40, 12), Point(38, 14), 3, 4, false},
        {Point(40, 9), Point(45, 30), 3, 5, true},
        {Point(35.9f, 0), Point(30, 0), 3, 5, false},
        {Point(40, 12), Point(40, 14), 3, 5, false},
        {Point(40, 12), Point(38, 13), 3, 5, false},
        {Point(40, -15), Point(38, -17), 3, 5, true},
        {Point(40, 15.5f), Point(38, 20), 3, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SRP::isInShootingZone(entry(0, c.reach, c.own, c.opp), c.ball), c.better)
            << c.reach << " " << c.ball << " " << c.own << " " << c.opp;
}

TEST_F(SRPTest, AnOpenFieldGivesAKickIntoSpaceThatTheRunFollows)
{
    withBall(0, 0);
    opponent(1, 50, 0, true);
    SRP srp(*model);
    ASSERT_TRUE(srp.getValue());
    const SRPEntry& best = srp.getBestEntry();
    EXPECT_GT(best.value, -100);
    EXPECT_GE(best.reachPoint.x, 2);

    // A kick met more than 20 m away strikes out the faster kicks of its
    // direction; all of them are rejected.
    const std::vector<SRPEntry>& entries = srp.getEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].ownReachCycle == 1000)
            for (std::size_t j = i + 1; j < entries.size() && j / 13 == i / 13; ++j) {
                EXPECT_FALSE(entries[j].valid) << j;
                EXPECT_FLOAT_EQ(entries[j].value, SRP::NO_VALUE) << j;
            }

    mainLog->clear();
    srp.decide();
    EXPECT_TRUE(logged("SRP::decide()"));
    EXPECT_TRUE(Share::srpInProgress);
    const std::unique_ptr<Command> kick = srp.getCommand();
    ASSERT_TRUE(kick);
    Ball kicked = *model->getBall();
    kicked.simulateByAction(body(), kick.get(), false);
    EXPECT_NEAR(kicked.getVel().getMagnitude(), best.speed, 0.01);
    EXPECT_NEAR(kicked.getVel().getDirection(), best.direction, 0.1);
}

TEST_F(SRPTest, AWallAheadLeavesNoKickIntoSpace)
{
    withBall(0, 0);
    opponent(1, 50, 0, true);
    for (unsigned int i = 0; i < 5; ++i)
        opponent(2 + i, 3, -4 + 2 * static_cast<float>(i));
    SRP srp(*model);
    EXPECT_FALSE(srp.getValue());
    EXPECT_FALSE(srp.getEntries().empty());
    EXPECT_TRUE(logged("\tBest Entry is = 0"));
}

} // namespace
