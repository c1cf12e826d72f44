#include "foundation/Timer.h"

#include "foundation/OnlineTimer.h"
#include "foundation/VirtualTimer.h"

#include <gtest/gtest.h>

#include <memory>

// What both clocks share: no cycle before the first reset, and every reset's
// cycle stored unchanged (the clock never compares cycles).
TEST(Timer, HasNoCycleUntilResetThenStoresAnyCycleUnchanged)
{
    std::unique_ptr<Timer> clocks[] = {std::make_unique<OnlineTimer>(), std::make_unique<VirtualTimer>()};
    for (const std::unique_ptr<Timer>& clock : clocks) {
        EXPECT_EQ(clock->getCycle(), -1);
        EXPECT_GE(clock->getElapsedMs(), 0);
        for (int cycle : {100, 42, -1, 0, 6000}) {
            clock->reset(cycle);
            EXPECT_EQ(clock->getCycle(), cycle);
            EXPECT_GE(clock->getElapsedMs(), 0);
        }
    }
}
