#include "attack/PassReceive.h"

#include "agent/DecideCommonTypes.h"
#include "agent/SayDecision.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "fuzz/FuzzedPlayer.h"
#include "sharedstate/DecisionState.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

int occurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Player 9 at (20, 0) facing his teammate 6, who passes along the x axis:
// the ball leaves (5.5, 0) at 2 m per cycle toward him. The pass reaches
// the receiver only through what 6 says.
class PassReceiveTest : public DecisionFixture {
protected:
    void SetUp() override
    {
        DecisionFixture::SetUp();
        useBody(9, 20, 0, 180);
        teammate(6, 5, 0);
        at(102);
    }

    // Teammate sender says the pass (its last kick in passCycle, the ball
    // then at pos with velocity vel) through the say codec; the model hears
    // it in the current cycle.
    void hearPass(int sender, int receiver, int passCycle, Point pos = Point(5.5f, 0), Point vel = Point(2, 0))
    {
        WorldModel speaker;
        WorldModelBuilder speakerBuild(speaker, static_cast<unsigned int>(sender));
        speaker.setCurCycle(model->getCurCycle());
        SayDecisionForm said;
        said.passCycle = static_cast<unsigned int>(passCycle);
        said.passReceiver = receiver;
        said.passBallPos = Vector(pos.x, pos.y);
        said.passBallVel = Vector(vel.x, vel.y);
        said.addSayType(SAY_PASS);
        SayDecision say(&speaker);
        say.decide(nullptr, said);
        const std::string text = say.getSayCommand()->toString();
        model->parseTeammateHear(0, sender, text.substr(5, text.size() - 6));
        ASSERT_EQ(model->getHeardPassCycle(), passCycle);
    }

    // One body decision (the runtime refreshes the table first); whether it
    // received the pass, and its command.
    bool decideReceives(std::string* command = nullptr)
    {
        const size_t from = mainLog->text().size();
        form = DecideCommonTypes();
        const std::string text = decideBody();
        if (command != nullptr)
            *command = text;
        return mainLog->text().find("Receiving Pass!", from) != std::string::npos;
    }

    bool loggedSince(size_t from, const std::string& text) const
    {
        return mainLog->text().find(text, from) != std::string::npos;
    }
};

TEST_F(PassReceiveTest, AHeardPassIsRunToAndTheRepeatedDecisionKeepsIt)
{
    hearPass(6, 9, 101);

    // The runtime keeps the decision state before the cycle's first decision.
    DecisionState::save();
    std::string first;
    ASSERT_TRUE(decideReceives(&first));
    // Facing the ball rolling at him, he runs at it; he listens to the passer
    // (cycle 102 is even and one cycle after the pass) and watches the ball.
    EXPECT_EQ(first, "(dash 100.00)");
    EXPECT_EQ(form.sayForm.attentionNum, 6);
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_BALL);
    EXPECT_EQ(PassReceive::lastInterceptCycle, 102);
    EXPECT_EQ(PassReceive::passLag, 0);
    EXPECT_FLOAT_EQ(PassReceive::passBallPos.getX(), 5.5f);
    EXPECT_FLOAT_EQ(PassReceive::passBallVel.getX(), 2);

    // The decision is made again after the see: from the restored state it
    // receives the pass again, with the same command.
    DecisionState::restore();
    std::string repeated;
    ASSERT_TRUE(decideReceives(&repeated));
    EXPECT_EQ(repeated, first);

    // Had the state not been restored, the repeat would drop the pass.
    PassReceive again(*model);
    EXPECT_FALSE(again.getValue());
    EXPECT_TRUE(logged("Ignoring PassReceive"));

    // The next cycle, with no new message, the reception goes on.
    at(103);
    DecisionState::save();
    EXPECT_TRUE(decideReceives());
    // Two cycles without a reception end it.
    at(105);
    EXPECT_FALSE(decideReceives());
}

TEST_F(PassReceiveTest, OnlyTheReceiverInPlayOnOrOurGoalKickWithoutTheBallReceives)
{
    struct Case {
        const char* what;
        int receiver;
        PlayMode mode;
        bool kickable;
        bool receives;
        const char* line;
    };
    const Case cases[] = {
        {"another receiver", 10, PM_PLAY_ON, false, false, "Man nistam! -> 9"},
        {"the ball already at his feet", 9, PM_PLAY_ON, true, false, "In my kickable!"},
        {"a kick-in", 9, PM_KICK_IN, false, false, "Non Play On!"},
        {"our goal kick", 9, PM_GOAL_KICK, false, true, "Pass cycle = 101 Current Cycle = 102"},
        {"play on", 9, PM_PLAY_ON, false, true, "Pass cycle = 101 Current Cycle = 102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecisionState::reset();
        useBody(9, 20, 0, 180);
        teammate(6, 5, 0);
        at(102, c.mode);
        hearPass(6, c.receiver, 101);
        if (c.kickable)
            ball(20.5f, 0);
        const size_t from = mainLog->text().size();
        PassReceive receive(*model);
        EXPECT_EQ(receive.getValue(), c.receives);
        EXPECT_TRUE(loggedSince(from, c.line));
    }
}

TEST_F(PassReceiveTest, APassHeardLateIsRunToWithOffsideCare)
{
    struct Case {
        int heardAt;
        int lag;
    };
    for (const Case& c : {Case{101, 0}, Case{102, -1}}) {
        DecisionState::reset();
        at(c.heardAt);
        hearPass(6, 9, 100);
        PassReceive receive(*model);
        ASSERT_TRUE(receive.getValue());
        EXPECT_EQ(PassReceive::passLag, c.lag) << c.heardAt;
    }
}

TEST_F(PassReceiveTest, AnOpponentAtTheBallEndsTheReceptionOnlyAfterThePass)
{
    struct Case {
        int passCycle;
        bool goesOn;
    };
    // Received in cycle 102; in 103 an opponent holds the ball.
    for (const Case& c : {Case{101, false}, Case{104, true}}) {
        DecisionState::reset();
        useBody(9, 20, 0, 180);
        teammate(6, 5, 0);
        at(102);
        hearPass(6, 9, c.passCycle);
        {
            PassReceive receive(*model);
            ASSERT_TRUE(receive.getValue());
            receive.execute(form);
        }
        at(103);
        ball(12, 0);
        opponent(5, 12.5f, 0);
        ASSERT_TRUE(model->isBallKickableForOpponent());
        const size_t from = mainLog->text().size();
        PassReceive receive(*model);
        EXPECT_EQ(receive.getValue(), c.goesOn) << c.passCycle;
        EXPECT_EQ(loggedSince(from, "ball intercepted by others"), !c.goesOn) << c.passCycle;
    }
}

TEST_F(PassReceiveTest, ListensToThePasserOrToTheForwardLeastRecentlySeen)
{
    // The receiver 7; the forwards 9, 10 and 11 last seen 2, 5 and 5 cycles
    // ago: 11 is the least recently seen (the higher number of a tie).
    useBody(7, 20, 0, 180);
    at(100);
    hearPass(6, 7, 100);
    teammate(9, 30, 10).setSimCounter(2);
    teammate(10, 30, 0).setSimCounter(5);
    teammate(11, 30, -10).setSimCounter(5);
    ball(10, 0, 1.5f, 0);
    struct Case {
        int cycle;
        int attention;
    };
    for (const Case& c : {Case{100, 6}, Case{101, 11}, Case{102, 6}, Case{103, 11}, Case{114, 6}, Case{115, 11},
                          Case{116, 11}}) {
        at(c.cycle);
        PassReceive::passCycle = 100;
        PassReceive receive(*model);
        DecideCommonTypes record;
        receive.execute(record);
        EXPECT_EQ(record.sayForm.attentionNum, c.attention) << c.cycle;
        EXPECT_EQ(PassReceive::lastInterceptCycle, c.cycle);
    }

    // Forwards all seen within the last cycle: the passer stays the target.
    for (int unum = 9; unum <= 11; ++unum)
        model->fullPlayer(TID_TEAMMATE, unum - 1)->setSimCounter(1);
    at(101);
    PassReceive receive(*model);
    DecideCommonTypes record;
    receive.execute(record);
    EXPECT_EQ(record.sayForm.attentionNum, 6);
}

TEST_F(PassReceiveTest, AnAttentionTargetTheServerRefusesLeavesTheEarlierOne)
{
    // The record holds the attention chosen earlier in the cycle (4).
    struct Case {
        const char* what;
        int receiver;
        int sender;
        int cycle;
        int attention;
    };
    const Case cases[] = {
        // An even cycle right after the pass: the passer, here the receiver
        // himself.
        {"the passer is the receiver", 9, 9, 102, 4},
        // An odd cycle: the forward least recently seen (11; 9 and 10 were
        // just seen), here the receiver himself.
        {"the forward least seen is the receiver", 11, 6, 101, 4},
        {"the forward least seen", 7, 6, 101, 11},
        {"the passer", 7, 6, 102, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecisionState::reset();
        useBody(static_cast<unsigned int>(c.receiver), 20, 0, 180);
        at(c.cycle);
        hearPass(c.sender, c.receiver, 100);
        for (int unum = 9; unum <= 11; ++unum) {
            Player& forward = unum == c.receiver ? *model->fullPlayer(TID_TEAMMATE, unum - 1)
                                                 : teammate(static_cast<unsigned int>(unum), 30, 0);
            forward.setSimCounter(unum == 11 ? 5 : 0);
        }
        ball(10, 0, 1.5f, 0);
        PassReceive::passCycle = 100;
        PassReceive receive(*model);
        DecideCommonTypes record;
        record.sayForm.attentionNum = 4;
        receive.execute(record);
        EXPECT_EQ(record.sayForm.attentionNum, c.attention);
        EXPECT_EQ(PassReceive::lastInterceptCycle, c.cycle);
    }
}

TEST_F(PassReceiveTest, ThePlannerGetsThePassedBallRolledOnFromThePassUnlessTheSeenBallIsNewer)
{
    // The pass of cycle 100 left (5.5, 0) at 2 m per cycle along x; the
    // model's own ball lies still at (12, 8), last seen sim cycles ago. The
    // passed ball is rolled on once per cycle since the pass (ball decay
    // 0.94: after k cycles it is 2 (1 - 0.94^k) / 0.06 further on); it goes
    // to the planner unless the model's ball was seen after the pass.
    struct Case {
        const char* what;
        int cycle;
        unsigned int sim;
        int rolled;
        bool passedBall;
        int delay;
    };
    const Case cases[] = {
        {"seen as long ago as the pass", 103, 3, 3, true, 0},
        {"seen after the pass", 103, 2, 3, false, 0},
        {"in the pass's own cycle", 100, 0, 0, true, 0},
        {"the last kick of the pass still to come", 98, 0, 0, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecisionState::reset();
        useBody(9, 20, 0, 180);
        teammate(6, 5, 0);
        at(c.cycle);
        hearPass(6, 9, 100);
        ball(12, 8);
        model->getBall()->setSimCounter(c.sim);
        PassReceive::passCycle = 100;
        PassReceive::passBallPos = Vector(5.5f, 0);
        PassReceive::passBallVel = Vector(2, 0);
        PassReceive::passLag = 0;
        mainLog->clear();
        PassReceive receive(*model);
        receive.execute(form);
        const std::string& log = mainLog->text();

        // The log writes two decimals.
        const double rolledTo = 5.5 + 2 * (1 - std::pow(0.94, c.rolled)) / 0.06;
        EXPECT_EQ(occurrences(log, "SIMULATING BALL "), c.rolled);
        if (c.rolled > 0) {
            float x = 0, y = 0;
            const size_t last = log.rfind("SIMULATING BALL ");
            ASSERT_EQ(std::sscanf(log.c_str() + last, "SIMULATING BALL (%f,%f)", &x, &y), 2);
            EXPECT_NEAR(x, rolledTo, 0.006);
            EXPECT_NEAR(y, 0, 0.006);
        }
        EXPECT_EQ(logged("USING OON BALL"), c.passedBall);
        EXPECT_TRUE(logged("intercept delay = " + std::to_string(c.delay) + "\n"));

        // Where the planner meets the ball tells which ball it had: on the
        // pass's line between the rolled ball and the receiver, or the
        // still ball.
        float px = 0, py = 0, reach = 0;
        const size_t line = log.find("Receiving Pass in (");
        ASSERT_NE(line, std::string::npos);
        ASSERT_EQ(std::sscanf(log.c_str() + line, "Receiving Pass in ((%f,%f), %f)", &px, &py, &reach), 3);
        if (c.passedBall) {
            EXPECT_NEAR(py, 0, 0.006);
            EXPECT_GT(px, rolledTo);
            EXPECT_LT(px, 20);
        } else {
            EXPECT_NEAR(px, 12, 0.006);
            EXPECT_NEAR(py, 8, 0.006);
        }
    }
}

TEST_F(PassReceiveTest, APassThatReachedTheReceiverIsNotTakenUpLater)
{
    // Heard in cycle 100 while the ball is at his feet.
    at(100);
    hearPass(6, 9, 99);
    ball(20.5f, 0);
    EXPECT_FALSE(PassReceive(*model).getValue());
    // Forty cycles later the ball has gone; the message is still the last
    // one heard.
    at(140);
    ball(30, 10);
    const size_t from = mainLog->text().size();
    EXPECT_FALSE(PassReceive(*model).getValue());
    EXPECT_TRUE(loggedSince(from, "Ignoring PassReceive"));
}

TEST_F(PassReceiveTest, APassIsTakenUpOnceAndFollowedNoLongerThanTheLongestPass)
{
    // A pass of cycle 99 heard in 100. Taken up at once and followed every
    // cycle since, or first taken up in the cycle: either way not beyond
    // 72 cycles after the pass.
    struct Case {
        int cycle;
        bool followed;
        bool receives;
    };
    for (const Case& c : {Case{171, true, true}, Case{172, true, false}, Case{171, false, true},
                          Case{172, false, false}}) {
        SCOPED_TRACE(std::to_string(c.cycle) + (c.followed ? " followed" : " new"));
        DecisionState::reset();
        useBody(9, 20, 0, 180);
        teammate(6, 5, 0);
        at(100);
        hearPass(6, 9, 99);
        if (c.followed) {
            PassReceive receive(*model);
            ASSERT_TRUE(receive.getValue());
            receive.execute(form);
            PassReceive::lastInterceptCycle = c.cycle - 1;
        }
        at(c.cycle);
        const size_t from = mainLog->text().size();
        EXPECT_EQ(PassReceive(*model).getValue(), c.receives);
        EXPECT_EQ(loggedSince(from, "Pass too old: "), !c.receives);
    }

    // A three-kick pass ending in cycle 104, heard and run to in 102; in 103
    // the player did something else. In 104 the same message is not taken up
    // again; had he run to it in 103 too, the reception goes on.
    for (const bool ranIn103 : {false, true}) {
        SCOPED_TRACE(ranIn103);
        DecisionState::reset();
        useBody(9, 20, 0, 180);
        teammate(6, 5, 0);
        at(102);
        hearPass(6, 9, 104);
        for (int cycle = 102; cycle <= (ranIn103 ? 103 : 102); ++cycle) {
            at(cycle);
            PassReceive receive(*model);
            ASSERT_TRUE(receive.getValue());
            receive.execute(form);
        }
        at(104);
        const size_t from = mainLog->text().size();
        EXPECT_EQ(PassReceive(*model).getValue(), ranIn103);
        EXPECT_EQ(loggedSince(from, "Ignoring PassReceive"), !ranIn103);
    }
}

TEST_F(PassReceiveTest, AJumpOfTheServersCycleLeavesTheRollingOfTheBallBounded)
{
    // A pass heard in cycle 3, and then the server's cycle is nine million.
    at(3);
    hearPass(6, 9, 2);
    at(9000000);
    mainLog->clear();
    EXPECT_FALSE(PassReceive(*model).getValue());
    EXPECT_TRUE(logged("Pass too old: 8999998 cycles."));

    // Even asked to run to it, the passed ball is rolled over the longest
    // pass only.
    PassReceive::passCycle = 2;
    PassReceive receive(*model);
    receive.execute(form);
    EXPECT_EQ(occurrences(mainLog->text(), "SIMULATING BALL "), 72);
}

// The stored input: a pass to player 10 heard in cycle 3, then sense_body
// and see from cycle 9000000 on. No decision rolls the passed ball.
TEST(PassReceiveReplay, APassHeardBeforeAJumpOfTheServersCycleIsNotRunTo)
{
    FuzzedPlayer& player = FuzzedPlayer::instance();
    logger.remove("MainLog");
    CapturingLogStream& mainLog = CapturingLogStream::install("MainLog", player.getWorldModel()->getTimer());
    std::ifstream file(ZUVEK_FUZZ_DIR "/found/player/player_PassReceive_cpp_105_slow.in", std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(input.empty());
    player.handle(reinterpret_cast<const uint8_t*>(input.data()), input.size());

    const std::string text = mainLog.text();
    EXPECT_GE(occurrences(text, "Receiver unum = 10"), 2);
    EXPECT_GE(occurrences(text, "Pass too old: "), 2);
    EXPECT_EQ(occurrences(text, "SIMULATING BALL "), 0);
    logger.remove("MainLog");
}

} // namespace
