#include "support/PlayerModelFixture.h"

#include "decision/Share.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <climits>
#include <sstream>
#include <unistd.h>

namespace {

std::string oneRowTable()
{
    std::ostringstream row;
    row << "0\t0";
    for (int k = 1; k <= 11; ++k)
        row << '\t' << 4 * k - 50 << "\t0";
    row << '\n';
    return row.str();
}

} // namespace

void PlayerModelFixture::SetUp()
{
    WorldModelFixture::SetUp();
    resetProcessState();
    char buffer[PATH_MAX];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    previousDirectory = buffer;
    for (const char* table : {"PlayOnPositioning", "BeforeKickOffPositioning", "NonPlayOnPositioning"})
        directory.writeFile(std::string("Configs/") + table + ".conf", oneRowTable());
    ASSERT_EQ(chdir(directory.path().c_str()), 0);
}

void PlayerModelFixture::TearDown()
{
    EXPECT_EQ(chdir(previousDirectory.c_str()), 0);
    resetProcessState();
    WorldModelFixture::TearDown();
}

void PlayerModelFixture::resetProcessState()
{
    WorldModel::resetSetUp();
    WorldModelUtilities::resetPostNums();
    WorldModelUtilities::resetPositioningTables();
    FastIC::resetTypeTable();
    Share::reset();
}
