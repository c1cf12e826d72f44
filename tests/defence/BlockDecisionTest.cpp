#include "defence/BlockDecision.h"

#include "defence/DefendersArea.h"
#include "foundation/Command.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class BlockDecisionTest : public DecisionFixture {
protected:
    void me(unsigned int unum, float x, float y)
    {
        useBody(unum, x, y);
        at(200, PM_PLAY_ON);
    }
    bool execute(bool isMarking, const Player* target, int ownArea, int teammateBlocker)
    {
        refreshFastIC();
        from = mainLog->text().size();
        decision = std::make_unique<BlockDecision>(*model);
        return decision->execute(form, isMarking, target, ownArea, teammateBlocker);
    }
    // The middle of the area's goal-side edge, for the world as it stands.
    Point home(int area)
    {
        refreshFastIC();
        DefendersArea areas(*model, DefendersArea::AREA_COUNT);
        areas.calculate();
        const Rectangle r = *areas.getArea(area);
        return Point(r.getTopLeft().x, (r.getTopLeft().y + r.getBottomRight().y) / 2);
    }
    bool loggedNow(const std::string& line) const { return mainLog->text().find(line, from) != std::string::npos; }

    std::unique_ptr<BlockDecision> decision;
    size_t from = 0;
};

TEST_F(BlockDecisionTest, TheMarkerOfTheFastestOpponentBlocksAndAMarkerOfAnotherOneDoesNot)
{
    me(4, -30, 0);
    ball(-25, 0);
    Player& fastest = opponent(9, -25.5f, 0);
    Player& other = opponent(10, -35, 8);
    // Player 2 marks the fastest opponent: no self decision.
    model->hearMarkPair(0, 2, 9);
    EXPECT_TRUE(execute(true, &fastest, 3, 2));
    EXPECT_TRUE(loggedNow("using fastestplayer pos"));
    EXPECT_TRUE(loggedNow("classic block value is true"));
    EXPECT_NE(text(decision->getCommand()), "null");

    EXPECT_FALSE(execute(true, &other, 3, 2));
    EXPECT_FALSE(loggedNow("classic block value is true"));
    EXPECT_FALSE(loggedNow("(11 marker say nakarde) blocker : "));
    EXPECT_FALSE(loggedNow("** PRESS **"));
    EXPECT_EQ(decision->getCommand(), nullptr);
}

TEST_F(BlockDecisionTest, AFreePlayerBlocksABallDeepInOurHalfNearHisHome)
{
    // The ball deep in our half, under 5 from the home point of area 0.
    me(2, -45, -11);
    ball(-43, -10);
    opponent(9, -43.5f, -10);
    model->hearMarkPair(1, 3, 9);
    ASSERT_LT(home(0).getDistance(Point(-43, -10)), 5);
    EXPECT_TRUE(execute(false, nullptr, 0, 3));
    EXPECT_TRUE(loggedNow("classic block value is true"));

    // The same player with an area number that names no area: no block
    // area, an infinite home distance, and no press either.
    EXPECT_FALSE(execute(false, nullptr, DefendersArea::NO_AREA, 3));
    EXPECT_TRUE(loggedNow("blockArea.isInRectangle(ballPos) is 0"));
    EXPECT_TRUE(loggedNow("homePos.dist(ballPos) : inf"));
    EXPECT_FALSE(loggedNow("classic block value is true"));
    EXPECT_FALSE(loggedNow("** PRESS **"));
}

TEST_F(BlockDecisionTest, TheOnlyFreeDefenderNearTheBallsWayBlocksByHimself)
{
    // Every defender but player 2 marks someone (not the fastest opponent).
    const auto table = [this](int fastestHolder) {
        for (int pair = 1; pair < 7; ++pair) {
            const int unum = model->getMarkPair(pair).unum;
            model->hearMarkPair(pair, unum, unum == fastestHolder ? 9 : pair);
        }
    };
    me(2, -40, -15);
    ball(-30, -20);
    opponent(9, -30.5f, -20);
    table(0);
    EXPECT_TRUE(execute(false, nullptr, 0, BlockDecision::NO_TEAMMATE_BLOCKER));
    EXPECT_EQ(decision->getSelfBlocker(), 2);
    EXPECT_TRUE(loggedNow("player 3 is marker"));
    EXPECT_TRUE(loggedNow("(11 marker say nakarde) blocker : 2"));
    EXPECT_TRUE(loggedNow("block self decision is true"));

    // Player 8 holds the fastest opponent: the test ends at once.
    table(8);
    EXPECT_FALSE(execute(false, nullptr, 0, 8));
    EXPECT_FALSE(loggedNow("(11 marker say nakarde) blocker : "));

    // The ball far out on the other wing: the block point lies outside the
    // allowable area, nobody is chosen.
    me(2, -40, -12);
    ball(-30, 25);
    opponent(9, -30.5f, 25);
    table(0);
    EXPECT_FALSE(execute(false, nullptr, 0, BlockDecision::NO_TEAMMATE_BLOCKER));
    EXPECT_EQ(decision->getSelfBlocker(), BlockDecision::NO_SELF_BLOCKER);
    EXPECT_TRUE(loggedNow("(11 marker say nakarde) blocker : 111"));
}

TEST_F(BlockDecisionTest, ThePlayerOfTheHeardBlockerAreaPressesInFrontOfOurGoal)
{
    // The ball in front of our goal, 5 to 10 from the home point of area 0
    // (the heard blocker area is 0 while nothing was heard). Player 3 marks
    // the fastest opponent, so nobody decides by himself; player 2 stands
    // 2 behind the opponent on his line.
    struct Case {
        const char* name;
        int ownArea;
        bool isMarking;
        int teammateBlocker;
        bool result;
        const char* line;
    };
    for (const Case& c : {
             Case{"no teammate blocker, both near: intercept", 0, false, 50, true, "use intercept for press"},
             Case{"the teammate blocker far from his point: block", 0, false, 3, true, "still use block"},
             Case{"another area: no press", 1, false, 3, false, "blockerArea (11 said) : 0"},
             Case{"a marking player never presses", 0, true, 3, false, "blockerArea (11 said) : 0"},
         }) {
        me(2, -43, -5);
        ball(-40, -5);
        opponent(9, -40.2f, -5);
        Player& other = opponent(10, -20, 10);
        teammate(3, -20, 20);
        model->hearMarkPair(1, 3, 9);
        const float homeDist = home(0).getDistance(Point(-40, -5));
        ASSERT_GE(homeDist, 5) << c.name;
        ASSERT_LT(homeDist, 10) << c.name;
        EXPECT_EQ(execute(c.isMarking, &other, c.ownArea, c.teammateBlocker), c.result) << c.name;
        EXPECT_FALSE(loggedNow("classic block value is true")) << c.name;
        EXPECT_EQ(loggedNow("area block value is true, ** PRESS **"), c.result) << c.name;
        EXPECT_TRUE(loggedNow(c.line)) << c.name;
        EXPECT_EQ(decision->getCommand() != nullptr, c.result) << c.name;
    }
}

TEST_F(BlockDecisionTest, OurPossessionStopsTheClassicBlockAndThePress)
{
    me(2, -43, -5);
    ball(-40, -5);
    teammate(6, -40.2f, -5);
    opponent(9, -39, -4);
    model->hearMarkPair(1, 3, 9);
    EXPECT_FALSE(execute(false, nullptr, 0, BlockDecision::NO_TEAMMATE_BLOCKER));
    EXPECT_FALSE(loggedNow("classic block value is true"));
    EXPECT_FALSE(loggedNow("** PRESS **"));
}

TEST_F(BlockDecisionTest, AFastestPlayerWithoutNumberIsReplacedByTheRollingBall)
{
    me(4, -30, 0);
    ball(-20, 0, -1, 0);
    build->halfPlayer(TID_OPPONENT, 0, -22, 0.5f);
    execute(false, nullptr, 3, BlockDecision::NO_TEAMMATE_BLOCKER);
    EXPECT_TRUE(loggedNow("using fastestplayer receivePoint"));
}

}
