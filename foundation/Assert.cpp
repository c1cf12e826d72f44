/*
 * Reports a failed ASSERT on standard error as file, line, function and condition, then aborts.
 */
#include "foundation/Assert.h"

#include <cstdio>
#include <cstdlib>

void assertionFailed(const char* file, int line, const char* function, const char* condition)
{
    std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, function, condition);
    std::fflush(stderr);
    std::abort();
}
