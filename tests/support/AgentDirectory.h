#ifndef TESTS_SUPPORT_AGENTDIRECTORY_H
#define TESTS_SUPPORT_AGENTDIRECTORY_H

#include "support/TemporaryDirectory.h"

#include <string>

// A temporary working directory a player process can start in: Configs/
// holds the project's positioning tables and, as Configs/Agent.conf, the
// project's sample configuration followed by `extraSettings` (later lines
// replace earlier values):
//
//     AgentDirectory directory("[AgentLog]\nLogToFile = True\n");
//     directory.enter();   // this process works in it until the object goes
//
// Child processes are given path() as their working directory instead.
class AgentDirectory : public TemporaryDirectory {
public:
    explicit AgentDirectory(const std::string& extraSettings = std::string());
    // Returns to the working directory of the time of enter(), if entered.
    ~AgentDirectory();

    // Makes the directory this process's working directory.
    void enter();

    // The project's own Configs/ folder.
    static std::string sourceConfigsPath();

private:
    std::string previousDirectory;
};

#endif
