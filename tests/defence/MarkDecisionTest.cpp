#include "defence/MarkDecision.h"

#include "defence/DefendersArea.h"
#include "foundation/Rectangle.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Player 4's own area in these tests (area 3): x -40 to -30, y -5 to 5.
const Rectangle AREA(Point(-40, -5), Point(-30, 5));
constexpr int AREA_NUMBER = 3;
// Player 4's pair in the default table.
constexpr int MY_PAIR = 3;

class MarkDecisionTest : public DecisionFixture {
protected:
    void me(float x, float y)
    {
        useBody(4, x, y);
        at(CYCLE, PM_PLAY_ON);
    }
    bool decide(const Rectangle& area = AREA, int areaNumber = AREA_NUMBER)
    {
        refreshFastIC();
        from = mainLog->text().size();
        mark = std::make_unique<MarkDecision>(*model);
        return mark->decide(area, areaNumber);
    }
    int targetNumber() const
    {
        return mark->getMarkTarget() != nullptr ? static_cast<int>(mark->getMarkTarget()->getUniNum()) : 0;
    }
    bool loggedNow(const std::string& line) const { return mainLog->text().find(line, from) != std::string::npos; }

    static constexpr int CYCLE = 300;
    std::unique_ptr<MarkDecision> mark;
    size_t from = 0;
};

TEST_F(MarkDecisionTest, AnAnnouncedTargetIsMarkedDeepInOurHalfAndOnlyBlockedFurtherUp)
{
    struct Case {
        const char* name;
        float targetX;
        int lastMarkAgo;
        bool markValue;
    };
    for (const Case& c : {
             Case{"below -24: mark", -24.1f, 5, true},
             Case{"-24 exactly: block only", -24, 5, false},
             Case{"below -18 having marked last cycle: mark", -20, 1, true},
             Case{"below -18 having marked two cycles ago: block only", -20, 2, false},
             Case{"-18 exactly having marked last cycle: block only", -18, 1, false},
         }) {
        me(-35, 0);
        ball(0, 0);
        opponent(9, c.targetX, 0);
        model->hearMarkPair(MY_PAIR, 4, 9);
        Share::lastMarkCycle = CYCLE - c.lastMarkAgo;
        EXPECT_TRUE(decide()) << c.name;
        EXPECT_TRUE(loggedNow("**** im marker")) << c.name;
        EXPECT_TRUE(loggedNow("my target : 9")) << c.name;
        EXPECT_EQ(mark->getMarkValue(), c.markValue) << c.name;
        EXPECT_TRUE(mark->getBlockMarkValue()) << c.name;
        EXPECT_EQ(targetNumber(), 9) << c.name;
    }
}

TEST_F(MarkDecisionTest, ALostAnnouncedTargetIsSearchedForOnlyWithTheBallBelowMinusFive)
{
    struct Case {
        float ballX;
        bool result;
    };
    for (const Case& c : {Case{-5.1f, false}, Case{-5, true}}) {
        me(-35, 0);
        ball(c.ballX, 0);
        WorldModelBuilder::forget(opponent(9, -30, 0));
        model->hearMarkPair(MY_PAIR, 4, 9);
        Share::ourTeamBallPossessorInOffensiveMode = 3;
        EXPECT_EQ(decide(), c.result) << c.ballX;
        EXPECT_TRUE(loggedNow("my target is not valid")) << c.ballX;
        EXPECT_FALSE(mark->getMarkValue());
        EXPECT_FALSE(mark->getBlockMarkValue());
        if (c.result) {
            EXPECT_TRUE(loggedNow("my target is not important!!"));
            EXPECT_EQ(Share::ourTeamBallPossessorInOffensiveMode, 0);
        } else {
            EXPECT_TRUE(loggedNow("i'll find my target!! search"));
            // The counter is left as it was.
            EXPECT_EQ(Share::ourTeamBallPossessorInOffensiveMode, 3);
        }
    }
}

TEST_F(MarkDecisionTest, AHeardTargetOutsideOneToElevenIsNoTarget)
{
    for (int heard : {0, 12, 40, 98, 99}) {
        me(-35, 0);
        ball(0, 0);
        model->hearMarkPair(MY_PAIR, 4, heard);
        EXPECT_TRUE(decide()) << heard;
        EXPECT_TRUE(loggedNow("**** im not marker")) << heard;
        EXPECT_FALSE(mark->getMarkValue()) << heard;
        EXPECT_FALSE(mark->getBlockMarkValue()) << heard;
        EXPECT_EQ(mark->getMarkTarget(), nullptr) << heard;
    }
}

TEST_F(MarkDecisionTest, TheRegularBlockerIsTheDefenderTheTableGivesTheFastestOpponent)
{
    // Opponent 9 reaches the ball first; the table gives him to player 5.
    me(-35, 0);
    ball(-10, 0);
    opponent(9, -10.5f, 0);
    model->hearMarkPair(4, 5, 9);
    decide();
    EXPECT_EQ(mark->getBlocker(), 5);
    EXPECT_TRUE(loggedNow("regular blocker determine by normal system! he is 5"));

    // Nobody holds him: no blocker.
    model->hearMarkPair(4, 5, 0);
    decide();
    EXPECT_EQ(mark->getBlocker(), MarkDecision::NO_BLOCKER);
    EXPECT_EQ(mark->getBlockerPlayer(), nullptr);

    // No opponent in the fast intercept table: no blocker either, although
    // every defender has target 0.
    me(-35, 0);
    ball(-10, 0);
    decide();
    EXPECT_EQ(mark->getBlocker(), MarkDecision::NO_BLOCKER);
}

TEST_F(MarkDecisionTest, AnOpponentWhoseNumberWasNeverSeenMeetsTheFirstDefenderWithoutATarget)
{
    me(-35, 0);
    ball(-10, 0);
    build->halfPlayer(TID_OPPONENT, 0, -10.5f, 0);
    opponent(9, -30, 0);
    model->hearMarkPair(0, 2, 7);
    model->hearMarkPair(1, 3, 8);
    model->hearMarkPair(MY_PAIR, 4, 9);
    decide();
    // Players 2, 3 and 4 have targets; player 5 is the first without one.
    EXPECT_EQ(mark->getBlocker(), 5);
}

TEST_F(MarkDecisionTest, TheSelfDecisionAreaReachesBehindAndInFrontOfTheAreaAndWiderForTheOuterStrips)
{
    // A strip from (-40, -30) to (-30, -18): the middle of its goal-side edge
    // is (-40, -24), half its width plus 1 is 7.
    const Rectangle strip(Point(-40, -30), Point(-30, -18));
    struct Case {
        int number;
        Point topLeft, bottomRight;
    };
    for (const Case& c : {Case{2, Point(-42, -17), Point(-29, -31)}, Case{0, Point(-43.5f, -15.5f), Point(-26, -38)},
                          Case{4, Point(-43.5f, -10), Point(-26, -32.5f)}, Case{10, Point(-42, -17), Point(-29, -31)}}) {
        Point topLeft, bottomRight;
        MarkDecision::getSelfDecisionArea(strip, c.number, topLeft, bottomRight);
        EXPECT_EQ(topLeft, c.topLeft) << c.number;
        EXPECT_EQ(bottomRight, c.bottomRight) << c.number;
    }
}

TEST_F(MarkDecisionTest, WithoutATargetThePlayerTakesOfItsTwoNearestFreeOpponentsTheDeepest)
{
    // The self-decision area of AREA: x -42 to -29, y -6 to 6.
    struct Case {
        const char* name;
        int markedByTeammate;  // 0: none
        int target;
        bool markValue;
    };
    for (const Case& c : {
             Case{"the second nearest, nearer our goal", 0, 10, true},
             Case{"the nearest when a teammate marks the other", 10, 9, true},
         }) {
        me(-35, 0);
        ball(0, 0);
        opponent(9, -33, 0);
        opponent(10, -38, 3);
        opponent(11, -20, 0);
        if (c.markedByTeammate != 0)
            model->hearMarkPair(0, 2, c.markedByTeammate);
        EXPECT_TRUE(decide()) << c.name;
        EXPECT_TRUE(loggedNow("11 say nakarde, im marker")) << c.name;
        EXPECT_EQ(targetNumber(), c.target) << c.name;
        EXPECT_TRUE(mark->getBlockMarkValue()) << c.name;
        EXPECT_EQ(mark->getMarkValue(), c.markValue) << c.name;
    }

    // A free opponent up the field is only blocked.
    me(-35, 0);
    ball(0, 0);
    opponent(9, -22, 0);
    decide(Rectangle(Point(-30, -5), Point(-20, 5)), 2);
    EXPECT_EQ(targetNumber(), 9);
    EXPECT_TRUE(mark->getBlockMarkValue());
    EXPECT_FALSE(mark->getMarkValue());
}

TEST_F(MarkDecisionTest, APlayerWithoutAnAreaTakesNoTargetByHimself)
{
    // The defenders' plan hands a player without an area an empty rectangle
    // at the centre of the field: an opponent there is not his.
    me(0, 0);
    ball(10, 0);
    opponent(9, 0.3f, 0);
    EXPECT_TRUE(decide(Rectangle(), DefendersArea::NO_AREA));
    EXPECT_FALSE(mark->getBlockMarkValue());
    EXPECT_EQ(mark->getMarkTarget(), nullptr);
}

TEST_F(MarkDecisionTest, OnlyTheTwoNearestOpponentsAreConsidered)
{
    // The two nearest stand outside the area (beyond x -29, below y -6);
    // the third stands inside it.
    me(-35, 0);
    ball(0, 0);
    opponent(9, -28.6f, 0);
    opponent(10, -35, -6.5f);
    opponent(11, -41.6f, 0);
    EXPECT_TRUE(decide());
    EXPECT_FALSE(mark->getBlockMarkValue());
    EXPECT_FALSE(mark->getMarkValue());
    EXPECT_FALSE(loggedNow("11 say nakarde, im marker"));
}

TEST_F(MarkDecisionTest, LongPossessionUpTheFieldDropsTheMarkAndTheCounterFollowsPossession)
{
    // Our possession counted for 11 runs: the mark becomes a block; without
    // our possession now the counter starts again.
    me(-35, 0);
    ball(0, 0);
    opponent(9, -30, 0);
    model->hearMarkPair(MY_PAIR, 4, 9);
    Share::ourTeamBallPossessorInOffensiveMode = 11;
    decide();
    EXPECT_FALSE(mark->getMarkValue());
    EXPECT_TRUE(mark->getBlockMarkValue());
    EXPECT_EQ(targetNumber(), 9);
    EXPECT_EQ(Share::ourTeamBallPossessorInOffensiveMode, 0);

    // Ten runs keep the mark; our team has the ball beyond -5: counted.
    struct Case {
        float ballX;
        int after;
    };
    for (const Case& c : {Case{0, 11}, Case{-5, 0}}) {
        me(-35, 0);
        ball(c.ballX, 0);
        teammate(9, c.ballX, 0.5f);
        opponent(9, -30, 0);
        model->hearMarkPair(MY_PAIR, 4, 9);
        Share::ourTeamBallPossessorInOffensiveMode = 10;
        decide();
        EXPECT_TRUE(mark->getMarkValue()) << c.ballX;
        EXPECT_EQ(Share::ourTeamBallPossessorInOffensiveMode, c.after) << c.ballX;
    }
}

}
