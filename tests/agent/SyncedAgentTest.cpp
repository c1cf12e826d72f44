// The cycle synchronisation and the sending of SyncedAgent, driven by hand in
// the test process: a ScriptedAgent (fixed decisions) built for a replay, so
// that its clock is set per batch and per tick, with a connection that keeps
// every datagram it sends.

#include "agent/SyncedAgent.h"

#include "foundation/Command.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/AgentDirectory.h"
#include "support/ScriptedAgent.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

const std::string DASH_7 = "(dash 7.00)";
const std::string HEAD = "(turn_neck 10.00)(change_view narrow high)(pointto off)";
const std::string SAY = "(say \"zuvek\")(attentionto our 7)";

// What a sense_body tells that the tests vary: the view width and the
// counters the lost-command check reads.
struct Counters {
    std::string viewWidth = "normal";
    int kick = 0;
    int dash = 0;
    int turn = 0;
    int turnNeck = 0;
    int focus = 0;
    int tackleExpires = 0;
};

std::string senseBody(int cycle, const Counters& c = Counters())
{
    return "(sense_body " + std::to_string(cycle) + " (view_mode high " + c.viewWidth + ") (stamina 8000 1 130600) (speed 0 0)"
           " (head_angle 0) (kick " + std::to_string(c.kick) + ") (dash " + std::to_string(c.dash) + ") (turn "
           + std::to_string(c.turn) + ") (say 0) (turn_neck " + std::to_string(c.turnNeck)
           + ") (catch 0) (move 0) (change_view 0) (arm (movable 0) (expires 0) (target 0 0) (count 0))"
             " (focus (target none) (count " + std::to_string(c.focus) + ")) (tackle (expires "
           + std::to_string(c.tackleExpires) + ") (count 0)) (collision none))";
}

class SyncedAgentTest : public ::testing::Test {
protected:
    SyncedAgentTest() : directory("[Public]\nTeamName = Alpha\n")
    {
        directory.enter();
        see = fixtures::firstMessage("player-left-10.txt", "(see ");
        startAgent();
    }

    ~SyncedAgentTest() override { stopAgent(); }

    // A fresh player 10 that has received the server's init reply and
    // parameters, as player 10 of the left team received them before its
    // first sense_body; fresh captured main and offline logs, their lines
    // stamped with the agent's clock when onItsClock (as the player's own
    // logs are), else with 0.
    void startAgent(bool onItsClock = false)
    {
        stopAgent();
        if (!onItsClock)
            captureLogs(nullptr);
        agent = ScriptedAgent::create({"--offline", "--number", "10"});
        if (onItsClock)
            captureLogs(agent->getWorldModel()->getTimer());
        agent->connectDirectly();
        for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("player-left-10.txt")) {
            if (line.text.compare(0, 12, "(sense_body ") == 0)
                break;
            agent->handle({line.text}, 0);
        }
    }

    void captureLogs(const Timer* clock)
    {
        mainLog = &CapturingLogStream::install("MainLog", clock);
        offlineLog = &CapturingLogStream::install("OfflineLog", clock);
    }

    void stopAgent()
    {
        agent.reset();
        Logger::reset();
        Config::reset();
        Share::reset();
        WorldModel::resetSetUp();
    }

    // Opens cycles up to `cycleCount` (counted sense_bodies), each closed at
    // 100 ms without a see.
    void openCycles(int cycleCount)
    {
        while (agent->getWorldModel()->getCycleCount() < cycleCount)
            agent->handle({senseBody(agent->getWorldModel()->getCycleCount() + 1)}, 100);
    }

    // Opens cycle count 7, the first with a body decision, with the see
    // expected at `estimate` ms; returns what was sent at its sense_body.
    Texts openSeventhCycle(int estimate)
    {
        openCycles(6);
        agent->setSeeReceiveMS(estimate + 100);
        return agent->handle({senseBody(7)}, 100);
    }

    bool mainLogHas(const std::string& line) const
    {
        return mainLog->text().find(". " + line + "\n") != std::string::npos;
    }

    AgentDirectory directory;
    CapturingLogStream* mainLog = nullptr;
    CapturingLogStream* offlineLog = nullptr;
    std::unique_ptr<ScriptedAgent> agent;
    std::string see;
};

}

TEST_F(SyncedAgentTest, NothingIsDecidedBeforeTheFirstSenseBody)
{
    EXPECT_FALSE(agent->isSenseBodyReceived());
    EXPECT_EQ(agent->getSeeReceiveMS(), 0);
    EXPECT_TRUE(agent->handle({see}, 40).empty());
    EXPECT_TRUE(agent->getDecisions().empty());
    EXPECT_TRUE(mainLogHas("SyncedAgent::decide"));
}

TEST_F(SyncedAgentTest, FirstCyclesAskForSeeSynchronisationOncePerCycle)
{
    // Cycle counts 1 to 3: the neck, view and point-to slots hold empty
    // commands, so the head group is only "(synch_see)", sent once per cycle;
    // the say group goes out whenever the next see is not expected before
    // the cycle's last 2 ms.
    EXPECT_EQ(agent->handle({senseBody(1)}, 0), Texts{"(synch_see)"});
    EXPECT_TRUE(agent->handle({"(hear 0 referee kick_off_l)"}, 10).empty());  // estimate -100
    EXPECT_EQ(agent->handle({see}, 30), Texts{SAY});                          // estimate 180
    EXPECT_EQ(agent->getDecisions(), Texts{"say"});

    EXPECT_EQ(agent->handle({senseBody(2)}, 100), Texts{"(synch_see)"});  // estimate 80
    EXPECT_EQ(agent->handle({see}, 40), Texts{SAY});
    // Every later batch of the cycle sends the say group again; the
    // acknowledgement switches see synchronisation on ...
    EXPECT_EQ(agent->handle({"(ok synch_see)"}, 50), Texts{SAY});
    EXPECT_TRUE(agent->getWorldModel()->isSeeSynch());
    // ... and the request stops.
    EXPECT_TRUE(agent->handle({senseBody(3)}, 100).empty());
    EXPECT_EQ(agent->getDecisions(), (Texts{"say", "say", "say"}));
}

TEST_F(SyncedAgentTest, OneSendingMomentSendsOneDatagram)
{
    // The see is expected at 30 ms: the body decision waits for it, then
    // body, neck, say and point-to are decided and go out joined.
    EXPECT_TRUE(openSeventhCycle(30).empty());
    EXPECT_TRUE(agent->getDecisions().empty());
    EXPECT_EQ(agent->handle({see}, 31), Texts{DASH_7 + HEAD + "(synch_see)" + SAY});
    EXPECT_EQ(agent->getDecisions(), (Texts{"body", "head", "say", "pointto"}));
    EXPECT_TRUE(mainLogHas("SendStr: " + DASH_7 + HEAD + "(synch_see)" + SAY));

    // Everything has gone out: a tick in the emergency window sends nothing.
    std::vector<std::string> sent;
    EXPECT_TRUE(agent->tick(95, &sent));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(offlineLog->text().find("EmgSend"), std::string::npos);
}

TEST_F(SyncedAgentTest, BodyDecisionWaitsForTheSeeOnlyWhenItComesEarlyEnough)
{
    struct Case { int estimate; bool repeat; Texts atOnce; Texts decisions; bool pending; };
    for (const Case& c : {Case{47, true, {}, {}, false}, Case{48, false, {DASH_7}, {"body"}, false},
                          Case{96, true, {}, {"body"}, true}, Case{97, true, {DASH_7}, {"body"}, false}}) {
        SCOPED_TRACE(c.estimate);
        startAgent();
        agent->setRepeatBody(c.repeat);
        EXPECT_EQ(openSeventhCycle(c.estimate), c.atOnce);
        EXPECT_EQ(agent->getDecisions(), c.decisions);
        EXPECT_EQ(agent->isReDecisionPending(), c.pending);
    }
}

TEST_F(SyncedAgentTest, EarlyDecisionIsRepeatedWhenTheSeeComes)
{
    agent->setRepeatBody(true);
    EXPECT_TRUE(openSeventhCycle(60).empty());  // held back for the repetition
    EXPECT_EQ(agent->handle({see}, 58), Texts{DASH_7 + HEAD + "(synch_see)" + SAY});
    EXPECT_EQ(agent->getDecisions(), (Texts{"body", "body", "head", "say", "pointto"}));
    EXPECT_FALSE(agent->isReDecisionPending());
}

TEST_F(SyncedAgentTest, LateSeeMakesTheTickSendWhatIsHeld)
{
    agent->setRepeatBody(true);
    EXPECT_TRUE(openSeventhCycle(70).empty());
    std::vector<std::string> sent;
    // Expected at 70 ms: overdue from 87 ms.
    EXPECT_TRUE(agent->tick(86, &sent));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(agent->tick(87, &sent));
    EXPECT_EQ(sent, Texts{DASH_7 + "(turn_neck 10.00)(change_view narrow high)" + SAY + "(pointto off)"});
    EXPECT_TRUE(mainLogHas("Emergency Sending bodyCycleCommand."));
    EXPECT_TRUE(mainLogHas("Emergency Sending headCycleCommand."));
    EXPECT_TRUE(mainLogHas("Should Change View"));
    EXPECT_NE(offlineLog->text().find(". EmgSend\n"), std::string::npos);
    EXPECT_TRUE(Share::headDecided);

    // The see that comes now finds the body command gone: no repetition; its
    // estimate (87 + 150) lets the say group go out again.
    EXPECT_EQ(agent->handle({see}, 92), Texts{SAY});
    EXPECT_EQ(agent->getDecisions(), (Texts{"body", "head", "say", "pointto", "say"}));
}

TEST_F(SyncedAgentTest, EmergencyKeepsTheViewWhenTheSeeComesInALaterCycleAnyway)
{
    // Estimate 130 (beyond C) and the decided narrow view is the width the
    // body has not got (normal): the change_view goes out. With the body's
    // own width it stays, and the flag of the neck decision is cleared.
    openSeventhCycle(130);
    std::vector<std::string> sent;
    EXPECT_TRUE(agent->tick(88, &sent));
    EXPECT_TRUE(sent.empty());  // 88 is not above 90
    EXPECT_TRUE(agent->tick(91, &sent));
    EXPECT_EQ(sent, Texts{"(turn_neck 10.00)(change_view narrow high)" + SAY + "(pointto off)"});

    startAgent();
    openSeventhCycle(130);
    Counters narrow;
    narrow.viewWidth = "narrow";
    agent->handle({senseBody(8, narrow)}, 100);
    agent->setSeeReceiveMS(130);
    EXPECT_TRUE(agent->tick(98, &sent));
    EXPECT_TRUE(sent.empty());  // no emergency from C - 2 on
    EXPECT_TRUE(agent->tick(95, &sent));
    EXPECT_EQ(sent, Texts{"(turn_neck 10.00)" + SAY + "(pointto off)"});
    EXPECT_FALSE(mainLogHas("Should Change View"));
    EXPECT_FALSE(Share::headDecided);
}

TEST_F(SyncedAgentTest, NothingButTheSayGroupGoesOutInTheLastTwoMilliseconds)
{
    EXPECT_TRUE(openSeventhCycle(30).empty());
    EXPECT_EQ(agent->handle({see}, 99), Texts{SAY});
    EXPECT_EQ(agent->getDecisions(), (Texts{"body", "head", "say", "pointto"}));
    EXPECT_FALSE(agent->isBodyCommandSent());
    EXPECT_FALSE(agent->isHeadCommandSent());

    // The next sense_body finds both unsent.
    agent->handle({senseBody(8)}, 100);
    EXPECT_NE(offlineLog->text().find(". EndInf: 1010\n"), std::string::npos);
    EXPECT_TRUE(mainLogHas("*** Body command didn't send ***"));
    EXPECT_TRUE(mainLogHas("*** Head command didn't send ***"));
    EXPECT_TRUE(agent->isBodyCommandLost());
    EXPECT_TRUE(agent->isHeadCommandLost());
}

TEST_F(SyncedAgentTest, TackleHoldsTheBodyDecision)
{
    openCycles(6);
    Counters tackling;
    tackling.tackleExpires = 3;
    agent->setSeeReceiveMS(160);
    EXPECT_EQ(agent->handle({senseBody(7, tackling)}, 100), Texts{});
    EXPECT_EQ(agent->handle({see}, 20), Texts{HEAD + "(synch_see)" + SAY});
    EXPECT_EQ(agent->getDecisions(), (Texts{"head", "say", "pointto"}));
    ASSERT_NE(agent->bodySlot(), nullptr);
    EXPECT_NE(dynamic_cast<EmptyCommand*>(agent->bodySlot().get()), nullptr);
    EXPECT_TRUE(agent->isBodyCommandSent());

    // An empty body command is never reported lost; the cycle's record.
    agent->handle({senseBody(8)}, 100);
    EXPECT_FALSE(agent->isBodyCommandLost());
    EXPECT_NE(offlineLog->text().find(". EndInf: 1111\n"), std::string::npos);
}

TEST_F(SyncedAgentTest, CountersTellWhichBodyCommandTheServerExecuted)
{
    openCycles(7);
    // A dash went out with an unchanged dash counter; the turn of two cycles
    // ago now shows in the turn counter: the turn is what the server did.
    agent->lastBodySlot() = std::make_unique<TurnCommand>(30);
    agent->bodySlot() = std::make_unique<DashCommand>(100, 0);
    agent->setBodyCommandSent(true);
    Counters turned;
    turned.turn = 1;
    agent->handle({senseBody(8, turned)}, 100);
    EXPECT_TRUE(mainLogHas("*** Last losted Body command executed ***"));
    EXPECT_FALSE(agent->isBodyCommandLost());
    EXPECT_NE(dynamic_cast<TurnCommand*>(agent->lastBodySlot().get()), nullptr);
    EXPECT_NE(offlineLog->text().find(". EndInf: 1100\n"), std::string::npos);

    // A dash after a dash, neither counted: lost.
    agent->lastBodySlot() = std::make_unique<DashCommand>(100, 0);
    agent->bodySlot() = std::make_unique<DashCommand>(100, 0);
    agent->setBodyCommandSent(true);
    agent->handle({senseBody(9, turned)}, 100);
    EXPECT_TRUE(mainLogHas("*** Body command lost ***"));
    EXPECT_TRUE(agent->isBodyCommandLost());
}

TEST_F(SyncedAgentTest, ChangedAttentionCounterProvesTheNeckCommandArrived)
{
    openCycles(7);
    struct Case { int focus; bool lost; };
    Counters counters;
    int cycle = 8;
    for (const Case& c : {Case{1, false}, Case{1, true}}) {
        agent->headSlot() = std::make_unique<TurnNeckCommand>(10);
        agent->setHeadCommandSent(true);
        counters.focus = c.focus;
        agent->handle({senseBody(cycle++, counters)}, 100);
        EXPECT_EQ(agent->isHeadCommandLost(), c.lost) << "focus " << c.focus;
    }
    EXPECT_TRUE(mainLogHas("*** Head command lost ***"));
}

TEST_F(SyncedAgentTest, SilenceOfNearlyTenSecondsStopsThePlayer)
{
    agent->handle({senseBody(1)}, 0);
    EXPECT_TRUE(agent->tick(9990));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(agent->tick(9991));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Connection timed out.\n");
    EXPECT_TRUE(mainLogHas("Connection timed out."));
}

TEST_F(SyncedAgentTest, EachServerParamMessageSetsTheCycleTimingAgain)
{
    EXPECT_EQ(agent->getCycleTiming().getCycleLength(), 100);
    agent->handle({"(server_param (sense_body_step 100) (send_step 150) (slow_down_factor 2))"}, 0);
    EXPECT_EQ(agent->getCycleTiming().getCycleLength(), 200);
    EXPECT_EQ(agent->getCycleTiming().getSeePeriod(), 300);
    agent->handle({"(server_param (slow_down_factor 1))"}, 0);
    EXPECT_EQ(agent->getCycleTiming().getCycleLength(), 100);
    agent->handle({senseBody(1)}, 0);
    EXPECT_FALSE(mainLogHas("Cycle timing from the server's defaults"));
}

TEST_F(SyncedAgentTest, UnusableCycleLengthFallsBackToTheServersDefault)
{
    agent->handle({"(server_param (sense_body_step 0) (send_step nan))"}, 0);
    EXPECT_EQ(agent->handle({senseBody(1)}, 0), Texts{"(synch_see)"});
    EXPECT_EQ(agent->getSeeReceiveMS(), -100);
    EXPECT_TRUE(mainLogHas("Cycle timing from the server's defaults: sense_body_step, send_step or "
                           "slow_down_factor missing or unusable"));
}

// The offline log records an early sending with the time of the tick that
// made it, before the decisions it runs: a replay runs the tick at that time,
// and a record written once the neck decision had taken the clock to C - 2
// or beyond would send nothing there.
TEST_F(SyncedAgentTest, AnEarlySendingNearTheCycleEndReplaysToTheSameCommands)
{
    startAgent(true);
    agent->setHeadDecisionMs(3);
    openCycles(4);  // no see: the neck decision has not run
    std::vector<std::string> sent;
    EXPECT_TRUE(agent->tick(97, &sent));
    EXPECT_EQ(sent, Texts{"(turn_neck 10.00)(change_view narrow high)" + SAY + "(pointto off)"});
    openCycles(5);
    const Texts live = agent->getSent();
    const std::string recording = offlineLog->text();
    EXPECT_NE(recording.find("  0097. EmgSend\n"), std::string::npos) << recording;

    stopAgent();
    directory.writeFile("AlphaA.log.off.in", recording);
    captureLogs(nullptr);
    agent = ScriptedAgent::create({"--offline", "--number", "10"});
    agent->connectDirectly();
    agent->setHeadDecisionMs(3);
    ASSERT_TRUE(agent->offlinePlayerManager());
    EXPECT_TRUE(mainLogHas("End of input offline log."));
    EXPECT_EQ(agent->getSent(), live);
}
