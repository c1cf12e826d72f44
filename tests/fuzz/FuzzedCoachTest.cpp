#include "fuzz/FuzzedCoach.h"

#include "coach/CoachWorldModel.h"
#include "foundation/Logger.h"
#include "support/CapturedMainLog.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lines first to last - 1 of the coach transcript, one message per line.
std::string transcriptLines(std::size_t first, std::size_t last)
{
    const std::vector<fixtures::TranscriptLine> lines = fixtures::loadTranscript(FuzzedCoach::TRANSCRIPT);
    std::string input;
    for (std::size_t i = first; i < last && i < lines.size(); ++i)
        input += lines[i].text + "\n";
    return input;
}

struct Outcome {
    std::vector<std::string> sent;
    std::string mainLog;
};

Outcome handle(FuzzedCoach& coach, CapturingLogStream& mainLog, const std::string& input)
{
    const std::size_t logged = mainLog.text().size();
    coach.handle(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    return {coach.getSent(), mainLog.text().substr(logged)};
}

}

// Every input starts from the opening: the same input after another one
// gives what it gives first thing, in what is sent and in what the model and
// the per-cycle process write to the main log.
TEST(FuzzedCoach, RestoresTheOpeningBeforeEveryInput)
{
    FuzzedCoach& coach = FuzzedCoach::instance();
    const CapturedMainLog captured(coach.getWorldModel()->getTimer());
    CapturingLogStream& mainLog = captured.stream;

    // The first cycles up to the play on after the kick-off: the coach
    // substitutes its players one by one.
    const std::string cycles = transcriptLines(23, 90);
    // The end of the match, with the side, the say budget and the team
    // names changed by hand.
    const std::string other = transcriptLines(250, 358)
                              + "(init r ok)\n(server_param (say_coach_cnt_max 1))\n"
                                "(ok team_names (team l Gamma))\n(change_player_type 4 7)\n";

    const Outcome first = handle(coach, mainLog, cycles);
    ASSERT_FALSE(first.sent.empty());
    ASSERT_NE(first.mainLog.find("Change: "), std::string::npos);

    const Outcome between = handle(coach, mainLog, other);
    EXPECT_NE(between.mainLog.find("Setting left team name Gamma"), std::string::npos);
    // Back at the opening.
    EXPECT_EQ(coach.getWorldModel()->getLeftTeamName(), "Alpha");
    EXPECT_EQ(coach.getWorldModel()->getCycleCount(), 0);

    const Outcome again = handle(coach, mainLog, cycles);
    EXPECT_EQ(again.sent, first.sent);
    EXPECT_EQ(again.mainLog, first.mainLog);
}
