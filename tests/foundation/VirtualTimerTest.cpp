/*
 * Checks that set milliseconds last until a reset, and that a reset, also through the Timer base,
 * stores the cycle and zeroes them.
 */
#include "foundation/VirtualTimer.h"

#include <gtest/gtest.h>

TEST(VirtualTimer, KeepsTheSetMillisecondsUntilTheNextReset)
{
    VirtualTimer timer;
    EXPECT_EQ(timer.getElapsedMs(), 0);
    timer.reset(3);
    timer.setElapsedMs(57);
    EXPECT_EQ(timer.getElapsedMs(), 57);
    EXPECT_EQ(timer.getCycle(), 3);

    Timer& clock = timer;
    clock.reset(12);
    EXPECT_EQ(clock.getCycle(), 12);
    EXPECT_EQ(clock.getElapsedMs(), 0);
}
