#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int CANNOT_START = 127;
const int SIGNAL_EXIT_OFFSET = 128;

std::string readAll(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, count);
    return text;
}

}

ChildProcess ChildProcess::run(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& workingDirectory)
{
    ChildProcess result;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);

    // Unnamed temporary files take the output, so no pipe can fill up.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (out == nullptr || err == nullptr) {
        ADD_FAILURE() << "cannot create the files for the output of " << program;
        if (out != nullptr)
            std::fclose(out);
        if (err != nullptr)
            std::fclose(err);
        return result;
    }
    std::fflush(stdout);
    std::fflush(stderr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int nullInput = open("/dev/null", O_RDONLY);
        if (nullInput < 0 || dup2(nullInput, STDIN_FILENO) < 0 || dup2(fileno(out), STDOUT_FILENO) < 0
            || dup2(fileno(err), STDERR_FILENO) < 0 || chdir(workingDirectory.c_str()) != 0)
            _exit(CANNOT_START);
        execv(program.c_str(), argv.data());
        _exit(CANNOT_START);
    }
    if (pid < 0) {
        ADD_FAILURE() << "cannot fork for " << program;
    } else {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
            ;
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            result.exitCode = SIGNAL_EXIT_OFFSET + WTERMSIG(status);
        result.standardOutput = readAll(out);
        result.standardError = readAll(err);
    }
    std::fclose(out);
    std::fclose(err);
    return result;
}
