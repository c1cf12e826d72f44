#include "foundation/VirtualTimer.h"

#include <gtest/gtest.h>

TEST(VirtualTimer, FreshClockHasNoCycleAndZeroMs)
{
    VirtualTimer timer;
    EXPECT_EQ(timer.getCycle(), -1);
    EXPECT_EQ(timer.getElapsedMs(), 0);
}

TEST(VirtualTimer, KeepsTheSetMillisecondsUntilTheNextReset)
{
    VirtualTimer timer;
    timer.reset(3);
    timer.setElapsedMs(57);
    EXPECT_EQ(timer.getElapsedMs(), 57);
    EXPECT_EQ(timer.getCycle(), 3);

    Timer& clock = timer;
    clock.reset(12);
    EXPECT_EQ(clock.getCycle(), 12);
    EXPECT_EQ(clock.getElapsedMs(), 0);
}

// The clock stores whatever cycle it is given; it never compares cycles.
TEST(VirtualTimer, StoresAnyCycleUnchanged)
{
    VirtualTimer timer;
    for (int cycle : {100, 42, -1, 0, 6000}) {
        timer.reset(cycle);
        EXPECT_EQ(timer.getCycle(), cycle);
    }
}
