// The player base in this process: message dispatch to the world model, the
// init reply and the log files, the sense_body steps, malformed messages and
// the offline log's records. Each test builds a RecordingAgent in a fresh
// AgentDirectory, with the offline clock so that the test sets the time.

#include "agent/BasicAgent.h"

#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "foundation/SignalHandled.h"
#include "foundation/VirtualTimer.h"
#include "support/AgentFixture.h"
#include "support/CapturingLogStream.h"
#include "support/ChildProcess.h"
#include "support/Fixtures.h"
#include "support/RecordingAgent.h"
#include "support/RecordingConnection.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const TRANSCRIPT = AgentFixture::TRANSCRIPT;

class BasicAgentTest : public AgentFixture {};

}

// Each kind of server message reaches the world model's reader, after its
// "RecStr" line on MainLog and then on OfflineLog, and each batch ends with
// one decide.
TEST_F(BasicAgentTest, HandsEachMessageKindToTheWorldModel)
{
    start();
    capture();
    feedStart();
    EXPECT_EQ(model().getSide(), SI_LEFT);
    EXPECT_EQ(model().getBody()->getUniNum(), 10u);
    EXPECT_TRUE(model().getServerParam().has("ball_decay"));
    EXPECT_EQ(model().getPlayerTypeCount(), 18);
    EXPECT_TRUE(model().getPlayerTypeParam(17).has("player_speed_max"));

    struct Case {
        std::string message;
        std::function<bool(WorldModel&)> applied;
    };
    const Case cases[] = {
        {fixtures::firstMessage(TRANSCRIPT, "(sense_body "),
         [](WorldModel& m) { return m.getCycleCount() == 1 && m.getTimer()->getCycle() == 0; }},
        {fixtures::firstMessage(TRANSCRIPT, "(see "), [](WorldModel& m) { return m.getSeeCycleCount() == 1; }},
        {"(hear 0 referee kick_off_l)", [](WorldModel& m) { return m.getPlayMode() == PM_KICK_OFF; }},
        {"(change_player_type 2 1)",
         [](WorldModel& m) { return m.fullPlayer(TID_TEAMMATE, 1)->getPlayerType() == 1; }},
        {"(ok synch_see)", [](WorldModel& m) { return m.isSeeSynch(); }},
        {"(fullstate 3)", [](WorldModel&) { return true; }},
        {"(think)", [](WorldModel&) { return true; }},
    };
    for (const Case& c : cases) {
        const int decisions = agent->decideCount;
        agent->receive(c.message);
        EXPECT_TRUE(c.applied(model())) << c.message;
        EXPECT_EQ(agent->decideCount, decisions + 1) << c.message;
        const std::string recorded = "RecStr: " + normalised(c.message);
        EXPECT_NE(mainLog->text().find(recorded), std::string::npos) << c.message;
        EXPECT_NE(offlineLog->text().find(recorded), std::string::npos) << c.message;
    }
    EXPECT_FALSE(mainLogged("Skipping"));
}

// Messages with another head are logged and skipped; messages that do not
// parse, or that a reader refuses, are dropped whole with their text. Play
// goes on, and the batch still ends with decide.
TEST_F(BasicAgentTest, SkipsUnknownAndMalformedMessages)
{
    start();
    capture();
    feedStart();
    const std::string senseBody = fixtures::firstMessage(TRANSCRIPT, "(sense_body ");
    agent->receive(senseBody);
    ASSERT_EQ(model().getCycleCount(), 1);

    struct Case {
        std::string message;
        std::string logLine;
    };
    const Case cases[] = {
        {"(error illegal_command_form)", "Skipping message with unknown header: (error illegal_command_form)"},
        {"(warning  message_too_long )", "Skipping message with unknown header: (warning message_too_long)"},
        {"sense_body 3", "Skipping malformed message: sense_body 3"},
        {"(see 3 ((f c) 1", "Skipping malformed message: (see 3 ((f c) 1"},
        {"", "Skipping malformed message: \n"},
        {"((init) l 3)", "Skipping malformed message: ((init) l 3)"},
        // Readers that refuse: a sense_body without its entries, a see entry
        // of an unknown kind, a change to a type that does not exist.
        {"(sense_body 5 (view_mode high normal))", "Skipping malformed message: (sense_body 5 (view_mode high normal))"},
        {"(sense_body x)", "Skipping malformed message: (sense_body x)"},
        {"(see 5 ((z) 1 2))", "Skipping malformed message: (see 5 ((z) 1 2))"},
        {"(change_player_type 3 40)", "Skipping malformed message: (change_player_type 3 40)"},
    };
    for (const Case& c : cases) {
        const int decisions = agent->decideCount;
        agent->receive(c.message);
        EXPECT_TRUE(mainLogged(c.logLine)) << c.message;
        EXPECT_EQ(agent->decideCount, decisions + 1) << c.message;
    }
    // A refused sense_body neither closed the cycle nor counted one.
    EXPECT_EQ(agent->endCycleCount, 1);
    EXPECT_EQ(model().getCycleCount(), 1);
    EXPECT_EQ(model().getTimer()->getCycle(), 0);

    // And the next good message is handled as usual.
    agent->receive(senseBody);
    EXPECT_EQ(model().getCycleCount(), 2);
}

// Cycles come from the server counted from 0 and far below
// SExpAtomic::MAX_CYCLE; a sense_body, see or hear whose time lies outside 0
// to MAX_CYCLE is dropped whole. Times near the int limits (found by fuzzing)
// once overflowed the cycle arithmetic of the see, of the teammates' say
// messages and of the fast intercept table; at the last cycle taken that
// arithmetic stays in range.
TEST_F(BasicAgentTest, DropsMessagesWhoseTimeIsNoCycle)
{
    start();
    capture();
    feedStart();
    const std::string senseBody = fixtures::firstMessage(TRANSCRIPT, "(sense_body ");
    const std::string see = fixtures::firstMessage(TRANSCRIPT, "(see ");
    const auto at = [](const std::string& message, const std::string& time) {
        // The time is the message's second atom, behind the head's blank.
        const std::string::size_type begin = message.find(' ') + 1;
        return message.substr(0, begin) + time + message.substr(message.find(' ', begin));
    };
    for (const char* time : {"-2147483648", "-2147483639", "-1", "2147483646", "2147483647", "10000001"}) {
        SCOPED_TRACE(time);
        for (const std::string& message :
             {at(senseBody, time), at(see, time), std::string("(hear ") + time + " referee play_on)"}) {
            agent->receive(message);
            EXPECT_TRUE(mainLogged("Skipping malformed message: " + message + "\n")) << message;
        }
        EXPECT_EQ(agent->endCycleCount, 0);
        EXPECT_EQ(model().getCycleCount(), 0);
        EXPECT_EQ(model().getSeeCycleCount(), 0);
        EXPECT_EQ(model().getPlayMode(), PM_BEFORE_KICK_OFF);
    }

    const std::string last = std::to_string(SExpAtomic::MAX_CYCLE);
    agent->receive(at(senseBody, last));
    agent->receive(at(see, last));
    ASSERT_EQ(model().getCurCycle(), SExpAtomic::MAX_CYCLE);
    ASSERT_EQ(model().getSeeCycleCount(), 1);
    // The say messages of the fuzzed inputs, in each decoder's cycle
    // arithmetic (the sanitizer build reports any overflow).
    for (const char* say : {"rCSoaGgrNe", "6", "9", "a", "c", "Y", "Oa"})
        agent->receive(std::string("(hear ") + last + " 30 our 7 \"" + say + "\")");
    model().updateFastIC();
    EXPECT_FALSE(mainLogged("Skipping malformed message: (hear " + last));
}

// Every pending message is handled before the one decide of the batch; a
// call with nothing pending decides nothing.
TEST_F(BasicAgentTest, DecidesOnceAfterEachBatch)
{
    start();
    capture();
    connection->pushMessage("(hear 0 referee kick_off_l)");
    connection->pushMessage("(hear 0 referee play_on)");
    agent->onIO();
    EXPECT_EQ(agent->decideCount, 1);
    EXPECT_EQ(linesWith(mainLog->text(), {"RecStr", "TEST"}),
              (std::vector<std::string>{"  0000. RecStr: (hear 0 referee kick_off_l)",
                                        "  0000. RecStr: (hear 0 referee play_on)", "  0000. TEST decide 1111"}));
    EXPECT_TRUE(agent->onIO());
    EXPECT_EQ(agent->decideCount, 1);
}

// lastReceiveTime is the clock's reading when the message was read.
TEST_F(BasicAgentTest, KeepsTheReceiveTime)
{
    start();
    clock().setElapsedMs(37);
    agent->receive("(hear 0 referee play_on)");
    EXPECT_EQ(agent->getLastReceiveTime(), 37);
}

// A "sense_body" closes the old cycle while the clock still measures it,
// restarts the clock at the message's time, opens the cycle in MainLog and
// DrawLog, counts the cycle and then lets the commands be checked.
TEST_F(BasicAgentTest, SenseBodyClosesTheOldCycleBeforeTheClockRestarts)
{
    start();
    capture();
    feedStart();
    clock().setElapsedMs(98);
    const std::string senseBody = fixtures::firstMessage(TRANSCRIPT, "(sense_body ");
    const std::string::size_type before = mainLog->text().size();
    agent->receive(senseBody);

    EXPECT_EQ(linesWith(mainLog->text().substr(before), {"TEST", "RecStr: (sense_body", "[0000]"}),
              (std::vector<std::string>{"  0098. TEST endCycle", "[0000]", "  0000. RecStr: " + normalised(senseBody),
                                        "  0000. TEST checkLostCommands", "  0000. TEST decide 1111"}));
    EXPECT_EQ(drawLog->text(), "\n[0000]\n");
    EXPECT_EQ(model().getCycleCount(), 1);
    EXPECT_EQ(model().getCurCycle(), 0);
    EXPECT_EQ(clock().getElapsedMs(), 0);
}

// Last cycle's body command moves the body at the next sense_body, unless
// the command counts as lost.
TEST_F(BasicAgentTest, SimulatesLastCyclesBodyCommandUnlessLost)
{
    for (const bool lost : {false, true}) {
        start();
        feedStart();
        agent->receive(fixtures::firstMessage(TRANSCRIPT, "(sense_body "));
        agent->receive(fixtures::firstMessage(TRANSCRIPT, "(see "));
        const Vector before = model().getBody()->getPos();
        agent->setBodyCycleCommand(std::make_unique<DashCommand>(100, 0));
        agent->setBodyCommandLost(lost);
        agent->receive(fixtures::firstMessage(TRANSCRIPT, "(sense_body "));
        const float moved = model().getBody()->getPos().getDistance(before.asPoint());
        if (lost)
            EXPECT_EQ(moved, 0) << "lost";
        else
            EXPECT_GT(moved, 0.3f) << "executed";
    }
}

// The init reply is taken in any play mode; a late player learns the play
// mode from it. Side, number and goalie flag go into the model, the player
// is announced and "(clang (ver 7 9))" goes out.
TEST_F(BasicAgentTest, AcceptsTheInitReplyInAnyPlayMode)
{
    struct Case {
        const char* reply;
        bool goalie;
        Side side;
        int number;
        PlayMode playMode;
    };
    for (const Case& c : {Case{"(init l 7 before_kick_off)", false, SI_LEFT, 7, PM_BEFORE_KICK_OFF},
                          Case{"(init r 1 before_kick_off)", true, SI_RIGHT, 1, PM_BEFORE_KICK_OFF},
                          Case{"(init l 5 play_on)", false, SI_LEFT, 5, PM_PLAY_ON},
                          Case{"(init r 11 kick_off_l)", false, SI_RIGHT, 11, PM_KICK_OFF_OPP}}) {
        start("", c.goalie ? std::vector<std::string>{"--offline", "--goalie"} : std::vector<std::string>{"--offline"});
        capture();
        ::testing::internal::CaptureStdout();
        agent->receive(c.reply);
        const std::string output = ::testing::internal::GetCapturedStdout();

        EXPECT_EQ(output, "Player " + std::to_string(c.number) + " connected.\n") << c.reply;
        EXPECT_EQ(model().getSide(), c.side) << c.reply;
        const Body* body = model().getBody();
        EXPECT_EQ(body->getUniNum(), static_cast<unsigned int>(c.number)) << c.reply;
        EXPECT_EQ(body->isGoalie(), c.goalie) << c.reply;
        EXPECT_EQ(model().fullPlayer(TID_TEAMMATE, c.number - 1), body) << c.reply;
        EXPECT_EQ(model().getPlayMode(), c.playMode) << c.reply;
        EXPECT_EQ(connection->getSent(), std::vector<std::string>{"(clang (ver 7 9))"}) << c.reply;
        EXPECT_EQ(linesWith(mainLog->text(), {"RecStr", "SendStr"}),
                  (std::vector<std::string>{std::string("  0000. RecStr: ") + c.reply,
                                            "  0000. SendStr: (clang (ver 7 9))"}))
            << c.reply;
        EXPECT_NE(offlineLog->text().find(std::string("RecStr: ") + c.reply), std::string::npos) << c.reply;
    }
}

// An init reply with a side other than l or r, or a number outside 1 to
// 11, is dropped with its MainLog line: nothing is set, announced or sent.
TEST_F(BasicAgentTest, RefusesAnInitReplyWithABadSideOrNumber)
{
    start();
    capture();
    for (const char* reply : {"(init x 7 before_kick_off)", "(init left 7 before_kick_off)",
                              "(init l 0 before_kick_off)", "(init r 12 before_kick_off)", "(init l -3 play_on)",
                              "(init l seven before_kick_off)", "(init l)", "(init l 7 \"play_on)(x\")",
                              "(init l 7 (play_on))"}) {
        ::testing::internal::CaptureStdout();
        agent->receive(reply);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << reply;
        EXPECT_TRUE(mainLogged(std::string("Skipping malformed message: ") + reply + "\n")) << reply;
    }
    EXPECT_EQ(model().getSide(), SI_LEFT);
    EXPECT_EQ(model().getBody()->getUniNum(), 0u);
    EXPECT_FALSE(model().isBodyPlaced());
    EXPECT_TRUE(connection->getSent().empty());
    EXPECT_FALSE(mainLogged("RecStr"));
}

TEST(BasicAgentNames, LogBaseNames)
{
    struct Case {
        const char* directory;
        int number;
        const char* name;
    };
    for (const Case& c : {Case{"logs", 7, "/Zuvek7"}, Case{"logs/", 11, "ZuvekB"}, Case{"", 10, "/ZuvekA"},
                          Case{".", 9, "/Zuvek9"}, Case{"/", 1, "Zuvek1"}})
        EXPECT_EQ(BasicAgent::getLogBaseName(c.directory, "Zuvek", c.number), c.name) << c.directory << c.number;
}

// The init reply opens the three logs as files, named from the directory,
// the team and the number's character, and announces the main and offline
// logs. The offline log holds the records without cycle headers.
TEST_F(BasicAgentTest, OpensTheLogFilesAtTheInitReply)
{
    start("[AgentLog]\nLogToFile = True\nOffLogToFile = True\nDrawLogToFile = True\n"
          "OutputLogAddress = logs/\nDrawLogAddress = draw\n");
    std::filesystem::create_directory("logs");
    std::filesystem::create_directory("draw");
    ::testing::internal::CaptureStdout();
    agent->receive("(init r 11 before_kick_off)");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Player 11 connected.\n    Log: logs/ZuvekB.log\n    OffLog: logs/ZuvekB.log.off\n");
    clock().setElapsedMs(12);
    agent->receive(fixtures::firstMessage(TRANSCRIPT, "(sense_body "));
    clock().setElapsedMs(34);
    agent->receive("(hear 0 referee play_on)");

    const std::string mainText = readWholeFile("logs/ZuvekB.log");
    EXPECT_EQ(mainText.find("  0000. RecStr: (init r 11 before_kick_off)\n  0000. SendStr: (clang (ver 7 9))\n"), 0u)
        << mainText;
    EXPECT_NE(mainText.find("\n[0000]\n"), std::string::npos);
    EXPECT_NE(mainText.find("  0034. RecStr: (hear 0 referee play_on)\n"), std::string::npos);

    const std::vector<std::string> offline = linesWith(readWholeFile("logs/ZuvekB.log.off"), {""});
    ASSERT_EQ(offline.size(), 3u);
    EXPECT_EQ(offline[0], "  0000. RecStr: (init r 11 before_kick_off)");
    EXPECT_EQ(offline[1], "  0000. RecStr: " + normalised(fixtures::firstMessage(TRANSCRIPT, "(sense_body ")));
    EXPECT_EQ(offline[2], "  0034. RecStr: (hear 0 referee play_on)");
    EXPECT_EQ(readWholeFile("draw/ZuvekB.log.draw"), "\n[0000]\n");
}

// With every log switched off nothing is written and only the player's
// line is printed; the clang command still goes out.
TEST_F(BasicAgentTest, WritesNoFileWithTheLogsOff)
{
    start();
    ::testing::internal::CaptureStdout();
    agent->receive("(init l 7 before_kick_off)");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Player 7 connected.\n");
    EXPECT_EQ(connection->getSent(), std::vector<std::string>{"(clang (ver 7 9))"});
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"Configs"});
}

// What the player writes to its offline log, the replay reads back.
TEST_F(BasicAgentTest, OfflineLogRecordsReadBack)
{
    start("[AgentLog]\nOffLogToFile = True\n");
    agent->receive("(init l 7 before_kick_off)");
    clock().setElapsedMs(12345);
    agent->receive("(hear 12 -30 our 5 \"a (b) c\")");

    std::ifstream input("Zuvek7.log.off");
    std::string kind;
    std::string text;
    EXPECT_EQ(BasicAgent::readOfflineLine(input, kind, text), 0);
    EXPECT_EQ(kind, "RecStr");
    EXPECT_EQ(text, "(init l 7 before_kick_off)");
    EXPECT_EQ(BasicAgent::readOfflineLine(input, kind, text), 12345);
    EXPECT_EQ(kind, "RecStr");
    EXPECT_EQ(text, "(hear 12 -30 our 5 \"a (b) c\")");
    EXPECT_EQ(BasicAgent::readOfflineLine(input, kind, text), -1);
}

// The destructor takes the streams it opened out of the logger: they read
// the clock that goes with the agent.
TEST_F(BasicAgentTest, TakesItsLogsAlongWhenDestroyed)
{
    start("[AgentLog]\nLogToFile = True\n");
    agent->receive("(init l 7 before_kick_off)");
    EXPECT_TRUE(logger["MainLog"].isActive());
    agent.reset();
    EXPECT_FALSE(logger["MainLog"].isActive());
    logger["MainLog"] << "after the agent" << std::endl;
}

TEST_F(BasicAgentTest, AccessorsAndViewSetting)
{
    start();
    EXPECT_TRUE(agent->isBodyDecisionAllowed() && agent->isBodySendAllowed() && agent->isHeadDecisionAllowed()
                && agent->isHeadSendAllowed());
    agent->setBodySendAllowed(false);
    agent->setHeadDecisionAllowed(false);
    EXPECT_TRUE(agent->isBodyDecisionAllowed());
    EXPECT_FALSE(agent->isBodySendAllowed());
    EXPECT_FALSE(agent->isHeadDecisionAllowed());
    EXPECT_TRUE(agent->isHeadSendAllowed());
    EXPECT_EQ(agent->getBodyCycleCommand(), nullptr);
    ASSERT_NE(agent->getLastBodyCommand(), nullptr);
    EXPECT_EQ(agent->getLastBodyCommand()->toString(), "");

    int first = 0;
    int period = 0;
    agent->getAlarmInterval(first, period);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(period, 10);
    EXPECT_EQ(agent->getHandledSignals(), SignalHandled::HS_ALARM | SignalHandled::HS_INTERRUPT | SignalHandled::HS_IO
                                              | SignalHandled::HS_QUIT | SignalHandled::HS_SEGMENTATION_VIOLATION
                                              | SignalHandled::HS_TERMINATION);

    model().getBody()->setViewWidth(VW_WIDE);
    model().getBody()->setViewQuality(VQ_HIGH);
    agent->setBodyViewNarrowLow();
    EXPECT_EQ(model().getBody()->getViewWidth(), VW_NARROW);
    EXPECT_EQ(model().getBody()->getViewQuality(), VQ_LOW);
}
