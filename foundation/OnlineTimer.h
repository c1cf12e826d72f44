#ifndef FOUNDATION_ONLINETIMER_H
#define FOUNDATION_ONLINETIMER_H

#include "foundation/Timer.h"

#include <sys/time.h>

// The cycle clock of a game against a server: it measures wall-clock time
// (the time of day, as gettimeofday gives it) since its last reset. Until the
// first reset it counts from its construction.
class OnlineTimer : public Timer {
public:
    OnlineTimer();

    // Time of day since the last reset, to the nearest millisecond.
    int getElapsedMs() const override;

    // Stores the cycle, then takes the time of day as the cycle's start.
    void reset(int cycle) override;

    // Milliseconds from `start` to `now`, rounded to the nearest millisecond
    // with halves upward (1499 µs give 1, 1500 µs give 2): whole seconds times
    // 1000, plus the signed microsecond difference in milliseconds, plus 0.5,
    // truncated toward zero.
    static int elapsedMs(const timeval& start, const timeval& now);

private:
    timeval startTime;
};

#endif
