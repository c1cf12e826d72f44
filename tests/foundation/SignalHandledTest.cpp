#include "foundation/SignalHandled.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

// Everything that installs handlers runs in a forked child, so the test
// runner's own signal dispositions are never touched. The child writes what it
// observed on its standard output and the test compares that text.

namespace {

const int CHILD_TIMEOUT_MS = 20000;

struct NamedSignal {
    int number;
    const char* name;
};

const NamedSignal EIGHT_SIGNALS[] = {{SIGALRM, "ALRM"}, {SIGINT, "INT"},   {SIGIO, "IO"},     {SIGKILL, "KILL"},
                                     {SIGQUIT, "QUIT"}, {SIGSEGV, "SEGV"}, {SIGTERM, "TERM"}, {SIGABRT, "ABRT"}};

// The signals whose disposition is a handler, e.g. "ALRM INT IO".
std::string signalsWithHandler()
{
    std::string names;
    for (const NamedSignal& entry : EIGHT_SIGNALS) {
        struct sigaction action;
        sigaction(entry.number, nullptr, &action);
        if (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN)
            names += names.empty() ? entry.name : std::string(" ") + entry.name;
    }
    return names;
}

// The handlers of the eight signals, to see which ones an operation changes
// (the sanitizer runtime installs a SIGSEGV handler of its own at start).
struct Dispositions {
    void (*handlers[sizeof EIGHT_SIGNALS / sizeof EIGHT_SIGNALS[0]])(int);

    Dispositions()
    {
        for (size_t i = 0; i < sizeof EIGHT_SIGNALS / sizeof EIGHT_SIGNALS[0]; ++i) {
            struct sigaction action;
            sigaction(EIGHT_SIGNALS[i].number, nullptr, &action);
            handlers[i] = action.sa_handler;
        }
    }

    // The signals whose handler differs now, e.g. "INT IO".
    std::string changed() const
    {
        const Dispositions now;
        std::string names;
        for (size_t i = 0; i < sizeof EIGHT_SIGNALS / sizeof EIGHT_SIGNALS[0]; ++i)
            if (now.handlers[i] != handlers[i])
                names += names.empty() ? EIGHT_SIGNALS[i].name : std::string(" ") + EIGHT_SIGNALS[i].name;
        return names;
    }
};

// The signals of a set, by name.
std::string signalsIn(const sigset_t& set)
{
    std::string names;
    for (const NamedSignal& entry : EIGHT_SIGNALS)
        if (sigismember(&set, entry.number) == 1)
            names += names.empty() ? entry.name : std::string(" ") + entry.name;
    return names;
}

std::string blockedSignals()
{
    sigset_t mask;
    sigprocmask(SIG_BLOCK, nullptr, &mask);
    return signalsIn(mask);
}

std::string timerState()
{
    itimerval timer;
    getitimer(ITIMER_REAL, &timer);
    std::ostringstream text;
    text << "interval " << timer.it_interval.tv_sec << " s " << timer.it_interval.tv_usec << " us, "
         << (timer.it_value.tv_sec == 0 && timer.it_value.tv_usec == 0 ? "disarmed" : "armed");
    return text.str();
}

// A role whose hooks count their calls and record the blocked signals.
class ProbeRole : public SignalHandled {
public:
    explicit ProbeRole(int signals, int alarmsBeforeStop = 0) : signals(signals), alarmsBeforeStop(alarmsBeforeStop) {}

    int getHandledSignals() override { return signals; }
    void getAlarmInterval(int& first, int& period) override
    {
        if (firstMs > 0) {
            first = firstMs;
            period = periodMs;
        } else {
            SignalHandled::getAlarmInterval(first, period);
        }
    }
    bool onAlarm() override
    {
        ++alarms;
        return alarmsBeforeStop == 0 || alarms < alarmsBeforeStop;
    }
    bool onIO() override
    {
        ++ios;
        sigprocmask(SIG_BLOCK, nullptr, &ioMask);
        if (raiseInterruptInIO) {
            raise(SIGINT);
            interruptsSeenInIO = interrupts;
        }
        return true;
    }
    bool onInterrupt() override
    {
        ++interrupts;
        sigprocmask(SIG_BLOCK, nullptr, &interruptMask);
        return false;
    }

    int signals;
    int alarmsBeforeStop;
    int firstMs = 0;
    int periodMs = 0;
    bool raiseInterruptInIO = false;
    volatile int alarms = 0;
    volatile int ios = 0;
    volatile int interrupts = 0;
    int interruptsSeenInIO = -1;
    sigset_t ioMask = {};
    sigset_t interruptMask = {};
};

// Runs `body` in a child and returns what it wrote; the child must end with
// status 0 within the time limit. The text goes out only after the child has
// disarmed the timer and blocked every signal: a tick that interrupts the
// write (handlers do not restart system calls) would otherwise lose it.
std::string observeInChild(const std::function<void(std::ostream&)>& body)
{
    ChildProcess child([&body] {
        std::ostringstream seen;
        body(seen);
        const itimerval disarmed = {};
        setitimer(ITIMER_REAL, &disarmed, nullptr);
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, nullptr);
        std::cout << seen.str();
        return 0;
    });
    if (!child.waitForExit(CHILD_TIMEOUT_MS)) {
        ADD_FAILURE() << "the child did not end within " << CHILD_TIMEOUT_MS << " ms";
        return child.readStandardOutput();
    }
    EXPECT_TRUE(child.exited() && child.getExitStatus() == 0)
        << "child status " << child.getExitStatus() << ", stderr: " << child.readStandardError();
    return child.readStandardOutput();
}

}

TEST(SignalHandledInterval, MillisecondsSplitIntoSecondsAndMicroseconds)
{
    struct Case {
        int ms;
        long seconds;
        long microseconds;
    };
    for (const Case& c : {Case{10, 0, 10000}, Case{1500, 1, 500000}, Case{0, 0, 0}, Case{999, 0, 999000},
                          Case{1000, 1, 0}}) {
        const timeval value = SignalHandled::toTimeval(c.ms);
        EXPECT_EQ(value.tv_sec, c.seconds) << c.ms;
        EXPECT_EQ(value.tv_usec, c.microseconds) << c.ms;
    }
}

TEST(SignalHandled, NullObjectChangesNothingNotEvenTheStopFlag)
{
    const std::string seen = observeInChild([](std::ostream& out) {
        stopRequested = 1;
        const Dispositions before;
        SignalHandled::installHandlers(nullptr);
        out << "stop " << stopRequested << ", object " << (signalHandledObject == nullptr ? "none" : "set")
                  << ", changed [" << before.changed() << "], " << timerState();
    });
    EXPECT_EQ(seen, "stop 1, object none, changed [], interval 0 s 0 us, disarmed");
}

// The roles' set asks for seven handlers: SIGKILL's is refused and SIGABRT
// keeps its default action. The timer ticks every 10 ms. Restoring gives
// all eight signals their default back, disarms the timer and leaves the
// two busy signals blocked, so nothing can end the process during its bye.
TEST(SignalHandled, RoleSetInstallsItsHandlersAndTheTimerAndRestoreUndoesThem)
{
    const std::string seen = observeInChild([](std::ostream& out) {
        ProbeRole role(SignalHandled::ROLE_SIGNALS);
        stopRequested = 1;
        const Dispositions before;
        SignalHandled::installHandlers(&role);
        out << "installed: changed [" << before.changed() << "], " << timerState() << ", stop "
                  << stopRequested << ", object " << (signalHandledObject == &role ? "role" : "other") << "\n";
        SignalHandled::restoreDefaultHandlers();
        out << "restored: handlers [" << signalsWithHandler() << "], " << timerState() << ", blocked ["
                  << blockedSignals() << "], object " << (signalHandledObject == &role ? "role" : "other");
    });
    EXPECT_EQ(seen,
              "installed: changed [ALRM INT IO QUIT SEGV TERM], interval 0 s 10000 us, armed, stop 0, object role\n"
              "restored: handlers [], interval 0 s 0 us, disarmed, blocked [ALRM IO], object role");
}

TEST(SignalHandled, AlarmIntervalComesFromTheObject)
{
    const std::string seen = observeInChild([](std::ostream& out) {
        ProbeRole role(SignalHandled::HS_ALARM);
        role.firstMs = 1500;
        role.periodMs = 20;
        SignalHandled::installHandlers(&role);
        itimerval timer;
        getitimer(ITIMER_REAL, &timer);
        const bool firstAboveOneSecond = timer.it_value.tv_sec == 1 && timer.it_value.tv_usec <= 500000;
        out << timerState() << (firstAboveOneSecond ? ", first expiry after 1 s" : ", first expiry wrong");
    });
    EXPECT_EQ(seen, "interval 0 s 20000 us, armed, first expiry after 1 s");
}

TEST(SignalHandled, SetWithoutAlarmBitInstallsNoAlarmHandlerAndArmsNoTimer)
{
    const std::string seen = observeInChild([](std::ostream& out) {
        ProbeRole role(SignalHandled::HS_INTERRUPT | SignalHandled::HS_IO | SignalHandled::HS_TERMINATION);
        const Dispositions before;
        SignalHandled::installHandlers(&role);
        out << "changed [" << before.changed() << "], " << timerState();
    });
    EXPECT_EQ(seen, "changed [INT IO TERM], interval 0 s 0 us, disarmed");
}

// A hook that returns false ends waitForStop; a true hook that runs after it
// (before the main line looks) does not cancel the stop.
TEST(SignalHandled, StopRequestIsNotWithdrawnByALaterTrueHook)
{
    const std::string seen = observeInChild([](std::ostream& out) {
        ProbeRole role(SignalHandled::HS_INTERRUPT | SignalHandled::HS_IO);
        SignalHandled::installHandlers(&role);
        raise(SIGINT);
        raise(SIGIO);
        SignalHandled::waitForStop();
        out << "interrupts " << role.interrupts << ", io " << role.ios << ", stop " << stopRequested;
    });
    EXPECT_EQ(seen, "interrupts 1, io 1, stop 1");
}

// The main line sleeps through ticks whose hook keeps running and wakes on
// the one that asks for the stop.
TEST(SignalHandled, RunSleepsUntilAHookAsksForTheStop)
{
    const std::string seen = observeInChild([](std::ostream& out) {
        ProbeRole role(SignalHandled::HS_ALARM | SignalHandled::HS_IO, 3);
        role.run();
        out << "alarms " << role.alarms << ", handlers [" << signalsWithHandler() << "], " << timerState();
    });
    EXPECT_EQ(seen, "alarms 3, handlers [], interval 0 s 0 us, disarmed");
}

// While one hook runs, the other handled signals wait: a SIGINT raised inside
// onIO runs its hook only after onIO has returned. SIGSEGV stays open.
TEST(SignalHandled, AHookRunsWithTheOtherHandledSignalsBlocked)
{
    const std::string seen = observeInChild([](std::ostream& out) {
        ProbeRole role(SignalHandled::ROLE_SIGNALS);
        role.raiseInterruptInIO = true;
        SignalHandled::installHandlers(&role);
        raise(SIGIO);
        out << "onIO blocked [" << signalsIn(role.ioMask) << "], onInterrupt blocked ["
                  << signalsIn(role.interruptMask) << "], interrupts inside onIO " << role.interruptsSeenInIO
                  << ", after " << role.interrupts;
    });
    EXPECT_EQ(seen,
              "onIO blocked [ALRM INT IO QUIT TERM], onInterrupt blocked [ALRM INT IO QUIT TERM], "
              "interrupts inside onIO 0, after 1");
}

namespace {

// Ends the process from its SIGSEGV hook, as the roles do.
class FaultingRole : public SignalHandled {
public:
    int getHandledSignals() override { return ROLE_SIGNALS; }
    bool onIO() override
    {
        // A real fault (not a null pointer, which the sanitizer would report);
        // the address is read at run time so the compiler cannot see it.
        volatile std::uintptr_t unmapped = 16;
        *reinterpret_cast<volatile int*>(unmapped) = 1;
        return true;
    }
    bool onSegmentationViolation() override
    {
        static const char text[] = "Segmentation Violation Handler.\n";
        (void)!write(STDOUT_FILENO, text, sizeof text - 1);
        _exit(1);
    }
};

}

// A fault inside another hook still reaches the SIGSEGV hook.
TEST(SignalHandled, FaultInsideAHookReachesTheSegmentationViolationHook)
{
    ChildProcess child([] {
        FaultingRole role;
        SignalHandled::installHandlers(&role);
        raise(SIGIO);
        return 0;
    });
    ASSERT_TRUE(child.endsWithStatus(1, CHILD_TIMEOUT_MS));
    EXPECT_EQ(child.readStandardOutput(), "Segmentation Violation Handler.\n");
}
