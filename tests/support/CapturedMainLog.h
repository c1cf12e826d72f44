#ifndef TESTS_SUPPORT_CAPTUREDMAINLOG_H
#define TESTS_SUPPORT_CAPTUREDMAINLOG_H

#include "foundation/Logger.h"
#include "support/CapturingLogStream.h"

class Timer;

// A capturing main log on the given clock for as long as the object lives:
// installed at its start (the name must be free) and removed at its end, so
// that the process's logger holds what it held before.
class CapturedMainLog {
public:
    explicit CapturedMainLog(const Timer* clock) : stream(CapturingLogStream::install("MainLog", clock)) {}
    ~CapturedMainLog() { logger.remove("MainLog"); }

    CapturedMainLog(const CapturedMainLog&) = delete;
    CapturedMainLog& operator=(const CapturedMainLog&) = delete;

    CapturingLogStream& stream;
};

#endif
