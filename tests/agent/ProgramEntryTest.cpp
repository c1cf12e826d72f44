// The program's entry point: the choice between the coach and the player.

#include "support/AgentDirectory.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int WAIT_MS = 30000;
// The program itself sits beside the folder of the test programs.
const char* const PROGRAM = ZUVEK_TEST_PROGRAM_DIR "/../zuvek";
// The coach's own configuration file, which the directory does not hold:
// the coach names it when it stops.
const char* const COACH_CONFIG = "Coach.conf";

}

// "--coach" anywhere among the arguments starts the coach; an argument that
// only begins with it does not.
TEST(ProgramEntry, CoachOptionAnywhereStartsTheCoach)
{
    AgentDirectory directory;
    const std::vector<std::vector<std::string>> coachLines = {
        {"--coach"}, {"--team", "Beta", "--coach"}, {"--host", "127.0.0.1", "--coach", "--team", "Beta"}};
    for (const std::vector<std::string>& arguments : coachLines) {
        const ChildProcess::Outcome outcome = ChildProcess::run(PROGRAM, arguments, directory.path(), WAIT_MS);
        EXPECT_EQ(outcome.exitCode, 1) << arguments.size();
        EXPECT_NE(outcome.standardError.find(COACH_CONFIG), std::string::npos) << outcome.standardError;
    }
    // The player refuses the unknown option with its usage text.
    const ChildProcess::Outcome player = ChildProcess::run(PROGRAM, {"--coachx"}, directory.path(), WAIT_MS);
    EXPECT_EQ(player.exitCode, 1);
    EXPECT_EQ(player.standardError.find(COACH_CONFIG), std::string::npos);
    EXPECT_EQ(player.standardOutput.find("Usage : "), 0u) << player.standardOutput;
}
