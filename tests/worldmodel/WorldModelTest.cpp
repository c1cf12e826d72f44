#include "worldmodel/WorldModel.h"

#include "foundation/SExpression.h"
#include "foundation/Types.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/TemporaryDirectory.h"
#include "support/WorldModelBuilder.h"
#include "support/WorldModelFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A data line of a positioning table: the ball, the goalkeeper's place, every
// other player at (-10, 0).
std::string tableLine(float ballX, float ballY, float goalieX, float goalieY)
{
    std::ostringstream line;
    line << ballX << '\t' << ballY << '\t' << goalieX << '\t' << goalieY;
    for (int unum = 2; unum <= 11; ++unum)
        line << "\t-10\t0";
    line << '\n';
    return line.str();
}

std::size_t countOccurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The model with access to its heard state.
class HeardWorldModel : public WorldModel {
public:
    void setMarkTarget(int pair, int target) { markPairs[pair].target = target; }
    void setHeardSayCycle(int cycle) { heardSayCycle = cycle; }
};

// Runs every test in a folder of its own that holds small positioning
// tables under ./Configs, as the program finds them; the process-wide
// tables, posts and type records start as at program start.
class WorldModelTest : public WorldModelFixture {
protected:
    void SetUp() override
    {
        WorldModelFixture::SetUp();
        resetProcessState();
        char buffer[PATH_MAX];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        previousDirectory = buffer;
        ASSERT_EQ(chdir(directory.path().c_str()), 0);
    }

    void TearDown() override
    {
        EXPECT_EQ(chdir(previousDirectory.c_str()), 0);
        resetProcessState();
        WorldModelFixture::TearDown();
    }

    static void resetProcessState()
    {
        WorldModel::resetSetUp();
        WorldModelUtilities::resetPostNums();
        WorldModelUtilities::resetPositioningTables();
        FastIC::resetTypeTable();
    }

    void writeTables() const
    {
        directory.writeFile("Configs/PlayOnPositioning.conf", "# play on\n" + tableLine(0, 0, -45, 0));
        directory.writeFile("Configs/BeforeKickOffPositioning.conf",
                            tableLine(0, 0, -50, 0) + tableLine(90, 90, -48, 5) + tableLine(-90, -90, -51, -2));
        directory.writeFile("Configs/NonPlayOnPositioning.conf", tableLine(0, 0, -49, 1) + tableLine(10, 0, -47, 1));
        directory.writeFile("Configs/OffensePositioning.conf", tableLine(0, 0, -50, 2) + tableLine(20, 0, -40, 2));
    }

    TemporaryDirectory directory;
    std::string previousDirectory;
};

using WorldModelDeathTest = WorldModelTest;

TEST_F(WorldModelTest, FirstModelLoadsTheTablesAndLogsTheGoaliesKickOffPlace)
{
    writeTables();
    WorldModel model;
    EXPECT_EQ(playOnPositioning.getEntries(1).size(), 1u);
    EXPECT_EQ(beforeKickOffPositioning.getEntries(1).size(), 3u);
    EXPECT_EQ(nonPlayOnPositioning.getEntries(1).size(), 2u);
    EXPECT_EQ(nonPlayOnPositioning.getNearestPos(1, Point(9, 0)), Point(-47, 1));
    EXPECT_EQ(offensePositioning.getEntries(1).size(), 2u);
    // The sample nearest to a ball at (100, 100) is the one at (90, 90).
    EXPECT_EQ(countOccurrences(mainLog->text(), "PEXUN: "), 1u);
    EXPECT_TRUE(logged("PEXUN: (-48.00,5.00)")) << mainLog->text();

    WorldModel second;
    EXPECT_EQ(countOccurrences(mainLog->text(), "PEXUN: "), 1u);
}

TEST_F(WorldModelTest, SecondModelKeepsTablesAndReassignedPosts)
{
    writeTables();
    {
        WorldModel first;
    }
    // The defaults were written: uniform numbers 2 to 11 hold posts 5, 4, 3, 2, ...
    EXPECT_EQ(WorldModelUtilities::getPostNum(2), 5);
    EXPECT_EQ(WorldModelUtilities::getPostNum(4), 3);
    WorldModelUtilities::setPostNum(4, 7);
    // The files are gone: a second model must not read them again.
    directory.writeFile("Configs/PlayOnPositioning.conf", "");
    WorldModel second;
    EXPECT_EQ(WorldModelUtilities::getPostNum(4), 7);
    EXPECT_EQ(playOnPositioning.getEntries(1).size(), 1u);
}

TEST_F(WorldModelDeathTest, MissingTableEndsStartUpNamingTheFile)
{
    directory.writeFile("Configs/PlayOnPositioning.conf", tableLine(0, 0, -45, 0));
    EXPECT_EXIT(WorldModel(), testing::ExitedWithCode(1), "BeforeKickOffPositioning.conf");
    // The attackers' table is as required as the others.
    writeTables();
    directory.writeFile("Configs/OffensePositioning.conf", "# no data\n");
    EXPECT_EXIT(WorldModel(), testing::ExitedWithCode(1), "OffensePositioning.conf");
}

TEST_F(WorldModelTest, GlobalTableUpdateLogsEachStepInOrder)
{
    writeTables();
    WorldModel model;
    WorldModelBuilder build(model);
    build.ball(3, 0);
    build.player(TID_OPPONENT, 5, 3.5f, 0);
    model.updateFastIC();

    const std::string text = mainLog->text();
    std::size_t at = 0;
    for (const char* step : {"Updating global fastIC", "FFIRST", "FFSECOND", "FFTHIRD", "FF4THIRD", "FF5THIRD",
                             "FF6THIRD"}) {
        const std::size_t found = text.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << "\n" << text;
        at = found + 1;
    }
    EXPECT_EQ(model.getFastIC().getFastestPlayer(), model.fullPlayer(TID_OPPONENT, 4));
    EXPECT_EQ(model.getFastIC().getFastestReachCycle(), 0);
    EXPECT_FALSE(model.getFastIC().isOurTeamBallPossessor());
}

TEST_F(WorldModelTest, GlobalTableIsBuiltOnceAndRefilledEachCall)
{
    writeTables();
    WorldModel model;
    WorldModelBuilder build(model);
    // The body's stamina as the server reports it at kick-off.
    model.getBody()->parseSenseBody(*parse(fixtures::firstMessage("player-left-10.txt", "(sense_body ")), SI_LEFT);
    build.body(0, 0);
    build.ball(2, 0);
    build.player(TID_TEAMMATE, 7, 8, 0);
    build.player(TID_OPPONENT, 2, -20, 0);
    model.updateFastIC();
    const std::size_t candidates = model.getFastIC().getEntries().size();
    EXPECT_EQ(candidates, 3u);
    ASSERT_EQ(model.getFastIC().getResults().size(), 3u);

    // A limit set by a decider survives the next update: the table is not
    // rebuilt, only refilled (the candidates are not appended twice). Once
    // the body has reached, one result is enough.
    model.getFastIC().setMaxPlayers(1);
    model.updateFastIC();
    EXPECT_EQ(model.getFastIC().getEntries().size(), candidates);
    ASSERT_EQ(model.getFastIC().getResults().size(), 1u);
    EXPECT_TRUE(model.getFastIC().isSelfFastestPlayer());
}

TEST_F(WorldModelTest, HeardMarksExpireOnlyWithoutASayMessageThisCycle)
{
    writeTables();
    HeardWorldModel model;
    WorldModelBuilder build(model);
    build.ball(30, 0);
    model.setCurCycle(40);
    model.setMarkTarget(0, 9);

    model.setHeardSayCycle(40);
    model.updateHeardMarks();
    EXPECT_EQ(model.getMarkPair(0).target, 9);

    // The ball is deep in the opponents' half: our side attacks.
    model.setHeardSayCycle(39);
    model.updateHeardMarks();
    EXPECT_EQ(model.getMarkPair(0).target, WorldModelHear::CLEARED);
}

// Assignment takes the hearing layer's state with the rest of the model,
// but not the global table: the copy's table is built from its own players
// at its next update, never from the other model's.
TEST_F(WorldModelTest, AssignmentTakesTheHeardStateButNotTheGlobalTable)
{
    writeTables();
    HeardWorldModel original;
    WorldModelBuilder build(original);
    build.ball(2, 0);
    build.player(TID_OPPONENT, 2, 6, 0);
    original.setMarkTarget(0, 9);
    original.updateFastIC();
    ASSERT_FALSE(original.getFastIC().getEntries().empty());

    WorldModel copy;
    copy = original;
    EXPECT_EQ(copy.getMarkPair(0).target, 9);
    EXPECT_TRUE(copy.getFastIC().getEntries().empty());

    copy.updateFastIC();
    ASSERT_EQ(copy.getFastIC().getEntries().size(), original.getFastIC().getEntries().size());
    for (const FastICEntry& entry : copy.getFastIC().getEntries())
        EXPECT_TRUE(entry.player == copy.getBody() || entry.player == copy.fullPlayer(TID_OPPONENT, 1)
                    || entry.player == copy.fullPlayer(TID_TEAMMATE, static_cast<int>(entry.player->getUniNum()) - 1));
    // The same race as in the original.
    EXPECT_EQ(original.getFastIC().getFastestPlayer(), original.getBody());
    EXPECT_EQ(copy.getFastIC().getFastestPlayer(), copy.getBody());
    EXPECT_EQ(copy.getFastIC().getFastestReachCycle(), original.getFastIC().getFastestReachCycle());
}

} // namespace
