#ifndef FOUNDATION_TIMER_H
#define FOUNDATION_TIMER_H

// A cycle clock: the current simulation cycle and the milliseconds that have
// passed since that cycle began. The world model owns one clock for the whole
// run and restarts it with the server's time at every "sense_body" (player) or
// "see_global" (coach); log streams and other readers only hold a pointer to it.
//
// The clock never compares cycles: whatever cycle `reset` is given (also -1 or
// a value lower than the current one) is stored unchanged.
class Timer {
public:
    // The cycle is -1 until the first reset.
    Timer();
    virtual ~Timer();

    // Milliseconds since the current cycle began.
    virtual int getElapsedMs() const = 0;

    // The cycle given at the last reset; -1 before the first one.
    virtual int getCycle() const;

    // Starts a new cycle: stores its number and restarts the milliseconds.
    virtual void reset(int cycle);

protected:
    int cycle;
};

#endif
