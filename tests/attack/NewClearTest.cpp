#include "attack/NewClear.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "skills/KickToDirectionVelocity.h"
#include "support/CapturingLogStream.h"
#include "support/PlayerModelFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

std::string text(const std::unique_ptr<Command>& command)
{
    return command ? command->toString() : "null";
}

// Where a ball from (x, y) with the speed along the direction (ball_decay
// 0.94) is after the given number of cycles, and whether it left the field
// (|x| > 53 or |y| > 35) by then.
bool leavesField(float x, float y, float speed, float direction, int cycles)
{
    double px = x;
    double py = y;
    double vx = speed * std::cos(direction * M_PI / 180);
    double vy = speed * std::sin(direction * M_PI / 180);
    for (int i = 0; i < cycles; ++i) {
        px += vx;
        py += vy;
        vx *= 0.94;
        vy *= 0.94;
        if (std::fabs(px) > 53 || std::fabs(py) > 35)
            return true;
    }
    return false;
}

// A defender (uniform number 3) or, when the test says so, the goalkeeper;
// the recorded server's parameters; the world model's fast intercept table
// run on the situation before each search.
class NewClearTest : public PlayerModelFixture {
protected:
    void SetUp() override
    {
        PlayerModelFixture::SetUp();
        model = std::make_unique<WorldModel>();
        build = std::make_unique<WorldModelBuilder>(*model, 3);
        Body& body = build->body(-40, 0);
        body.setStamina(8000);
        body.setEffort(1);
    }
    void TearDown() override
    {
        build.reset();
        model.reset();
        PlayerModelFixture::TearDown();
    }
    void makeGoalie()
    {
        model->getBody()->setGoalie(true);
    }
    bool search(NewClear& clear)
    {
        model->updateFastIC();
        return clear.getValue();
    }
    // Places opponent 9 on the x axis in front of the ball (behind it for a
    // side of -1) so that the world model's table gives him the wanted
    // reach cycle.
    void opponentReachingIn(int cycles, float ballX, float side = 1)
    {
        for (float gap = 1.1f; gap < 12; gap += 0.05f) {
            build->player(TID_OPPONENT, 9, ballX + side * gap, 0);
            model->updateFastIC();
            if (model->getFastIC().getFastestOpponentReachCycle() == cycles)
                return;
        }
        FAIL() << "no place for an opponent reaching in " << cycles;
    }

    std::unique_ptr<WorldModel> model;
    std::unique_ptr<WorldModelBuilder> build;
};

TEST_F(NewClearTest, AFieldPlayerClearsOnlyDeepInOurHalfWithAnOpponentClose)
{
    struct Case {
        const char* what;
        float ballX;
        int reachOpp;
        bool goalie, tackleMode;
        bool searched;
    };
    const Case cases[] = {
        {"ball at x -20", -20, 2, false, false, false},
        {"ball at x -30, opponent 4 cycles away", -30, 4, false, false, false},
        {"the same for the goalkeeper", -30, 4, true, false, true},
        {"the same in tackle mode", -30, 4, false, true, true},
        {"ball at x -30, opponent 3 cycles away", -30, 3, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->getBody()->setGoalie(c.goalie);
        build->body(c.ballX - 0.5f, 0);
        build->ball(c.ballX, 0);
        opponentReachingIn(c.reachOpp, c.ballX);
        const size_t before = mainLog->text().size();
        NewClear clear(*model);
        clear.setTackleMode(c.tackleMode);
        const bool found = search(clear);
        const bool refused = mainLog->text().find("Mage chaftochoolam ke clear konam? (" + std::to_string(c.reachOpp)
                                                      + ")",
                                                  before)
                             != std::string::npos;
        EXPECT_EQ(refused, !c.searched);
        if (!c.searched) {
            EXPECT_FALSE(found);
        }
        EXPECT_EQ(clear.getSafeClears().size() + clear.getOutClears().size() > 0, c.searched);
    }
}

TEST_F(NewClearTest, TheOwnGoalConeIsTheWidenedViewOfTheGoalMouth)
{
    struct Case {
        float ballX, ballY;
        float direction;
        bool towardGoal;
    };
    // From the centre the posts are seen at 171.87 and 188.13 degrees: the
    // cone runs from 164.37 to 195.63. From 0.3 m in front of the goal line
    // it is wider than a half turn, and it still holds the goal, not the
    // field in front of it.
    const Case cases[] = {
        {0, 0, 180, true},     {0, 0, 164.5f, true}, {0, 0, 164, false},   {0, 0, -164.5f, true},
        {0, 0, -164, false},   {0, 0, 0, false},     {-52.2f, 0, 180, true}, {-52.2f, 0, 90, true},
        {-52.2f, 0, 80, false}, {-52.2f, 0, 0, false}, {-52.2f, 0, -80, false}, {-52.2f, 0, -90, true},
    };
    for (const Case& c : cases) {
        build->ball(c.ballX, c.ballY);
        NewClear clear(*model);
        EXPECT_EQ(clear.isTowardOwnGoal(c.direction), c.towardGoal) << c.ballX << " " << c.direction;
    }
    EXPECT_TRUE(NewClear::isBetween(0, -10, 10));
    EXPECT_TRUE(NewClear::isBetween(180, 170, -170));
    EXPECT_FALSE(NewClear::isBetween(0, 170, -170));
}

TEST_F(NewClearTest, KickSpeedsFollowTheTimeTheFastestOpponentLeaves)
{
    // The ball 0.9 m behind the body: one kick gives it less than 2 in any
    // direction. The opponent comes from behind the ball, so that clears up
    // the field get away from him.
    build->body(-40, 0);
    build->ball(-40.9f, 0);
    ASSERT_TRUE(model->isBallKickable());

    // An opponent who reaches the ball now: no kick speed, every clear a
    // standing ball that he takes where it is.
    opponentReachingIn(0, -40.9f, -1);
    ASSERT_FALSE(model->isBallKickableForOpponent());
    {
        NewClear clear(*model);
        EXPECT_FALSE(search(clear));
        EXPECT_TRUE(clear.getSafeClears().empty());
        EXPECT_TRUE(clear.getOutClears().empty());
    }
    // One cycle: one kick, below 2.
    opponentReachingIn(1, -40.9f, -1);
    {
        NewClear clear(*model);
        search(clear);
        ASSERT_FALSE(clear.getSafeClears().empty() && clear.getOutClears().empty());
        for (const auto* list : {&clear.getSafeClears(), &clear.getOutClears()})
            for (const ClearCandidate& c : *list) {
                EXPECT_EQ(c.kickCount, 1) << c.direction;
                EXPECT_GT(c.speed, 0) << c.direction;
                EXPECT_LT(c.speed, 2) << c.direction;
            }
    }
    // Three cycles: two kicks reaching 2 or more, else three kicks at 2.95.
    opponentReachingIn(3, -40.9f, -1);
    {
        NewClear clear(*model);
        search(clear);
        ASSERT_FALSE(clear.getSafeClears().empty() && clear.getOutClears().empty());
        for (const auto* list : {&clear.getSafeClears(), &clear.getOutClears()})
            for (const ClearCandidate& c : *list) {
                if (c.kickCount == 3)
                    EXPECT_FLOAT_EQ(c.speed, 2.95f) << c.direction;
                else {
                    EXPECT_EQ(c.kickCount, 2) << c.direction;
                    EXPECT_GE(c.speed, 2) << c.direction;
                }
            }
    }
}

TEST_F(NewClearTest, ClearsIntoTheFreeWingNearOurGoal)
{
    // Number 3 at our left corner of the penalty area with the ball at its
    // feet, an opponent 2.5 m in front of it, the others in the middle of
    // the field. The free way is forward down the wing, to negative y.
    build->body(-40, -10);
    build->ball(-39.5f, -10);
    build->player(TID_OPPONENT, 9, -37, -10);
    build->player(TID_OPPONENT, 10, -30, -3);
    build->player(TID_OPPONENT, 11, -28, 4);
    build->player(TID_OPPONENT, 7, -33, 8);
    build->player(TID_OPPONENT, 8, -24, -9);
    build->player(TID_OPPONENT, 6, -20, 2);
    NewClear clear(*model);
    ASSERT_TRUE(search(clear));
    const ClearCandidate& chosen = clear.getChosenClear();
    EXPECT_GT(chosen.direction, -80) << chosen.direction;
    EXPECT_LT(chosen.direction, -10) << chosen.direction;
    // The first opponent contact lies well up the field, ahead of every
    // other safe clear's.
    EXPECT_GT(chosen.oppReachPoint.x, -27.5f);
    for (const ClearCandidate& c : clear.getSafeClears())
        EXPECT_LE(c.oppReachPoint.x, chosen.oppReachPoint.x) << c.direction;

    DecideCommonTypes form;
    clear.execute(form);
    EXPECT_EQ(text(clear.getCommand()).rfind("(kick ", 0), 0u);
}

TEST_F(NewClearTest, WithoutOpponentsTheGoalkeeperTakesTheFirstDirectionOffTheGoal)
{
    // Nobody reaches any clear: every probe gives (1000, 1000) and the first
    // direction of the scan from -180 that does not point to our goal wins.
    // From (-44.5, 0) the posts are seen at 136.85 and 223.15 degrees, so
    // the cone ends at 230.65: -130 (230) is in it, -125 is the first out.
    makeGoalie();
    build->body(-45, 0);
    build->ball(-44.5f, 0);
    NewClear clear(*model);
    ASSERT_TRUE(search(clear));
    ASSERT_FALSE(clear.getSafeClears().empty());
    for (const ClearCandidate& c : clear.getSafeClears())
        EXPECT_EQ(c.oppReachPoint, Point(1000, 1000)) << c.direction;
    EXPECT_FLOAT_EQ(clear.getChosenClear().direction, -125);
    EXPECT_FALSE(clear.isHoldFallback());
}

TEST_F(NewClearTest, ABallThatLeavesTheFieldFirstIsAnOutClear)
{
    // The goalkeeper near the side line with one opponent far away up the
    // field: what the probes call out is what a free rolling ball (decay
    // 0.94) does within 70 cycles.
    makeGoalie();
    build->body(-45, -30);
    build->ball(-44.5f, -30);
    build->player(TID_OPPONENT, 9, 40, 30);
    NewClear clear(*model);
    ASSERT_TRUE(search(clear));
    ASSERT_FALSE(clear.getOutClears().empty());
    for (const ClearCandidate& c : clear.getOutClears())
        EXPECT_TRUE(leavesField(-44.5f, -30, c.speed, c.direction, NewClear::MAX_PROBE_CYCLE)) << c.direction;
    for (const ClearCandidate& c : clear.getSafeClears())
        EXPECT_FALSE(leavesField(-44.5f, -30, c.speed, c.direction, c.oppReachCycle)) << c.direction;
}

TEST_F(NewClearTest, ABallOnOurGoalLineIsClearedUpTheFieldNotIntoTheGoal)
{
    // 0.3 m in front of the goal line, at y 0.5, the posts (widened by 7.5
    // degrees) are seen at 84.95 and -84.65 degrees: the goal fills more
    // than a half turn, and only directions between those two are clears.
    makeGoalie();
    build->body(-51.6f, 0.2f);
    build->ball(-52.2f, 0.5f);
    build->player(TID_OPPONENT, 9, -30, 10);
    NewClear clear(*model);
    ASSERT_TRUE(search(clear));
    const float direction = clear.getChosenClear().direction;
    EXPECT_LE(std::fabs(direction), 85) << direction;
    for (const auto* list : {&clear.getSafeClears(), &clear.getOutClears()})
        for (const ClearCandidate& c : *list)
            EXPECT_LE(std::fabs(c.direction), 85) << c.direction;
}

TEST_F(NewClearTest, InTackleModeTheBallIsClearedByATackle)
{
    // The ball 1.4 m ahead: out of kicking reach, within tackling reach.
    build->body(-40, 0);
    build->ball(-38.6f, 0);
    build->player(TID_OPPONENT, 9, -36, 0);
    ASSERT_FALSE(model->isBallKickable());
    NewClear clear(*model);
    clear.setTackleMode(true);
    ASSERT_TRUE(search(clear));
    EXPECT_EQ(clear.getChosenClear().kickCount, 1);
    DecideCommonTypes form;
    clear.execute(form);
    EXPECT_EQ(text(clear.getCommand()).rfind("(tackle ", 0), 0u);
}

TEST_F(NewClearTest, AnOpponentAtTheBallTooIsAnsweredByTheJointKickAnalysis)
{
    build->body(-40, 0);
    build->ball(-39.5f, 0);
    build->player(TID_OPPONENT, 9, -38.8f, 0);
    ASSERT_TRUE(model->isBallKickableForOpponent());
    NewClear clear(*model);
    ASSERT_TRUE(search(clear));
    EXPECT_TRUE(clear.isOppKickableMode());
    EXPECT_FALSE(clear.getKickableClears().empty());
    // execute keeps the analysis' kick.
    const KickableClearCandidate chosen = clear.getChosenKickableClear();
    DecideCommonTypes form;
    clear.execute(form);
    KickToDirectionVelocity expected(chosen.direction, chosen.speed, *model->getBall(), *model->getBody(), 0);
    EXPECT_EQ(text(clear.getCommand()), text(expected.getCommand()));
}

} // namespace
