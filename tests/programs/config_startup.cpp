// Goes through the configuration steps of a role's start-up: defaults into
// configuration "Agent", then "./Configs/Agent.conf" from the working
// directory, then the command line. On success it prints the resulting
// settings, one "Group/Key=value" line each, and exits with 0; when the
// command line is refused it exits with 1, as the roles do.
#include "foundation/Config.h"

#include <iostream>

namespace {

struct Setting {
    const char* group;
    const char* key;
    const char* defaultText;
};

const Setting SETTINGS[] = {
    {"Server", "HostName", "localhost"}, {"Server", "PlayerPort", "6000"}, {"Server", "CoachPort", "6002"},
    {"Server", "Offline", "False"},      {"Public", "TeamName", "Zuvek"},  {"Public", "IsGoalie", "False"},
    {"Public", "UniformNum", "0"},       {"Public", "RandomSeed", "0"},
};

}

int main(int argc, char** argv)
{
    config.add("Agent");
    ConfigFile& agent = config["Agent"];
    for (const char* group : {"Server", "Public", "AgentLog"})
        agent.add(group);
    for (const Setting& setting : SETTINGS)
        agent[setting.group].add(setting.key, setting.defaultText);

    agent.load("./Configs/Agent.conf");
    if (!agent.parseCommandLine(argc, argv))
        return 1;

    for (const Setting& setting : SETTINGS)
        std::cout << setting.group << '/' << setting.key << '=' << agent[setting.group][setting.key].asString()
                  << '\n';
    return 0;
}
