#include "coach/BasicCoach.h"
#include "coach/CoachWorldModel.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/ChildProcess.h"
#include "support/CoachDirectory.h"
#include "support/DrivenCoach.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The coach's base with the derived classes' hooks only counted.
class CountingCoach : public BasicCoach {
public:
    CountingCoach(int argc, char** argv) : BasicCoach(argc, argv) {}
    void endCycle() override { ++endCycles; }
    void decide() override { ++decides; }
    bool timerTick() override { return true; }
    int endCycles = 0;
    int decides = 0;
};

const char INIT_REPLY[] = "(init l ok)";

std::string seeGlobalAt(int cycle)
{
    return "(see_global " + std::to_string(cycle) + " ((b) 0 0 0 0) ((p \"Alpha\" 1 goalie) -50 0 0 0 0 0))";
}

// A counting coach of team Alpha on the offline clock in a fresh workspace;
// the main log is captured unless the test asks for log files.
class BasicCoachTest : public ::testing::Test {
protected:
    ~BasicCoachTest() override { finish(); }

    void start(const std::string& settings = std::string(), bool captureMainLog = true)
    {
        workspace.reset(new CoachDirectory("[Server]\nOffline = True\n" + settings));
        workspace->enter();
        coach.reset(new DrivenCoach<CountingCoach>);
        if (captureMainLog)
            mainLog = &CapturingLogStream::install("MainLog", coach->getWorldModel()->getTimer());
    }

    void finish()
    {
        coach.reset();
        workspace.reset();
        mainLog = nullptr;
        Logger::reset();
        Config::reset();
    }

    bool logged(const std::string& piece) const { return mainLog->text().find(piece) != std::string::npos; }

    const std::vector<std::string>& sent() { return coach->server().getSent(); }

    std::unique_ptr<CoachDirectory> workspace;
    std::unique_ptr<DrivenCoach<CountingCoach>> coach;
    CapturingLogStream* mainLog = nullptr;
};

}

TEST_F(BasicCoachTest, EntersItsDefaultsUnderTheFileAndTheCommandLine)
{
    // Keys the file does not give keep the coach's defaults.
    AgentDirectory workspace;
    workspace.writeFile("Configs/Coach.conf", "[Public]\nUseTeamGraphic = True\n");
    workspace.enter();
    DrivenCoach<CountingCoach> defaults;
    ConfigFile& agent = config["Agent"];
    EXPECT_EQ(agent["Server"]["HostName"].asString(), "localhost");
    EXPECT_EQ(agent["Server"]["CoachPort"].asString(), "6002");
    EXPECT_EQ(agent["Server"]["Version"].asString(), "13");
    EXPECT_EQ(agent["Public"]["TeamName"].asString(), "Zuvek");
    EXPECT_EQ(agent["AgentLog"]["OutputLogAddress"].asString(), ".");
    EXPECT_FALSE(agent["AgentLog"]["LogToFile"].asBool());
}

TEST(BasicCoachStartUp, RefusedCommandLineEndsWithStatusOne)
{
    CoachDirectory workspace;
    const ChildProcess::Outcome refused =
        ChildProcess::run(ZUVEK_TEST_PROGRAM_DIR "/../zuvek", {"--coach", "--bogus"}, workspace.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.standardOutput.find("Usage : "), 0u) << refused.standardOutput;
}

// The init reply opens both logs once, at OutputLogAddress with or without a
// trailing slash, and prints where they are; a second reply neither reopens
// (truncates) them nor prints again.
TEST_F(BasicCoachTest, InitReplyOpensTheLogsOnce)
{
    for (const char* address : {"logs/", "logs"}) {
        SCOPED_TRACE(address);
        start(std::string("[AgentLog]\nLogToFile = True\nOffLogToFile = True\nOutputLogAddress = ") + address + "\n",
              false);
        std::filesystem::create_directory(workspace->filePath("logs"));
        ::testing::internal::CaptureStdout();
        coach->feed({INIT_REPLY});
        coach->feed({fixtures::firstMessage("coach-left.txt", "(server_param ")});
        coach->feed({seeGlobalAt(0)});
        coach->feed({INIT_REPLY});
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "Coach is connected.\n    Log: logs/AlphaC.log\n    OffLog: logs/AlphaC.log.off\n");

        const std::string mainText = readWholeFile(workspace->filePath("logs/AlphaC.log"));
        const std::string offText = readWholeFile(workspace->filePath("logs/AlphaC.log.off"));
        EXPECT_EQ(mainText.find("  0000. RecStr: (init l ok)\n"), 0u) << mainText;
        EXPECT_EQ(offText.find("  0000. RecStr: (init l ok)\n"), 0u) << offText;
        EXPECT_NE(mainText.find("RecStr: (server_param "), std::string::npos);
        EXPECT_NE(offText.find("RecStr: (server_param "), std::string::npos);
        // see_global goes to both logs, after the cycle header (in the main
        // log) and the request for the team names.
        EXPECT_NE(mainText.find("\n[0000]\n  0000. Null team names exist, checking..\n  0000. SendStr: (team_names)\n"
                                "  0000. RecStr: (see_global 0 "),
                  std::string::npos)
            << mainText;
        EXPECT_NE(offText.find("  0000. RecStr: (see_global 0 "), std::string::npos) << offText;
        EXPECT_EQ(offText.find("[0000]"), std::string::npos);
        EXPECT_NE(mainText.rfind("RecStr: (init l ok)\n"), 0u);
        finish();
    }
}

TEST_F(BasicCoachTest, WithoutLogFilesNothingIsWrittenAndNoPathPrinted)
{
    start(std::string(), false);
    ::testing::internal::CaptureStdout();
    coach->feed({INIT_REPLY});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Coach is connected.\n");
    EXPECT_FALSE(logger["MainLog"].isActive());
    EXPECT_FALSE(logger["OfflineLog"].isActive());
    EXPECT_FALSE(std::filesystem::exists(workspace->filePath("AlphaC.log")));
}

TEST_F(BasicCoachTest, InitReplySetsTheSideAndReadsTheLogoSwitch)
{
    start("[Public]\nUseTeamGraphic = True\n");
    coach->feed({"(init r ok)"});
    EXPECT_EQ(coach->getWorldModel()->getSide(), SI_RIGHT);
    EXPECT_TRUE(coach->isUsingTeamGraphic());
}

// Every batch ends with one decide, an empty one too; each see_global starts
// with endCycle.
TEST_F(BasicCoachTest, EveryBatchEndsWithOneDecide)
{
    start();
    coach->feed({});
    EXPECT_EQ(coach->decides, 1);
    coach->feed({INIT_REPLY, seeGlobalAt(0), "(hear 0 referee kick_off_l)", seeGlobalAt(1)});
    EXPECT_EQ(coach->decides, 2);
    EXPECT_EQ(coach->endCycles, 2);
    EXPECT_EQ(coach->getWorldModel()->getCycleCount(), 2);
    EXPECT_EQ(coach->getWorldModel()->getCurCycle(), 1);
    EXPECT_EQ(coach->getWorldModel()->getPlayMode(), PM_KICK_OFF);
}

// Messages that cannot be read are logged and dropped; the loop goes on.
TEST_F(BasicCoachTest, SkipsMalformedAndUnknownMessages)
{
    start();
    coach->feed({INIT_REPLY, "garbage", "(init x ok)", "(see_global x)", "((ok) 1)", "(ok (team_names))",
                 "(foo 1 2)", "(hear 1 referee play_on)"});
    for (const char* text : {"garbage", "(init x ok)", "(see_global x)", "((ok) 1)", "(ok (team_names))"})
        EXPECT_TRUE(logged(std::string("Skipping malformed message: ") + text + "\n")) << text;
    EXPECT_TRUE(logged("Skipping message with unknown header: (foo 1 2)\n"));
    EXPECT_EQ(coach->getWorldModel()->getPlayMode(), PM_PLAY_ON);
    EXPECT_EQ(coach->getWorldModel()->getCycleCount(), 0);
}

// A see_global or hear whose time lies outside 0 to SExpAtomic::MAX_CYCLE
// is dropped before anything changes: the old cycle stays open.
TEST_F(BasicCoachTest, DropsMessagesWhoseTimeIsNoCycle)
{
    start();
    coach->feed({INIT_REPLY});
    for (const int cycle : {INT_MIN, -1, SExpAtomic::MAX_CYCLE + 1, INT_MAX}) {
        const std::string seeGlobal = seeGlobalAt(cycle);
        const std::string hear = "(hear " + std::to_string(cycle) + " referee play_on)";
        coach->feed({seeGlobal, hear});
        EXPECT_TRUE(logged("Skipping malformed message: " + seeGlobal + "\n")) << cycle;
        EXPECT_TRUE(logged("Skipping malformed message: " + hear + "\n")) << cycle;
    }
    EXPECT_EQ(coach->endCycles, 0);
    EXPECT_EQ(coach->getWorldModel()->getCycleCount(), 0);
    EXPECT_EQ(coach->getWorldModel()->getPlayMode(), PM_BEFORE_KICK_OFF);

    coach->feed({seeGlobalAt(SExpAtomic::MAX_CYCLE)});
    EXPECT_EQ(coach->endCycles, 1);
    EXPECT_EQ(coach->getWorldModel()->getCurCycle(), SExpAtomic::MAX_CYCLE);
}

TEST_F(BasicCoachTest, AnswersEachPlayerTypeWithEyeOn)
{
    start();
    std::vector<std::string> batch;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("coach-left.txt"))
        if (line.text.compare(0, 7, "(player") == 0 || line.text.compare(0, 13, "(server_param") == 0)
            batch.push_back(line.text);
    coach->feed(batch);
    EXPECT_EQ(sent(), std::vector<std::string>(18, "(eye on)"));
    EXPECT_EQ(coach->getWorldModel()->getPlayerTypeCount(), 18);
    EXPECT_TRUE(logged("Sending Eye On"));
}

TEST_F(BasicCoachTest, OkMessages)
{
    start();
    coach->feed({"(ok)"});
    EXPECT_EQ(mainLog->text(), "  0000. OK header received from server\n  0000. RecStr: (ok)\n");
    coach->feed({"(ok eye on)"});
    EXPECT_TRUE(logged("Skipping _ok_ message with unknown header"));
}

// A logo tile's acknowledgement records the tile once; one without two
// whole numbers of at least 0 is reported on standard output.
TEST_F(BasicCoachTest, LogoAcknowledgementsRecordTheirTiles)
{
    start();
    ::testing::internal::CaptureStdout();
    coach->feed({"(ok team_graphic 31 7)", "(ok team_graphic 0 0)", "(ok team_graphic 31 7)",
                 "(ok team_graphic -1 2)", "(ok team_graphic 4)", "(ok team_graphic 99999999999 1)"});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              " ORVANTI coach:  recv illegal message. (ok team_graphic -1 2)\n"
              " ORVANTI coach:  recv illegal message. (ok team_graphic 4)\n"
              " ORVANTI coach:  recv illegal message. (ok team_graphic 99999999999 1)\n");
    EXPECT_EQ(coach->getAcknowledgedTiles(), (std::set<std::pair<int, int>>{{0, 0}, {31, 7}}));
}

// The offline log alone is announced too.
TEST_F(BasicCoachTest, OfflineLogIsAnnouncedWithoutTheMainLog)
{
    start("[AgentLog]\nOffLogToFile = True\n", false);
    ::testing::internal::CaptureStdout();
    coach->feed({INIT_REPLY});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Coach is connected.\n    OffLog: ./AlphaC.log.off\n");
}

// A player_type the model refuses is answered all the same.
TEST_F(BasicCoachTest, AnswersAPlayerTypeTheModelRefuses)
{
    start();
    coach->feed({"(player_type (id 99) (player_decay 0.4))"});
    EXPECT_EQ(sent(), std::vector<std::string>{"(eye on)"});
    EXPECT_TRUE(logged("Skipping malformed message: (player_type (id 99)"));
}

// The switches must be there and be True or False: otherwise the coach
// says which one on standard error and ends with status 1 before it
// connects.
TEST(BasicCoachStartUp, MissingOrUnreadableSwitchEndsWithStatusOne)
{
    struct Case {
        const char* settings;
        const char* message;
    };
    for (const Case& c : {Case{"[Public]\nTeamName = Alpha\n",
                               "Public/UseTeamGraphic must be set in ./Configs/Coach.conf.\n"},
                          Case{"[Public]\nUseTeamGraphic = maybe\n",
                               "Public/UseTeamGraphic must be True or False in ./Configs/Coach.conf, not \"maybe\".\n"},
                          Case{"[Public]\nUseTeamGraphic = 1\n[AgentLog]\nLogToFile = yes\n",
                               "AgentLog/LogToFile must be True or False in ./Configs/Coach.conf, not \"yes\".\n"}}) {
        SCOPED_TRACE(c.settings);
        AgentDirectory workspace;
        workspace.writeFile("Configs/Coach.conf", c.settings);
        const ChildProcess::Outcome outcome =
            ChildProcess::run(ZUVEK_TEST_PROGRAM_DIR "/../zuvek", {"--coach", "--coach-port", "1"}, workspace.path());
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.standardError, c.message);
        EXPECT_EQ(outcome.standardOutput, "");
    }
}

// A team_names reply names the side of each list it holds, whatever the
// order; lists of another shape are skipped.
TEST_F(BasicCoachTest, TeamNamesReplyNamesEachListedSide)
{
    struct Case {
        const char* reply;
        const char* left;
        const char* right;
    };
    for (const Case& c : {Case{"(ok team_names)", "NULL", "NULL"},
                          Case{"(ok team_names (team l A))", "A", "NULL"},
                          Case{"(ok team_names (team r B))", "NULL", "B"},
                          Case{"(ok team_names (team r B) (team l A))", "A", "B"},
                          Case{"(ok team_names (team l A) (team x C) (squad r D) (team r) team)", "A", "NULL"}}) {
        SCOPED_TRACE(c.reply);
        start();
        coach->feed({c.reply});
        EXPECT_EQ(coach->getWorldModel()->getLeftTeamName(), c.left);
        EXPECT_EQ(coach->getWorldModel()->getRightTeamName(), c.right);
        finish();
    }
}

TEST_F(BasicCoachTest, AsksForTeamNamesEveryTwentiethCycleWhileOneIsMissing)
{
    start();
    coach->feed({INIT_REPLY, seeGlobalAt(20)});
    EXPECT_EQ(sent(), std::vector<std::string>{"(team_names)"});
    coach->feed({seeGlobalAt(21)});
    EXPECT_EQ(sent().size(), 1u);
    coach->feed({"(ok team_names (team l Alpha) (team r Beta))", seeGlobalAt(40)});
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_TRUE(logged("Left Team exists\n"));
    EXPECT_TRUE(logged("Setting left team name Alpha\n"));
    EXPECT_TRUE(logged("Right team exists\n"));
    EXPECT_TRUE(logged("Setting right team name Beta\n"));
    EXPECT_TRUE(logged("Team names are OK, not checking.. (Alpha) (Beta)\n"));
}

// A refused init ends the coach with the server's answer on standard error;
// an error answer after the init is only logged.
TEST_F(BasicCoachTest, ErrorAnswerToTheInitEndsWithStatusOne)
{
    start();
    EXPECT_EXIT(coach->feed({"(error no_such_team)"}), ::testing::ExitedWithCode(1), "\\(error no_such_team\\)");
    coach->feed({INIT_REPLY, "(error illegal_command_form)"});
    EXPECT_TRUE(logged("RecStr: (error illegal_command_form)"));
}
