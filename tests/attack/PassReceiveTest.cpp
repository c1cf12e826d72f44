#include "attack/PassReceive.h"

#include "agent/DecideCommonTypes.h"
#include "agent/SayDecision.h"
#include "foundation/Command.h"
#include "sharedstate/DecisionState.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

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

} // namespace
