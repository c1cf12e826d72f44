#include "decision/Strategy.h"

#include "sharedstate/Share.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"

#include <gtest/gtest.h>

namespace {

class StrategyTest : public DecisionFixture {
protected:
    // One play_on decision of the strategy at the cycle.
    void decideAt(int cycle)
    {
        at(cycle);
        refreshFastIC();
        Strategy(*model).decide();
    }
};

TEST_F(StrategyTest, StartsDefensiveAndSwitchesKeepSevenCharacters)
{
    EXPECT_FALSE(Strategy(*model).isOffensive());
    EXPECT_EQ(Strategy(*model).getDefendersString(), "2345678");
    Strategy::setOffensiveMode();
    EXPECT_EQ(Strategy(*model).getDefendersString(), "23457  ");
    Strategy::setDefensiveMode();
    EXPECT_EQ(Strategy(*model).getDefendersString(), "2345678");
}

TEST_F(StrategyTest, ReferenceXIsTheFirstReachPointElseTheBall)
{
    ball(12, 3);
    EXPECT_FLOAT_EQ(Strategy(*model).getReferenceX(), 12);
    // A ball rolling towards an opponent: he reaches it ahead of the ball's
    // present place.
    ball(12, 0, 1.5f, 0);
    opponent(5, 20, 0);
    refreshFastIC();
    const float bx = Strategy(*model).getReferenceX();
    EXPECT_GT(bx, 12);
    EXPECT_LE(bx, 20.5f);
}

TEST_F(StrategyTest, ShouldSwitchWaitsMoreThanTwentyFiveCycles)
{
    // Offensive; an opponent reaches the ball first at x 0 and the player
    // stands near it: SHOULD, not MUST.
    Strategy::setOffensiveMode();
    useBody(6, 3, 10);
    ball(0, 0);
    opponent(9, 0.5f, 0);
    decideAt(100);
    EXPECT_TRUE(logged("we **SHOULD** change strategy to defensiveMode"));
    EXPECT_TRUE(Strategy::changePending);
    EXPECT_EQ(Share::strategyChangeStartCycle, 100);

    decideAt(125);
    EXPECT_TRUE(Strategy(*model).isOffensive());
    decideAt(126);
    EXPECT_FALSE(Strategy(*model).isOffensive());
    EXPECT_FALSE(Strategy::changePending);
    EXPECT_EQ(Share::strategyChangeStartCycle, 126);
}

TEST_F(StrategyTest, PendingSwitchSurvivesALapseAndMustSwitchesAtOnce)
{
    Strategy::setOffensiveMode();
    useBody(6, 3, 10);
    ball(0, 0);
    opponent(9, 0.5f, 0);
    decideAt(100);
    ASSERT_TRUE(Strategy::changePending);

    // Our teammate takes the ball at x 0: no SHOULD condition, the switch
    // stays pending with its start cycle.
    WorldModelBuilder::forget(*model->fullPlayer(TID_OPPONENT, 8));
    teammate(9, 0.3f, 0);
    decideAt(110);
    EXPECT_TRUE(Strategy::changePending);
    EXPECT_EQ(Share::strategyChangeStartCycle, 100);

    // The opponent deep in our half reaches it first: MUST, whatever is pending.
    WorldModelBuilder::forget(*model->fullPlayer(TID_TEAMMATE, 8));
    ball(-25, 0);
    opponent(9, -25.3f, 0);
    decideAt(111);
    EXPECT_TRUE(logged("we **MUST** change strategy to defensiveMode"));
    EXPECT_FALSE(Strategy(*model).isOffensive());
    EXPECT_FALSE(Strategy::changePending);
    EXPECT_EQ(Share::strategyChangeStartCycle, 111);
}

TEST_F(StrategyTest, CommanderTestsBelongToPlayerElevenOnly)
{
    struct Case {
        unsigned int unum;
        float ballX;
        bool opponentHasBall;
        int possessionCount;
        bool command;
        bool attention;
    };
    for (const Case& c : {
             Case{11, -5, true, 0, true, false},
             Case{11, 0, true, 0, false, false},       // the ball's x must be below 0
             Case{11, -25, false, 3, true, false},     // our ball deep in our half, briefly
             Case{11, -25, false, 6, false, false},
             Case{11, -5, false, 0, false, true},      // our possession beyond -10
             Case{11, 15, true, 0, false, true},       // bx beyond 10
             Case{11, -25, false, 11, false, true},    // long possession
             Case{10, -5, true, 0, false, false},
             Case{10, 15, true, 0, false, false},
         }) {
        SCOPED_TRACE(c.ballX);
        useBody(c.unum, c.ballX - 20, 20);
        ball(c.ballX, 0);
        if (c.opponentHasBall)
            opponent(9, c.ballX + 0.3f, 0);
        else
            teammate(c.unum == 11 ? 9 : 11, c.ballX + 0.3f, 0);
        Share::ourTeamBallPossessorCount = c.possessionCount;
        refreshFastIC();
        EXPECT_EQ(Strategy(*model).shouldCommand(), c.command);
        EXPECT_EQ(Strategy(*model).shouldSayAttentionChange(), c.attention);
    }
}

}
