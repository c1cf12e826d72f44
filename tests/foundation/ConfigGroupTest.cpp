#include "foundation/ConfigGroup.h"

#include <gtest/gtest.h>

TEST(ConfigGroup, AddInsertsAndReplacesInPlace)
{
    ConfigGroup group;
    EXPECT_FALSE(group.has("PlayerPort"));
    group.add("PlayerPort", "6000");
    ASSERT_TRUE(group.has("PlayerPort"));

    const ConfigValue& held = group["PlayerPort"];
    group.add("PlayerPort", "6001 spare");
    // The earlier reference sees the new text and words.
    EXPECT_EQ(held.asString(), "6001 spare");
    EXPECT_EQ(held.size(), 2);
    EXPECT_EQ(held.asInt(), 6001);
    EXPECT_EQ(&held, &group["PlayerPort"]);
}

TEST(ConfigGroup, KeysAreCaseSensitive)
{
    ConfigGroup group;
    group.add("ball_decay", "0.94");
    EXPECT_TRUE(group.has("ball_decay"));
    EXPECT_FALSE(group.has("Ball_decay"));
    EXPECT_FALSE(group.has("ball_decay "));
    EXPECT_FLOAT_EQ(group["ball_decay"].asFloat(), 0.94f);
}

// The missing key is written first: on a line of its own by the non-const
// lookup, directly before the assertion report by the const one.
TEST(ConfigGroupDeathTest, MissingKeyIsWrittenAndAborts)
{
    ConfigGroup group;
    group.add("ball_decay", "0.94");
    EXPECT_DEATH(group["ball_speed_max"], "^ball_speed_max\n[^\n]*Assertion `it != values.end\\(\\)' failed");
    const ConfigGroup& constGroup = group;
    EXPECT_DEATH(constGroup["ball_speed_max"], "^ball_speed_max[^\n]*Assertion `it != values.end\\(\\)' failed");
}
