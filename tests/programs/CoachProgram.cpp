// Runs the online coach as the program does for "--coach": builds the coach
// from the command line, runs it until it stops and exits with status 0. The
// tests start it in a working directory that holds its "./Configs" files.

#include "coach/AdvancedCoach.h"

#include <memory>

int main(int argc, char** argv)
{
    std::unique_ptr<AdvancedCoach> coach(new AdvancedCoach(argc, argv));
    coach->run();
    coach.reset();
    return 0;
}
