#ifndef TESTS_SUPPORT_CHILDPROCESS_H
#define TESTS_SUPPORT_CHILDPROCESS_H

#include <string>
#include <vector>

// A program run to its end as a child process, with everything it wrote.
struct ChildProcess {
    // The status the program exited with, or 128 plus the signal's number
    // when a signal ended it (as a shell reports it).
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;

    // Runs the program (argv[0] is the program path as given, followed by
    // the arguments) in the working directory, with standard input closed,
    // and waits for it to end. A program that cannot be started gives 127.
    static ChildProcess run(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workingDirectory);
};

#endif
