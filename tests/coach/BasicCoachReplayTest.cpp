// The coach's offline replay of a recorded input log.

#include "coach/BasicCoach.h"
#include "coach/CoachWorldModel.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "foundation/Timer.h"
#include "support/CapturingLogStream.h"
#include "support/ChildProcess.h"
#include "support/CoachDirectory.h"
#include "support/DrivenCoach.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A coach that writes down what each message loop handled and the clock's
// reading when the batch ended, and each alarm with its reading.
class BatchCoach : public BasicCoach {
public:
    BatchCoach(int argc, char** argv) : BasicCoach(argc, argv) {}

    void endCycle() override {}
    void decide() override
    {
        events.push_back(batch + "@" + std::to_string(worldModel->getTimer()->getElapsedMs()));
        batch.clear();
    }
    bool timerTick() override
    {
        events.push_back("alarm@" + std::to_string(worldModel->getTimer()->getElapsedMs()));
        return false;
    }
    void seeGlobal(const SExpression& msg) override { note("see_global"); BasicCoach::seeGlobal(msg); }
    void hear(const SExpression& msg) override
    {
        note(msg[2]->getType() == 0 ? "referee" : "hear");
        BasicCoach::hear(msg);
    }
    void think(const SExpression& msg) override { note("think"); BasicCoach::think(msg); }

    std::vector<std::string> events;

private:
    void note(const std::string& head) { batch += (batch.empty() ? "" : "+") + head; }
    std::string batch;
};

class BasicCoachReplayTest : public ::testing::Test {
protected:
    BasicCoachReplayTest() : workspace("[Server]\nOffline = True\n")
    {
        workspace.enter();
        coach.reset(new DrivenCoach<BatchCoach>);
        mainLog = &CapturingLogStream::install("MainLog", coach->getWorldModel()->getTimer());
    }
    ~BasicCoachReplayTest() override
    {
        coach.reset();
        Logger::reset();
        Config::reset();
    }

    // Writes the input log the coach reads (./AlphaC.log.off.in).
    void input(const std::string& text) { workspace.writeFile("AlphaC.log.off.in", text); }

    bool logged(const std::string& piece) const { return mainLog->text().find(piece) != std::string::npos; }

    CoachDirectory workspace;
    std::unique_ptr<DrivenCoach<BatchCoach>> coach;
    CapturingLogStream* mainLog = nullptr;
};

const char SEE[] = "(see_global 3 ((b) 0 0 0 0))";
const char PLAYER_HEAR[] = "(hear 3 (p \"Alpha\" 4) \"x\")";

}

// Players' hear messages join the batch before them, a referee's starts its
// own; each batch is handled at its recorded time, a sense_body at the end
// of the block before; an EmgSend record runs the alarm at its time (and its
// stop request is not followed).
TEST_F(BasicCoachReplayTest, ReplaysEachBlockInBatchesAtTheRecordedTimes)
{
    input(std::string("  0000. RecStr: ") + SEE + "\n"
          "  0005. RecStr: " + PLAYER_HEAR + "\n"
          "  0006. RecStr: " + PLAYER_HEAR + "\n"
          "  0007. RecStr: (hear 3 referee play_on)\n"
          "  9991. EmgSend\n"
          "  0042. EndInf: 1011\n"
          "  0011. RecStr: (sense_body 4)\n"
          "  0012. RecStr: (think)\n"
          "  0013. RecStr: " + PLAYER_HEAR + "\n");
    EXPECT_TRUE(coach->offlinePlayerManager());
    EXPECT_EQ(coach->events, (std::vector<std::string>{"see_global+hear+hear@0", "referee@7", "alarm@9991", "@42",
                                                       "think+hear@12"}));
    EXPECT_TRUE(logged("Skipping message with unknown header: (sense_body 4)"));
    EXPECT_TRUE(logged("End of input offline log."));
}

// A block may be far longer than any cycle of a game: a whole recorded log
// without EndInf records is one block.
TEST_F(BasicCoachReplayTest, ReplaysBlocksOfAnyLength)
{
    std::ostringstream text;
    for (int i = 0; i < 120; ++i)
        text << "  0001. RecStr: (think)\n";
    input(text.str());
    EXPECT_TRUE(coach->offlinePlayerManager());
    EXPECT_EQ(coach->events.size(), 120u);
}

// Lines that cannot be read are skipped with a main-log line; the replay goes
// on.
TEST_F(BasicCoachReplayTest, SkipsLinesItCannotRead)
{
    input("garbage\n"
          "\n"
          "  0003. RecStr (think)\n"
          "  0003. RecStr: think\n"
          "  0003. RecStr: \n"
          "  0004. Other: (think)\n"
          "  0005. RecStr: (think)\n");
    EXPECT_TRUE(coach->offlinePlayerManager());
    EXPECT_EQ(coach->events, std::vector<std::string>{"think@5"});
    EXPECT_TRUE(logged("Skipping offline input line: garbage"));
    EXPECT_TRUE(logged("Skipping offline input line:   0003. RecStr: think"));
    EXPECT_TRUE(logged("End of input offline log."));
}

// Without an input log the coach says so on standard output and ends with
// status 1.
TEST(BasicCoachReplay, MissingInputLogEndsWithStatusOne)
{
    CoachDirectory workspace("[Server]\nOffline = True\n");
    const ChildProcess::Outcome outcome =
        ChildProcess::run(ZUVEK_TEST_PROGRAM_DIR "/../zuvek", {"--coach"}, workspace.path());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.standardOutput, "Offline Player Manager : can not open input log file for player 0\n");
}
