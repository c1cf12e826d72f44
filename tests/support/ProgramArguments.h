#ifndef TESTS_SUPPORT_PROGRAMARGUMENTS_H
#define TESTS_SUPPORT_PROGRAMARGUMENTS_H

#include <string>
#include <vector>

// A command line for code that takes argc and argv as main does: the program
// name "zuvek" followed by the options, ended by a null pointer. The texts
// live as long as the object.
//
//     ProgramArguments arguments({"--offline", "--number", "10"});
//     RecordingAgent agent(arguments.argc(), arguments.argv());
class ProgramArguments {
public:
    explicit ProgramArguments(const std::vector<std::string>& options);

    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int argc() const { return static_cast<int>(texts.size()); }
    char** argv() { return pointers.data(); }

private:
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

#endif
