#include "foundation/ConfigFile.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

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
    // The player's decisions are still being built; until they are, the
    // program only tells how it is meant to be run.
    ConfigFile::printUsage(argv[0]);
    return 0;
}
