/*
 * Tests DecisionHistory, which keeps one comment record per cycle count. store stamps the record
 * with the given cycle, overriding any cycle the record carried, and a second store for the same
 * cycle replaces the first. findPrevious(c) returns a record only when cycle c - 1 was stored;
 * otherwise it returns nullptr. It hands back a pointer, so the previous cycle's lost flag can be
 * set in place. at(i) indexes records in the order they were stored.
 */
#include "agent/DecisionHistory.h"

#include <gtest/gtest.h>

namespace {

// Builds a comment holding a single named entry, so each stored record can be told apart.
DecideComment remark(const char* name)
{
    DecideComment comment;
    comment.addComment(name);
    return comment;
}

}

TEST(DecisionHistory, TheFirstCycleHasNoPreviousRecord)
{
    DecisionHistory history;
    EXPECT_EQ(history.findPrevious(1), nullptr);
    history.store(remark("DefensePlan"), 1);
    EXPECT_EQ(history.findPrevious(1), nullptr);
    ASSERT_NE(history.findPrevious(2), nullptr);
    EXPECT_EQ(history.findPrevious(2)->getCycle(), 1);
}

TEST(DecisionHistory, ASecondStoreInTheSameCycleReplacesTheFirst)
{
    DecisionHistory history;
    history.store(remark("DefensePlan"), 4);
    DecideComment second = remark("InterceptAdvAct");
    second.setCycle(99);   // the stored record takes the cycle count given
    history.store(second, 5);
    DecideComment third = remark("Other");
    third.setBodyCommandLost(true);
    history.store(third, 5);

    ASSERT_EQ(history.size(), 2u);
    // Index 1 is the cycle-5 slot, which now holds the third record, flag included.
    const DecideComment& stored = history.at(1);
    EXPECT_EQ(stored.getCycle(), 5);
    EXPECT_TRUE(stored.hasComment("Other"));
    EXPECT_FALSE(stored.hasComment("InterceptAdvAct"));
    EXPECT_TRUE(stored.isBodyCommandLost());
    EXPECT_TRUE(history.at(0).hasComment("DefensePlan"));
}

TEST(DecisionHistory, TheLostFlagIsSetOnThePreviousCyclesRecord)
{
    DecisionHistory history;
    history.store(remark("DefensePlan"), 7);
    // Cycle count 8 begins; the server's counters tell cycle 7's body command
    // was lost. Cycles without a body decision leave a gap.
    DecideComment* previous = history.findPrevious(8);
    ASSERT_NE(previous, nullptr);
    previous->setBodyCommandLost(true);
    EXPECT_TRUE(history.at(0).isBodyCommandLost());
    // Cycle 9 was never stored, and the search does not fall back to the earlier cycle 7.
    EXPECT_EQ(history.findPrevious(10), nullptr);
}
