#include "decision/DefensePlan.h"

#include "agent/SayDecision.h"
#include "foundation/Command.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The default posts: uniform numbers 2 to 8 hold posts 5, 4, 3, 2, 8, 7, 6;
// so post 6 is number 8, post 8 is number 6 and post 7 is number 7.
class DefensePlanAttentionTest : public DecisionFixture {
protected:
    int attention()
    {
        refreshFastIC();
        DefensePlan plan(*model);
        return plan.decideAttention(form);
    }
    bool logged(const std::string& text) const { return mainLog->text().find(text) != std::string::npos; }

    // The say text the runtime would send for the record's requests.
    std::string sayText(const std::vector<int>& codes)
    {
        SayDecisionForm only = form.sayForm;
        only.sayTypes = codes;
        SayDecision say(model.get());
        say.decide(nullptr, only);
        const std::unique_ptr<Command> command = say.getSayCommand();
        const std::string text = command ? command->toString() : "";
        const std::string prefix = "(say ";
        EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
        return text.substr(prefix.size(), text.size() - prefix.size() - 1);
    }
};

TEST_F(DefensePlanAttentionTest, PlayMakersListenToEachOtherAndSayRadarsByTurns)
{
    struct Case {
        const char* what;
        unsigned int unum;
        int cycle;
        bool stickyCommander;
        int attention;
        int radarCode;
    };
    const Case cases[] = {
        // Cycle 100: 100 % 4 is 0, so the other play-maker is post 6 (number
        // 8); post 8 on an even cycle says the corner radar.
        {"post 8, cycle 100", 6, 100, false, 8, SAY_DEFENSIVE_RADAR},
        {"post 8, cycle 101: player 11's position instead", 6, 101, false, 8, SAY_POSITIONING},
        {"post 6, cycle 102: post 8 is number 6", 8, 102, false, 6, SAY_POSITIONING},
        {"post 6, cycle 101: the corner radar", 8, 101, false, 6, SAY_DEFENSIVE_RADAR},
        // The commander's own rule does not hold (the ball is not behind
        // x -20, our team has it), but the sticky flag keeps player 11.
        {"post 8, cycle 100, still attending to the commander", 6, 100, true, 11, SAY_DEFENSIVE_RADAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(c.unum, -5, 0);
        ball(-20, 10);
        teammate(2, -20.5f, 10);
        teammate(11, 10, 0);
        at(c.cycle);
        Share::ourTeamBallPossessorCount = 3;
        Share::attentionToCommander = c.stickyCommander;
        form = DecideCommonTypes();
        mainLog->clear();
        EXPECT_EQ(attention(), c.attention);
        EXPECT_TRUE(says(c.radarCode));
        EXPECT_TRUE(logged("myPost num is 6 or 8"));
        EXPECT_TRUE(logged("attention to midfielders"));
        EXPECT_EQ(Share::attentionToCommander, c.stickyCommander);
    }
}

TEST_F(DefensePlanAttentionTest, TheCornerRadarNamesThePlayersNearestToTheCornerOnThePlayersSide)
{
    // Post 8 (number 6) watches (-52.5, -34).
    useBody(6, -5, 0);
    ball(-20, 10);
    opponent(9, -45, -28);
    teammate(3, -44, -25);
    opponent(10, -40, -30);
    opponent(11, -45, 28); // near the other corner
    teammate(11, 10, 0);
    at(100);
    attention();
    ASSERT_TRUE(says(SAY_DEFENSIVE_RADAR));
    const SayDecisionForm& say = form.sayForm;
    struct Entry {
        bool teammate;
        int unum;
        Point pos;
    };
    // Distances from the corner: 9.6, 12.4 and 13.1 m.
    const Entry expected[] = {{false, 9, Point(-45, -28)}, {true, 3, Point(-44, -25)}, {false, 10, Point(-40, -30)}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(say.defRadarPlayers[i].isTeammate, expected[i].teammate) << i;
        EXPECT_EQ(say.defRadarPlayers[i].unum, expected[i].unum) << i;
        EXPECT_FLOAT_EQ(say.defRadarPos[i].x, expected[i].pos.x) << i;
        EXPECT_FLOAT_EQ(say.defRadarPos[i].y, expected[i].pos.y) << i;
        EXPECT_EQ(say.defRadarSimCounter[i], 0) << i;
    }
    EXPECT_TRUE(logged("blackOpponents : 9A"));
    EXPECT_TRUE(logged("blackTeammates : 3"));

    // The hearing side (player 11, who has not seen them) places them.
    const std::string text = sayText({SAY_DEFENSIVE_RADAR});
    DecisionWorldModel listener;
    WorldModelBuilder listenerBuild(listener, 11);
    listener.setCurCycle(100);
    listener.parseTeammateHear(0, 6, text);
    const Player& heard9 = *listener.fullPlayer(TID_OPPONENT, 8);
    const Player& heard3 = *listener.fullPlayer(TID_TEAMMATE, 2);
    // Positions travel in whole metres.
    EXPECT_NEAR(heard9.getPos().getX(), -45, 1e-3f);
    EXPECT_NEAR(heard9.getPos().getY(), -28, 1e-3f);
    EXPECT_NEAR(heard3.getPos().getX(), -44, 1e-3f);
    EXPECT_NEAR(heard3.getPos().getY(), -25, 1e-3f);
    EXPECT_EQ(heard9.getSimCounter(), 0u);
}

TEST_F(DefensePlanAttentionTest, ACornerRadarWithFewerPlayersRepeatsNoOldOne)
{
    useBody(6, -5, 0);
    ball(-20, 10);
    Player& nine = opponent(9, -45, -28);
    Player& three = teammate(3, -44, -25);
    opponent(10, -40, -30);
    at(100);
    attention();
    ASSERT_EQ(form.sayForm.defRadarPlayers[1].unum, 3);

    // Next even cycle: only opponent 10 is still seen. The record's payloads
    // live on from cycle to cycle.
    WorldModelBuilder::forget(nine);
    WorldModelBuilder::forget(three);
    at(102);
    form.sayForm.reset();
    attention();
    ASSERT_TRUE(says(SAY_DEFENSIVE_RADAR));
    // Opponent 10 and the speaker himself, far from the corner; nobody else.
    EXPECT_EQ(form.sayForm.defRadarPlayers[0].unum, 10);
    EXPECT_EQ(form.sayForm.defRadarPlayers[1].unum, 6);
    EXPECT_EQ(form.sayForm.defRadarPlayers[2].unum, 0);

    // A teammate who hears it keeps what he knew of opponent 9 and of 3.
    const std::string text = sayText({SAY_DEFENSIVE_RADAR});
    DecisionWorldModel listener;
    WorldModelBuilder listenerBuild(listener, 11);
    listener.setCurCycle(102);
    listener.parseTeammateHear(0, 6, text);
    EXPECT_FALSE(listener.fullPlayer(TID_OPPONENT, 8)->isValid());
    EXPECT_FALSE(listener.fullPlayer(TID_TEAMMATE, 2)->isValid());
    EXPECT_TRUE(listener.fullPlayer(TID_OPPONENT, 9)->isValid());
}

TEST_F(DefensePlanAttentionTest, BackDefendersSayTheGoalRadarWithTheBallInFrontOfOurGoal)
{
    // Number 2 (post 5) at (-40, 0), the ball at (-45, 5) in the danger field.
    useBody(2, -40, 0);
    ball(-45, 5);
    teammate(11, -30, 0);
    opponent(9, -42, 2);   // 2.8 m from the body
    opponent(10, -44, -6); // 7.2 m
    opponent(11, -47, 8);  // 10.6 m
    opponent(7, -50, 12);  // 15.6 m: the fourth is not taken
    at(100);
    attention();
    EXPECT_TRUE(logged("say goalRadar for goalie"));
    EXPECT_FALSE(says(SAY_POSITIONING));
    ASSERT_TRUE(says(SAY_GOAL_RADAR));
    const SayDecisionForm& say = form.sayForm;
    const int order[] = {9, 10, 11};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(say.goalRadarPlayers[i].isTeammate) << i;
        EXPECT_EQ(say.goalRadarPlayers[i].unum, order[i]) << i;
    }

    // The goalkeeper hears them (positions in half metres).
    const std::string text = sayText({SAY_GOAL_RADAR});
    DecisionWorldModel goalie;
    WorldModelBuilder goalieBuild(goalie, 1);
    goalie.setCurCycle(100);
    goalie.parseTeammateHear(0, 2, text);
    EXPECT_EQ(goalie.getGoalRadarPlayer(0).unum, 9);
    EXPECT_TRUE(goalie.getGoalRadarPlayer(0).isOpponent);
    EXPECT_NEAR(goalie.fullPlayer(TID_OPPONENT, 9)->getPos().getX(), -44, 1e-3f);
    EXPECT_NEAR(goalie.fullPlayer(TID_OPPONENT, 9)->getPos().getY(), -6, 1e-3f);
    EXPECT_FALSE(goalie.fullPlayer(TID_OPPONENT, 6)->isValid());
}

TEST_F(DefensePlanAttentionTest, TheGoalRadarStopsAtTheFirstOpponentOutsideTheGoalRectangle)
{
    useBody(2, -40, 0);
    ball(-45, 5);
    opponent(9, -35, 0); // nearest, but beyond x -36
    opponent(10, -44, -6);
    opponent(11, -47, 8);
    opponent(7, -50, 12);
    at(100);
    attention();
    EXPECT_FALSE(says(SAY_GOAL_RADAR));
}

TEST_F(DefensePlanAttentionTest, ABackDefenderAwayFromOurGoalSaysPlayerElevensPosition)
{
    useBody(3, -20, 0);
    ball(0, 10);
    teammate(11, -5.27f, 3.61f);
    at(100);
    attention();
    EXPECT_TRUE(logged("sayRadar for backDefenders! az farte bikari"));
    ASSERT_TRUE(says(SAY_POSITIONING));
    EXPECT_TRUE(says(SAY_BALL_OWNER));

    const std::string text = sayText({SAY_POSITIONING});
    DecisionWorldModel listener;
    WorldModelBuilder listenerBuild(listener, 2);
    listener.setCurCycle(100);
    listener.parseTeammateHear(0, 3, text);
    EXPECT_EQ(listener.getPositioningHearIndex(), 10);
    EXPECT_NEAR(listener.getPositioningHearPoint().x, -5.27f, 0.05f);
    EXPECT_NEAR(listener.getPositioningHearPoint().y, 3.61f, 0.05f);

    // Without a valid player 11 nothing is said of him.
    useBody(3, -20, 0);
    ball(0, 10);
    form = DecideCommonTypes();
    attention();
    EXPECT_TRUE(logged("our 11 is not valid"));
    EXPECT_FALSE(says(SAY_POSITIONING));
}

TEST_F(DefensePlanAttentionTest, TheCommanderStaysUntilHeIsReady)
{
    // Number 3 (post 4), ball at (-25, 0) contested, player 11 ready (in our
    // half): the commander's rule holds.
    useBody(3, -30, 0);
    ball(-25, 0);
    teammate(11, -10, 0);
    at(100);
    EXPECT_EQ(attention(), 11);
    EXPECT_TRUE(logged("commander is 11"));
    EXPECT_TRUE(Share::attentionToCommander);

    // The ball at x 0 and player 11 gone: still 11.
    useBody(3, -30, 0);
    ball(0, 0);
    at(101);
    EXPECT_EQ(attention(), 11);

    // Our team holding the ball for more than 20 cycles makes the commander
    // ready: the flag is refreshed and nothing is chosen.
    Share::ourTeamBallPossessorCount = 21;
    mainLog->clear();
    EXPECT_EQ(attention(), -1);
    EXPECT_TRUE(logged("refresh attention"));
    EXPECT_FALSE(Share::attentionToCommander);
}

TEST_F(DefensePlanAttentionTest, ALostBallIsAskedOfTheGoalkeeperOrAPlayMaker)
{
    struct Case {
        const char* what;
        unsigned int unum;
        int cycle;
        float ballX;
        unsigned int ballCount;
        int attention;
    };
    const Case cases[] = {
        {"not seen for 7 cycles near our goal", 3, 103, -40, 7, 1},
        {"not seen for 7 cycles at the centre, odd cycle: post 8", 3, 103, 0, 7, 6},
        {"the same for post 8 himself: post 7", 6, 103, 0, 7, 7},
        {"even cycle: post 6", 3, 102, 0, 7, 8},
        {"not seen for 4 cycles, 30 m from our goal", 3, 103, -22, 4, -1},
        {"not seen for 7 cycles, first half of the four cycles", 3, 101, 0, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(c.unum, -30, 20);
        ball(c.ballX, 0);
        model->getBall()->setSimCounter(c.ballCount);
        at(c.cycle);
        Share::ourTeamBallPossessorCount = 30; // no other rule chooses
        form = DecideCommonTypes();
        EXPECT_EQ(attention(), c.attention);
    }
}

TEST_F(DefensePlanAttentionTest, TheGoalkeeperIsAskedWhenHeMaySeeLittle)
{
    // Cycle 102 (second half of four), ball at (-40, 10) in the danger field,
    // no goalkeeper known.
    useBody(3, -30, 20);
    ball(-40, 10);
    at(102);
    Share::ourTeamBallPossessorCount = 30;
    EXPECT_EQ(attention(), 1);
    EXPECT_TRUE(logged("goalie count is more than 3, attention to goalie"));

    // A goalkeeper seen lately sees the ball himself.
    useBody(3, -30, 20);
    ball(-40, 10);
    teammate(1, -50, 0).setSimCounter(3);
    at(102);
    form = DecideCommonTypes();
    EXPECT_EQ(attention(), -1);
}

TEST_F(DefensePlanAttentionTest, APostNobodyHoldsLeavesTheAttentionAlone)
{
    // Nobody holds post 6 (number 8 moved to another post).
    WorldModelUtilities::setPostNum(8, 9);
    useBody(3, -30, 20);
    ball(-20, 0);
    at(100); // 100 % 4 is 0: post 6
    Share::ourTeamBallPossessorCount = 3;
    EXPECT_EQ(attention(), -1);
    EXPECT_TRUE(logged("attention to midfielders"));
}

} // namespace
