#ifndef TESTS_SUPPORT_CAPTURINGLOGSTREAM_H
#define TESTS_SUPPORT_CAPTURINGLOGSTREAM_H

#include "foundation/LogStream.h"

#include <sstream>
#include <string>

class Timer;

// A log stream that keeps what is written to it in memory, with the same line
// format as every other stream (prefix, two decimals, cycle headers). Register
// it under a log's name to read what the code under test wrote there:
//
//     CapturingLogStream& mainLog = CapturingLogStream::install("MainLog");
//     ... run the code ...
//     EXPECT_NE(mainLog.text().find("RecStr: "), std::string::npos);
//
// Without a clock the prefix reads 0000 and the cycle header [0000].
class CapturingLogStream : public LogStream {
public:
    explicit CapturingLogStream(const Timer* timer = nullptr);

    // Everything written so far.
    std::string text() const;
    // Forgets everything written so far.
    void clear();

    // Creates a capturing stream and registers it in the process-wide logger
    // under the name, which must not be registered yet; the logger owns it
    // (Logger::reset destroys it).
    static CapturingLogStream& install(const std::string& name, const Timer* timer = nullptr);

private:
    std::ostringstream buffer;
};

#endif
