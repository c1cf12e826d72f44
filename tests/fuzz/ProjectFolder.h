#ifndef TESTS_FUZZ_PROJECTFOLDER_H
#define TESTS_FUZZ_PROJECTFOLDER_H

#include <string>

// Makes the project folder (ZUVEK_SOURCE_DIR, which holds Configs/) the
// working directory while the object lives, so that a role built meanwhile
// reads the project's own configuration and positioning tables; the previous
// working directory comes back with the object's end. A folder that cannot be
// entered or left throws std::runtime_error.
class ProjectFolder {
public:
    ProjectFolder();
    ~ProjectFolder();

    ProjectFolder(const ProjectFolder&) = delete;
    ProjectFolder& operator=(const ProjectFolder&) = delete;

private:
    std::string previous;
};

#endif
