#include "support/CoachDirectory.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

namespace {

// The logo is switched off: tests that upload it switch it on.
const char TEST_SETTINGS[] = "\n[Server]\nHostName = 127.0.0.1\n[Public]\nTeamName = Alpha\nUseTeamGraphic = False\n";

}

CoachDirectory::CoachDirectory(const std::string& extraSettings)
{
    const std::string sample = readWholeFile(sourceConfigsPath() + "/Coach.conf");
    EXPECT_FALSE(sample.empty()) << "no Coach.conf in " << sourceConfigsPath();
    writeFile("Configs/Coach.conf", sample + TEST_SETTINGS + extraSettings);
}
