#include "agent/AdvancedAgent.h"
#include "coach/AdvancedCoach.h"

#include <cstring>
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

int runCoach(int argc, char** argv)
{
    std::unique_ptr<SignalHandled> coach(new AdvancedCoach(argc, argv));
    coach->run();
    coach.reset();
    return 0;
}

}

int main(int argc, char** argv)
{
    if (isCoachRequested(argc, argv))
        return runCoach(argc, argv);
    std::unique_ptr<SignalHandled> player(new AdvancedAgent(argc, argv));
    player->run();
    player.reset();
    return 0;
}
