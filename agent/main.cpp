#include <iostream>

// Program entry. The player and coach roles are still being built; until the
// command line is wired in, the program only tells how it is meant to be run.
int main(int argc, char** argv)
{
    (void)argc;
    std::cout << "Usage : " << argv[0] << " [Options]" << std::endl;
    return 0;
}
