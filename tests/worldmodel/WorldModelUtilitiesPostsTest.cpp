/*
 * Checks the process-wide table that maps uniform numbers to posts: its zeroed start, the defaults
 * initPostNums writes, the logged fallback for an entry set to NO_POST, the reverse lookup
 * getUnumOfPost and the range assertion. The table outlives each test, so every test starts and
 * ends with resetPostNums. The fixture also installs a capturing stream for MainLog so tests can
 * count log lines, and Logger::reset removes it afterwards.
 */
#include "worldmodel/WorldModelUtilities.h"

#include "foundation/Logger.h"
#include "support/CapturingLogStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WorldModelUtilitiesPostsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting first makes the table zero whatever an earlier test of this process left in
        // it.
        WorldModelUtilities::resetPostNums();
        mainLog = &CapturingLogStream::install("MainLog");
    }
    void TearDown() override
    {
        Logger::reset();
        WorldModelUtilities::resetPostNums();
    }

    int countLogged(const std::string& line) const
    {
        const std::string text = mainLog->text();
        int count = 0;
        // Each search resumes one character after the previous match, so every occurrence is
        // counted; two reads of an unassigned post give 2.
        for (std::string::size_type at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }

    CapturingLogStream* mainLog = nullptr;
};

TEST_F(WorldModelUtilitiesPostsTest, DefaultsLeaveTheGoalkeeperAtZero)
{
    for (int unum = 0; unum < WorldModelUtilities::POST_TABLE_SIZE; ++unum)
        EXPECT_EQ(WorldModelUtilities::getPostNum(unum), 0) << unum;
    WorldModelUtilities::initPostNums();
    // Uniform numbers 2 to 5 get posts 5 down to 2, 6 to 8 get 8 down to 6, 9 and 10 swap, and 11
    // keeps 11.
    const int defaults[] = {0, 0, 5, 4, 3, 2, 8, 7, 6, 10, 9, 11};
    for (int unum = 0; unum < WorldModelUtilities::POST_TABLE_SIZE; ++unum)
        EXPECT_EQ(WorldModelUtilities::getPostNum(unum), defaults[unum]) << unum;
    EXPECT_EQ(mainLog->text().find("postnumof"), std::string::npos);
}

TEST_F(WorldModelUtilitiesPostsTest, InitKeepsEntriesZeroAndOne)
{
    // Entries 0 and 1 are set before init to show that it leaves them alone, while entry 4 goes
    // back to its default 3.
    WorldModelUtilities::setPostNum(1, 1);
    WorldModelUtilities::setPostNum(0, 7);
    WorldModelUtilities::setPostNum(4, 2);
    WorldModelUtilities::initPostNums();
    EXPECT_EQ(WorldModelUtilities::getPostNum(1), 1);
    EXPECT_EQ(WorldModelUtilities::getPostNum(0), 7);
    EXPECT_EQ(WorldModelUtilities::getPostNum(4), 3);
}

TEST_F(WorldModelUtilitiesPostsTest, UnassignedPostFallsBackWithALogLineEachTime)
{
    WorldModelUtilities::initPostNums();
    WorldModelUtilities::setPostNum(4, WorldModelUtilities::NO_POST);
    // The fallback, not the default (3).
    EXPECT_EQ(WorldModelUtilities::getPostNum(4), 7);
    // The count grows on the second read as well, so the fallback is logged on every read and is
    // never written back into the table.
    EXPECT_EQ(countLogged("postnumof 4 == 99 !!\n"), 1);
    EXPECT_EQ(WorldModelUtilities::getPostNum(4), 7);
    EXPECT_EQ(countLogged("postnumof 4 == 99 !!\n"), 2);
}

TEST_F(WorldModelUtilitiesPostsTest, FallbackColumn)
{
    // From entry 4 on the fallback differs from the defaults (4 gives 7, 5 gives 3); entries 0 and
    // 1 fall back to 99.
    const int fallback[] = {99, 99, 5, 4, 7, 3, 2, 8, 6, 10, 9, 11};
    for (int unum = 0; unum < WorldModelUtilities::POST_TABLE_SIZE; ++unum) {
        WorldModelUtilities::setPostNum(unum, WorldModelUtilities::NO_POST);
        EXPECT_EQ(WorldModelUtilities::getPostNum(unum), fallback[unum]) << unum;
        // The " == 99" after the number keeps the line of 1 from also matching the lines of 10 and
        // 11.
        EXPECT_EQ(countLogged("postnumof " + std::to_string(unum) + " == 99 !!"), 1) << unum;
    }
}

TEST_F(WorldModelUtilitiesPostsTest, UnumOfPost)
{
    WorldModelUtilities::initPostNums();
    struct Case {
        int post;
        int unum;
    };
    // Posts that no uniform number from 2 to 11 holds, here 1, 0 and 99, all give 12.
    for (const Case& c : {Case{5, 2}, Case{4, 3}, Case{3, 4}, Case{2, 5}, Case{8, 6}, Case{7, 7}, Case{6, 8},
                          Case{10, 9}, Case{9, 10}, Case{11, 11}, Case{1, 12}, Case{0, 12}, Case{99, 12}})
        EXPECT_EQ(WorldModelUtilities::getUnumOfPost(c.post), c.unum) << c.post;
    // Entries 0 and 1 are never searched.
    WorldModelUtilities::setPostNum(1, 1);
    EXPECT_EQ(WorldModelUtilities::getUnumOfPost(1), WorldModelUtilities::NO_UNUM);
}

TEST_F(WorldModelUtilitiesPostsTest, TiesGoToTheLowerUniformNumber)
{
    WorldModelUtilities::initPostNums();
    // Both 2 and 9 now hold post 5; the search returns 2, the lower number.
    WorldModelUtilities::setPostNum(9, 5);
    EXPECT_EQ(WorldModelUtilities::getUnumOfPost(5), 2);
    WorldModelUtilities::setPostNum(2, 4);
    // 3 holds post 4 as well and comes first; 9 is now the only holder of 5.
    EXPECT_EQ(WorldModelUtilities::getUnumOfPost(4), 2);
    EXPECT_EQ(WorldModelUtilities::getUnumOfPost(5), 9);
}

TEST_F(WorldModelUtilitiesPostsTest, UniformNumberOutsideTheTableIsTheCallersError)
{
    // Both calls stop on the isTableIndex assertion; 12 and -1 lie just outside the indices 0 to
    // 11 that the other tests use.
    EXPECT_DEATH(WorldModelUtilities::setPostNum(12, 3), "isTableIndex");
    EXPECT_DEATH(WorldModelUtilities::getPostNum(-1), "isTableIndex");
}

} // namespace
