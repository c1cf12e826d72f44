#include "fuzz/FuzzedPlayer.h"

#include "foundation/Logger.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lines first to last - 1 of the player transcript, one message per line.
std::string transcriptLines(std::size_t first, std::size_t last)
{
    const std::vector<fixtures::TranscriptLine> lines = fixtures::loadTranscript(FuzzedPlayer::TRANSCRIPT);
    std::string input;
    for (std::size_t i = first; i < last && i < lines.size(); ++i)
        input += lines[i].text + "\n";
    return input;
}

// A capturing main log on the player's clock, removed again at the test's end,
// so that the process's logger holds what it held before.
class CapturedMainLog {
public:
    explicit CapturedMainLog(const Timer* clock) : stream(CapturingLogStream::install("MainLog", clock)) {}
    ~CapturedMainLog() { logger.remove("MainLog"); }

    CapturedMainLog(const CapturedMainLog&) = delete;
    CapturedMainLog& operator=(const CapturedMainLog&) = delete;

    CapturingLogStream& stream;
};

struct Outcome {
    std::vector<std::string> sent;
    std::string mainLog;
};

Outcome handle(FuzzedPlayer& player, CapturingLogStream& mainLog, const std::string& input)
{
    const std::size_t logged = mainLog.text().size();
    player.handle(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    return {player.getSent(), mainLog.text().substr(logged)};
}

}

// Every input starts from the opening: the same input after another one
// gives what it gives first thing, in what is sent and in what the model and
// the decisions write to the main log.
TEST(FuzzedPlayer, RestoresTheOpeningBeforeEveryInput)
{
    FuzzedPlayer& player = FuzzedPlayer::instance();
    const CapturedMainLog captured(player.getWorldModel()->getTimer());
    CapturingLogStream& mainLog = captured.stream;

    // The first 40 cycles before and after the kick-off: the neck, say and
    // point-to decisions run from the fourth cycle on.
    const std::string cycles = transcriptLines(21, 140);
    // The second half's start, with the types changed and the side, the
    // number, the cycle length and the field's direction changed by hand.
    const std::string other = transcriptLines(430, 560)
                              + "(change_player_type 10 5)\n(init r 3 play_on)\n"
                                "(server_param (sense_body_step 50) (slow_down_factor 2))\n"
                                "(hear 160 referee penalty_setup_r)\n(sense_body 161 (view_mode low narrow))\n";

    const Outcome first = handle(player, mainLog, cycles);
    ASSERT_FALSE(first.sent.empty());
    ASSERT_NE(first.mainLog.find("HeadDecision::decide"), std::string::npos);

    const Outcome between = handle(player, mainLog, other);
    EXPECT_NE(between.mainLog.find("RecStr: (init r 3 play_on)"), std::string::npos);
    // Back at the opening.
    EXPECT_EQ(player.getWorldModel()->getBody()->getUniNum(), 10u);
    EXPECT_EQ(player.getWorldModel()->getCycleCount(), 0);

    const Outcome again = handle(player, mainLog, cycles);
    EXPECT_EQ(again.sent, first.sent);
    EXPECT_EQ(again.mainLog, first.mainLog);
}
