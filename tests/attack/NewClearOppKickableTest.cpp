#include "attack/NewClear.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Command.h"
#include "skills/FastKickToDir.h"
#include "skills/KickToDirectionVelocity.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Defender 3 at (-40, 0) facing up the field with the ball half a metre
// ahead on our goal's axis; opponent 9 facing him 0.7 m beyond the ball,
// able to kick it too.
class NewClearOppKickableTest : public DecisionFixture {
protected:
    void SetUp() override
    {
        DecisionFixture::SetUp();
        useBody(3, -40, 0, 0);
        ball(-39.5f, 0);
        opponent(9, -38.8f, 0).setBodyDir(180);
        at(100);
        refreshFastIC();
        ASSERT_TRUE(model->isBallKickable());
        ASSERT_TRUE(model->isBallKickableForOpponent());
    }
    std::string executed(NewClear& clear)
    {
        DecideCommonTypes record;
        clear.execute(record);
        return text(clear.getCommand());
    }
};

TEST_F(NewClearOppKickableTest, KicksTheClearWithTheFewestOwnGoalsAwayFromOurGoal)
{
    NewClear clear(*model);
    ASSERT_TRUE(clear.getValue());
    ASSERT_TRUE(clear.isOppKickableMode());
    const std::vector<KickableClearCandidate>& candidates = clear.getKickableClears();
    ASSERT_FALSE(candidates.empty());

    // With the ball on our goal's axis (the goal straight behind it, g =
    // 180) the clears run from -90 up to 85 degrees, 5 apart, the first one
    // always kept; the kept ones have ever fewer own-goal outcomes.
    EXPECT_FLOAT_EQ(candidates.front().direction, -90);
    int fewest = 1000;
    for (const KickableClearCandidate& c : candidates) {
        EXPECT_GE(c.direction, -90.01f);
        EXPECT_LE(c.direction, 85.01f);
        EXPECT_NEAR(std::fmod(c.direction + 90, 5.0f), 0, 0.01f);
        EXPECT_LE(c.ownGoalCount, fewest);
        fewest = c.ownGoalCount;
        EXPECT_LE(c.ownGoalCount, 36);
        EXPECT_LE(c.safeCount, 36);
    }
    const KickableClearCandidate chosen = clear.getChosenKickableClear();
    EXPECT_EQ(chosen.ownGoalCount, fewest);
    EXPECT_GT(chosen.safeCount, 0);
    // A clear is kicked up the field, not toward our goal.
    EXPECT_LT(std::fabs(chosen.direction), 90);
    KickToDirectionVelocity expected(chosen.direction, chosen.speed, *model->getBall(), body(), 0);
    EXPECT_EQ(executed(clear), text(expected.getCommand()));
    EXPECT_TRUE(logged("NewClear::oppKickableClear"));
    EXPECT_TRUE(logged("Time = "));
}

TEST_F(NewClearOppKickableTest, WithoutAFastestOpponentItKicksAlongX)
{
    model->getFastIC().getResults().clear();
    NewClear clear(*model);
    clear.oppKickableClear();
    EXPECT_TRUE(logged("Zereshk! Opponent ro peyda nakardam!"));
    EXPECT_TRUE(clear.getKickableClears().empty());
    FastKickToDir expected(0, *model->getBall(), body());
    EXPECT_EQ(executed(clear), text(expected.getCommand()));
}

TEST(NewClearKickableChoice, PrefersFewerOwnGoalsThenSafetyThenTheWayAway)
{
    using C = KickableClearCandidate;
    struct Case {
        const char* what;
        std::vector<C> candidates;
        int fewest;
        bool found;
        float direction;
    };
    // Away from our goal is direction 0; {direction, speed, own goals, safe}.
    const Case cases[] = {
        {"a later one nearly as safe and nearer the way away", {{-40, 2, 3, 12}, {-10, 2, 3, 9}}, 3, true, -10},
        {"a later one nearly as safe but farther from it", {{-10, 2, 3, 12}, {-40, 2, 3, 9}}, 3, true, -10},
        {"a later one five short never", {{-40, 2, 3, 12}, {-10, 2, 3, 7}}, 3, true, -40},
        {"a safer one always", {{-10, 2, 3, 7}, {-60, 2, 3, 12}}, 3, true, -60},
        {"more own goals do not count", {{0, 2, 5, 30}, {-40, 2, 3, 12}}, 3, true, -40},
        {"below five safe the way away is not weighed", {{-40, 2, 3, 4}, {-10, 2, 3, 3}}, 3, true, -40},
        {"no safe outcome at all", {{-40, 2, 3, 0}, {0, 2, 3, 0}}, 3, false, 99},
    };
    for (const Case& c : cases) {
        C chosen;
        chosen.direction = 99;
        EXPECT_EQ(NewClear::chooseKickableClear(c.candidates, c.fewest, 0, chosen), c.found) << c.what;
        EXPECT_FLOAT_EQ(chosen.direction, c.direction) << c.what;
    }
}

} // namespace
