#ifndef TESTS_SUPPORT_COACHDIRECTORY_H
#define TESTS_SUPPORT_COACHDIRECTORY_H

#include "support/AgentDirectory.h"

#include <string>

// A temporary working directory an online coach can start in: an
// AgentDirectory (positioning tables, Agent.conf) whose Configs/Coach.conf is
// the project's sample followed by the test settings (host 127.0.0.1, team
// Alpha, no logo upload) and then `extraSettings` (later lines replace
// earlier values):
//
//     CoachDirectory directory("[Server]\nOffline = True\n");
//     directory.enter();
class CoachDirectory : public AgentDirectory {
public:
    explicit CoachDirectory(const std::string& extraSettings = std::string());
};

#endif
