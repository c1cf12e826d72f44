#ifndef FOUNDATION_VIRTUALTIMER_H
#define FOUNDATION_VIRTUALTIMER_H

#include "foundation/Timer.h"

// The cycle clock of an offline replay: its milliseconds are not measured but
// set by the replay from the recorded input log. After construction and after
// each reset they are 0 until the replay sets them.
class VirtualTimer : public Timer {
public:
    VirtualTimer();

    // The milliseconds the replay last set (0 after a reset).
    int getElapsedMs() const override;

    // Stores the cycle and sets the milliseconds back to 0.
    void reset(int cycle) override;

    // Used by the offline replay: the milliseconds since the cycle began, as
    // read from the input log; kept until the next reset or set.
    void setElapsedMs(int milliseconds);

private:
    int elapsedMs;
};

#endif
