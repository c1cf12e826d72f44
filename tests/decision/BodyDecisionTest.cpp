#include "decision/BodyDecision.h"

#include "decision/Strategy.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

#include <gtest/gtest.h>

namespace {

class BodyDecisionTest : public DecisionFixture {};

// ---------------------------------------------------------------- attention

TEST_F(BodyDecisionTest, AttentionFollowsTheFastestTeammateElseTheLastTarget)
{
    // Alone with the ball: no fastest teammate, the last target (0 at start).
    ball(10, 0);
    at(50);
    decideBody();
    EXPECT_EQ(form.sayForm.attentionNum, 0);

    BodyDecision::lastAttentionNum = 7;
    decideBody();
    EXPECT_EQ(form.sayForm.attentionNum, 7);

    // Teammate 9 beside the ball reaches it first.
    teammate(9, 10.5f, 0);
    decideBody();
    EXPECT_EQ(form.sayForm.attentionNum, 9);
    EXPECT_EQ(BodyDecision::lastAttentionNum, 9);
}

TEST_F(BodyDecisionTest, HeardMessagesOverrideTheAttention)
{
    struct Case {
        int ballCycle;
        int owner;
        int passCycle;
        int receiver;
        int attentionCycle;
        float attentionPlayer;
        int expected;
        const char* line;
    };
    // Current cycle 50, the ball last seen in cycle 0 (sim counter 5 since
    // the last sighting or hearing: cycle 45).
    for (const Case& c : {
             Case{40, 3, 0, 0, -1000000, 0, 3, "Attention to heard ball owner"},
             // The pass was heard after the ball message and before now.
             Case{40, 3, 45, 6, -1000000, 0, 6, "Attention to heard pass receiver"},
             // A pass heard in the current cycle, or before the ball message, does not count.
             Case{40, 3, 50, 6, -1000000, 0, 3, "Attention to heard ball owner"},
             Case{40, 3, 35, 6, -1000000, 0, 3, "Attention to heard ball owner"},
             // A heard attention newer than the ball, truncated.
             Case{-1000000, 0, 0, 0, 47, 4.7f, 4, "Attention to heard Player"},
             Case{-1000000, 0, 49, 8, 47, 4.7f, 8, "Attention to heard pass receiver(2)"},
             // An attention message older than the ball changes nothing.
             Case{-1000000, 0, 0, 0, 44, 4.7f, 0, "Decision Section"},
             // A teammate naming this player (10) or a number out of range: no attention.
             Case{40, 10, 0, 0, -1000000, 0, 0, "Attention to heard ball owner"},
             Case{-1000000, 0, 0, 0, 47, 12.5f, 0, "Attention to heard Player"},
         }) {
        SCOPED_TRACE(c.expected);
        mainLog->clear();
        useBody(10);
        ball(10, 0).setSimCounter(5);
        at(50);
        model->hearBall(c.ballCycle, c.owner);
        model->hearPass(c.passCycle, c.receiver);
        model->hearAttention(c.attentionCycle, c.attentionPlayer);
        BodyDecision::lastAttentionNum = 0;
        decideBody();
        EXPECT_EQ(form.sayForm.attentionNum, c.expected);
        EXPECT_TRUE(logged(c.line));
    }
}

// ---------------------------------------------------------------- counters

TEST_F(BodyDecisionTest, CountersRunInEveryPlayModeAndNeverBothHoldAStreak)
{
    ball(10, 0);
    teammate(9, 10.5f, 0);
    at(50, PM_FREE_KICK);
    decideBody();
    decideBody();
    EXPECT_EQ(Share::cyclesSinceKickOff, 1002);
    EXPECT_EQ(Share::ourTeamBallPossessorCount, 2);
    EXPECT_EQ(Share::oppTeamBallPossessorCount, 0);

    opponent(4, 10.2f, 0);
    WorldModelBuilder::forget(*model->fullPlayer(TID_TEAMMATE, 8));
    at(51, PM_PLAY_ON);
    decideBody();
    EXPECT_EQ(Share::ourTeamBallPossessorCount, 0);
    EXPECT_EQ(Share::oppTeamBallPossessorCount, 1);
}

// ---------------------------------------------------------------- main choice

TEST_F(BodyDecisionTest, LostBallTurnsOnOddCyclesAndKeepsTheNeck)
{
    at(11);
    EXPECT_EQ(decideBody(), "(turn -100.00)");
    EXPECT_EQ(form.headForm.tnMode, TNM_KEEP_NECK);
    at(12);
    EXPECT_EQ(decideBody(), "");
    EXPECT_EQ(form.headForm.tnMode, TNM_KEEP_NECK);
}

TEST_F(BodyDecisionTest, BeforeTheKickOffTheBallCountsAsKnown)
{
    // Cycle 0, ball never seen: the set-play decision, not the look-around:
    // player 10 (post 9) moves to its kick-off place (-12, 16).
    at(0, PM_BEFORE_KICK_OFF);
    EXPECT_EQ(decideBody(), "(move -12.00 -16.00)");
    EXPECT_EQ(form.headForm.tnMode, TNM_DEFAULT);
}

TEST_F(BodyDecisionTest, CycleAfterOwnSetPlayKickIsEmptyAfterTheFirstTenCycles)
{
    // Player 10 alone, fastest to a ball 5 m ahead: the attackers' plan
    // intercepts.
    ball(5, 0);
    at(100);
    Share::lastNonPlayOnCycleWithMyKick = 99;
    EXPECT_EQ(decideBody(), "");
    EXPECT_FALSE(logged("Defenders postNums : 2345678"));

    at(5);
    Share::lastNonPlayOnCycleWithMyKick = 4;
    EXPECT_NE(decideBody(), "");
    EXPECT_TRUE(logged("Intercept selected!"));
}

TEST_F(BodyDecisionTest, StrategyDecidesWhichPostsDefend)
{
    // Player 6 holds post 8: a defender in defensive mode, an attacker in
    // offensive mode.
    useBody(6, 0, 10);
    ball(0, 0);
    teammate(9, 1.5f, 0);
    at(200);
    decideBody();
    EXPECT_TRUE(logged("mode is Defensive"));
    EXPECT_TRUE(logged("Defenders postNums : 2345678"));
    EXPECT_TRUE(logged("Entering DefensePlan::decide()"));

    // A teammate with the ball at x 25 is a MUST switch, made in the same
    // decision that then sends post 8 to the attack.
    ball(25, 0);
    teammate(9, 25.3f, 0);
    at(201);
    form.reset();
    mainLog->clear();
    decideBody();
    EXPECT_TRUE(logged("we **MUST** change strategy to offensiveMode"));
    EXPECT_TRUE(logged("Defenders postNums : 23457  "));
    EXPECT_FALSE(logged("Entering DefensePlan::decide()"));
    EXPECT_NE(form.headForm.tnMode, TNM_DEFAULT);
}

TEST_F(BodyDecisionTest, GoalkeeperIgnoresTheDefendersString)
{
    useBody(1, -50, 0);
    ball(-30, 0);
    at(200);
    decideBody();
    EXPECT_TRUE(logged("my commander is "));
    EXPECT_FALSE(logged("Entering DefensePlan::decide()"));
    EXPECT_FALSE(logged("Positioning selected!"));
    EXPECT_FALSE(logged("Intercept selected!"));
}

// ---------------------------------------------------------------- self-pass run

TEST_F(BodyDecisionTest, SelfPassRunIsAbandonedOutsidePlayOn)
{
    ball(5, 0, 1, 0);
    at(100, PM_KICK_IN_OPP);
    Share::srpInProgress = true;
    decideBody();
    EXPECT_TRUE(logged("PlayMode is 9")); // the set-play decision
    EXPECT_FALSE(Share::srpInProgress);
    EXPECT_TRUE(logged("Canceling SRP!"));
}

TEST_F(BodyDecisionTest, SelfPassRunIsFollowedByInterception)
{
    ball(5, 0, 1, 0);
    at(100);
    Share::srpInProgress = true;
    EXPECT_NE(decideBody(), "");
    EXPECT_TRUE(logged("Intercepting SRP!"));
    EXPECT_TRUE(Share::srpInProgress);

    // The ball in his own kickable area ends the run.
    ball(0.6f, 0);
    decideBody();
    EXPECT_TRUE(logged("Canceling SRP!"));
    EXPECT_FALSE(Share::srpInProgress);
}

// ---------------------------------------------------------------- close teammate

TEST_F(BodyDecisionTest, CloseTeammateGetsTheAttentionAndTheMarkTableOnTheTenthDecision)
{
    useBody(4, -30, 0);
    teammate(5, -28, 0);
    ball(-10, 0);
    at(300);
    model->hearMarkPair(0, 2, 9);
    model->hearMarkPair(3, 4, 11);
    model->setMarkTableCycle(290);
    for (int i = 0; i < 9; ++i) {
        form.reset();
        decideBody();
        EXPECT_FALSE(says(SAY_MARK)) << i;
    }
    EXPECT_EQ(BodyDecision::tofCycle, 9);
    form.reset();
    form.sayForm.addSayType(SAY_POSITIONING);
    decideBody();
    EXPECT_TRUE(logged("tofCycle : 9 cycle E mishe sirish shode be ma!! attention to 5"));
    EXPECT_EQ(form.sayForm.attentionNum, 5);
    EXPECT_EQ(form.sayForm.sayTypes, std::vector<int>{SAY_MARK});
    EXPECT_EQ(form.sayForm.markTable[0].unum, 2);
    EXPECT_EQ(form.sayForm.markTable[0].target, 9);
    EXPECT_EQ(form.sayForm.markTable[3].target, 11);
    EXPECT_FALSE(form.sayForm.markFromCommander);
    EXPECT_EQ(form.sayForm.markTableAge, 10);
    // It repeats while the teammate stays close.
    form.reset();
    decideBody();
    EXPECT_TRUE(says(SAY_MARK));

    // The teammate leaves: the count starts again.
    teammate(5, -20, 0);
    decideBody();
    EXPECT_EQ(BodyDecision::tofCycle, 0);
}

TEST_F(BodyDecisionTest, CloseTeammateCountsOnlyForDefendersAndNotWhileListeningToTheCommander)
{
    useBody(10, 0, 0);
    teammate(9, 1, 0);
    ball(20, 0);
    at(300);
    decideBody();
    EXPECT_EQ(BodyDecision::tofCycle, 0);

    // Player 4 whose fastest teammate is 11: attention 11 resets the count.
    useBody(4, -30, 0);
    teammate(5, -28, 0);
    teammate(11, -9.8f, 0);
    ball(-10, 0);
    BodyDecision::tofCycle = 5;
    decideBody();
    EXPECT_EQ(form.sayForm.attentionNum, 11);
    EXPECT_EQ(BodyDecision::tofCycle, 0);
}

}
