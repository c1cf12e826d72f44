#include "attack/Shoot.h"

#include "foundation/Command.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

double directionTo(double fromX, double fromY, double toX, double toY)
{
    return std::atan2(toY - fromY, toX - fromX) * 180 / PI;
}

// The scan's directions seen from the ball: from the one towards (52.5,
// -6.5) in equal steps to the one towards (52.5, 6.5), one per degree of
// the mouth's angle (+ 0.3, truncated), plus one.
struct MouthScan {
    int count;
    double first;
    double step;
};

MouthScan mouthScan(double bx, double by)
{
    const double upper = directionTo(bx, by, 52.5, 6.5);
    const double lower = directionTo(bx, by, 52.5, -6.5);
    const double angle = std::fabs(upper - lower);
    const int n = static_cast<int>(angle + 0.3);
    return MouthScan{n + 1, lower, n > 0 ? angle / n : 0};
}

class ShootTest : public DecisionFixture {
protected:
    // Player 10 half a metre behind the ball, facing the goal line; the
    // opponents' goalkeeper seen, far behind the play, where no shot can be
    // reached.
    void shooterAt(float bx, float by)
    {
        useBody(10, bx - 0.5f, by, 0);
        ball(bx, by);
        opponent(1, -50, 0, true);
        at(100);
        refreshFastIC();
    }

    // The ball's velocity after the command, by the ball model.
    Vector kickedVelocity(const Command& kick) const
    {
        Ball kicked = *model->getBall();
        kicked.simulateByAction(*model->getBody(), &kick, false);
        return kicked.getVel();
    }
};

TEST_F(ShootTest, AnOpenMouthIsShotDeepInsideItsRunOfDirections)
{
    // No shot can be reached: every one-kick shot is valid, the two ends do
    // not count and weigh on their neighbours. The chosen index and value
    // by the number of directions: 15 -> 11 (50 - 0 - 4), 8 -> 4 (50 - 0 -
    // 10), 5 -> 2 (50 - 3 - 18), 3 -> 1 (50 - 10 - 25).
    struct Case {
        float bx, by;
        int directions;
        int index;
        float value;
    };
    for (const Case& c : {Case{28, 26, 15, 11, 46}, Case{41.5f, 33, 8, 4, 40}, Case{48, 30, 5, 2, 29},
                          Case{50, 30, 3, 1, 15}}) {
        SCOPED_TRACE(c.directions);
        const MouthScan scan = mouthScan(c.bx, c.by);
        ASSERT_EQ(scan.count, c.directions) << "the situation does not give the wanted number of directions";
        shooterAt(c.bx, c.by);

        Shoot shoot(*model);
        ASSERT_TRUE(shoot.getValue());
        ASSERT_EQ(shoot.getOneKickShots().size(), static_cast<std::size_t>(c.directions));
        const ShotCandidate& best = shoot.getBestShot();
        EXPECT_TRUE(best.valid);
        EXPECT_EQ(best.kickCount, 1);
        EXPECT_FLOAT_EQ(best.value, c.value);
        EXPECT_NEAR(best.direction, scan.first + c.index * scan.step, 1e-3);

        // The kick sends the ball that way at the shot's speed.
        DecideCommonTypes record;
        shoot.execute(record);
        const std::unique_ptr<Command> kick = shoot.getCommand();
        ASSERT_TRUE(kick);
        const Vector velocity = kickedVelocity(*kick);
        EXPECT_NEAR(velocity.getDirection(), best.direction, 0.05);
        EXPECT_NEAR(velocity.getMagnitude(), best.speed, 0.01);
        EXPECT_FALSE(shoot.getCommand());
    }
}

TEST_F(ShootTest, OneOrTwoDirectionsAreBothEndsAndNeverShot)
{
    // (52, 33): the mouth under 0.35 degrees, one direction (the one
    // towards (52.5, -6.5)); (51, 33.5): about 1 degree, two.
    struct Case {
        float bx, by;
        int directions;
    };
    for (const Case& c : {Case{52, 33, 1}, Case{51, 33.5f, 2}}) {
        const MouthScan scan = mouthScan(c.bx, c.by);
        ASSERT_EQ(scan.count, c.directions);
        shooterAt(c.bx, c.by);
        Shoot shoot(*model);
        EXPECT_FALSE(shoot.getValue());
        ASSERT_EQ(shoot.getOneKickShots().size(), static_cast<std::size_t>(scan.count));
        EXPECT_NEAR(shoot.getOneKickShots().front().direction, scan.first, 1e-3);
        for (const ShotCandidate& shot : shoot.getOneKickShots())
            EXPECT_TRUE(std::isfinite(shot.direction));
        EXPECT_FALSE(shoot.getBestShot().valid);
    }
}

TEST_F(ShootTest, ABallThatStopsShortOfTheGoalLineDoesNotScore)
{
    // From x 0 a kick of at most 2.7 rolls about 44 m: no opponent reaches
    // it, and still it is no shot.
    shooterAt(0, 0);
    Shoot shoot(*model);
    EXPECT_FALSE(shoot.getValue());
    for (const ShotCandidate& shot : shoot.getOneKickShots())
        EXPECT_FALSE(shot.valid);
}

TEST_F(ShootTest, TheGoalkeeperMustBeFreshlySeenOrLongUnseenNearTheGoal)
{
    shooterAt(28, 26);
    model->fullPlayer(TID_OPPONENT, 0)->setSimCounter(5);
    mainLog->clear();
    EXPECT_FALSE(Shoot(*model).getValue());
    EXPECT_FALSE(logged("added Player"));

    model->fullPlayer(TID_OPPONENT, 0)->setSimCounter(4);
    EXPECT_TRUE(Shoot(*model).getValue());
    EXPECT_TRUE(logged("added Player 1"));

    // No goalkeeper in the model: only after 500 sees without one, and
    // within 25 m of the goal centre.
    useBody(10, 0, 0);
    for (int i = 0; i < 500; ++i)
        model->updateAfterSee();
    ASSERT_EQ(model->getLastGoalieSeeCounter(), 500);
    for (const auto& c : {std::pair<float, bool>{28.1f, true}, std::pair<float, bool>{27.4f, false}}) {
        build->body(c.first - 0.5f, 0, 0);
        ball(c.first, 0);
        at(100);
        refreshFastIC();
        EXPECT_EQ(Shoot(*model).getValue(), c.second) << c.first;
    }
}

TEST_F(ShootTest, TheChoiceScoresByTheEdgeAndTheNearestInvalidDirection)
{
    struct Case {
        std::string shots;  // '+' valid, '-' invalid
        bool safe;
        int index;          // -1: no shot counts
        float value;
    };
    const Case cases[] = {
        // Beside the invalid index 3: 50 - 3 - 25 at index 2 ... the best
        // is index 7: edge 3 (c = 2), gap 10 (b = 4, the last index not yet
        // marked).
        {"+++-++++++", false, 7, 37},
        // Safe: indexes 1, 2, 4 stand beside an invalid direction and do
        // not count; 5 and 6 then score 50 - 0 - 18 and 50 - 0 - 15, 7 the
        // 37 above, 8: 50 - 10 - 8.
        {"+++-++++++", true, 7, 37},
        // Four directions: index 1 beside the marked end scores 50 - 10 -
        // 25, index 2 (the last end not yet marked) 50 - 10 - 18.
        {"++++", false, 2, 22},
        {"++++", true, 2, 22},
        // Far from any invalid direction the gap penalty falls to 0 at 33:
        // the first index 33 away from both ends.
        {"-" + std::string(69, '+') + "-", false, 33, 50},
        {"-", false, -1, 0},
        {"+", false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots + (c.safe ? " safe" : ""));
        std::vector<ShotCandidate> shots;
        for (std::size_t i = 0; i < c.shots.size(); ++i)
            shots.push_back(c.shots[i] == '+' ? ShotCandidate{true, 0, static_cast<float>(i), 2, 1}
                                              : ShotCandidate{false, -200, static_cast<float>(i), 0, 1});
        ShotCandidate best{false, -200, 0, 0, 1};
        Shoot::selectBest(shots, c.safe, best);
        if (c.index < 0) {
            EXPECT_FALSE(best.valid);
            continue;
        }
        EXPECT_TRUE(best.valid);
        EXPECT_FLOAT_EQ(best.direction, static_cast<float>(c.index));
        EXPECT_FLOAT_EQ(best.value, c.value);
        // The ends are marked invalid.
        EXPECT_FALSE(shots.front().valid);
        EXPECT_FALSE(shots.back().valid);
    }
}

TEST_F(ShootTest, SafeModeOnAnOpenMouthKeepsAwayFromTheEnds)
{
    // 15 open directions in safe mode: indexes 1 and 13 beside the ends do
    // not count; the best stays index 11 with 46.
    shooterAt(28, 26);
    Shoot shoot(*model);
    shoot.setSafeMode(true);
    ASSERT_TRUE(shoot.getValue());
    EXPECT_FLOAT_EQ(shoot.getBestShot().value, 46);
    EXPECT_FLOAT_EQ(shoot.getOneKickShots()[1].value, -200);
    EXPECT_FLOAT_EQ(shoot.getOneKickShots()[2].value, 50 - 3 - 18);
}

TEST_F(ShootTest, MultiKickShotsWaitUntilTheFastestOpponentIsFarEnough)
{
    // The ball behind the player: one kick gives it about 1.7 and the
    // goalkeeper on his line saves every such shot; two kicks give 3 past
    // him near a post. An opponent behind the ball needs 2 cycles from 38
    // m, 3 from 37.5 m (the world model's table).
    for (const auto& c : {std::pair<float, int>{38, 2}, std::pair<float, int>{37.5f, 3}}) {
        useBody(10, 40.7f, 0, 0);
        ball(40, 0);
        opponent(1, 51, 0, true);
        opponent(5, c.first, 0);
        at(100);
        refreshFastIC();
        ASSERT_EQ(model->getFastIC().getFastestOpponentReachCycle(), c.second);

        Shoot shoot(*model);
        const bool found = shoot.getValue();
        for (const ShotCandidate& shot : shoot.getOneKickShots())
            EXPECT_FALSE(shot.valid);
        EXPECT_EQ(found, c.second == 3) << c.second;
        if (!found)
            continue;
        EXPECT_EQ(shoot.getBestShot().kickCount, 2);
        EXPECT_GT(shoot.getBestShot().speed, 2.9f);
        // Safe mode looks at one-kick shots only.
        Shoot safe(*model);
        safe.setSafeMode(true);
        EXPECT_FALSE(safe.getValue());
    }
}

TEST_F(ShootTest, ADirectionShotWithFewerKicksHasNoShotWithMore)
{
    // The ball behind the player, the goalkeeper at (49, -3.5), an opponent
    // behind the ball 5 cycles from it. Of the 56 directions only the last
    // (towards (52.5, 6.5)) is shot with one kick, and as an end it does not
    // count. That direction has no two-kick shot either, so the run of
    // two-kick shots ends one short of it: the best is index 41, 14 from the
    // nearest invalid directions 27 and 55: 50 - 0 - (5 - 0.25 * 7). Had the
    // last direction been planned with two kicks, it would stay valid until
    // the choice reached it, and index 52 would score 50 - 0 - 0.8.
    useBody(10, 40.7f, 0, 0);
    ball(40, 0);
    opponent(1, 49, -3.5f, true);
    opponent(5, 35, 0);
    at(100);
    refreshFastIC();
    ASSERT_EQ(model->getFastIC().getFastestOpponentReachCycle(), 5);
    const MouthScan scan = mouthScan(40, 0);
    ASSERT_EQ(scan.count, 56);

    Shoot shoot(*model);
    ASSERT_TRUE(shoot.getValue());
    const ShotCandidate& best = shoot.getBestShot();
    EXPECT_EQ(best.kickCount, 2);
    EXPECT_NEAR(best.direction, scan.first + 41 * scan.step, 1e-3);
    EXPECT_NEAR(best.direction, 13.49, 0.005);
    EXPECT_FLOAT_EQ(best.value, 46.75f);
}

TEST_F(ShootTest, ADirectionShotWithTwoKicksHasNoShotWithThree)
{
    // The ball behind and left of a player facing -45, the goalkeeper at
    // (48, -2), an opponent behind the ball 7 cycles from it. Of the 44
    // directions none is shot with one kick, and only the last (towards
    // (52.5, 6.5)) with two, which as an end does not count. With three
    // kicks (each probed from where the planner makes the last kick)
    // directions 37 to 42 are shot; the last has none, its two-kick
    // shot being valid, so it is invalid from the start of the choice. Best
    // is index 39: 4 from the end (no edge penalty), 3 from the invalid
    // directions 36 and 43: 50 - 0 - 15 = 35. Had the last direction
    // been planned with three kicks, it would stay valid until the choice
    // reached it, and index 40 would score 50 - 0 - 10 (4 from 36).
    useBody(10, 36.5f, -0.5f, -45);
    ball(36, 0);
    opponent(1, 48, -2, true);
    opponent(5, 30, 0);
    at(100);
    refreshFastIC();
    ASSERT_EQ(model->getFastIC().getFastestOpponentReachCycle(), 7);
    const MouthScan scan = mouthScan(36, 0);
    ASSERT_EQ(scan.count, 44);

    Shoot shoot(*model);
    ASSERT_TRUE(shoot.getValue());
    for (const ShotCandidate& shot : shoot.getOneKickShots())
        EXPECT_FALSE(shot.valid);
    const ShotCandidate& best = shoot.getBestShot();
    EXPECT_EQ(best.kickCount, 3);
    EXPECT_NEAR(best.direction, scan.first + 39 * scan.step, 1e-3);
    EXPECT_FLOAT_EQ(best.value, 35);
}

} // namespace
