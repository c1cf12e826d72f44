#ifndef TESTS_SUPPORT_CHILDPROCESS_H
#define TESTS_SUPPORT_CHILDPROCESS_H

#include <sys/types.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A child process for tests that must not touch the test runner's own
// signals, or that run a whole program. The child's standard output and
// standard error go to temporary files that the test reads after (or while)
// it runs. Every wait is bounded; a child still running when the object goes
// away is killed with SIGKILL and reaped.
class ChildProcess {
public:
    // How a program run to its end went: its exit status, or 128 plus the
    // signal's number when a signal ended it (as a shell reports it), and
    // everything it wrote.
    struct Outcome {
        int exitCode = -1;
        std::string standardOutput;
        std::string standardError;
    };

    // Starts `program` (a path) with `arguments` (without the program name),
    // standard input closed, in `workingDirectory` when it is not empty.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingDirectory = std::string());
    // Runs a program to its end (at most `timeoutMs`; then it is killed and
    // the test fails). A program that cannot be started exits with 127.
    static Outcome run(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingDirectory, int timeoutMs = 60000);
    // Runs `body` in a forked copy of the test process; its result is the
    // child's exit status. The child ends with _exit after flushing its
    // output, so no test-runner code runs in it; an exception ends it with 99.
    explicit ChildProcess(const std::function<int()>& body);
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t getPid() const;
    void sendSignal(int signal);

    // Waits up to `timeoutMs` for the child to end; false when it is still
    // running then.
    bool waitForExit(int timeoutMs);
    // After waitForExit returned true: whether the child called exit (and
    // with which status) or was ended by a signal (and which).
    bool exited() const;
    int getExitStatus() const;
    bool killedBySignal() const;
    int getSignal() const;
    // Waits up to `timeoutMs` for the child to end; success when it called
    // exit with `status`. A failure says how the child ended, or that it did
    // not, and holds what it wrote to standard error.
    ::testing::AssertionResult endsWithStatus(int status, int timeoutMs);

    // Everything the child wrote so far.
    std::string readStandardOutput() const;
    std::string readStandardError() const;

private:
    void start(const std::function<void()>& inChild);

    pid_t pid;
    bool running;
    int status;
    std::string outputPath;
    std::string errorPath;
};

// Reads a whole file; an empty text when it does not exist.
std::string readWholeFile(const std::string& path);

// A fresh empty temporary file's path with the given name prefix; the caller
// removes it.
std::string makeTemporaryFile(const std::string& prefix);

// Polls `condition` every few milliseconds until it holds or `timeoutMs` has
// passed; returns its last value.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);

#endif
