/*
 * Runs test code or whole programs in forked children whose standard output and error go to
 * temporary files, and provides the file and polling helpers this needs. start creates both files,
 * flushes all output buffers, forks and runs a caller-given step in the child; the two
 * constructors supply either an exec of a program or a call of a function that ends in _exit.
 * Waits poll waitpid without blocking until a deadline. Once waitForExit has reaped the child, the
 * status accessors decode the saved wait status, and the destructor kills any child still running
 * and deletes both files.
 */
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

// How often waitUntil checks its condition.
const int POLL_INTERVAL_MS = 5;
// Also used when chdir fails and when the child's step returns instead of ending the process.
const int EXEC_FAILED_STATUS = 127;
const int EXCEPTION_STATUS = 99;
// A signal's number is added to this, so a child ended by SIGKILL (9) reports 137.
const int SIGNAL_EXIT_OFFSET = 128;

// Points a standard descriptor at a file; if the file cannot be opened the descriptor stays as it
// was.
void redirect(const char* path, int target)
{
    // There is no O_CREAT, so the file must already exist; makeTemporaryFile has created it.
    const int fd = open(path, O_WRONLY | O_TRUNC);
    if (fd >= 0) {
        dup2(fd, target);
        close(fd);
    }
}

}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string makeTemporaryFile(const std::string& prefix)
{
    std::string path = ::testing::TempDir() + prefix + "-XXXXXX";
    // mkstemp replaces the trailing XXXXXX in place with a unique suffix and creates the file.
    const int fd = mkstemp(&path[0]);
    EXPECT_GE(fd, 0) << "cannot create a temporary file " << path;
    if (fd >= 0)
        close(fd);
    return path;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        // Checked once more at the deadline so a condition that became true during the last sleep
        // still counts.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_INTERVAL_MS));
    }
    return true;
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& workingDirectory)
    : pid(-1), running(false), status(0)
{
    // Everything the child needs is built here: after a fork in a threaded
    // process the child should only exec.
    std::vector<std::string> words(1, program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, which live until start returns; the child's copy of
    // memory keeps them valid for execv.
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    start([&argv, &workingDirectory] {
        // Standard input reads /dev/null, so a program that reads input gets end of file at once.
        const int nullInput = open("/dev/null", O_RDONLY);
        if (nullInput >= 0) {
            dup2(nullInput, STDIN_FILENO);
            close(nullInput);
        }
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0)
            _exit(EXEC_FAILED_STATUS);
        // execv does not search PATH, so program must be a path.
        execv(argv[0], argv.data());
        _exit(EXEC_FAILED_STATUS);
    });
}

ChildProcess::Outcome ChildProcess::run(const std::string& program, const std::vector<std::string>& arguments,
                                        const std::string& workingDirectory, int timeoutMs)
{
    ChildProcess child(program, arguments, workingDirectory);
    Outcome outcome;
    // On a timeout the outcome keeps exitCode -1, and the child's destructor kills and reaps the
    // program.
    if (!child.waitForExit(timeoutMs)) {
        ADD_FAILURE() << program << " did not end within " << timeoutMs << " ms";
        return outcome;
    }
    outcome.exitCode = child.exited() ? child.getExitStatus() : SIGNAL_EXIT_OFFSET + child.getSignal();
    outcome.standardOutput = child.readStandardOutput();
    outcome.standardError = child.readStandardError();
    return outcome;
}

ChildProcess::ChildProcess(const std::function<int()>& body)
    : pid(-1), running(false), status(0)
{
    start([&body] {
        // Stays 99 when body throws.
        int result = EXCEPTION_STATUS;
        try {
            result = body();
        } catch (...) {
        }
        // _exit does not flush buffers, so everything the body wrote is flushed here or it would
        // be lost.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        _exit(result);
    });
}

void ChildProcess::start(const std::function<void()>& inChild)
{
    outputPath = makeTemporaryFile("child-stdout");
    errorPath = makeTemporaryFile("child-stderr");
    // Flushed before the fork so text still buffered in the parent is not written a second time by
    // the child.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    pid = fork();
    // On failure ASSERT_GE returns from start, leaving running false.
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0) {
        redirect(outputPath.c_str(), STDOUT_FILENO);
        redirect(errorPath.c_str(), STDERR_FILENO);
        inChild();
        _exit(EXEC_FAILED_STATUS);
    }
    running = true;
}

ChildProcess::~ChildProcess()
{
    // A child that waitForExit has already reaped has running false and is not signalled again.
    if (running && pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    std::remove(outputPath.c_str());
    std::remove(errorPath.c_str());
}

pid_t ChildProcess::getPid() const
{
    return pid;
}

void ChildProcess::sendSignal(int signal)
{
    ASSERT_TRUE(running) << "the child has ended already";
    kill(pid, signal);
}

bool ChildProcess::waitForExit(int timeoutMs)
{
    if (!running)
        return pid > 0;
    return waitUntil(
        [this] {
            // With WNOHANG, waitpid returns 0 while the child runs and its pid once it has ended
            // and been reaped into status.
            if (waitpid(pid, &status, WNOHANG) == pid)
                running = false;
            return !running;
        },
        timeoutMs);
}

bool ChildProcess::exited() const
{
    // status holds nothing meaningful until the child has been reaped.
    return !running && WIFEXITED(status);
}

int ChildProcess::getExitStatus() const
{
    return WEXITSTATUS(status);
}

::testing::AssertionResult ChildProcess::endsWithStatus(int status, int timeoutMs)
{
    if (!waitForExit(timeoutMs))
        return ::testing::AssertionFailure() << "still running after " << timeoutMs << " ms";
    if (!exited())
        return ::testing::AssertionFailure() << "ended by signal " << getSignal() << "; standard error: "
                                             << readStandardError();
    if (getExitStatus() != status)
        return ::testing::AssertionFailure() << "exit status " << getExitStatus() << " instead of " << status
                                             << "; standard error: " << readStandardError();
    return ::testing::AssertionSuccess();
}

bool ChildProcess::killedBySignal() const
{
    return !running && WIFSIGNALED(status);
}

int ChildProcess::getSignal() const
{
    return WTERMSIG(status);
}

std::string ChildProcess::readStandardOutput() const
{
    return readWholeFile(outputPath);
}

std::string ChildProcess::readStandardError() const
{
    return readWholeFile(errorPath);
}
