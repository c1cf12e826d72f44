#include "foundation/ConfigFile.h"

// Program entry. The player and coach roles are still being built; until they
// are, the program only tells how it is meant to be run.
int main(int argc, char** argv)
{
    (void)argc;
    ConfigFile::printUsage(argv[0]);
    return 0;
}
