/*
 * Tests getOffsideLine on built models. The line follows the deepest opponent seen recently, or
 * the ball when it lies further forward, and is 0 when neither is past the halfway line. A known
 * goalkeeper is left out of the count. Without one, the deepest half-known opponent is held back
 * as the possible goalkeeper.
 */
#include "skills/OffsideLine.h"

#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class OffsideLineTest : public SkillFixture {
protected:
    float line() const { return getOffsideLine(model.get()); }
};

TEST_F(OffsideLineTest, FollowsRecentOpponentsAndTheBall)
{
    // With no opponents and the ball in the own half, the line stays at 0.
    build->ball(-30, 0);
    EXPECT_FLOAT_EQ(line(), 0);

    build->ball(10, 0);
    Player& opponent = build->player(TID_OPPONENT, 4, 20, 5);
    // A sim counter of 9 still counts the opponent at x 20, but 10 drops it, leaving the ball's x
    // 10.
    opponent.setSimCounter(9);
    EXPECT_FLOAT_EQ(line(), 20);
    opponent.setSimCounter(10);
    EXPECT_FLOAT_EQ(line(), 10);

    // The ball beyond every opponent.
    build->ball(35, 0);
    opponent.setSimCounter(0);
    EXPECT_FLOAT_EQ(line(), 35);
}

TEST_F(OffsideLineTest, AKnownGoalieNeverCountsAndLetsHalfKnownOpponentsCount)
{
    Player& goalie = build->player(TID_OPPONENT, 1, 50, 0, true);
    build->halfPlayer(TID_OPPONENT, 0, 48, 3);
    // The goalie at 50 is excluded, so the half-known opponent at 48 sets the line.
    EXPECT_FLOAT_EQ(line(), 48);

    // A goalie no longer valid: the half-known opponent may be the goalie.
    goalie.setSimCounter(6);
    // The only half-known opponent is held back as the goalie, and nothing else is past 0.
    EXPECT_FLOAT_EQ(line(), 0);
}

TEST_F(OffsideLineTest, TheDeepestHalfKnownOpponentIsHeldBackInAnyOrder)
{
    struct Case {
        std::vector<float> halfKnown;
        float line;
    };
    // In each case the largest half-known x is dropped, and the line is the larger of the next one
    // and the known opponent at 10. For example, {5, 30} drops 30, and 5 is below 10.
    const Case cases[] = {
        {{20, 30}, 20},
        {{30, 20}, 20},
        {{20, 30, 25}, 25},
        {{30}, 10},
        {{5, 30}, 10},
    };
    for (const Case& c : cases) {
        // A fresh situation for each case.
        TearDown();
        SetUp();
        build->player(TID_OPPONENT, 5, 10, 0);
        for (std::size_t i = 0; i < c.halfKnown.size(); ++i)
            build->halfPlayer(TID_OPPONENT, static_cast<int>(i), c.halfKnown[i], 0);
        EXPECT_FLOAT_EQ(line(), c.line) << c.halfKnown.front();
    }
}

} // namespace
