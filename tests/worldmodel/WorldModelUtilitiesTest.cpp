/*
 * Checks the geometric and situational queries of WorldModelUtilities on a model set up from a
 * recorded agent's configuration: kick and catch reach, tackle probability and acceleration,
 * goalkeepers, offside lines, opponent counts, nearest-player searches, field positions, a rolling
 * ball's entry into a goal and measures of gaps between opponents. Each test places the body, ball
 * and players with WorldModelBuilder, uses forget to make a player invalid, and compares a query
 * with values worked out from the server parameters. The last test checks the four process-wide
 * positioning tables and puts back whatever it found in them.
 */
#include "worldmodel/WorldModelUtilities.h"

#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "support/AgentDirectory.h"
#include "support/CapturingLogStream.h"
#include "support/WorldModelBuilder.h"
#include "support/WorldModelDriver.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Body: teammate 10 at (0, 0) facing 0, with the recorded server's
// parameters (ball_size 0.085, player_size 0.3, catchable area 1 x 1.2,
// tackle_dist 2, tackle_back_dist 0, tackle_width 1.25, tackle_exponent 6,
// tackle_power_rate 0.027) and player type 0 (kickable_margin 0.7).
class WorldModelUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver's configuration is set up before the model is made; the builder is made last
        // because it is given the model.
        WorldModelDriver::configure("Alpha");
        mainLog = &CapturingLogStream::install("MainLog");
        model = std::make_unique<WorldModelUtilities>();
        build = std::make_unique<WorldModelBuilder>(*model);
    }
    void TearDown() override
    {
        // The builder goes first so that it never outlives the model it was made with, and the log
        // and configuration are reset last.
        build.reset();
        model.reset();
        Logger::reset();
        Config::reset();
    }

    void setServerParam(const std::string& pairs)
    {
        // The pairs are wrapped into a server_param message, so a test can write for example
        // "(tackle_width 0)" to change that parameter.
        model->initServerParam(*SExpression::parseMessage("(server_param " + pairs + ")"));
    }
    // The reach of the body for its own kicks, from the loaded parameters.
    float bodyReach() const
    {
        const Body& body = *model->getBody();
        // With the recorded values: 0.085 + 0.7 + 0.3 - 0.055 = 1.03 m.
        return model->getBall()->getSize() + body.getKickableMargin() + body.getSize() - 0.055f;
    }

    std::unique_ptr<WorldModelUtilities> model;
    std::unique_ptr<WorldModelBuilder> build;
    CapturingLogStream* mainLog = nullptr;
};

TEST_F(WorldModelUtilitiesTest, SituationUsesTheRecordedParameters)
{
    EXPECT_FLOAT_EQ(model->getBall()->getSize(), 0.085f);
    EXPECT_FLOAT_EQ(model->getBody()->getSize(), 0.3f);
    EXPECT_FLOAT_EQ(model->getBody()->getKickableMargin(), 0.7f);
    EXPECT_FLOAT_EQ(model->fullPlayer(TID_OPPONENT, 3)->getKickableMargin(), 0.7f);
}

TEST_F(WorldModelUtilitiesTest, KickableByTheBodyKeepsASafetyMargin)
{
    const float reach = bodyReach();
    struct Case {
        float x, y;
        bool kickable;
    };
    // Exactly at the reach on either axis counts, so the bound is inclusive; 1 mm beyond does not.
    // Both forms of the query must agree.
    for (const Case& c : {Case{reach, 0, true}, Case{0, -reach, true}, Case{reach + 0.001f, 0, false},
                          Case{reach + 0.055f, 0, false}, Case{0.2f, 0.1f, true}}) {
        build->ball(c.x, c.y);
        EXPECT_EQ(model->isBallKickable(), c.kickable) << c.x << ", " << c.y;
        EXPECT_EQ(model->isKickable(*model->getBall()), c.kickable) << c.x << ", " << c.y;
    }
}

TEST_F(WorldModelUtilitiesTest, KickableByOthersHasNoSafetyMargin)
{
    // The opponent stands where the body stood; the same ball distance that
    // is beyond the body's own reach is inside his.
    build->body(0, -20);
    const Player& opponent = build->player(TID_OPPONENT, 4, 0, 0);
    // The body's size stands in for the opponent's: 0.7 + 0.085 + 0.3 = 1.085 m, the body's reach
    // without its 0.055 m margin.
    const float reach = opponent.getKickableMargin() + model->getBall()->getSize() + model->getBody()->getSize();
    EXPECT_FLOAT_EQ(reach, bodyReach() + 0.055f);
    build->ball(reach, 0);
    EXPECT_TRUE(model->isBallKickableForOpponent());
    EXPECT_FALSE(model->isBallKickableForTeammate());
    build->ball(reach + 0.001f, 0);
    EXPECT_FALSE(model->isBallKickableForOpponent());

    // A half-known opponent counts too; an invalid one does not.
    build->halfPlayer(TID_OPPONENT, 5, reach + 0.5f, 0);
    EXPECT_TRUE(model->isBallKickableForOpponent());
    WorldModelBuilder::forget(*model->halfPlayer(TID_OPPONENT, 5));
    EXPECT_FALSE(model->isBallKickableForOpponent());
}

TEST_F(WorldModelUtilitiesTest, KickableForTeammateSkipsTheBody)
{
    // The ball is 0.5 m from the body, which can kick it, but the body never counts as a teammate
    // here; teammate 7 at (1, 0) is also 0.5 m away and does count.
    build->ball(0.5f, 0);
    EXPECT_TRUE(model->isBallKickable());
    EXPECT_FALSE(model->isBallKickableForTeammate());
    build->player(TID_TEAMMATE, 7, 1, 0);
    EXPECT_TRUE(model->isBallKickableForTeammate());
    EXPECT_FALSE(model->isBallKickableForOpponent());
}

TEST_F(WorldModelUtilitiesTest, CatchableIsStrictlyInsideTheCatchRadius)
{
    // Half the catchable width and the full length: sqrt(0.25 + 1.44) = 1.3 m. The direction plays
    // no part, so a ball behind the body at (-0.5, 0.5) is caught.
    const float radius = std::sqrt(0.5f * 0.5f + 1.2f * 1.2f);
    struct Case {
        float x, y;
        bool catchable;
    };
    for (const Case& c : {Case{radius, 0, false}, Case{0, -radius, false}, Case{radius * 0.999f, 0, true},
                          Case{-0.5f, 0.5f, true}, Case{1.5f, 0, false}}) {
        build->ball(c.x, c.y);
        EXPECT_EQ(model->isBallCatchable(), c.catchable) << c.x << ", " << c.y;
    }
}

TEST_F(WorldModelUtilitiesTest, TackleProbability)
{
    struct Case {
        float x, y, bodyDir, probability;
    };
    for (const Case& c : {
             // 0.015625 is (1/2)^6. At (1, 0.625) both terms are 1/2 of their limits (1 of 2 ahead
             // and 0.625 of 1.25 aside), so 1 - 2 x 0.015625. At either limit the result reaches
             // 0.
             Case{1, 0, 0, 1 - 0.015625f},          // half the tackle distance ahead
             Case{1, 0.625f, 0, 1 - 2 * 0.015625f}, // and half the width aside
             Case{2, 0, 0, 0},                      // exactly at the tackle distance
             Case{-0.01f, 0.3f, 0, 0},              // just behind: the back distance 0
             Case{-0.5f, 0, 0, 0},                  // behind
             Case{0, 1, 90, 1 - 0.015625f},         // ahead of a body facing 90
             Case{1, 0.5f, 180, 0},                 // behind a body facing 180
             Case{0, 0, 0, 0},                      // on the tackler: back distance
             Case{2.5f, 0, 0, 0},                   // beyond the area
         }) {
        // Ahead and aside are measured in the body's frame, so turning the body to 90 makes (0, 1)
        // lie 1 m ahead.
        build->body(0, 0, c.bodyDir);
        build->ball(c.x, c.y);
        EXPECT_NEAR(model->getSelfTackleProbability(), c.probability, 1e-5) << c.x << ", " << c.y << " " << c.bodyDir;
        EXPECT_EQ(model->getTackleProbability(*model->getBall(), *model->getBody()),
                  model->getSelfTackleProbability());
    }
}

TEST_F(WorldModelUtilitiesTest, TackleProbabilityWithABackDistance)
{
    // Behind the tackler the distance is divided by the back distance: 0.25 / 0.5 = 1/2 gives 1 -
    // (1/2)^6, and the tackler's own spot gives 1.
    setServerParam("(tackle_back_dist 0.5)");
    build->ball(0, 0);
    EXPECT_FLOAT_EQ(model->getSelfTackleProbability(), 1);
    build->ball(-0.25f, 0);
    EXPECT_NEAR(model->getSelfTackleProbability(), 1 - 0.015625f, 1e-6);
    // An opponent as tackler, facing our goal.
    Player& opponent = build->player(TID_OPPONENT, 9, 1, 0);
    opponent.setBodyDir(180);
    // The opponent at (1, 0) faces 180, so the ball at (-0.25, 0) lies 1.25 m straight ahead of
    // him, which gives 1 - (1.25 / 2)^6.
    EXPECT_NEAR(model->getTackleProbability(*model->getBall(), opponent), 1 - std::pow(1.25f / 2, 6.0f), 1e-5);
}

TEST_F(WorldModelUtilitiesTest, TackleProbabilityStaysFiniteWithoutWidth)
{
    // With no width the lateral ratio has a zero denominator, even 0/0 for y 0. The test requires
    // a finite 0 in both cases.
    setServerParam("(tackle_width 0)");
    for (float y : {0.0f, 0.5f}) {
        build->ball(1, y);
        const float probability = model->getSelfTackleProbability();
        EXPECT_TRUE(std::isfinite(probability)) << y;
        EXPECT_EQ(probability, 0) << y;
    }
}

TEST_F(WorldModelUtilitiesTest, TackleAccel)
{
    struct Case {
        float ballX, ballY, direction, accel;
    };
    // 2.7 is tackle_power_rate 0.027 times 100. Turning the tackle 90 from the body halves it and
    // 180 gives 0; a ball at 90 to the side scales it by 0.75 and one straight behind by 0.5.
    for (const Case& c : {Case{1, 0, 0, 2.7f}, Case{1, 0, 90, 1.35f}, Case{1, 0, -180, 0}, Case{0, 1, 0, 2.025f},
                          Case{-1, 0, 0, 1.35f}}) {
        build->ball(c.ballX, c.ballY);
        EXPECT_NEAR(model->getTackleAccel(c.direction), c.accel, 1e-5) << c.ballX << ", " << c.ballY << " " << c.direction;
    }
}

TEST_F(WorldModelUtilitiesTest, Goalkeepers)
{
    EXPECT_EQ(model->getOppGoalie(), nullptr);
    EXPECT_EQ(model->getOurGoalie(), nullptr);
    // An invalid goalkeeper does not count; a half-known one does.
    Player& invalid = build->player(TID_OPPONENT, 1, 50, 0, true);
    WorldModelBuilder::forget(invalid);
    build->halfPlayer(TID_OPPONENT, 3, 48, 0, true);
    EXPECT_EQ(model->getOppGoalie(), model->halfPlayer(TID_OPPONENT, 3));
    // A fully known one comes first.
    build->player(TID_OPPONENT, 5, 49, 0, true);
    EXPECT_EQ(model->getOppGoalie(), model->fullPlayer(TID_OPPONENT, 4));
    build->player(TID_TEAMMATE, 1, -50, 0, true);
    EXPECT_EQ(model->getOurGoalie(), model->fullPlayer(TID_TEAMMATE, 0));
    const WorldModelUtilities& constModel = *model;
    EXPECT_EQ(constModel.getOurGoalie(), model->fullPlayer(TID_TEAMMATE, 0));
}

struct OffsidePlayer {
    bool full;
    // The index gives uniform number index + 1 for a full player and the slot number for a
    // half-known one.
    int index; // uniform number - 1, or half-known slot
    float x;
    bool goalie;
};

struct OffsideCase {
    const char* name;
    std::vector<OffsidePlayer> opponents;
    float ballX;
    float line;
    float lineWithBall;
};

TEST_F(WorldModelUtilitiesTest, OffsideLine)
{
    // The goalkeeper is always left out; the line never drops below 0, and with the ball it is
    // never below the ball's x. Without a known goalkeeper the order of the half-known slots
    // changes the result: 30 then 40 gives 30, 40 then 30 gives 40.
    const OffsideCase cases[] = {
        {"nobody", {}, 30, 0, 30},
        {"nobody, ball in our half", {}, -10, 0, 0},
        {"all in our half", {{true, 2, -20, false}, {true, 5, -5, false}}, -30, 0, 0},
        {"goalie left out", {{true, 0, 50, true}, {true, 2, 10, false}, {true, 6, 20, false}}, 25, 20, 25},
        {"ball behind the line", {{true, 2, 10, false}, {true, 6, 20, false}}, 15, 20, 20},
        {"half-known with a goalie",
         {{true, 0, 50, true}, {true, 2, 10, false}, {false, 0, 30, false}, {false, 1, 40, false}},
         0, 40, 40},
        {"half-known without a goalie, nearer first",
         {{true, 2, 10, false}, {false, 0, 30, false}, {false, 1, 40, false}},
         0, 30, 30},
        {"half-known without a goalie, farther first",
         {{true, 2, 10, false}, {false, 0, 40, false}, {false, 1, 30, false}},
         0, 40, 40},
        {"half-known goalie left out", {{true, 2, 10, false}, {false, 4, 45, true}}, 0, 10, 10},
    };
    for (const OffsideCase& c : cases) {
        // The cases share one model, so every opponent slot is cleared before each case is built.
        for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i)
            WorldModelBuilder::forget(*model->fullPlayer(TID_OPPONENT, i));
        for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i)
            WorldModelBuilder::forget(*model->halfPlayer(TID_OPPONENT, i));
        for (const OffsidePlayer& p : c.opponents) {
            if (p.full)
                build->player(TID_OPPONENT, static_cast<unsigned int>(p.index + 1), p.x, 0, p.goalie);
            else
                build->halfPlayer(TID_OPPONENT, p.index, p.x, 0, p.goalie);
        }
        build->ball(c.ballX, 0);
        EXPECT_FLOAT_EQ(model->getOffsideLine(false), c.line) << c.name;
        EXPECT_FLOAT_EQ(model->getOffsideLine(true), c.lineWithBall) << c.name;
    }
}

TEST_F(WorldModelUtilitiesTest, OffsideLineLogsEachStep)
{
    build->player(TID_OPPONENT, 3, 10, 0);
    build->player(TID_OPPONENT, 7, 20, 0);
    build->halfPlayer(TID_OPPONENT, 0, 30, 0);
    build->ball(35, 0);
    EXPECT_FLOAT_EQ(model->getOffsideLine(true), 35);
    const std::string text = mainLog->text();
    // The half-known line shows the stored x beside a line value that is still 20, the value the
    // full players gave.
    for (const char* line : {"Full Player 3 => 10.00\n", "Full Player 7 => 20.00\n",
                             "#Half Player 1 => Stored Value = 30.00 Offside Line = 20.00\n", "Ball => 35.00\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(WorldModelUtilitiesTest, OurOffsideLineAndDefenders)
{
    // Only the body (teammate 10 at x 0) is valid.
    EXPECT_FLOAT_EQ(model->getOurOffsideLine(false), 0);
    // Until a goalkeeping teammate is known the minimum is -52.5; teammates at -40 and -45 don't
    // change it, and the goalkeeper at -50 does.
    EXPECT_FLOAT_EQ(model->getOurDefendersMinX(), -52.5f);
    build->player(TID_TEAMMATE, 6, -40, 0);
    build->player(TID_TEAMMATE, 7, -45, 0);
    EXPECT_FLOAT_EQ(model->getOurDefendersMinX(), -52.5f);
    build->player(TID_TEAMMATE, 1, -50, 0, true);
    build->player(TID_TEAMMATE, 8, -20, 5);
    build->player(TID_TEAMMATE, 2, -30, 5);
    build->halfPlayer(TID_TEAMMATE, 0, -42, 0);
    EXPECT_FLOAT_EQ(model->getOurDefendersMinX(), -50);
    // The goalkeeper is left out of the line, the half-known teammate counts.
    EXPECT_FLOAT_EQ(model->getOurOffsideLine(false), -45);
    build->ball(-48, 0);
    // The ball at -48 lies behind the line at -45, so the line with the ball is the smaller of the
    // two.
    EXPECT_FLOAT_EQ(model->getOurOffsideLine(true), -48);
    build->body(10, 0);
    for (int unum : {6, 7, 1, 8, 2})
        WorldModelBuilder::forget(*model->fullPlayer(TID_TEAMMATE, unum - 1));
    WorldModelBuilder::forget(*model->halfPlayer(TID_TEAMMATE, 0));
    // The body alone at x 10 gives 0, so our line is capped at the halfway line.
    EXPECT_FLOAT_EQ(model->getOurOffsideLine(false), 0);
}

TEST_F(WorldModelUtilitiesTest, OppLineNearBall)
{
    build->ball(0, 0);
    build->player(TID_OPPONENT, 2, 15, 5);
    build->player(TID_OPPONENT, 3, 25, 0);  // too far along x
    build->player(TID_OPPONENT, 4, 5, 12);  // too far across
    build->player(TID_OPPONENT, 1, 18, 0, true);
    build->halfPlayer(TID_OPPONENT, 0, 16, -9);
    // Seen from the ball, x distances of 15 and 16 count and 25 does not; y distances of 9 count
    // and 12 does not. The goalkeeper at 18 is left out, so the half-known opponent at 16 gives
    // the line.
    EXPECT_FLOAT_EQ(model->getOppLineNearBall(false), 16);
    build->ball(17, 0);
    // With the ball at 17, opponent 3 is only 8 m along x and now sets the line. With the ball at
    // -30 nobody is in range and the line falls back to 0.
    EXPECT_FLOAT_EQ(model->getOppLineNearBall(true), 25);
    build->ball(-30, 0);
    EXPECT_FLOAT_EQ(model->getOppLineNearBall(true), 0);
}

TEST_F(WorldModelUtilitiesTest, CountsOpponents)
{
    build->player(TID_OPPONENT, 1, -10, 0);
    build->player(TID_OPPONENT, 2, 0, 0);
    build->player(TID_OPPONENT, 3, 10, 0);
    WorldModelBuilder::forget(build->player(TID_OPPONENT, 4, -20, 0));
    build->halfPlayer(TID_OPPONENT, 7, 10, 3);
    struct Case {
        float limit1, limit2;
        int upTo2, between;
    };
    // Up-to counts are inclusive: the half-known and full opponents at 10 both count and the
    // forgotten one never does. Between is up-to(limit2) minus up-to(limit1), so (0, 10) gives 4 -
    // 2 = 2 and the reversed (10, 0) gives -2.
    for (const Case& c : {Case{-100, -10, 1, 1}, Case{-10, 0, 2, 1}, Case{0, 10, 4, 2}, Case{10, 0, 2, -2},
                          Case{10, 50, 4, 0}})
        {
            EXPECT_EQ(model->countOpponentsUpToX(c.limit2), c.upTo2) << c.limit2;
            EXPECT_EQ(model->countOpponentsBetweenX(c.limit1, c.limit2), c.between) << c.limit1 << " " << c.limit2;
        }
}

TEST_F(WorldModelUtilitiesTest, NearestOpponent)
{
    EXPECT_EQ(model->getNearestOpponent(Point(0, 0)), nullptr);
    build->player(TID_OPPONENT, 6, 10, 0);
    build->player(TID_OPPONENT, 3, 0, 10);   // as near as 6, but found first
    build->halfPlayer(TID_OPPONENT, 0, -10, 0); // as near, found last
    WorldModelBuilder::forget(build->player(TID_OPPONENT, 9, 1, 0));
    EXPECT_EQ(model->getNearestOpponent(Point(0, 0)), model->fullPlayer(TID_OPPONENT, 2));
    // From (-8, 0) the half-known opponent at -10 is only 2 m away; the forgotten one at (1, 0) is
    // ignored.
    EXPECT_EQ(model->getNearestOpponent(Point(-8, 0)), model->halfPlayer(TID_OPPONENT, 0));
    build->ball(9, 1);
    EXPECT_EQ(model->getNearestOpponentToBall(), model->fullPlayer(TID_OPPONENT, 5));
}

TEST_F(WorldModelUtilitiesTest, NearestTeammateSkipsTheBodyUnlessAsked)
{
    build->body(0, 0);
    build->player(TID_TEAMMATE, 4, 5, 0);
    // The body is 1 m from (1, 0) and teammate 4 is 4 m; passing false skips the body.
    EXPECT_EQ(model->getNearestTeammate(Point(1, 0), false), model->fullPlayer(TID_TEAMMATE, 3));
    EXPECT_EQ(model->getNearestTeammate(Point(1, 0), true), model->getBody());
    build->ball(0.5f, 0);
    EXPECT_EQ(model->getNearestTeammateToBall(), model->getBody());
    // Half-known teammates are never skipped.
    build->halfPlayer(TID_TEAMMATE, 2, 1.2f, 0);
    EXPECT_EQ(model->getNearestTeammate(Point(1, 0), false), model->halfPlayer(TID_TEAMMATE, 2));
    EXPECT_EQ(model->getNearestTeammate(Point(1, 0), true), model->halfPlayer(TID_TEAMMATE, 2));
}

TEST_F(WorldModelUtilitiesTest, NearestPlayerExcept)
{
    const Point corner(52.5f, 34);
    EXPECT_EQ(model->getNearestPlayerExcept(corner, "", ""), model->getBody());
    build->body(-50, 0);
    build->player(TID_TEAMMATE, 2, 52.5f, 30);
    build->player(TID_OPPONENT, 5, 52.5f, 38);
    build->player(TID_OPPONENT, 11, 48.5f, 34);
    struct Case {
        const char* teammates;
        const char* opponents;
        const Player* nearest;
    };
    // Role strings name uniform numbers with digits 1 to 9, A for 10 and B for 11. Teammate 2,
    // opponent 5 and opponent 11 are all 4 m from the corner: the teammate wins, then opponent 5
    // before 11. Excluding A removes the body, which is number 10.
    for (const Case& c : {Case{"", "", model->fullPlayer(TID_TEAMMATE, 1)},  // tie: teammate first
                          Case{"2", "", model->fullPlayer(TID_OPPONENT, 4)},
                          Case{"2", "5", model->fullPlayer(TID_OPPONENT, 10)},
                          Case{"2", "5B", model->getBody()},
                          Case{"2A", "5B", nullptr}})
        EXPECT_EQ(model->getNearestPlayerExcept(corner, c.teammates, c.opponents), c.nearest)
            << c.teammates << " / " << c.opponents;
    // Players 999 m away or more are ignored.
    build->body(0, 0);
    WorldModelBuilder::forget(*model->fullPlayer(TID_TEAMMATE, 1));
    WorldModelBuilder::forget(*model->fullPlayer(TID_OPPONENT, 4));
    WorldModelBuilder::forget(*model->fullPlayer(TID_OPPONENT, 10));
    // The body is 999 m from the point and is not found; at 998.9 m it is.
    EXPECT_EQ(model->getNearestPlayerExcept(Point(999, 0), "", ""), nullptr);
    EXPECT_EQ(model->getNearestPlayerExcept(Point(998.9f, 0), "", ""), model->getBody());
}

TEST_F(WorldModelUtilitiesTest, NearestByRoleString)
{
    build->player(TID_TEAMMATE, 2, 10, 0);
    build->player(TID_TEAMMATE, 9, 12, 0);
    build->player(TID_TEAMMATE, 11, 14, 0);
    build->halfPlayer(TID_TEAMMATE, 0, 11, 0); // half-known players never count here
    build->player(TID_OPPONENT, 3, 9, 0);
    build->player(TID_OPPONENT, 10, 11, 0);
    const Point p(10, 0);
    // The half-known teammate at 11 would be nearest to (10, 0) but never counts; "29AB" excludes
    // the body too, so nobody is left.
    EXPECT_EQ(model->getNearestTeammateExcept(p, ""), model->fullPlayer(TID_TEAMMATE, 1));
    EXPECT_EQ(model->getNearestTeammateExcept(p, "2"), model->fullPlayer(TID_TEAMMATE, 8));
    EXPECT_EQ(model->getNearestTeammateExcept(p, "29AB"), nullptr);
    EXPECT_EQ(model->getNearestTeammateIn(p, "9B"), model->fullPlayer(TID_TEAMMATE, 8));
    EXPECT_EQ(model->getNearestTeammateIn(p, "B"), model->fullPlayer(TID_TEAMMATE, 10));
    EXPECT_EQ(model->getNearestTeammateIn(p, "345"), nullptr);
    EXPECT_EQ(model->getNearestOpponentExcept(p, "3"), model->fullPlayer(TID_OPPONENT, 9));
    EXPECT_EQ(model->getNearestOpponentExcept(p, "3A"), nullptr);
}

TEST_F(WorldModelUtilitiesTest, PositionTests)
{
    struct Case {
        float x, y;
        bool inField, oppHalf;
        float outOfField;
    };
    // A ball 0.4 m beyond both lines still counts as in the field and one 0.5 m beyond does not.
    // The distance out is measured from the nearest line or corner: (55.5, 38) is 3 and 4 m beyond
    // the lines, so 5. x 0 counts as our half.
    for (const Case& c : {Case{0, 0, true, false, 0}, Case{52.9f, 34.4f, true, true, 0.5656854f},
                          Case{53, 0, false, true, 0.5f}, Case{-53, 0, false, false, 0.5f},
                          Case{0, -34.5f, false, false, 0.5f}, Case{55.5f, 38, false, true, 5},
                          Case{-55.5f, -38, false, false, 5}, Case{0.001f, 0, true, true, 0}}) {
        build->ball(c.x, c.y);
        EXPECT_EQ(model->isBallInField(), c.inField) << c.x << ", " << c.y;
        EXPECT_EQ(WorldModelUtilities::isInOppHalf(*model->getBall()), c.oppHalf) << c.x;
        EXPECT_EQ(WorldModelUtilities::isInOurHalf(*model->getBall()), !c.oppHalf) << c.x;
        EXPECT_NEAR(WorldModelUtilities::getDistanceOutOfField(Point(c.x, c.y)), c.outOfField, 1e-4) << c.x;
    }
}

TEST_F(WorldModelUtilitiesTest, PenaltyOnfieldSide)
{
    for (int mode = VPM_NONE; mode <= VPM_PENALTY_TAKEN_OPP; ++mode) {
        model->setVirtualPlayMode(static_cast<VirtualPlayMode>(mode));
        // Only the two penalty on-field modes give a side, 1 for ours and 2 for the opponents';
        // every other mode in the range gives 0.
        const int expected = mode == VPM_PENALTY_ONFIELD ? 1 : mode == VPM_PENALTY_ONFIELD_OPP ? 2 : 0;
        EXPECT_EQ(model->getPenaltyOnfieldSide(), expected) << mode;
    }
}

// A copy of the model's ball at (x, y) moving with (vx, vy).
TEST_F(WorldModelUtilitiesTest, GoalEntry)
{
    struct Case {
        float x, y, vx, vy;
        bool enters;
        float crossingY;
    };
    // The ball keeps its line, so from -45 with velocity (-2.5, 0.25) it covers 7.5 m in x to the
    // goal line and 7.5 x 0.1 = 0.75 m in y. A ball already behind the goal line at -52.6 counts.
    for (const Case& c : {Case{-45, 0, -2.5f, 0, true, 0}, Case{-45, 0, -2.5f, 0.25f, true, 0.75f},
                          Case{-20, 0, -1, 0, false, 0},        // stops short
                          Case{-45, 0, 0, 1, false, 0},         // no x velocity
                          Case{-45, 0, -2.5f, 1.5f, false, 0},  // crosses at y 4.5, outside [-3, 3]
                          Case{-52, 0, -0.1f, 0, false, 0},     // behind -51.5: must end behind the line
                          Case{-52.6f, 0, -0.1f, 0, true, 0}}) {
        Ball ball = build->ball(c.x, c.y);
        ball.getVel().setByCartesian(c.vx, c.vy);
        Point out(99, 99);
        EXPECT_EQ(model->getGoalEntryPoint(ball, 2, -2, out), c.enters) << c.x << ", " << c.y;
        if (c.enters) {
            EXPECT_FLOAT_EQ(out.x, -52.5f);
            EXPECT_NEAR(out.y, c.crossingY, 1e-5);
        } else {
            // When the ball doesn't enter, the output point is left untouched.
            EXPECT_EQ(out, Point(99, 99));
        }
    }
}

TEST_F(WorldModelUtilitiesTest, BallEnteringOurGoal)
{
    struct Case {
        float x, y, vx, vy;
        bool enters;
    };
    // A ball starting at y 5.5 and drifting outward still counts here and one at 6 does not; slow
    // balls at -51.2 and -50.5 stop short of the line.
    for (const Case& c : {Case{-45, 0, -2.5f, 0, true}, Case{-45, 5.5f, -2.5f, 1, true},
                          Case{-45, 6, -2.5f, 1, false}, Case{-20, 0, -1, 0, false}, Case{-45, 0, 0, -1, false},
                          Case{-51.2f, 0, -0.3f, 0, false}, Case{-50.5f, 0, -0.3f, 0, false}}) {
        Ball ball = build->ball(c.x, c.y);
        ball.getVel().setByCartesian(c.vx, c.vy);
        EXPECT_EQ(model->isBallEnteringOurGoal(ball), c.enters) << c.x << ", " << c.y;
    }
}

TEST_F(WorldModelUtilitiesTest, BallThatNeverSlowsDownStillEndsTheRoll)
{
    // With ball_decay 1 the speed never drops, so the roll from -20 never ends on its own; both
    // queries must still return and report an entry.
    setServerParam("(ball_decay 1)");
    Ball ball = build->ball(-20, 0);
    ball.getVel().setByCartesian(-1, 0);
    Point out;
    EXPECT_TRUE(model->getGoalEntryPoint(ball, 2, -2, out));
    EXPECT_TRUE(model->isBallEnteringOurGoal(ball));
}

TEST_F(WorldModelUtilitiesTest, OpponentAngleGap)
{
    build->body(0, 0);
    const Point target(10, 0);
    // 100000 means no opponent was taken into account.
    EXPECT_EQ(model->getOpponentAngleGap(*model->getBody(), target, 2), 100000);
    // Farther than the target by more than 1 m: left out.
    build->player(TID_OPPONENT, 2, 11.5f, 0);
    EXPECT_EQ(model->getOpponentAngleGap(*model->getBody(), target, 2), 100000);
    // 45 degrees to the left: weighted, g (1 + (w - 1)(1 + sin g)).
    build->player(TID_OPPONENT, 3, 5, 5);
    const float g = 0.7853982f; // 45 degrees
    EXPECT_NEAR(model->getOpponentAngleGap(*model->getBody(), target, 2), g * (2 + std::sin(g)), 1e-4);
    EXPECT_NEAR(model->getOpponentAngleGap(*model->getBody(), target, 1), g, 1e-4);
    // Straight on the line: no gap at all.
    build->player(TID_OPPONENT, 4, 5, 0);
    // The smallest gap over all opponents wins, so one on the line brings it to 0.
    EXPECT_NEAR(model->getOpponentAngleGap(*model->getBody(), target, 2), 0, 1e-6);
}

TEST_F(WorldModelUtilitiesTest, OpponentSpreadMeasure)
{
    Player& p = build->player(TID_TEAMMATE, 9, 0, 0);
    EXPECT_EQ(model->getOpponentSpreadMeasure(p, 2, 1), 100000);
    build->player(TID_OPPONENT, 2, 3, 0.01f);  // on the x axis: |2 dx|
    // With a 2 and b 1: the opponent at (3, 0.01) gives |2 x 3| = 6, and the one at (0.01, 1)
    // gives |2 x (1/2) x 1| = 1, the smaller value, which wins.
    EXPECT_NEAR(model->getOpponentSpreadMeasure(p, 2, 1), 6, 1e-5);
    build->player(TID_OPPONENT, 3, 0.01f, 1);  // on the y axis: |2 (b / a) dy|
    EXPECT_NEAR(model->getOpponentSpreadMeasure(p, 2, 1), 1, 1e-5);
    // A zero axis gives no measure rather than an infinite one.
    WorldModelBuilder::forget(*model->fullPlayer(TID_OPPONENT, 1));
    EXPECT_EQ(model->getOpponentSpreadMeasure(p, 0, 1), 100000);
    WorldModelBuilder::forget(p);
    // An invalid player as the centre gives 0 instead of 100000.
    EXPECT_EQ(model->getOpponentSpreadMeasure(p, 2, 1), 0);
}

// The four process-wide tables with the files the program reads them from.
const struct {
    // The order of these entries is also the order in which the saved tables are put back below.
    PositioningTable* table;
    const char* file;
} POSITIONING_TABLES[] = {{&playOnPositioning, "PlayOnPositioning.conf"},
                          {&beforeKickOffPositioning, "BeforeKickOffPositioning.conf"},
                          {&nonPlayOnPositioning, "NonPlayOnPositioning.conf"},
                          {&offensePositioning, "OffensePositioning.conf"}};

bool positioningTablesEmpty()
{
    // True only if all four tables are empty.
    for (const auto& entry : POSITIONING_TABLES)
        if (!entry.table->isEmpty())
            return false;
    return true;
}

// The positioning tables are process-wide: empty at program start, handed
// out by the getters, emptied by the reset hook. Other tests of this process
// may have loaded them, so the start is checked in a process of its own (the
// test program started afresh for this test alone), and the reset from
// tables this test loads itself; it leaves the tables as it found them.
TEST(WorldModelUtilitiesPositioning, ProcessWideTablesStartEmptyAndReset)
{
    // The threadsafe style starts the test program afresh for the death test instead of forking,
    // so the child sees the tables as they are at program start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::_Exit ends the child at once, without destructors or exit handlers, and its exit code
    // carries the result.
    EXPECT_EXIT(std::_Exit(positioningTablesEmpty() ? 0 : 1), testing::ExitedWithCode(0), "");

    // Each getter hands out the process-wide object itself, not a copy.
    EXPECT_EQ(&WorldModelUtilities::getPlayOnPositioning(), &playOnPositioning);
    EXPECT_EQ(&WorldModelUtilities::getBeforeKickOffPositioning(), &beforeKickOffPositioning);
    EXPECT_EQ(&WorldModelUtilities::getNonPlayOnPositioning(), &nonPlayOnPositioning);
    EXPECT_EQ(&WorldModelUtilities::getOffensePositioning(), &offensePositioning);

    std::vector<PositioningTable> found;
    for (const auto& entry : POSITIONING_TABLES) {
        // Each table is saved before it is overwritten with one that readRequired loads from the
        // source tree, so the reset then has something to empty.
        found.push_back(*entry.table);
        *entry.table = PositioningTable::readRequired(AgentDirectory::sourceConfigsPath() + "/" + entry.file);
        EXPECT_FALSE(entry.table->isEmpty()) << entry.file;
    }
    WorldModelUtilities::resetPositioningTables();
    EXPECT_TRUE(positioningTablesEmpty());

    // Putting back the saved tables leaves the process as this test found it.
    for (std::size_t i = 0; i < found.size(); ++i)
        *POSITIONING_TABLES[i].table = found[i];
}

} // namespace
