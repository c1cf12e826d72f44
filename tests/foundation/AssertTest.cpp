#include "foundation/Assert.h"

#include <gtest/gtest.h>

namespace {

int checkedHalf(int value)
{
    ASSERT(value % 2 == 0);
    return value / 2;
}

}

TEST(Assert, PassingCheckDoesNothing)
{
    EXPECT_EQ(checkedHalf(8), 4);
}

// The report names the file, the line, the full signature and the condition,
// and the process aborts (also in release builds).
TEST(AssertDeathTest, FailedCheckReportsWhereAndAborts)
{
    EXPECT_DEATH(checkedHalf(7),
                 "AssertTest\\.cpp:[0-9]+: int \\{anonymous\\}::checkedHalf\\(int\\): Assertion `value % 2 == 0' failed\\.");
}
