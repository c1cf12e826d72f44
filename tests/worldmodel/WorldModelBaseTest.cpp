#include "worldmodel/WorldModelBase.h"

#include "foundation/Config.h"
#include "foundation/MessageError.h"
#include "foundation/OnlineTimer.h"
#include "foundation/SExpression.h"
#include "foundation/VirtualTimer.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/WorldModelDriver.h"
#include "support/WorldModelFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const PLAYER_TRANSCRIPT = "player-left-10.txt";

class WorldModelBaseTest : public WorldModelFixture {};

TEST_F(WorldModelBaseTest, FreshModel)
{
    const WorldModelBase model;
    EXPECT_EQ(model.getPlayMode(), PM_BEFORE_KICK_OFF);
    EXPECT_EQ(model.getVirtualPlayMode(), VPM_NONE);
    EXPECT_EQ(model.getCurCycle(), 0);
    EXPECT_EQ(model.getCycleCount(), 0);
    EXPECT_EQ(model.getSide(), SI_LEFT);
    EXPECT_FALSE(model.isSeeSynch());
    EXPECT_FALSE(model.isBodyPlaced());
    EXPECT_EQ(model.getSectorDir(0), 0);
    EXPECT_EQ(model.getSectorDir(71), 355);
    for (int i = 0; i < WorldModelBase::SECTOR_COUNT; ++i)
        EXPECT_EQ(model.getSectorAge(i), 50) << i;
    EXPECT_EQ(model.getOppTeamName(), "");
    // Fully known players carry their numbers; the body stands in no slot.
    for (int team : {TID_TEAMMATE, TID_OPPONENT})
        for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
            const Player* player = model.fullPlayer(static_cast<TeamId>(team), i);
            EXPECT_EQ(player->getUniNum(), static_cast<unsigned int>(i + 1));
            EXPECT_EQ(player->getIdentLevel(), 2);
            EXPECT_NE(player, model.getBody());
        }
    EXPECT_EQ(model.halfPlayer(TID_OPPONENT, 19)->getIdentLevel(), 1);
    EXPECT_EQ(model.unknownPlayer(29)->getIdentLevel(), 0);
}

TEST_F(WorldModelBaseTest, ClockFollowsOfflineSetting)
{
    config["Agent"]["Server"].add("Offline", "True");
    EXPECT_NE(dynamic_cast<const VirtualTimer*>(WorldModelBase().getTimer()), nullptr);
    config["Agent"]["Server"].add("Offline", "False");
    EXPECT_NE(dynamic_cast<const OnlineTimer*>(WorldModelBase().getTimer()), nullptr);
}

TEST_F(WorldModelBaseTest, SideMirrorsTheField)
{
    WorldModelBase model;
    const int cornerLeftTop = 1;  // "(f l t)"
    model.setSide(SI_RIGHT);
    EXPECT_EQ(model.getSide(), SI_RIGHT);
    EXPECT_EQ(model.getFieldData().getFlagPos(cornerLeftTop), Point(52.5f, -34));
    model.setSide(SI_LEFT);
    EXPECT_EQ(model.getFieldData().getFlagPos(cornerLeftTop), Point(-52.5f, 34));
}

// The body stands at its teammate slot, and only there; the model deletes it
// once (the sanitizer build fails a double delete or a leak).
TEST_F(WorldModelBaseTest, BodyStandsInItsTeammateSlot)
{
    auto model = std::make_unique<WorldModelBase>();
    model->setBodyAsTeammate(7);
    EXPECT_TRUE(model->isBodyPlaced());
    EXPECT_EQ(model->fullPlayer(TID_TEAMMATE, 6), model->getBody());

    // Placed again elsewhere, it leaves a fresh placeholder behind.
    model->setBodyAsTeammate(9);
    EXPECT_EQ(model->fullPlayer(TID_TEAMMATE, 8), model->getBody());
    const Player* placeholder = model->fullPlayer(TID_TEAMMATE, 6);
    EXPECT_NE(placeholder, model->getBody());
    EXPECT_EQ(placeholder->getUniNum(), 7u);
    EXPECT_EQ(placeholder->getIdentLevel(), 2);
    model.reset();
}

// setBodyPlaced keeps the flag true to where the body stands.
TEST_F(WorldModelBaseTest, BodyPlacedFlagFollowsTheSlot)
{
    auto model = std::make_unique<WorldModelBase>();
    model->setBodyPlaced(true); // no uniform number yet: stays unplaced
    EXPECT_FALSE(model->isBodyPlaced());

    model->getBody()->setUniNum(4);
    model->setBodyPlaced(true);
    EXPECT_TRUE(model->isBodyPlaced());
    EXPECT_EQ(model->fullPlayer(TID_TEAMMATE, 3), model->getBody());

    model->setBodyPlaced(false);
    EXPECT_FALSE(model->isBodyPlaced());
    EXPECT_NE(model->fullPlayer(TID_TEAMMATE, 3), model->getBody());
    EXPECT_EQ(model->fullPlayer(TID_TEAMMATE, 3)->getUniNum(), 4u);
    model.reset();
}

TEST_F(WorldModelBaseTest, BodyNumberOutsideTheTeamIsAnError)
{
    WorldModelBase model;
    EXPECT_DEATH(model.setBodyAsTeammate(0), "uniNum");
    EXPECT_DEATH(model.setBodyAsTeammate(12), "uniNum");
}

TEST_F(WorldModelBaseTest, OkMessages)
{
    WorldModelBase model;
    model.parseOk(*parse("(ok change_view)"));
    EXPECT_EQ(mainLog->text(), "");
    EXPECT_FALSE(model.isSeeSynch());

    model.parseOk(*parse("(ok clang (ver 7 8))"));
    EXPECT_TRUE(logged("Unkown ok header"));
    EXPECT_FALSE(model.isSeeSynch());

    // A list where the word belongs: dropped, nothing changes.
    EXPECT_THROW(model.parseOk(*parse("(ok (synch_see))")), MessageError);
    EXPECT_FALSE(model.isSeeSynch());

    model.parseOk(*parse("(ok synch_see)"));
    EXPECT_TRUE(logged("SeeSynch system started"));
    EXPECT_TRUE(model.isSeeSynch());
    EXPECT_TRUE(model.getBody()->isSeeSynch());
}

TEST_F(WorldModelBaseTest, SectorAges)
{
    WorldModelBase model;
    for (int i = 0; i < 60; ++i)
        model.incSectorAges();
    for (int i = 0; i < WorldModelBase::SECTOR_COUNT; ++i)
        ASSERT_EQ(model.getSectorAge(i), 50) << i;

    // Half view angle 45 and head direction 0: the sectors strictly within
    // 42.5 degrees of 0 are in view.
    model.getBody()->setViewAngle(45);
    model.getBody()->setHeadDir(0);
    model.refreshVisibleSectors();
    for (int i = 0; i < WorldModelBase::SECTOR_COUNT; ++i) {
        const bool inView = i <= 8 || i >= 64;  // 0..40 and 320..355
        EXPECT_EQ(model.getSectorAge(i), inView ? 0 : 50) << model.getSectorDir(i);
    }
    model.incSectorAges();
    EXPECT_EQ(model.getSectorAge(0), 1);
    EXPECT_EQ(model.getSectorAge(9), 50);
}

TEST_F(WorldModelBaseTest, DirectionAgeReadsTheSectorOfTheDirection)
{
    WorldModelBase model;
    // Each sector in turn comes into view (only it: half view angle 5) and
    // then every sector ages by one, so sector i ends with age 72 - i, capped
    // at 50.
    model.getBody()->setViewAngle(5);
    for (int i = 0; i < WorldModelBase::SECTOR_COUNT; ++i) {
        model.getBody()->setHeadDir(model.getSectorDir(i));
        model.refreshVisibleSectors();
        model.incSectorAges();
    }
    struct Case { float dir; float age; };
    for (const Case& c : {Case{357.4f, 1}, Case{359.99f, 1}, Case{-2.6f, 1}, Case{0, 50}, Case{360, 50},
                          Case{-180, 36}, Case{200.1f, 32}, Case{-159.9f, 32}})
        EXPECT_EQ(model.getDirAge(c.dir), c.age) << c.dir;
}

TEST_F(WorldModelBaseTest, DirectionRangeAgeWeighsTheEdgeSectors)
{
    WorldModelBase model;
    // Every age 50: upper sectors 10..25 whole and 30 with weight 3/5, lower
    // 5, 0, 355, 350 whole and 345 with weight -2/5, count 10.
    EXPECT_FLOAT_EQ(model.getDirRangeAge(12, 25), 0.82f * 50);
    // In view straight ahead: the sectors within 42.5 degrees are 0.
    model.getBody()->setViewAngle(45);
    model.getBody()->setHeadDir(0);
    model.refreshVisibleSectors();
    // dir 50, width 25: upper 50..70 (age 50) whole, 75 weight 0; lower 45
    // (age 50), then 40, 35, 30 (age 0) whole and 25 with weight 0; count 11.
    EXPECT_FLOAT_EQ(model.getDirRangeAge(50, 25), (5 * 50 + 50) / 11.0f);
}

// After sense_body the ball and the other players move one cycle; the body
// is not moved as a teammate.
TEST_F(WorldModelBaseTest, OneCyclePredictionSkipsTheBody)
{
    WorldModelBase model;
    WorldModelDriver(model, false).feedUntilFirstSenseBody(PLAYER_TRANSCRIPT);
    Body& body = *model.getBody();
    Ball& ball = *model.getBall();
    ball.getPos() = Vector(5, 0);
    ball.getVel() = Vector(1, 0);
    ball.setSimCounter(0);
    Player& opponent = *model.fullPlayer(TID_OPPONENT, 2);
    opponent.getPos() = Vector(10, 10);
    opponent.getVel() = Vector(0, 1);
    opponent.setSimCounter(0);
    const Vector bodyPos = body.getPos();
    const unsigned int bodySimCounter = body.getSimCounter();

    model.simulateByAction(BS_NONE, body, nullptr);
    EXPECT_FLOAT_EQ(ball.getPos().getX(), 6);
    EXPECT_FLOAT_EQ(ball.getVel().getX(), 0.94f);
    EXPECT_FLOAT_EQ(opponent.getPos().getY(), 11);
    EXPECT_EQ(opponent.getSimCounter(), 1u);
    EXPECT_EQ(body.getPos().getX(), bodyPos.getX());
    EXPECT_EQ(body.getSimCounter(), bodySimCounter);

    // Held by a teammate, the ball stays where it is.
    model.simulateByAction(BS_KICKABLE_TMM, body, nullptr);
    EXPECT_FLOAT_EQ(ball.getPos().getX(), 6);
}

// The body's collision with the ball, as sense_body reports it, bounces the
// ball in the one-cycle prediction.
TEST_F(WorldModelBaseTest, BallCollisionFromSenseBody)
{
    WorldModelBase model;
    WorldModelDriver driver(model, false);
    driver.feedUntilFirstSenseBody(PLAYER_TRANSCRIPT);
    model.getBall()->setSimCounter(0);
    std::string senseBody = fixtures::firstMessage(PLAYER_TRANSCRIPT, "(sense_body ");
    senseBody.replace(senseBody.find("(collision none)"), 16, "(collision (ball))");
    ASSERT_EQ(driver.feed(senseBody), WorldModelDriver::Result::HANDLED);
    EXPECT_TRUE(model.getBall()->isCollided());
    EXPECT_TRUE(logged("*** Ball Collision ***"));
}

TEST_F(WorldModelBaseTest, CopyTakesObjectsAndBodyPlacement)
{
    WorldModelBase placed;
    placed.setBodyAsTeammate(7);
    placed.getBody()->getPos() = Vector(-10, 5);
    placed.getBall()->getPos() = Vector(3, 4);
    placed.fullPlayer(TID_OPPONENT, 0)->getPos() = Vector(50, 0);
    placed.halfPlayer(TID_TEAMMATE, 4)->setSimCounter(2);
    placed.getTimer()->reset(42);
    config["Agent"]["Server"].add("Offline", "False");
    WorldModelBase unplaced;
    unplaced.setCycleCount(99);

    unplaced.copy(placed);
    EXPECT_TRUE(unplaced.isBodyPlaced());
    EXPECT_EQ(unplaced.fullPlayer(TID_TEAMMATE, 6), unplaced.getBody());
    EXPECT_EQ(unplaced.getBody()->getPos().getX(), -10);
    EXPECT_EQ(unplaced.getBall()->getPos().getY(), 4);
    EXPECT_EQ(unplaced.fullPlayer(TID_OPPONENT, 0)->getPos().getX(), 50);
    EXPECT_EQ(unplaced.halfPlayer(TID_TEAMMATE, 4)->getSimCounter(), 2u);
    EXPECT_NE(dynamic_cast<const VirtualTimer*>(unplaced.getTimer()), nullptr);
    EXPECT_EQ(unplaced.getTimer()->getCycle(), 42);
    EXPECT_EQ(unplaced.getCycleCount(), 99);

    // The reverse: the slot gets a placeholder again, with the values of the
    // other's teammate 7.
    WorldModelBase other;
    other.fullPlayer(TID_TEAMMATE, 6)->getPos() = Vector(1, 2);
    placed.copy(other);
    EXPECT_FALSE(placed.isBodyPlaced());
    const Player* seven = placed.fullPlayer(TID_TEAMMATE, 6);
    EXPECT_NE(seven, placed.getBody());
    EXPECT_EQ(seven->getIdentLevel(), 2);
    EXPECT_EQ(seven->getPos().getY(), 2);
}

// Assignment makes a model a snapshot of another: the objects and the body
// placement (within the copy's own objects), the parameters and player
// types, the cycles and counters, side, play mode and sectors. The two stay
// apart afterwards.
TEST_F(WorldModelBaseTest, AssignmentTakesTheWholeState)
{
    WorldModelDriver::configure("Alpha");
    WorldModelBase original;
    WorldModelDriver driver(original, false);
    const std::vector<fixtures::TranscriptLine> lines = fixtures::loadTranscript(PLAYER_TRANSCRIPT);
    for (std::size_t i = 0; i < 140; ++i)
        driver.feed(lines[i].text);
    ASSERT_TRUE(driver.getDropped().empty());
    original.setSide(SI_RIGHT);
    original.incSectorAges();

    WorldModelBase copy;
    copy = original;
    EXPECT_EQ(copy.getSide(), SI_RIGHT);
    EXPECT_EQ(copy.getCycleCount(), original.getCycleCount());
    EXPECT_EQ(copy.getCurCycle(), original.getCurCycle());
    EXPECT_EQ(copy.getSeeCycleCount(), original.getSeeCycleCount());
    EXPECT_EQ(copy.getPlayMode(), original.getPlayMode());
    EXPECT_EQ(copy.getPlayerTypeCount(), 18);
    EXPECT_EQ(copy.getServerParam()["ball_decay"].asString(), "0.94");
    EXPECT_EQ(copy.getPlayerTypeParam(17)["player_speed_max"].asString(),
              original.getPlayerTypeParam(17)["player_speed_max"].asString());
    EXPECT_EQ(copy.getSectorAge(3), original.getSectorAge(3));
    ASSERT_TRUE(copy.isBodyPlaced());
    EXPECT_EQ(copy.fullPlayer(TID_TEAMMATE, 9), copy.getBody());
    EXPECT_NE(copy.getBody(), original.getBody());

    // The same state writes the same dump.
    const std::size_t before = mainLog->text().size();
    original.logState();
    const std::string originalDump = mainLog->text().substr(before);
    copy.logState();
    EXPECT_EQ(mainLog->text().substr(before + originalDump.size()), originalDump);
    ASSERT_NE(originalDump.find("Ball Pos"), std::string::npos);

    copy.setCycleCount(copy.getCycleCount() + 5);
    copy.getBall()->getPos() = Vector(30, 30);
    EXPECT_NE(original.getCycleCount(), copy.getCycleCount());
    EXPECT_NE(original.getBall()->getPos().getX(), 30);

    // A parameter message on either side is undone, or taken, by the next
    // assignment.
    copy.initServerParam(*parse("(server_param (ball_decay 0.5))"));
    copy.initPlayerParam(*parse("(player_param (player_types 3))"));
    copy = original;
    EXPECT_EQ(copy.getServerParam()["ball_decay"].asString(), "0.94");
    EXPECT_EQ(copy.getPlayerTypeCount(), 18);
    original.initPlayerType(*parse("(player_type (id 17) (player_speed_max 9.5))"));
    copy = original;
    EXPECT_EQ(copy.getPlayerTypeParam(17)["player_speed_max"].asString(), "9.5");
}

TEST_F(WorldModelBaseTest, StateDump)
{
    WorldModelBase model;
    model.setBodyAsTeammate(10);
    model.getBody()->getPos() = Vector(1, -2);
    model.getBody()->setBodyDir(30);
    model.getBody()->setHeadDir(45);
    model.getBall()->getPos() = Vector(3, 4);
    Player& opponent = *model.fullPlayer(TID_OPPONENT, 4);
    opponent.getPos() = Vector(7, 8);
    opponent.setGoalie(true);
    opponent.setSimCounter(3);
    model.halfPlayer(TID_TEAMMATE, 1)->setSimCounter(0);
    model.logState();
    const std::string text = mainLog->text();
    EXPECT_TRUE(logged("Body Pos(1.00,-2.00) Vel(0.00,0.00) Ang(30.00,45.00) Poi0.00\n")) << text;
    EXPECT_TRUE(logged("Ball Pos(3.00,4.00) Vel(0.00,0.00) Ang(")) << text;
    EXPECT_TRUE(logged("OppF5 Pos(7.00,8.00) Vel(0.00,0.00) Ang(0.00,0.00) PoD20.00 Poi0.00 Sta")) << text;
    EXPECT_TRUE(logged(" GoaTrue Sim3\n")) << text;
    EXPECT_TRUE(logged("OurH2 Pos(")) << text;
    // Players never seen are not valid and not dumped; nor is the body as a
    // teammate.
    EXPECT_FALSE(logged("OurF")) << text;
    EXPECT_FALSE(logged("Quar")) << text;
}

}
