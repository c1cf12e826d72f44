// A whole player process whose decisions are fixed (ScriptedAgent), for tests
// that run it against the stand-in server: it takes the player's command
// line, reads ./Configs/Agent.conf from its working directory, runs and ends
// like the real program.

#include "support/ScriptedAgent.h"

#include <memory>

int main(int argc, char** argv)
{
    std::unique_ptr<ScriptedAgent> agent(new ScriptedAgent(argc, argv));
    agent->run();
    agent.reset();
    return 0;
}
