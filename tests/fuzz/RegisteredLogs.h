#ifndef TESTS_FUZZ_REGISTEREDLOGS_H
#define TESTS_FUZZ_REGISTEREDLOGS_H

#include "foundation/Logger.h"

#include <array>

// While the object lives, a role may register its logs ("MainLog",
// "OfflineLog", "DrawLog", at an init reply); at its end every one of these
// names registered meanwhile is removed again, so that the process-wide
// logger holds what it held before, whatever other code of the process
// (another test, a capturing stream) registers later under the names. A
// name's registration shows as another stream behind it: an unregistered
// name resolves to the logger's shared null stream, a stream that was
// registered already stays.
class RegisteredLogs {
public:
    RegisteredLogs()
    {
        for (std::size_t i = 0; i < NAMES.size(); ++i)
            before[i] = &logger[NAMES[i]];
    }
    ~RegisteredLogs()
    {
        for (std::size_t i = 0; i < NAMES.size(); ++i)
            if (&logger[NAMES[i]] != before[i])
                logger.remove(NAMES[i]);
    }

    RegisteredLogs(const RegisteredLogs&) = delete;
    RegisteredLogs& operator=(const RegisteredLogs&) = delete;

private:
    static constexpr std::array<const char*, 3> NAMES{{"MainLog", "OfflineLog", "DrawLog"}};

    std::array<const LogStream*, 3> before{};
};

#endif
