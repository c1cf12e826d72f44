#include "attack/TackleShoot.h"

#include "foundation/Command.h"
#include "skills/TackleToDir.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// An attacker, player 9, at (44, 0) facing the goal; the ball 1.3 m ahead
// and 0.3 m to the side, within his tackle reach and beyond his kick; the
// opponent goalkeeper, just seen, 14 m behind him at y 0.5: no opponent
// reaches a tackled ball before it leaves through the goal.
class TackleShootTest : public DecisionFixture {
protected:
    void SetUp() override
    {
        DecisionFixture::SetUp();
        useBody(9, 44, 0, 0);
        ball(45.3f, 0.3f);
        at(100);
    }
    Player& goalie(float x, float y) { return opponent(1, x, y, true); }
};

// The score of a tackle direction by the geometry alone: a ball kicked
// along d from (bx, by) crosses the goal line at by + tan(d) (52.5 - bx).
double geometricScore(float d, float bx, float by, float goalieY, float speed)
{
    const double y2 = by + std::tan(d * M_PI / 180) * (52.5 - bx);
    return std::fabs(std::fabs(goalieY) - std::fabs(y2)) * 60 + speed * 90;
}

TEST_F(TackleShootTest, ChoosesTheTackleFarthestFromTheGoalkeepersLateralPlace)
{
    goalie(30, 0.5f);
    refreshFastIC();
    ASSERT_FALSE(model->isBallKickable());

    // The expected choice from the geometry: every possible tackle within
    // 10 degrees of the body heads between the posts and nobody reaches it;
    // the best whole-number score wins, the later direction among equals.
    int64_t bestScore = 0;
    float expected = 999;
    int passing = 0;
    for (int k = 0; k <= 40; ++k) {
        const float d = -10 + 0.5f * static_cast<float>(k);
        TackleToDir tackle(model.get(), d, body(), false);
        if (!tackle.isPossible())
            continue;
        ++passing;
        const double s = geometricScore(d, 45.3f, 0.3f, 0.5f, tackle.getBallVelocity().getMagnitude());
        if (s > static_cast<double>(bestScore)) {
            bestScore = static_cast<int64_t>(s);
            expected = d;
        }
    }
    ASSERT_GT(passing, 10);

    TackleShoot shoot(*model);
    ASSERT_TRUE(shoot.decide());
    EXPECT_FLOAT_EQ(shoot.getBestDir(), expected);
    // The ball on this side passes farther from the goalkeeper's mirrored y.
    EXPECT_GT(shoot.getBestDir(), 0);
    TackleToDir chosen(model.get(), expected, body(), false);
    EXPECT_FLOAT_EQ(shoot.getBestVel(), chosen.getBallVelocity().getMagnitude());
    const std::unique_ptr<Command> command = shoot.getCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->toString(), chosen.getCommand()->toString());
    EXPECT_EQ(shoot.getCommand(), nullptr);
    EXPECT_TRUE(logged("We Start to TackleShoot With this number:\t\t9"));
}

TEST_F(TackleShootTest, ScoreWeighsTheLateralDifferenceAndTheSpeed)
{
    TackleShoot::Candidate candidate;
    candidate.lateralDifference = 1.5f;
    candidate.speed = 2;
    EXPECT_FLOAT_EQ(TackleShoot::score(candidate), 1.5f * 60 + 2 * 90);
}

TEST_F(TackleShootTest, AGoalkeeperInThePathTakesEveryTackle)
{
    // The goalkeeper on the ball's line near the goal reaches every path
    // inside the field.
    goalie(50, 0.3f);
    refreshFastIC();
    TackleShoot shoot(*model);
    EXPECT_FALSE(shoot.decide());
    EXPECT_EQ(shoot.getCommand(), nullptr);
}

TEST_F(TackleShootTest, SearchesOnlyWithAFreshGoalkeeper)
{
    struct Case {
        const char* what;
        bool known;
        unsigned int seen;
        bool decides;
    };
    const Case cases[] = {
        {"no goalkeeper known", false, 0, false},
        {"seen 2 cycles ago", true, 2, true},
        {"seen 3 cycles ago", true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(9, 44, 0, 0);
        ball(45.3f, 0.3f);
        if (c.known)
            goalie(30, 0.5f).setSimCounter(c.seen);
        refreshFastIC();
        TackleShoot shoot(*model);
        EXPECT_EQ(shoot.isGoalieFresh(), c.decides);
        EXPECT_EQ(shoot.decide(), c.decides);
    }
}

TEST_F(TackleShootTest, TheBodysDashMustHeadForTheGoalMouth)
{
    struct Case {
        float y;
        float bodyDir;
        bool toward;
    };
    // A dash along x crosses the line through (52.5, 7) and (52.6, -7) at
    // the body's own y; a body facing up the field never crosses it.
    for (const Case& c : {Case{6.5f, 0, true}, Case{6.6f, 0, false}, Case{-6.5f, 0, true}, Case{0, 90, false},
                          Case{0, 180, true}}) {
        useBody(9, 44, c.y, c.bodyDir);
        TackleShoot shoot(*model);
        EXPECT_EQ(shoot.isMotionTowardGoal(), c.toward) << c.y << " " << c.bodyDir;
    }
    // A body that cannot move: no motion line at all.
    useBody(9, 44, 0, 0);
    body().setStamina(0);
    body().setEffort(0);
    TackleShoot still(*model);
    EXPECT_FALSE(still.isMotionTowardGoal());
}

} // namespace
