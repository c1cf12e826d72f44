// Builds the player base from "./Configs/Agent.conf" and the command line, as
// the player does at start-up, and prints the settings it ended with, one
// "Group/Key=value" line each, then exits with 0. A refused command line or
// configuration ends it as it ends the player.
//
//     PlayerConfig [player options]
#include "foundation/Config.h"
#include "support/RecordingAgent.h"

#include <iostream>

namespace {

const char* const SETTINGS[][2] = {
    {"Server", "HostName"},      {"Server", "PlayerPort"},        {"Server", "Version"},
    {"Server", "Offline"},       {"Public", "TeamName"},          {"Public", "IsGoalie"},
    {"Public", "UniformNum"},    {"Public", "LatestTrick"},       {"AgentLog", "LogToFile"},
    {"AgentLog", "OffLogToFile"}, {"AgentLog", "DrawLogToFile"},  {"AgentLog", "InputLogAddress"},
    {"AgentLog", "OutputLogAddress"},
};

}

int main(int argc, char** argv)
{
    RecordingAgent agent(argc, argv);
    for (const auto& setting : SETTINGS)
        std::cout << setting[0] << '/' << setting[1] << '=' << config["Agent"][setting[0]][setting[1]].asString()
                  << '\n';
    return 0;
}
