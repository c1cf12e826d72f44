/*
 * Checks OnlineTimer::elapsedMs against pairs of timeval stamps. Each case gives a start, a later
 * time and the whole milliseconds expected between them.
 */
#include "foundation/OnlineTimer.h"

#include <gtest/gtest.h>

namespace {

// Builds a timeval from its two fields, so each case reads as seconds and microseconds on one
// line.
timeval at(long seconds, long microseconds)
{
    timeval time;
    time.tv_sec = seconds;
    time.tv_usec = microseconds;
    return time;
}

}

// Nearest millisecond, halves upward; the microsecond difference may be
// negative across a second boundary.
TEST(OnlineTimer, RoundsToTheNearestMillisecond)
{
    struct Case { timeval start; timeval now; int ms; };
    // In the last case 9 seconds less 8999 microseconds is 8991001 microseconds. Adding half a
    // millisecond to 8991.001 ms still rounds down to 8991.
    const Case cases[] = {
        {at(10, 999800), at(11, 100), 0},  // 1000 - 999.7 + 0.5 = 0.8
        {at(10, 999800), at(11, 400), 1},  // 1.1
        {at(5, 0), at(5, 1499), 1},
        {at(5, 0), at(5, 1500), 2},
        {at(5, 0), at(5, 499), 0},
        {at(5, 0), at(5, 500), 1},
        {at(5, 123), at(5, 123), 0},
        {at(10, 500000), at(12, 250000), 1750},
        {at(1700000000, 999999), at(1700000009, 991000), 8991},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnlineTimer::elapsedMs(c.start, c.now), c.ms)
            << c.start.tv_sec << "." << c.start.tv_usec << " -> " << c.now.tv_sec << "." << c.now.tv_usec;
}
