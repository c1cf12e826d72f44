#ifndef FOUNDATION_SIGNALHANDLED_H
#define FOUNDATION_SIGNALHANDLED_H

#include <csignal>
#include <sys/time.h>

// Base of the role objects (player and coach). The program has no event loop
// and no second thread: each handled POSIX signal calls one hook of the one
// registered object, a real-time interval timer raises SIGALRM (by default
// every 10 ms), and the main line sleeps until a hook asks the program to stop.
//
// A hook returns true to keep running and false to ask for the stop. While any
// hook runs, every other handled signal except SIGSEGV is blocked, so no hook
// interrupts another in the middle of a log line or a heap operation; SIGSEGV
// stays deliverable so that a fault inside a hook still reaches
// onSegmentationViolation.
class SignalHandled {
public:
    // Bits of the set returned by getHandledSignals (bit 0 is the least
    // significant), one per signal and hook.
    enum HandledSignal {
        HS_ALARM = 1,                    // SIGALRM -> onAlarm
        HS_INTERRUPT = 2,                // SIGINT  -> onInterrupt
        HS_IO = 4,                       // SIGIO   -> onIO
        HS_KILL = 8,                     // SIGKILL -> onKill (the system refuses it)
        HS_QUIT = 16,                    // SIGQUIT -> onQuit
        HS_SEGMENTATION_VIOLATION = 32,  // SIGSEGV -> onSegmentationViolation
        HS_TERMINATION = 64,             // SIGTERM -> onTermination
        HS_ABORT = 128                   // SIGABRT -> onAbort
    };

    // The set both roles use: bits 0 to 6. SIGABRT keeps its default action,
    // so a failed assertion ends the process at once.
    static constexpr int ROLE_SIGNALS = 127;

    virtual ~SignalHandled();

    virtual bool onAlarm();                  // default true
    virtual bool onInterrupt();              // default false
    virtual bool onIO();                     // default true
    virtual bool onKill();                   // default false
    virtual bool onQuit();                   // default false
    // A hook that returns after a real fault resumes the faulting code; the
    // roles end the process in it instead (write(2), then _exit(1)).
    virtual bool onSegmentationViolation();  // default false
    virtual bool onTermination();            // default false
    virtual bool onAbort();                  // default false

    // The bit set (HandledSignal values) of the hooks to install.
    virtual int getHandledSignals() = 0;
    // First expiry and repeat interval of SIGALRM in milliseconds; 10 and 10.
    virtual void getAlarmInterval(int& first, int& period);

    // installHandlers(this), waitForStop(), restoreDefaultHandlers().
    virtual void run();

    // Registers the object, installs the handlers its bit set chooses, arms
    // the interval timer when SIGALRM is chosen and clears the stop flag.
    // A null object changes nothing at all, not even the stop flag. Errors of
    // the system calls are ignored (SIGKILL's handler is always refused).
    static void installHandlers(SignalHandled* object);

    // Sleeps until a hook has asked for the stop, then returns. A stop
    // request that arrives just before the sleep is not missed.
    static void waitForStop();

    // Disarms the interval timer and blocks SIGALRM and SIGIO, so that no
    // tick and no datagram can end the process while the role sends its bye
    // and closes; then gives all eight signals (also those never installed)
    // their default action back. The object stays registered.
    static void restoreDefaultHandlers();

    // The timer value of an interval in milliseconds: whole seconds and the
    // remaining microseconds (10 -> 0 s 10000 us, 1500 -> 1 s 500000 us).
    static timeval toTimeval(int milliseconds);

    // Test hook: forgets the registered object and clears the stop flag.
    // Installed handlers and the timer are left as they are.
    static void resetRegistration();
};

// The registered object; null until installHandlers is first called with one.
extern SignalHandled* signalHandledObject;

// Set by a handler whose hook returned false; read by waitForStop. A later
// hook that returns true does not withdraw it.
extern volatile sig_atomic_t stopRequested;

#endif
