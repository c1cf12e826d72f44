#include "foundation/SignalHandled.h"

SignalHandled* signalHandledObject = nullptr;
volatile sig_atomic_t stopRequested = 0;

namespace {

const int MILLISECONDS_PER_SECOND = 1000;
const int MICROSECONDS_PER_MILLISECOND = 1000;

// Calls one hook of the registered object and records a stop request.
void dispatch(bool (SignalHandled::*hook)())
{
    if (signalHandledObject == nullptr)
        return;
    if (!(signalHandledObject->*hook)())
        stopRequested = 1;
}

void alarmSignalHandler(int) { dispatch(&SignalHandled::onAlarm); }
void interruptSignalHandler(int) { dispatch(&SignalHandled::onInterrupt); }
void ioSignalHandler(int) { dispatch(&SignalHandled::onIO); }
void killSignalHandler(int) { dispatch(&SignalHandled::onKill); }
void quitSignalHandler(int) { dispatch(&SignalHandled::onQuit); }
void segmentationViolationSignalHandler(int) { dispatch(&SignalHandled::onSegmentationViolation); }
void terminationSignalHandler(int) { dispatch(&SignalHandled::onTermination); }
void abortSignalHandler(int) { dispatch(&SignalHandled::onAbort); }

// One row per bit of the handled-signal set, in bit order. `partner` is the
// other busy signal that the hook always blocks (0 for none).
struct HandledSignalEntry {
    int bit;
    int signal;
    void (*handler)(int);
    int partner;
};

const HandledSignalEntry HANDLED_SIGNALS[] = {
    {SignalHandled::HS_ALARM, SIGALRM, alarmSignalHandler, SIGIO},
    {SignalHandled::HS_INTERRUPT, SIGINT, interruptSignalHandler, 0},
    {SignalHandled::HS_IO, SIGIO, ioSignalHandler, SIGALRM},
    {SignalHandled::HS_KILL, SIGKILL, killSignalHandler, 0},
    {SignalHandled::HS_QUIT, SIGQUIT, quitSignalHandler, 0},
    {SignalHandled::HS_SEGMENTATION_VIOLATION, SIGSEGV, segmentationViolationSignalHandler, 0},
    {SignalHandled::HS_TERMINATION, SIGTERM, terminationSignalHandler, 0},
    {SignalHandled::HS_ABORT, SIGABRT, abortSignalHandler, 0},
};

// The signal and its partner: what the hook blocks at least, and what
// installing it unblocks in the process mask.
sigset_t ownSet(const HandledSignalEntry& entry)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, entry.signal);
    if (entry.partner != 0)
        sigaddset(&set, entry.partner);
    return set;
}

// Every signal of the bit set except SIGSEGV: blocking SIGSEGV would make a
// fault inside a hook kill the process without its hook.
sigset_t exclusiveSet(int handledSignals)
{
    sigset_t set;
    sigemptyset(&set);
    for (const HandledSignalEntry& entry : HANDLED_SIGNALS)
        if ((handledSignals & entry.bit) != 0 && entry.signal != SIGSEGV)
            sigaddset(&set, entry.signal);
    return set;
}

void install(const HandledSignalEntry& entry, const sigset_t& exclusive)
{
    struct sigaction action;
    action.sa_handler = entry.handler;
    action.sa_flags = 0;  // interrupted system calls are not restarted
    action.sa_mask = ownSet(entry);
    for (int number = 1; number < NSIG; ++number)
        if (sigismember(&exclusive, number) == 1)
            sigaddset(&action.sa_mask, number);
    sigaction(entry.signal, &action, nullptr);

    const sigset_t unblocked = ownSet(entry);
    sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
}

}

SignalHandled::~SignalHandled() = default;

bool SignalHandled::onAlarm() { return true; }
bool SignalHandled::onInterrupt() { return false; }
bool SignalHandled::onIO() { return true; }
bool SignalHandled::onKill() { return false; }
bool SignalHandled::onQuit() { return false; }
bool SignalHandled::onSegmentationViolation() { return false; }
bool SignalHandled::onTermination() { return false; }
bool SignalHandled::onAbort() { return false; }

void SignalHandled::getAlarmInterval(int& first, int& period)
{
    first = 10;
    period = 10;
}

void SignalHandled::run()
{
    installHandlers(this);
    waitForStop();
    restoreDefaultHandlers();
}

timeval SignalHandled::toTimeval(int milliseconds)
{
    timeval value;
    value.tv_sec = milliseconds / MILLISECONDS_PER_SECOND;
    value.tv_usec = (milliseconds % MILLISECONDS_PER_SECOND) * MICROSECONDS_PER_MILLISECOND;
    return value;
}

void SignalHandled::installHandlers(SignalHandled* object)
{
    if (object == nullptr)
        return;
    signalHandledObject = object;
    const int handledSignals = object->getHandledSignals();
    const sigset_t exclusive = exclusiveSet(handledSignals);
    for (const HandledSignalEntry& entry : HANDLED_SIGNALS) {
        if ((handledSignals & entry.bit) == 0)
            continue;
        install(entry, exclusive);
        if (entry.bit == HS_ALARM) {
            int first = 0;
            int period = 0;
            object->getAlarmInterval(first, period);
            itimerval timer;
            timer.it_value = toTimeval(first);
            timer.it_interval = toTimeval(period);
            setitimer(ITIMER_REAL, &timer, nullptr);
        }
    }
    stopRequested = 0;
}

void SignalHandled::waitForStop()
{
    // The flag is tested with the handled signals blocked and sigsuspend
    // unblocks them atomically, so a stop that arrives between the test and
    // the sleep wakes the loop instead of being slept through.
    const sigset_t handled = exclusiveSet(~0);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &handled, &previous);
    while (!stopRequested)
        sigsuspend(&previous);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void SignalHandled::restoreDefaultHandlers()
{
    itimerval disarmed = {};
    setitimer(ITIMER_REAL, &disarmed, nullptr);
    sigset_t busy;
    sigemptyset(&busy);
    sigaddset(&busy, SIGALRM);
    sigaddset(&busy, SIGIO);
    sigprocmask(SIG_BLOCK, &busy, nullptr);
    for (const HandledSignalEntry& entry : HANDLED_SIGNALS)
        signal(entry.signal, SIG_DFL);
}

void SignalHandled::resetRegistration()
{
    signalHandledObject = nullptr;
    stopRequested = 0;
}
