/*
 * Measures wall-clock milliseconds with gettimeofday since the last reset; reset stores the cycle
 * through Timer and then restarts the clock.
 */
#include "foundation/OnlineTimer.h"

OnlineTimer::OnlineTimer()
{
    // Not a virtual call: the start time is taken at construction.
    OnlineTimer::reset(-1);
}

int OnlineTimer::getElapsedMs() const
{
    timeval now;
    gettimeofday(&now, nullptr);
    return elapsedMs(startTime, now);
}

void OnlineTimer::reset(int cycle)
{
    Timer::reset(cycle);
    gettimeofday(&startTime, nullptr);
}

int OnlineTimer::elapsedMs(const timeval& start, const timeval& now)
{
    const long long wholeSeconds = static_cast<long long>(now.tv_sec) - static_cast<long long>(start.tv_sec);
    const long long microseconds = static_cast<long long>(now.tv_usec) - static_cast<long long>(start.tv_usec);
    // Example: start 1.999800 s and now 3.000300 s give 2000 + (-999.5) + 0.5 = 1001, which is the
    // true 1000.5 ms rounded up.
    return static_cast<int>(wholeSeconds * 1000 + microseconds / 1000.0 + 0.5);
}
