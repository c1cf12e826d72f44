/*
 * Tests DecideComment, a table of named entries that each hold a list of pointers. addComment
 * creates an entry once and leaves an existing one untouched. operator[] gives an entry's list,
 * and hasComment matches names exactly, including case. clear forgets the names, the cycle and the
 * body-command-lost flag together. Indexing an absent name fails an assertion, in both the const
 * and the non-const form.
 */
#include "agent/DecideComment.h"

#include <gtest/gtest.h>

TEST(DecideComment, NamesAreAddedOnceAndFoundExactly)
{
    DecideComment comment;
    EXPECT_FALSE(comment.hasComment("InterceptAdvAct"));

    // Only the address of the marker is stored and compared; it is never read through.
    int marker = 0;
    comment.addComment("InterceptAdvAct");
    comment["InterceptAdvAct"].push_back(&marker);
    comment.addComment("InterceptAdvAct");   // an existing entry is left alone

    EXPECT_TRUE(comment.hasComment("InterceptAdvAct"));
    ASSERT_EQ(comment["InterceptAdvAct"].size(), 1u);
    EXPECT_EQ(comment["InterceptAdvAct"][0], &marker);
    EXPECT_FALSE(comment.hasComment("interceptadvact"));
    EXPECT_FALSE(comment.hasComment("DefensePlan"));

    const DecideComment& constant = comment;
    EXPECT_EQ(constant["InterceptAdvAct"].size(), 1u);
}

TEST(DecideComment, ClearForgetsRemarksCycleAndLostFlag)
{
    DecideComment comment;
    comment.addComment("DefensePlan");
    comment.setCycle(12);
    comment.setBodyCommandLost(true);

    comment.clear();

    EXPECT_FALSE(comment.hasComment("DefensePlan"));
    EXPECT_EQ(comment.getCycle(), 0);
    EXPECT_FALSE(comment.isBodyCommandLost());
}

TEST(DecideCommentDeathTest, AskingForAnAbsentNameAborts)
{
    DecideComment comment;
    comment.addComment("DefensePlan");
    const DecideComment& constant = comment;
    // Each operator[] overload fails its own assertion, whose message names the function and the
    // condition it checks.
    EXPECT_DEATH(comment["InterceptAdvAct"], "operator\\[\\].*it != comments.end\\(\\)");
    EXPECT_DEATH(constant["InterceptAdvAct"], "operator\\[\\].*const.*it != comments.end\\(\\)");
}
