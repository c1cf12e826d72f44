/*
 * A cycle clock whose milliseconds are set by hand and zeroed on each reset.
 */
#include "foundation/VirtualTimer.h"

VirtualTimer::VirtualTimer()
    : elapsedMs(0)
{
}

int VirtualTimer::getElapsedMs() const
{
    return elapsedMs;
}

void VirtualTimer::reset(int cycle)
{
    Timer::reset(cycle);
    elapsedMs = 0;
}

void VirtualTimer::setElapsedMs(int milliseconds)
{
    elapsedMs = milliseconds;
}
