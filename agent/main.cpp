#include "agent/AdvancedAgent.h"

#include <memory>

// Program entry: one process plays one player of a team.
int main(int argc, char** argv)
{
    std::unique_ptr<SignalHandled> player(new AdvancedAgent(argc, argv));
    player->run();
    player.reset();
    return 0;
}
