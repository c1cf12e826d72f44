#include "fuzz/FuzzInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<FuzzInput::Batch> batchesOf(const std::string& bytes)
{
    return FuzzInput::batches(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}

TEST(FuzzInput, LinesAreBatchesAndNulsSeparateTheirMessages)
{
    using namespace std::string_literals;
    using Batches = std::vector<FuzzInput::Batch>;
    struct Case {
        std::string bytes;
        Batches expected;
    };
    const Case cases[] = {
        {"", {}},
        {"\n\n\0\n"s, {}},
        {"(see 0)", {{"(see 0)"}}},
        {"(see 0)\n", {{"(see 0)"}}},
        {"(sense_body 1)\n(see 1)\n", {{"(sense_body 1)"}, {"(see 1)"}}},
        {"(sense_body 1)\0(see 1)\n(hear 1 referee play_on)"s,
         {{"(sense_body 1)", "(see 1)"}, {"(hear 1 referee play_on)"}}},
        // The server's trailing NUL ends a message without adding an empty one.
        {"(see 0)\0\n\0(see 1)\0"s, {{"(see 0)"}, {"(see 1)"}}},
        // Bytes that are no message are handed over as they are.
        {"\r)(\t\xff", {{"\r)(\t\xff"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batchesOf(c.bytes), c.expected) << testing::PrintToString(c.bytes);
}

TEST(FuzzInput, TheOpeningEndsBeforeTheFirstCycleMessage)
{
    const std::vector<std::string> player = FuzzInput::openingMessages("player-left-10.txt");
    // The init reply, server_param, player_param and the 18 player types.
    ASSERT_EQ(player.size(), 21u);
    EXPECT_EQ(player.front(), "(init l 10 before_kick_off)");
    EXPECT_EQ(player.back().compare(0, 13, "(player_type "), 0);

    // The coach's opening also holds the answers to "(eye on)" and
    // "(team_names)".
    const std::vector<std::string> coach = FuzzInput::openingMessages("coach-left.txt");
    ASSERT_EQ(coach.size(), 23u);
    EXPECT_EQ(coach.front().compare(0, 8, "(init l "), 0);
    EXPECT_EQ(coach.back(), "(ok team_names (team l Alpha) (team r Beta))");

    EXPECT_THROW(FuzzInput::openingMessages("no-such-transcript.txt"), std::runtime_error);
}
