#include "fuzz/ProjectFolder.h"

#include <unistd.h>

#include <climits>
#include <stdexcept>

ProjectFolder::ProjectFolder()
{
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        throw std::runtime_error("cannot read the working directory");
    previous = buffer;
    if (chdir(ZUVEK_SOURCE_DIR) != 0)
        throw std::runtime_error("cannot enter the project folder " ZUVEK_SOURCE_DIR);
}

ProjectFolder::~ProjectFolder()
{
    // A destructor may not throw; a failure here leaves the process in the
    // project folder, which only moves where a crash file would be written.
    if (chdir(previous.c_str()) != 0)
        return;
}
