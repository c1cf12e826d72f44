#include "support/CoachDirectory.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

namespace {

const char TEST_SETTINGS[] = "\n[Server]\nHostName = 127.0.0.1\n[Public]\nTeamName = Alpha\n";

}

CoachDirectory::CoachDirectory(const std::string& extraSettings)
{
    const std::string sample = readWholeFile(sourceConfigsPath() + "/Coach.conf");
    EXPECT_FALSE(sample.empty()) << "no Coach.conf in " << sourceConfigsPath();
    writeFile("Configs/Coach.conf", sample + TEST_SETTINGS + extraSettings);
}
