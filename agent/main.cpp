#include "agent/AdvancedAgent.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

// Program entry: one process plays one member of a team. "--coach" anywhere
// among the arguments makes it the team's online coach; otherwise it is a
// player (a field player, or the goalkeeper with "--goalie").
namespace {

bool isCoachRequested(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--coach") == 0)
            return true;
    return false;
}

// Stands in for the online coach until it is built.
int runCoach()
{
    std::cerr << "The coach is not built yet." << std::endl;
    return EXIT_FAILURE;
}

}

int main(int argc, char** argv)
{
    if (isCoachRequested(argc, argv))
        return runCoach();
    std::unique_ptr<SignalHandled> player(new AdvancedAgent(argc, argv));
    player->run();
    player.reset();
    return 0;
}
