/*
 * Stores the cycle number; derived clocks supply the elapsed milliseconds.
 */
#include "foundation/Timer.h"

Timer::Timer()
    : cycle(-1)
{
}

Timer::~Timer() = default;

int Timer::getCycle() const
{
    return cycle;
}

void Timer::reset(int cycle)
{
    this->cycle = cycle;
}
