#include "coach/CoachWorldModel.h"
#include "coach/SyncedCoach.h"
#include "foundation/Command.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/VirtualTimer.h"
#include "support/CoachDirectory.h"
#include "support/DrivenCoach.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A synchroniser whose per-cycle work is scripted by the test: each run
// counts itself and sets what the test put into `nextCommand` (a command
// with that text; "" for an empty command) and `nextMessage`.
class ScriptedCoach : public SyncedCoach {
public:
    ScriptedCoach(int argc, char** argv) : SyncedCoach(argc, argv) {}

    bool process() override
    {
        ++runs;
        if (setCommand) {
            if (nextCommand.empty())
                command.reset(new EmptyCommand);
            else
                command.reset(new FreeFormCommand(nextCommand));
        }
        if (!nextMessage.empty())
            message = nextMessage;
        return true;
    }

    int runs = 0;
    bool setCommand = false;
    std::string nextCommand;
    std::string nextMessage;
};

const char SEE_GLOBAL[] = "(see_global 3 ((b) 0 0 0 0))";
const char HEAR[] = "(hear 3 referee play_on)";

class SyncedCoachTest : public ::testing::Test {
protected:
    SyncedCoachTest() : workspace("[Server]\nOffline = True\n")
    {
        workspace.enter();
        coach.reset(new DrivenCoach<ScriptedCoach>);
        coach->feed({"(init l ok)"});
    }

    ~SyncedCoachTest() override
    {
        coach.reset();
        Logger::reset();
        Config::reset();
    }

    const std::vector<std::string>& sent() { return coach->server().getSent(); }

    CoachDirectory workspace;
    std::unique_ptr<DrivenCoach<ScriptedCoach>> coach;
};

}

TEST_F(SyncedCoachTest, NothingRunsBeforeTheFirstSeeGlobal)
{
    coach->setCommand = true;
    coach->nextCommand = "c";
    coach->feed({HEAR});
    coach->feed({});
    EXPECT_EQ(coach->runs, 0);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(coach->isSeeGlobalReceived());
}

// Command and message set in the first batch go out in that batch, the
// command's text first and then each command of the message, every command
// in a datagram of its own (the server reads only the first command of a
// coach's datagram); later batches of the cycle neither run nor send.
TEST_F(SyncedCoachTest, CommandAndMessageGoOutOnceEachCommandInADatagramOfItsOwn)
{
    coach->setCommand = true;
    coach->nextCommand = "c (d) \"e)";
    coach->nextMessage = "(change_player_type 1 0)(change_player_type 2 3) (say (freeform \"a) (b\"))";
    coach->feed({SEE_GLOBAL});
    coach->feed({HEAR});
    coach->feed({});
    EXPECT_EQ(coach->runs, 1);
    const std::vector<std::string> cycle = {"(say (freeform \"c (d) \"e)\"))", "(change_player_type 1 0)",
                                            "(change_player_type 2 3)", "(say (freeform \"a) (b\"))"};
    EXPECT_EQ(sent(), cycle);
    EXPECT_TRUE(coach->isCommandSent());
    EXPECT_TRUE(coach->isMessageSent());

    // The next see_global drops both and the cycle starts again.
    coach->feed({SEE_GLOBAL});
    EXPECT_EQ(coach->runs, 2);
    EXPECT_EQ(sent().size(), 2 * cycle.size());
    EXPECT_EQ(std::vector<std::string>(sent().begin() + 4, sent().end()), cycle);
}

// Only a message: it is sent, and the work runs again after every later
// batch while the command is missing; a command set then goes out alone.
TEST_F(SyncedCoachTest, ALaterCommandGoesOutAlone)
{
    coach->nextMessage = "m";
    coach->feed({SEE_GLOBAL});
    coach->feed({HEAR});
    EXPECT_EQ(coach->runs, 2);
    EXPECT_EQ(sent(), std::vector<std::string>{"m"});

    coach->setCommand = true;
    coach->nextCommand = "c";
    coach->feed({});
    coach->feed({});
    EXPECT_EQ(coach->runs, 3);
    EXPECT_EQ(sent(), (std::vector<std::string>{"m", "(say (freeform \"c\"))"}));
}

// An empty command is never sent; the work runs again only while the
// message is empty.
TEST_F(SyncedCoachTest, AnEmptyCommandIsNeverSent)
{
    coach->setCommand = true;
    coach->feed({SEE_GLOBAL});
    coach->feed({});
    EXPECT_EQ(coach->runs, 2);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(coach->isCommandSent());

    coach->nextMessage = "m";
    coach->feed({});
    coach->feed({});
    EXPECT_EQ(coach->runs, 3);
    EXPECT_EQ(sent(), std::vector<std::string>{"m"});
}

TEST_F(SyncedCoachTest, StopsAfterMoreThan9990MillisecondsOfSilence)
{
    VirtualTimer* clock = dynamic_cast<VirtualTimer*>(coach->getWorldModel()->getTimer());
    ASSERT_NE(clock, nullptr);
    ::testing::internal::CaptureStdout();
    clock->setElapsedMs(9990);
    EXPECT_TRUE(coach->onAlarm());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ::testing::internal::CaptureStdout();
    clock->setElapsedMs(9991);
    EXPECT_FALSE(coach->onAlarm());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Server does not respond in the expected time.\n");
    // A see_global restarts the clock.
    coach->feed({SEE_GLOBAL});
    EXPECT_TRUE(coach->onAlarm());
}
