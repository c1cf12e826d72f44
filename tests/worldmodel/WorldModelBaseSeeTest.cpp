#include "worldmodel/WorldModelBase.h"

#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/WorldModelDriver.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FieldFlag.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const PLAYER_TRANSCRIPT = "player-left-10.txt";

// A model of Alpha's player 10 after init, the parameters and the first
// sense_body (normal view, high quality: half view angle 45, visible
// distance 3), with the body at the centre spot looking along the x axis, so
// that hand-made see entries are easy to place: an entry's direction is the
// negated program direction.
class WorldModelBaseSeeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WorldModelDriver::configure("Alpha");
        mainLog = &CapturingLogStream::install("MainLog");
        model = std::make_unique<WorldModelBase>();
        driver = std::make_unique<WorldModelDriver>(*model, false);
        driver->feedUntilFirstSenseBody(PLAYER_TRANSCRIPT);
        body().getPos() = Vector(0, 0);
        body().getVel() = Vector(0, 0);
        body().setBodyDir(0);
        body().setHeadDir(0);
    }
    void TearDown() override
    {
        driver.reset();
        model.reset();
        Logger::reset();
        Config::reset();
    }

    Body& body() { return *model->getBody(); }
    void see(const std::string& text) { model->updateBySee(*SExpression::parseMessage(text)); }
    // A sense_body of the transcript: the next cycle.
    void nextCycle() { driver->feed(fixtures::firstMessage(PLAYER_TRANSCRIPT, "(sense_body ")); }
    bool logged(const std::string& line) const { return mainLog->text().find(line) != std::string::npos; }

    // Puts a player estimate at a place relative to the body (at the origin,
    // looking along x), as tracked and unseen.
    static void place(Player& player, float dist, float dir, float deviation)
    {
        Vector rel;
        rel.setByPolar(dist, dir);
        player.getPos() = rel;
        player.getRelPos() = rel;
        player.getBodyRelPos() = rel;
        player.getHeadRelPos() = rel;
        player.setPosDeviation(deviation);
        player.setSimCounter(1);
    }

    std::unique_ptr<WorldModelBase> model;
    std::unique_ptr<WorldModelDriver> driver;
    CapturingLogStream* mainLog = nullptr;
};

TEST_F(WorldModelBaseSeeTest, StoresMarkersAndSkipsSensedOnes)
{
    see("(see 35 ((f c) 10.2 -5) ((F) 1.5 170))");
    EXPECT_EQ(model->getSeeTime(), 35);
    EXPECT_EQ(model->getSeeCycleCount(), model->getCycleCount());
    ASSERT_EQ(model->getSeenFlagCount(), 1u);
    EXPECT_EQ(model->getFlag(0)->getId(), 0);
    EXPECT_FLOAT_EQ(model->getFlag(0)->getSeenDist(), 10.2f);
    EXPECT_EQ(model->getSeenGoalCount(), 0u);
    EXPECT_EQ(model->getSeenLineCount(), 0u);
}

// Entries beyond the model's 53 flags, 2 goals and 4 lines are dropped.
TEST_F(WorldModelBaseSeeTest, SurplusMarkersAreDropped)
{
    std::string text = "(see 3";
    for (int i = 0; i < 60; ++i)
        text += " ((f c) 8 0)";
    for (int i = 0; i < 3; ++i)
        text += " ((g r) 60 0)";
    for (int i = 0; i < 6; ++i)
        text += " ((l r) 60 90)";
    see(text + ")");
    EXPECT_EQ(model->getSeenFlagCount(), 53u);
    EXPECT_EQ(model->getSeenGoalCount(), 2u);
    EXPECT_EQ(model->getSeenLineCount(), 4u);
}

// A see that breaks the grammar anywhere is dropped whole: what its earlier
// entries did is undone, and the sectors keep their ages.
TEST_F(WorldModelBaseSeeTest, MalformedSeeChangesNothing)
{
    see("(see 35 ((f c) 10.2 -5) ((b) 5 0) ((p \"Alpha\" 3) 8 10))");
    const int goalieCounter = model->getLastGoalieSeeCounter();
    const float ballPosX = model->getBall()->getPos().getX();
    const Vector bodyPos = body().getPos();
    model->incSectorAges();
    std::vector<int> ages;
    for (int i = 0; i < WorldModelBase::SECTOR_COUNT; ++i)
        ages.push_back(model->getSectorAge(i));

    const char* const bad[] = {
        "(see 40 ((f c) 5 0) ((b) 3 0) ((p \"Beta\" 4) 5 10) ((x) 1 2))",
        "(see 40 ((b) 3 0) ((p \"Beta\" 3 keeper) 5 10))",
        "(see 40 ((b) 3 0) ((p \"Beta\" 1 goalie) 5 10) ((f x) 3 3))",
        "(see 40 ((b) 3 0) (b 3 0))",
        "(see 40 ((b) 3 0) ((p \"Beta\" 2) 5 zz))",
        "(see 40 ((f c) 3 0) (((f c)) 3 0))",
        "(see 40 ((g l) 30 0) ((p) (4) 0))",
        "(see forty ((b) 3 0))",
        "(look 40 ((b) 3 0))",
    };
    for (const char* text : bad) {
        EXPECT_THROW(see(text), MessageError) << text;
        EXPECT_EQ(model->getSeeTime(), 35) << text;
        EXPECT_EQ(model->getSeenFlagCount(), 1u) << text;
        EXPECT_EQ(model->getSeenGoalCount(), 0u) << text;
        EXPECT_FLOAT_EQ(model->getBall()->getSeenDist(), 5) << text;
        EXPECT_EQ(model->getBall()->getPos().getX(), ballPosX) << text;
        EXPECT_TRUE(model->getBall()->isSeen()) << text;
        EXPECT_TRUE(model->fullPlayer(TID_TEAMMATE, 2)->isSeen()) << text;
        EXPECT_FALSE(model->fullPlayer(TID_OPPONENT, 3)->isSeen()) << text;
        EXPECT_EQ(model->getOppTeamName(), "") << text;
        EXPECT_EQ(model->getLastGoalieSeeCounter(), goalieCounter) << text;
        EXPECT_EQ(body().getPos().getX(), bodyPos.getX()) << text;
        for (int i = 0; i < WorldModelBase::SECTOR_COUNT; ++i)
            EXPECT_EQ(model->getSectorAge(i), ages[i]) << text;
    }
}

TEST_F(WorldModelBaseSeeTest, LowQualitySeeOnlyRefreshesTheSectors)
{
    std::string senseBody = fixtures::firstMessage(PLAYER_TRANSCRIPT, "(sense_body ");
    senseBody.replace(senseBody.find("high"), 4, "low");
    ASSERT_EQ(driver->feed(senseBody), WorldModelDriver::Result::HANDLED);
    body().setHeadDir(0);
    see("(see 5 ((f c) 10 0) ((b) 5 0) ((p \"Beta\" 2) 5 10))");
    EXPECT_TRUE(logged("LOW QUALITY: see will not be applied."));
    EXPECT_EQ(model->getSeeTime(), 0);
    EXPECT_EQ(model->getSeenFlagCount(), 0u);
    EXPECT_FALSE(model->getBall()->isSeen());
    EXPECT_FALSE(model->fullPlayer(TID_OPPONENT, 1)->isSeen());
    EXPECT_EQ(model->getSectorAge(0), 0);
    EXPECT_EQ(model->getSectorAge(8), 0);
    EXPECT_EQ(model->getSectorAge(64), 0);
    EXPECT_EQ(model->getSectorAge(36), 50);
}

TEST_F(WorldModelBaseSeeTest, OpponentNameAndGoalieCounter)
{
    see("(see 1 ((p \"Opp\" 4) 20 0))");
    EXPECT_EQ(model->getOppTeamName(), "\"Opp\"");
    EXPECT_EQ(model->fullPlayer(TID_OPPONENT, 3)->getTeamId(), TID_OPPONENT);
    see("(see 2 ((p \"Other\" 5) 20 0) ((p \"Opp\" 1 goalie) 30 10) ((p \"Alpha\" 3) 10 0))");
    EXPECT_EQ(model->getOppTeamName(), "\"Opp\"");
    EXPECT_TRUE(model->fullPlayer(TID_OPPONENT, 0)->isGoalie());
    EXPECT_TRUE(model->fullPlayer(TID_TEAMMATE, 2)->isSeen());
    EXPECT_EQ(model->getLastGoalieSeeCounter(), 1);
    see("(see 3)");
    EXPECT_EQ(model->getLastGoalieSeeCounter(), 2);
}

// A number the server cannot send never indexes the fully known players: the
// entry is a player of known team without number.
TEST_F(WorldModelBaseSeeTest, NumbersOutsideTheTeamReadAsNoNumber)
{
    see("(see 1 ((p \"Beta\" 0) 20 0) ((p \"Beta\" 12) 20 20) ((p \"Beta\" -3) 20 -20) ((p \"Alpha\" 99) 10 0))");
    for (int slot = 0; slot < 3; ++slot) {
        const Player* opponent = model->halfPlayer(TID_OPPONENT, slot);
        EXPECT_TRUE(opponent->isSeen()) << slot;
        EXPECT_EQ(opponent->getUniNum(), 0u) << slot;
        EXPECT_EQ(opponent->getIdentLevel(), 1) << slot;
    }
    EXPECT_TRUE(model->halfPlayer(TID_TEAMMATE, 0)->isSeen());
    for (int team : {TID_TEAMMATE, TID_OPPONENT})
        for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i)
            EXPECT_FALSE(model->fullPlayer(static_cast<TeamId>(team), i)->isSeen()) << team << " " << i;
}

TEST_F(WorldModelBaseSeeTest, EntriesWithoutAFreeSlotAreDropped)
{
    std::string text = "(see 1";
    for (int i = 0; i < 21; ++i)
        text += " ((p \"Beta\") 20 " + std::to_string(2 * i - 20) + ")";
    for (int i = 0; i < 31; ++i)
        text += " ((p) 30 " + std::to_string(i - 15) + ")";
    see(text + ")");
    for (int slot = 0; slot < WorldModelBase::HALF_PLAYER_COUNT; ++slot)
        EXPECT_TRUE(model->halfPlayer(TID_OPPONENT, slot)->isSeen()) << slot;
    for (int slot = 0; slot < WorldModelBase::UNKNOWN_PLAYER_COUNT; ++slot)
        EXPECT_TRUE(model->unknownPlayer(slot)->isSeen()) << slot;
    EXPECT_FALSE(model->halfPlayer(TID_TEAMMATE, 0)->isSeen());
}

TEST_F(WorldModelBaseSeeTest, TacklingOpponentIsBound)
{
    struct Case { int lastNoTackleCycle; int remain; };
    for (const Case& c : {Case{95, 5}, Case{80, 1}}) {
        model->setCurCycle(100);
        Player& opponent = *model->fullPlayer(TID_OPPONENT, 6);
        opponent.setLastNoTackleCycle(c.lastNoTackleCycle);
        see("(see 100 ((p \"Beta\" 7) 5 10 t))");
        EXPECT_TRUE(opponent.isTackling());
        EXPECT_TRUE(logged("player 7 isTackling, tackleRemainCycle : " + std::to_string(c.remain) + "\n"))
            << mainLog->text();
        // remain + 1 after the parse, lowered once after it.
        EXPECT_EQ(opponent.getTackleRemainCycle(), c.remain) << c.lastNoTackleCycle;
        EXPECT_EQ(opponent.getLastNoTackleCycle(), c.lastNoTackleCycle);
    }
    model->setCurCycle(103);
    see("(see 103 ((p \"Beta\" 7) 5 10))");
    EXPECT_EQ(model->fullPlayer(TID_OPPONENT, 6)->getLastNoTackleCycle(), 103);
    EXPECT_EQ(model->fullPlayer(TID_OPPONENT, 6)->getTackleRemainCycle(), 0);
}

TEST_F(WorldModelBaseSeeTest, UnseenBallLeavesTheSenseArea)
{
    Ball& ball = *model->getBall();
    Vector rel(2, 0);
    ball.getPos() = rel;
    ball.getRelPos() = rel;
    ball.getBodyRelPos() = rel;
    ball.getHeadRelPos() = rel;
    ball.setPosDeviation(1);
    ball.setSimCounter(0);
    see("(see 1)");
    EXPECT_TRUE(logged("Complete updates: ball putted out of sense area."));
    EXPECT_FLOAT_EQ(ball.getPos().getX(), 3.2f);
    EXPECT_FLOAT_EQ(ball.getRelPos().getMagnitude(), 3.2f);
    EXPECT_FLOAT_EQ(ball.getHeadRelPos().getMagnitude(), 3.2f);
    EXPECT_NEAR(ball.getPosDeviation(), 0.4f, 1e-5);
}

// A tracked player that the see should have shown, close enough to have been
// recognised, is turned 5 degrees beyond the edge of the view cone (half
// angle 45); one farther than the recognition distance is left in place.
TEST_F(WorldModelBaseSeeTest, UnseenPlayersLeaveTheViewCone)
{
    Player& opponent = *model->fullPlayer(TID_OPPONENT, 4);
    opponent.setTeamId(TID_OPPONENT);
    place(opponent, 10, 10, 1);
    see("(see 1)");
    EXPECT_NEAR(opponent.getHeadRelPos().getDirection(), 50, 1e-3);
    EXPECT_NEAR(opponent.getRelPos().getDirection(), 50, 1e-3);
    EXPECT_NEAR(opponent.getPos().getDirection(), 50, 1e-3);
    EXPECT_TRUE(logged("Complete updates: player TID_OPPONENT 5 putted out of visible angle."));
    // Its deviation may not reach into the visible distance: 10 - 3 + 0.2.
    EXPECT_FLOAT_EQ(opponent.getPosDeviation(), 1);

    struct Case { Player* player; float dist; float dir; float expectedDir; };
    const Case cases[] = {
        {model->fullPlayer(TID_OPPONENT, 5), 20, 10, 10},
        {model->fullPlayer(TID_OPPONENT, 6), 17, -30, -50},
        {model->halfPlayer(TID_OPPONENT, 0), 20, 10, 50},
        {model->halfPlayer(TID_TEAMMATE, 0), 39, 10, 10},
    };
    for (const Case& c : cases) {
        place(*c.player, c.dist, c.dir, 1);
        // Only the corrections: a see would forget a half-known player in view.
        model->completeUpdates();
        EXPECT_NEAR(c.player->getHeadRelPos().getDirection(), c.expectedDir, 1e-3) << c.dist << " " << c.dir;
    }
}

TEST_F(WorldModelBaseSeeTest, OpponentGoalieDeviationMayReachFurther)
{
    Player& goalie = *model->fullPlayer(TID_OPPONENT, 0);
    place(goalie, 4, 90, 5);
    goalie.setGoalie(true);
    goalie.setTeamId(TID_OPPONENT);
    model->limitUnseenDeviation(&goalie);
    EXPECT_NEAR(goalie.getPosDeviation(), 4 - 3 - 1.5f + 0.2f, 1e-5);
    Player& other = *model->fullPlayer(TID_OPPONENT, 1);
    place(other, 4, 90, 5);
    model->limitUnseenDeviation(&other);
    EXPECT_NEAR(other.getPosDeviation(), 4 - 3 + 0.2f, 1e-5);
}

// A sighting without team close to the body that is near exactly one
// tracked, unseen teammate estimate becomes that teammate.
TEST_F(WorldModelBaseSeeTest, UnknownSightingMergesIntoTheOnlyNearEstimate)
{
    Player& teammate = *model->fullPlayer(TID_TEAMMATE, 4);
    place(teammate, 2.4f, 0, 1);
    see("(see 1 ((p) 2 0))");
    EXPECT_FALSE(model->unknownPlayer(0)->isValid());
    EXPECT_NEAR(teammate.getPos().getX(), 2, 0.15);
    EXPECT_NEAR(teammate.getPos().getY(), 0, 0.15);
    EXPECT_LT(teammate.getPosDeviation(), 0.5f);
    EXPECT_EQ(teammate.getTeamId(), TID_TEAMMATE);
    EXPECT_EQ(teammate.getUniNum(), 5u);
}

// A half-known estimate that the see did not name is replaced by a new
// sighting of its team near it, unless a second unseen estimate lies near
// that sighting too. The estimates sit just outside the view cone, where the
// see does not forget them.
TEST_F(WorldModelBaseSeeTest, StaleHalfKnownEstimatesAndOneSighting)
{
    struct Case { int staleCount; bool replaced; };
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        // A fresh model for each case.
        TearDown();
        SetUp();
        for (int slot = 0; slot < c.staleCount; ++slot) {
            Player& stale = *model->halfPlayer(TID_OPPONENT, slot);
            stale.setTeamId(TID_OPPONENT);
            place(stale, 10 + 0.3f * slot, 50 + slot, 1);
        }
        see("(see 1 ((p \"Beta\") 10 -44))");
        const Player& sighting = *model->halfPlayer(TID_OPPONENT, c.staleCount);
        EXPECT_TRUE(sighting.isSeen()) << c.staleCount;
        for (int slot = 0; slot < c.staleCount; ++slot)
            EXPECT_EQ(model->halfPlayer(TID_OPPONENT, slot)->isValid(), !c.replaced) << c.staleCount;
    }
}

// Two sees in one cycle (narrow view): a teammate named only by the first is
// not marked during the second but is stamped, so it is neither merged nor
// moved out of the sense area; after the next sense_body it is.
TEST_F(WorldModelBaseSeeTest, TwoSeesInOneCycle)
{
    const char* const outLine = "Complete updates: player TID_TEAMMATE 5 putted out of sense area.";
    see("(see 1 ((p \"Alpha\" 5) 2 0))");
    Player& teammate = *model->fullPlayer(TID_TEAMMATE, 4);
    ASSERT_TRUE(teammate.isSeen());
    see("(see 1)");
    EXPECT_FALSE(teammate.isSeen());
    EXPECT_NEAR(teammate.getRelPos().getMagnitude(), 2, 0.15);
    EXPECT_FALSE(logged(outLine));

    nextCycle();
    body().getPos() = Vector(0, 0);
    body().setHeadDir(0);
    see("(see 2)");
    EXPECT_TRUE(logged(outLine));
    EXPECT_FLOAT_EQ(teammate.getRelPos().getMagnitude(), 3.2f);
}

}
