// The player base run as a whole program, with the cycle operations of
// RecordingAgent (tests/support): started by the tests in a AgentDirectory,
// with the player's own command line, it reads its configuration, connects
// (or replays with --offline), handles the server's messages, writes its
// logs and ends as the player does.
//
//     RecordingPlayer [player options]
#include "support/RecordingAgent.h"

int main(int argc, char** argv)
{
    RecordingAgent agent(argc, argv);
    agent.run();
    return 0;
}
