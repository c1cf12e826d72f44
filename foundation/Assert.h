#ifndef FOUNDATION_ASSERT_H
#define FOUNDATION_ASSERT_H

// The program's own invariant checks. They stay active in every build
// (NDEBUG does not remove them): a failed check writes the source file, the
// line, the full signature of the enclosing function and the failed condition
// to standard error and aborts the process at once.
//
// Checks are for the program's own invariants and start-up input. Input from
// the server never reaches an ASSERT: its readers report bad messages to the
// message loop, which drops them.

[[noreturn]] void assertionFailed(const char* file, int line, const char* function, const char* condition);

#define ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : assertionFailed(__FILE__, __LINE__, __PRETTY_FUNCTION__, #condition))

#endif
