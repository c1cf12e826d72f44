#include "attack/Pass.h"

#include "agent/DecideCommonTypes.h"
#include "agent/SayDecision.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/SExpression.h"
#include "sharedstate/DecisionState.h"
#include "skills/BasicKick.h"
#include "support/Fixtures.h"
#include "support/PlayerModelFixture.h"
#include "support/WorldModelBuilder.h"
#include "support/WorldModelDriver.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The recorded server's ball_decay.
constexpr float BALL_DECAY = 0.94f;

// The stages of a search, one by one, and what they leave.
class PassProbe : public Pass {
public:
    using Pass::Pass;
    using Pass::applyGoalPlan;
    using Pass::buildPlayerFastIC;
    using Pass::bestPass;
    using Pass::candidates;
    using Pass::evaluate;
    using Pass::generate;
    using Pass::playerFastIC;
    using Pass::select;
    using Pass::setPlayerDelays;
    using Pass::simulate;
    using Pass::simulateRelease;
};

Vector polar(float magnitude, float direction)
{
    Vector v;
    v.setByPolar(magnitude, direction);
    return v;
}

float directionOf(Point from, Point to)
{
    return atan2Deg(to.y - from.y, to.x - from.x);
}

// A player's world model with the body (teammate 10) at (0, 0) facing 0,
// the recorded server's parameters, cycle 100 and every direction just in
// view; the situations are built with the shared builder.
class PassTest : public PlayerModelFixture {
protected:
    void SetUp() override
    {
        PlayerModelFixture::SetUp();
        model = std::make_unique<WorldModel>();
        build = std::make_unique<WorldModelBuilder>(*model);
        model->setCurCycle(100);
        body().setStamina(8000);
        body().setEffort(1);
        seeAllAround();
    }
    void TearDown() override
    {
        build.reset();
        model.reset();
        PlayerModelFixture::TearDown();
    }

    Body& body() { return *model->getBody(); }
    Ball& ball() { return *model->getBall(); }
    // Every direction in view now (age 0), or none seen for a long time.
    void seeAllAround()
    {
        body().setViewAngle(190);
        model->refreshVisibleSectors();
    }
    void seeNothing() { model->resetSectorAges(); }
    // The model's own table, as the runtime refreshes it before a decision.
    void refresh() { model->updateFastIC(); }
    int oppReach() const { return model->getFastIC().getFastestOpponentReachCycle(); }

    // The candidates of the probe's last generation that match.
    static int count(const Pass& pass, const std::function<bool(const PassEntry&)>& match)
    {
        const std::vector<PassEntry>& all = pass.getCandidates();
        return static_cast<int>(std::count_if(all.begin(), all.end(), match));
    }
    static int countType(const Pass& pass, PassType type)
    {
        return count(pass, [type](const PassEntry& c) { return c.type == type && !c.isVirtual; });
    }

    // One cycle of the world: the command acts on the model's ball, then
    // body and ball move; the players stand; the clock goes on and the
    // model's table is refreshed.
    void advance(const Command* command)
    {
        ball().simulateByAction(body(), command, false);
        body().simulateByDynamics(false);
        ball().simulateByDynamics(body(), 0, BS_NONE, Object::NO_COUNT);
        model->setCurCycle(model->getCurCycle() + 1);
        refresh();
    }
    // The ball's velocity right after the command, on a copy of the ball.
    Vector velocityAfter(const Command* command)
    {
        Ball copy = ball();
        copy.simulateByAction(body(), command, false);
        return copy.getVel();
    }

    std::unique_ptr<WorldModel> model;
    std::unique_ptr<WorldModelBuilder> build;
};

// ------------------------------------------------------------ offside lines

TEST_F(PassTest, TheNearOffsideLineCountsOpponentsWithin12MetresOfTheLine)
{
    build->ball(10, 0);
    Pass pass(*model);
    struct Case {
        float y;
        float line;
    };
    for (const Case& c : {Case{12.0f, 10}, Case{-12.0f, 10}, Case{11.9f, 30}, Case{-11.9f, 30}}) {
        Player& opponent = build->player(TID_OPPONENT, 4, 30, c.y);
        EXPECT_FLOAT_EQ(pass.getOffsideLineNear(Point(0, 0)), c.line) << c.y;
        WorldModelBuilder::forget(opponent);
    }

    // Only p.y matters, and the ball's x (floored at 0) is the least line.
    build->player(TID_OPPONENT, 4, 30, 5);
    EXPECT_FLOAT_EQ(pass.getOffsideLineNear(Point(-40, 0)), 30);
    EXPECT_FLOAT_EQ(pass.getOffsideLineNear(Point(0, 25)), 10);
    build->ball(-30, 0);
    EXPECT_FLOAT_EQ(pass.getOffsideLineNear(Point(0, 25)), 0);
}

TEST_F(PassTest, TheNearOffsideLineHoldsBackThePresumedGoalieInAnyOrder)
{
    build->ball(5, 0);
    build->player(TID_OPPONENT, 5, 10, 0);
    struct Case {
        std::vector<float> halfKnown;
        unsigned int age;
        float line;
    };
    // The deepest opponent known only by team is held back whatever the
    // order of the scan; one seen 5 cycles ago does not count at all.
    const Case cases[] = {
        {{20, 30}, 0, 20}, {{30, 20}, 0, 20}, {{30}, 0, 10}, {{20, 30}, 4, 20}, {{20, 30}, 5, 10},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.halfKnown.size(); ++i)
            build->halfPlayer(TID_OPPONENT, static_cast<int>(i), c.halfKnown[i], 3).setSimCounter(c.age);
        EXPECT_FLOAT_EQ(Pass(*model).getOffsideLineNear(Point(0, 0)), c.line) << c.halfKnown.front() << " " << c.age;
        for (int i = 0; i < 2; ++i)
            WorldModelBuilder::forget(*model->halfPlayer(TID_OPPONENT, i));
    }

    // With a valid goalie known by number, every half-known opponent counts.
    build->player(TID_OPPONENT, 1, 50, 0, true);
    build->halfPlayer(TID_OPPONENT, 0, 30, 3);
    EXPECT_FLOAT_EQ(Pass(*model).getOffsideLineNear(Point(0, 0)), 30);
}

} // namespace

// ---------------------------------------------------------------- valuation

TEST_F(PassTest, TheMinimumAdvanceFallsFromFiveMetresForwardToTwentyBack)
{
    struct Case {
        float ballX;
        float advance;
    };
    for (const Case& c : {Case{-50, 5}, Case{-42, 5}, Case{0, -11.94f}, Case{20, -20}, Case{40, -20}})
        EXPECT_NEAR(Pass::getMinAdvance(c.ballX), c.advance, 0.01f) << c.ballX;
}

TEST_F(PassTest, ValuesAndRejectionsOfSimulatedCandidates)
{
    struct Case {
        const char* name;
        PassType type;
        Point ball;
        int tmm, opp;
        Point receive, target;
        float value; // Pass::NO_VALUE when rejected
        bool inProgress = false;
        bool nonPlayOn = false;
        const char* referee = nullptr;
        int viewAge = 0;
    };
    const float X = Pass::NO_VALUE;
    // Through pass beside the goal: the advance is measured to the goal mouth.
    const float besideGoal = 8 * 3 + 4 * (std::hypot(12.5f, 1.0f) - std::hypot(8.5f, 2.0f)) + 10;
    const Case cases[] = {
        // 8 x 3 (reach) + 4 x 10 (advance).
        {"direct", DIRECT, {0, 0}, 3, 6, {10, 0}, {10, 0}, 64},
        {"indirect", INDIRECT, {0, 0}, 3, 6, {10, 0}, {20, 0}, 0.8f * 64 - 40},
        {"a reach difference of 7 counts as 5", DIRECT, {0, 0}, 3, 10, {10, 0}, {10, 0}, 80},
        {"in progress", DIRECT, {0, 0}, 3, 6, {10, 0}, {10, 0}, 79, true},
        // Beyond x 36 the advance is towards the goal mouth: -29.6 counts as -15.
        {"an advance towards the goal cut at -15", DIRECT, {40, 0}, 3, 6, {21, 31.9f}, {21, 31.9f}, 24 - 60},
        {"a tie loses a direct pass", DIRECT, {0, 0}, 5, 5, {10, 0}, {10, 0}, X},
        {"a tie loses a pass into space", INDIRECT, {0, 0}, 5, 5, {10, 0}, {20, 0}, X},
        {"nobody of ours reaches", DIRECT, {0, 0}, PassEntry::NO_REACH, PassEntry::NO_REACH, {10, 0}, {10, 0}, X},
        // 0 (reach) + 4 x 10 (advance to the goal mouth) + 50 + 10.
        {"a tie keeps a through pass behind x 34", BREAKER, {30, 0}, 5, 5, {40, 0}, {42, 0}, 100},
        {"a tie loses a through pass beyond x 34", BREAKER, {35, 0}, 5, 5, {45, 0}, {47, 0}, X},
        {"5 m forward behind x -42: 6 is enough", DIRECT, {-45, 0}, 3, 6, {-39, 0}, {-39, 0}, 48},
        {"5 m forward behind x -42: 4 is not", DIRECT, {-45, 0}, 3, 6, {-41, 0}, {-41, 0}, X},
        {"20 m back beyond x 20: 19 is allowed", DIRECT, {25, 0}, 3, 6, {6, 0}, {6, 0}, 24 - 60},
        {"20 m back beyond x 20: 21 is not", DIRECT, {25, 0}, 3, 6, {4, 0}, {4, 0}, X},
        {"19 m back at x 0 in play on", DIRECT, {0, 0}, 3, 6, {-19, 0}, {-19, 0}, X},
        {"19 m back at x 0 in a free kick", DIRECT, {0, 0}, 3, 6, {-19, 0}, {-19, 0}, 24 - 60, false, true,
         "free_kick_l"},
        {"21 m back in a free kick", DIRECT, {0, 0}, 3, 6, {-21, 0}, {-21, 0}, X, false, true, "free_kick_l"},
        {"back in our goal kick", DIRECT, {-47, 0}, 3, 6, {-48, 10}, {-48, 10}, X, false, true, "goal_kick_l"},
        {"forward in our goal kick", DIRECT, {-47, 0}, 3, 6, {-40, 0}, {-40, 0}, 52, false, true, "goal_kick_l"},
        {"received 2.9 m from the ball", DIRECT, {0, 0}, 3, 6, {2.9f, 0}, {2.9f, 0}, X},
        {"received at x 50.5", DIRECT, {40, 0}, 3, 6, {50.5f, 0}, {50.5f, 0}, X},
        {"received at y -32.5", DIRECT, {0, 0}, 3, 6, {10, -32.5f}, {10, -32.5f}, X},
        // The ball beyond every opponent: the near offside line is the ball's x.
        {"through pass 2 m beyond the line, tied", BREAKER, {20, 0}, 5, 5, {22, 3}, {24, 3}, X},
        // 8 x 2 + 4 x 2 + 50 + 10; towards the middle a 1 m margin will do.
        {"through pass 2 m beyond the line, inwards and ahead", BREAKER, {20, 10}, 4, 6, {22, 3}, {24, 3}, 84},
        {"through pass along a view 6 cycles old", BREAKER, {0, 0}, 3, 6, {20, 0}, {22, 0}, X, false, false,
         nullptr, 6},
        // 8 x 3 + 4 x 20 + 15 + 50 + 10.
        {"the same pass in progress", BREAKER, {0, 0}, 3, 6, {20, 0}, {22, 0}, 179, true, false, nullptr, 6},
        {"through pass near the goal going wide", BREAKER, {40, 5}, 3, 6, {44, 10}, {46, 12}, X},
        {"through pass near the goal keeping in", BREAKER, {40, 5}, 3, 6, {44, 6}, {46, 7}, besideGoal},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        if (c.referee != nullptr)
            model->parseHear(*SExpression::parseMessage(std::string("(hear 0 referee ") + c.referee + ")"));
        for (int i = 0; i < c.viewAge; ++i)
            model->incSectorAges();
        build->ball(c.ball.x, c.ball.y);

        PassProbe pass(*model);
        pass.setNonPlayOn(c.nonPlayOn);
        PassEntry entry;
        entry.type = c.type;
        entry.tmmReachCycle = c.tmm;
        entry.oppReachCycle = c.opp;
        entry.receivePoint = c.receive;
        entry.target = c.target;
        entry.kickCount = 1;
        entry.firstCycle = model->getCurCycle() - (c.inProgress ? 1 : 0);
        entry.lastKickCycle = model->getCurCycle();
        EXPECT_NEAR(pass.evaluate(entry), c.value, 1e-3f) << c.name;
    }
}

TEST_F(PassTest, TheGoalPlanDoublesAPassThatSetsUpAShot)
{
    build->ball(35, 10);
    struct Case {
        PassType type;
        Point target;
        float value;
    };
    // |target y| < 7 sets up the shot; farther out the target must lie
    // nearer to the goal mouth than the ball.
    const Case cases[] = {
        {DIRECT, {40, 3}, 120}, {BREAKER, {40, 3}, 30}, {INDIRECT, {40, 3}, 120},
        {DIRECT, {40, 9}, 120}, {DIRECT, {36, 12}, 30},  {DIRECT, {35.9f, 3}, 30},
    };
    for (const Case& c : cases) {
        PassProbe pass(*model);
        pass.bestPass.type = c.type;
        pass.bestPass.target = c.target;
        pass.bestPass.value = 30;
        pass.applyGoalPlan();
        EXPECT_FLOAT_EQ(pass.getBestPass().value, c.value) << c.type << " " << c.target;
    }
}

TEST_F(PassTest, AWingPassMovesTheBallAtMostThreeMetresInwards)
{
    build->ball(0, 12);
    struct Case {
        float targetY;
        bool wing;
    };
    for (const Case& c : {Case{10, true}, Case{8, false}, Case{-10, true}, Case{20, true}}) {
        PassProbe pass(*model);
        pass.bestPass.target = Point(10, c.targetY);
        EXPECT_EQ(pass.isWingPass(), c.wing) << c.targetY;
    }
    EXPECT_TRUE(logged("PassBeGooshe"));
    EXPECT_TRUE(logged("PassBeVasat"));
}

// ---------------------------------------------------------------- selection

// Heard candidates keep the value they were heard with, so the selection's
// walk can be shown on values chosen here.
PassEntry heard(float value, int kickCount, float firstSpeed = 1.5f, int oppReach = 10)
{
    PassEntry entry;
    entry.isVirtual = true;
    entry.value = value;
    entry.kickCount = kickCount;
    entry.firstSpeed = firstSpeed;
    entry.oppReachCycle = oppReach;
    entry.target = Point(20, 0);
    return entry;
}

TEST_F(PassTest, TheSelectionTakesTheBestPassTheBallStillAllows)
{
    build->ball(0.5f, 0);
    struct Case {
        const char* name;
        std::vector<PassEntry> candidates;
        bool nonPlayOn;
        float value; // of the pass taken; NO_VALUE for none
        int index;
    };
    // Three kicks can never give 5 m per cycle (ball_speed_max is 3).
    const std::vector<PassEntry> nineUnreachable(9, heard(50, 3, 5.0f));
    std::vector<PassEntry> nineThenOne = nineUnreachable;
    nineThenOne.push_back(heard(10, 1));
    std::vector<PassEntry> tenThenOne = nineThenOne;
    tenThenOne.insert(tenThenOne.begin(), heard(50, 3, 5.0f));
    const Case cases[] = {
        {"no candidate", {}, false, Pass::NO_VALUE, 0},
        {"the highest value", {heard(20, 1), heard(40, 1), heard(30, 1)}, false, 40, 2},
        {"exactly -100 is taken", {heard(-100, 1)}, false, -100, 1},
        {"below -100 is no pass", {heard(-100.5f, 1)}, false, Pass::NO_VALUE, 0},
        {"an opponent at the heard ball within 3 cycles", {heard(40, 1, 1.5f, 3), heard(20, 1)}, false, 20, 2},
        {"an opponent at the heard ball in 4 cycles", {heard(40, 1, 1.5f, 4), heard(20, 1)}, false, 40, 1},
        {"three kicks still give the speed", {heard(40, 3, 1.0f), heard(20, 1)}, false, 40, 1},
        {"three kicks no longer give the speed", {heard(40, 3, 5.0f), heard(20, 1)}, false, 20, 2},
        {"nine three-kick failures, then a one-kick pass", nineThenOne, false, 10, 10},
        {"ten three-kick failures end the search", tenThenOne, false, Pass::NO_VALUE, 0},
        {"the failures end at a value below -100", {heard(40, 3, 5.0f), heard(-101, 1)}, false, Pass::NO_VALUE, 0},
        {"a set play takes no two-kick pass", {heard(40, 2), heard(20, 1)}, true, 20, 2},
        {"a set play takes no three-kick pass", {heard(40, 3, 1.0f), heard(20, 1)}, true, 20, 2},
        {"play on takes the two-kick pass", {heard(40, 2), heard(20, 1)}, false, 40, 1},
    };
    for (const Case& c : cases) {
        PassProbe pass(*model);
        pass.setNonPlayOn(c.nonPlayOn);
        pass.candidates = c.candidates;
        const int searches = Pass::searchCount;
        pass.select();
        EXPECT_EQ(Pass::searchCount, searches + 1) << c.name;
        EXPECT_FLOAT_EQ(pass.getBestPass().value, c.value) << c.name;
        EXPECT_EQ(pass.getBestPass().index, c.index) << c.name;
    }
}

TEST_F(PassTest, ASearchWithoutCandidatesFindsNoPassAndIsCounted)
{
    // No teammate and no direction in view: nothing to pass to.
    build->ball(0.5f, 0);
    seeNothing();
    refresh();
    Pass pass(*model);
    EXPECT_FLOAT_EQ(pass.getValue(), Pass::NO_VALUE);
    EXPECT_TRUE(pass.getCandidates().empty());
    EXPECT_EQ(Pass::searchCount, 1);
    EXPECT_EQ(Pass::candidateTotal, 0u);
    EXPECT_TRUE(logged("Pass Count Average = 0"));

    DecideCommonTypes form;
    form.sayForm.addSayType(SAY_BALL_OWNER);
    pass.execute(form);
    const std::unique_ptr<Command> command = pass.getCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->toString(), "");
    EXPECT_EQ(form.sayForm.sayTypes, std::vector<int>{SAY_BALL_OWNER});
}

// --------------------------------------------------------------- generation

// The kicker 10 with the ball near the opponents' box: teammates 9 (a
// forward), 7, 8 (sim age 5, 20 m away) and 6 (sim age 5 but only 3.6 m
// away), our goalkeeper, and four opponents with their goalkeeper; the
// offside line is x 38. Every direction is in view.
class PassGenerationTest : public PassTest {
protected:
    void SetUp() override
    {
        PassTest::SetUp();
        build->body(24.5f, 0);
        build->ball(25, 0);
        build->player(TID_TEAMMATE, 1, -50, 0, true);
        build->player(TID_TEAMMATE, 9, 30, 10);
        build->player(TID_TEAMMATE, 7, 15, -10);
        build->player(TID_TEAMMATE, 8, 20, 20).setSimCounter(5);
        build->player(TID_TEAMMATE, 6, 28, 2).setSimCounter(5);
        build->player(TID_OPPONENT, 1, 50, 0, true);
        build->player(TID_OPPONENT, 2, 38, 8);
        build->player(TID_OPPONENT, 3, 36, -6);
        build->player(TID_OPPONENT, 4, 30, 25);
        refresh();
    }
};

TEST_F(PassGenerationTest, EachFamilyGivesItsCandidates)
{
    ASSERT_GE(oppReach(), 5); // up to three kicks allowed
    PassProbe pass(*model);
    pass.generate();

    // Direct passes to 9, 7 and 8; not to ourselves, our goalkeeper or 6.
    EXPECT_EQ(countType(pass, DIRECT), 3);
    for (int u : {7, 8, 9})
        EXPECT_EQ(count(pass, [u](const PassEntry& c) { return c.type == DIRECT && c.receiverNum == u; }), 1) << u;
    // Through passes only for the forward 9: the near offside line at y 10
    // is 38 (opponent 2), so of the targets 33, 36, ..., 69 only 39, 42, 45
    // and 48 remain, each with the five arrival speeds.
    EXPECT_EQ(countType(pass, BREAKER), 20);
    EXPECT_EQ(count(pass, [](const PassEntry& c) { return c.type == BREAKER && c.receiverNum != 9; }), 0);
    for (float x : {39.0f, 42.0f, 45.0f, 48.0f})
        EXPECT_EQ(count(pass, [x](const PassEntry& c) { return c.type == BREAKER && c.target == Point(x, 10); }), 5)
            << x;
    // Passes into space: 36 directions with three speeds each.
    EXPECT_EQ(countType(pass, INDIRECT), 108);
    EXPECT_EQ(pass.getCandidates().size(), 131u);

    for (const PassEntry& c : pass.getCandidates()) {
        EXPECT_EQ(c.firstCycle, 100);
        EXPECT_EQ(c.lastKickCycle, 100 + c.kickCount - 1);
        EXPECT_GE(c.kickCount, 1);
        EXPECT_LE(c.kickCount, 3);
        EXPECT_EQ(c.kickPoint == ball().getPos().asPoint(), c.kickCount != 2);
    }
    // A direct pass wants the ball at 1.5 m per cycle at the teammate.
    const PassEntry& to9 = *std::find_if(pass.getCandidates().begin(), pass.getCandidates().end(),
                                         [](const PassEntry& c) { return c.type == DIRECT && c.receiverNum == 9; });
    const float distance = std::hypot(5.0f, 10.0f);
    EXPECT_FLOAT_EQ(to9.arrivalSpeed, 1.5f);
    EXPECT_NEAR(to9.firstSpeed, 1.5f + (1 - BALL_DECAY) * distance, 1e-5f);
    EXPECT_EQ(to9.target, Point(30, 10));
}

TEST_F(PassGenerationTest, APassIntoSpaceTakesASecondKickToLookAlongAStaleView)
{
    ASSERT_GT(oppReach(), 4);
    struct Case {
        int viewAge;
        int kicks; // of the passes one kick and two kicks can give
    };
    // A view 2 cycles old is fresh enough for a pass into space, but the
    // kicker takes two kicks and a look when two kicks give the speed too.
    for (const Case& c : {Case{0, 1}, Case{2, 2}}) {
        seeAllAround();
        for (int i = 0; i < c.viewAge; ++i)
            model->incSectorAges();
        PassProbe pass(*model);
        pass.generate();
        int checked = 0;
        for (const PassEntry& e : pass.getCandidates()) {
            if (e.type != INDIRECT)
                continue;
            const float direction = directionOf(ball().getPos().asPoint(), e.target);
            const float speed1 = maxOneKickSpeed(direction, body(), ball());
            const float speed2 = KickPlanner::maxKickSpeed(model.get(), body(), ball(), direction, 2, nullptr);
            if (e.firstSpeed > speed1 || e.firstSpeed > speed2)
                continue;
            EXPECT_EQ(e.kickCount, c.kicks) << c.viewAge << " " << direction << " " << e.firstSpeed;
            ++checked;
        }
        EXPECT_GT(checked, 36) << c.viewAge;
    }
}

TEST_F(PassGenerationTest, DirectPassesGoToFreshOnsideTeammates)
{
    struct Case {
        const char* name;
        Point position;
        unsigned int age;
        bool passed;
    };
    const Case cases[] = {
        {"1.0 m beyond the offside line", {39, -20}, 0, true},
        {"1.01 m beyond it", {39.01f, -20}, 0, false},
        {"12 m from the ball, seen 5 cycles ago", {25, 12}, 5, true},
        {"8 m from the ball, seen 5 cycles ago", {25, 8}, 5, false},
        {"8 m from the ball, seen 3 cycles ago", {25, 8}, 3, true},
        {"not valid", {25, 12}, 6, false},
    };
    for (const Case& c : cases) {
        build->player(TID_TEAMMATE, 11, c.position.x, c.position.y).setSimCounter(c.age);
        refresh();
        PassProbe pass(*model);
        pass.generate();
        EXPECT_EQ(count(pass, [](const PassEntry& e) { return e.type == DIRECT && e.receiverNum == 11; }),
                  c.passed ? 1 : 0)
            << c.name;
    }
}

TEST_F(PassGenerationTest, ASetPlayKeepsToOneKickExceptOurGoalKick)
{
    // The ball behind the body: one kick gives less than most passes want.
    build->ball(24, 0);
    refresh();
    const auto kickCounts = [this](const char* referee, bool nonPlayOn) {
        model->parseHear(*SExpression::parseMessage(std::string("(hear 100 referee ") + referee + ")"));
        PassProbe pass(*model);
        pass.setNonPlayOn(nonPlayOn);
        pass.generate();
        int most = 0;
        for (const PassEntry& c : pass.getCandidates())
            most = std::max(most, c.kickCount);
        return most;
    };
    EXPECT_EQ(kickCounts("free_kick_l", true), 1);
    EXPECT_EQ(kickCounts("kick_in_l", true), 1);
    EXPECT_GT(kickCounts("goal_kick_l", true), 1);
    EXPECT_GT(kickCounts("free_kick_l", false), 1);
}

// The text of the say command a teammate's say decision makes of the form,
// as the server delivers it (in double quotes).
std::string sayText(WorldModel& speaker, const SayDecisionForm& form)
{
    SayDecision say(&speaker);
    say.decide(nullptr, form);
    const std::string command = say.getSayCommand()->toString();
    const std::string prefix = "(say ";
    EXPECT_EQ(command.compare(0, prefix.size(), prefix), 0) << command;
    return command.substr(prefix.size(), command.size() - prefix.size() - 1);
}

TEST_F(PassGenerationTest, HeardVirtualPassesAreTakenInTheCycleTheyArrive)
{
    // Teammate 7 planned three passes for us: one to 9 worth 30 along 40
    // degrees at 2 m per cycle, one worth -20, one to ourselves.
    WorldModel speaker;
    WorldModelBuilder speakerBuild(speaker, 7);
    SayDecisionForm form;
    form.virtualPassVel = {polar(2.05f, 40), polar(2.55f, -60), polar(1.65f, 100)};
    form.virtualPassValue = {30, -20, 10};
    form.virtualPassTarget = {9, 11, 10};
    form.addSayType(SAY_VIRTUAL_PASS);
    const std::string text = sayText(speaker, form);

    struct Case {
        const char* name;
        int hearCycle;
        int viewAge;
        Point ball;
        bool opponentAtTheBall;
        int taken;
    };
    const Case cases[] = {
        {"heard now, the direction unseen for 4 cycles", 100, 4, {25, 0}, false, 1},
        {"heard in the last cycle", 99, 4, {25, 0}, false, 0},
        {"the direction seen 3 cycles ago", 100, 3, {25, 0}, false, 0},
        {"the ball behind x -20", 100, 4, {-25, 0}, false, 0},
        {"an opponent at the ball", 100, 4, {25, 0}, true, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        build->body(c.ball.x - 0.5f, c.ball.y);
        build->ball(c.ball.x, c.ball.y);
        if (c.opponentAtTheBall)
            build->player(TID_OPPONENT, 5, c.ball.x + 0.6f, c.ball.y + 0.3f);
        for (int i = 0; i < c.viewAge; ++i)
            model->incSectorAges();
        model->setCurCycle(c.hearCycle);
        model->parseTeammateHear(0, 7, text);
        model->setCurCycle(100);
        refresh();

        PassProbe pass(*model);
        pass.generate();
        EXPECT_EQ(count(pass, [](const PassEntry& e) { return e.isVirtual; }), c.taken) << c.name;
        if (c.taken == 0)
            continue;
        const PassEntry& entry = pass.getCandidates().front();
        EXPECT_TRUE(entry.isVirtual);
        EXPECT_EQ(entry.type, DIRECT);
        EXPECT_EQ(entry.receiverNum, 9);
        EXPECT_EQ(entry.receiver, model->fullPlayer(TID_TEAMMATE, 8));
        EXPECT_FLOAT_EQ(entry.value, 30);
        EXPECT_NEAR(entry.firstSpeed, 2.0f, 1e-5f);
        EXPECT_NEAR(entry.target.x, c.ball.x + 20 * std::cos(40 * M_PI / 180), 1e-3);
        EXPECT_NEAR(entry.target.y, c.ball.y + 20 * std::sin(40 * M_PI / 180), 1e-3);
        EXPECT_EQ(entry.firstCycle, 100);
        EXPECT_EQ(entry.lastKickCycle, 100);
        EXPECT_EQ(entry.kickCount, 1);
    }
}

// --------------------------------------------------------- reach simulation

// The candidate of the probe's last search that matches; fails the test
// when there is none.
const PassEntry& find(const Pass& pass, const std::function<bool(const PassEntry&)>& match)
{
    const std::vector<PassEntry>& all = pass.getCandidates();
    const auto found = std::find_if(all.begin(), all.end(), match);
    EXPECT_NE(found, all.end());
    static const PassEntry none;
    return found == all.end() ? none : *found;
}

TEST_F(PassTest, APassIsRejectedWhenAnOpponentReachesTheBallFirst)
{
    build->ball(0.5f, 0);
    build->player(TID_TEAMMATE, 7, 20, 0);
    build->player(TID_OPPONENT, 2, 25, -25); // keeps 7 onside
    struct Case {
        const char* name;
        Point opponent;
        bool playable;
    };
    for (const Case& c : {Case{"an opponent beside the way", {8, 1}, false}, Case{"the way clear", {8, 15}, true}}) {
        Player& opponent = build->player(TID_OPPONENT, 4, c.opponent.x, c.opponent.y);
        refresh();
        PassProbe pass(*model);
        pass.generate();
        pass.simulate();
        pass.select();
        const PassEntry& to7 = find(pass, [](const PassEntry& e) { return e.type == DIRECT && e.receiverNum == 7; });
        if (c.playable) {
            EXPECT_LT(to7.tmmReachCycle, to7.oppReachCycle) << c.name;
            EXPECT_GT(to7.value, Pass::PLAYABLE) << c.name;
            // The receiver meets the ball before it is at his feet.
            EXPECT_GT(to7.receivePoint.x, 10) << c.name;
            EXPECT_LT(to7.receivePoint.x, 20) << c.name;
        } else {
            EXPECT_LT(to7.oppReachCycle, to7.tmmReachCycle) << c.name;
            EXPECT_FLOAT_EQ(to7.value, Pass::NO_VALUE) << c.name;
            // The opponent takes the ball on its way past him.
            EXPECT_NEAR(to7.oppReachPoint.x, c.opponent.x, 2) << c.name;
        }
        WorldModelBuilder::forget(opponent);
    }
}

TEST_F(PassTest, OnlyTheNamedReceiverTakesADirectPassForUs)
{
    build->ball(0.5f, 0);
    build->player(TID_TEAMMATE, 7, 10, 0);
    build->player(TID_TEAMMATE, 8, 20, 0);
    build->player(TID_OPPONENT, 4, 25, 25);
    refresh();
    PassProbe pass(*model);
    pass.generate();
    pass.simulate();

    // Teammate 7 stands in the way of the pass to 8 but does not take it.
    const PassEntry& to8 = find(pass, [](const PassEntry& e) { return e.type == DIRECT && e.receiverNum == 8; });
    EXPECT_EQ(to8.receiver, model->fullPlayer(TID_TEAMMATE, 7));
    EXPECT_GT(to8.receivePoint.x, 12);
    // A pass into space along the same line goes to whoever of ours is
    // first: the kicker himself or teammate 7, never 8 behind him.
    const PassEntry& along0 = find(pass, [](const PassEntry& e) {
        return e.type == INDIRECT && std::fabs(e.target.y) < 0.01f && e.target.x > 0 && e.firstSpeed == 2.0f;
    });
    EXPECT_TRUE(along0.receiverNum == 7 || along0.receiverNum == 10) << along0.receiverNum;
    EXPECT_LT(along0.receivePoint.x, 12);
}

TEST_F(PassTest, TheReachTableAssumesAGoalieWhenNoneWasSeenLately)
{
    build->ball(0.5f, 0);
    build->player(TID_TEAMMATE, 7, 10, 0).setSimCounter(4);
    build->player(TID_TEAMMATE, 8, 10, 5).setSimCounter(5);
    build->player(TID_OPPONENT, 3, 30, 0).setSimCounter(11);
    build->player(TID_OPPONENT, 4, 30, 5).setSimCounter(12);
    build->halfPlayer(TID_OPPONENT, 0, 25, 0).setSimCounter(5);
    build->halfPlayer(TID_OPPONENT, 1, 25, 5).setSimCounter(6);
    Player& goalie = build->player(TID_OPPONENT, 1, 50, 0, true);
    struct Case {
        unsigned int goalieAge;
        bool assumed;
    };
    for (const Case& c : {Case{11, false}, Case{12, true}}) {
        goalie.setSimCounter(c.goalieAge);
        PassProbe pass(*model);
        pass.buildPlayerFastIC();
        std::vector<const Player*> players;
        for (const FastICEntry& entry : pass.playerFastIC->getEntries())
            players.push_back(entry.player);
        // The body, teammate 7, the goalie while seen within 11 cycles,
        // opponent 3, the half-known opponent of slot 0, and the goalie
        // assumed when none was seen.
        ASSERT_EQ(players.size(), 5u) << c.goalieAge;
        EXPECT_EQ(players[0], &body());
        EXPECT_EQ(players[1], model->fullPlayer(TID_TEAMMATE, 6));
        if (c.assumed) {
            EXPECT_EQ(players[2], model->fullPlayer(TID_OPPONENT, 2));
            EXPECT_EQ(players[3], model->halfPlayer(TID_OPPONENT, 0));
            const Player& assumed = *players[4];
            EXPECT_TRUE(assumed.isGoalie());
            EXPECT_EQ(assumed.getTeamId(), TID_OPPONENT);
            EXPECT_EQ(assumed.getUniNum(), 1u);
            EXPECT_EQ(assumed.getPos().asPoint(), Point(42, 0));
            EXPECT_FLOAT_EQ(pass.playerFastIC->getEntries()[4].dashScale, 1.2f);
        } else {
            EXPECT_EQ(players[2], &goalie);
            EXPECT_EQ(players[3], model->fullPlayer(TID_OPPONENT, 2));
            EXPECT_EQ(players[4], model->halfPlayer(TID_OPPONENT, 0));
        }
    }
}

TEST_F(PassTest, DelaysOfThePlayersDependOnThePassAndWhatIsKnownOfThem)
{
    build->ball(0.5f, 0);
    Player& fresh = build->player(TID_TEAMMATE, 7, 10, 0);
    fresh.setBodyDirCounter(0);
    build->player(TID_TEAMMATE, 8, 10, 5); // body direction never seen
    Player& opponent = build->player(TID_OPPONENT, 4, 30, 5);
    opponent.setSimCounter(4);
    opponent.setBodyDirCounter(0);
    build->player(TID_OPPONENT, 5, 30, -5).setSimCounter(4); // body direction never seen
    build->player(TID_OPPONENT, 1, 50, 0, true).setBodyDirCounter(0);
    refresh();

    struct Case {
        const char* name;
        PassType type;
        int kickCount;
        int firstCycle, lastKickCycle; // now is 100
        Point ball, target;
        int body, fresh, stale;           // extra cycles of our players
        int opponent, staleOpponent, goalie; // and of theirs
        int posAge;                         // of the opponents seen 4 cycles ago
    };
    const Case cases[] = {
        {"one kick planned now", DIRECT, 1, 100, 100, {0.5f, 0}, {10, 0}, 0, 0, 1, 0, 1, 2, 12},
        {"three kicks planned now", INDIRECT, 3, 100, 102, {0.5f, 0}, {20, 0}, -2, -2, -1, 0, 1, 2, 12},
        {"two kicks planned now", DIRECT, 2, 100, 101, {0.5f, 0}, {10, 0}, -1, -1, 0, 0, 1, 2, 12},
        {"the last of two kicks", DIRECT, 1, 99, 100, {0.5f, 0}, {10, 0}, -1, -1, 0, 0, 1, 2, 12},
        {"the second of three kicks", DIRECT, 2, 99, 101, {0.5f, 0}, {10, 0}, -2, -2, -1, 0, 1, 2, 12},
        {"the last of three kicks", DIRECT, 1, 98, 100, {0.5f, 0}, {10, 0}, -1, -1, 0, 0, 1, 2, 12},
        {"through pass outwards", BREAKER, 1, 100, 100, {0.5f, 0}, {30, 5}, 0, 0, 1, 0, 1, 2, 4},
        {"through pass inwards", BREAKER, 1, 100, 100, {0.5f, 8}, {30, 5}, 0, 0, 1, 0, 0, 0, 4},
        {"the ball beyond x 20: no goalie delay", DIRECT, 1, 100, 100, {25, 0}, {30, 0}, 0, 0, 1, 0, 1, 0, 12},
        {"ball and target beyond x 34", DIRECT, 1, 100, 100, {35, 0}, {40, 0}, 0, 0, 1, 1, 2, 1, 12},
        {"through pass beyond x 34", BREAKER, 1, 100, 100, {35, 0}, {40, 0}, 0, 0, 1, 0, 1, 0, 4},
    };
    for (const Case& c : cases) {
        build->ball(c.ball.x, c.ball.y);
        PassProbe pass(*model);
        pass.buildPlayerFastIC();
        PassEntry entry;
        entry.type = c.type;
        entry.kickCount = c.kickCount;
        entry.firstCycle = c.firstCycle;
        entry.lastKickCycle = c.lastKickCycle;
        entry.target = c.target;
        pass.setPlayerDelays(entry);
        const std::vector<FastICEntry>& entries = pass.playerFastIC->getEntries();
        const auto of = [&entries](const Player* player) {
            return *std::find_if(entries.begin(), entries.end(),
                                 [player](const FastICEntry& e) { return e.player == player; });
        };
        EXPECT_EQ(of(&body()).extraCycles, c.body) << c.name;
        EXPECT_EQ(of(&fresh).extraCycles, c.fresh) << c.name;
        EXPECT_EQ(of(model->fullPlayer(TID_TEAMMATE, 7)).extraCycles, c.stale) << c.name;
        EXPECT_EQ(of(&opponent).extraCycles, c.opponent) << c.name;
        EXPECT_EQ(of(model->fullPlayer(TID_OPPONENT, 4)).extraCycles, c.staleOpponent) << c.name;
        EXPECT_EQ(of(model->fullPlayer(TID_OPPONENT, 0)).extraCycles, c.goalie) << c.name;
        EXPECT_EQ(of(&opponent).extraDistance, c.posAge) << c.name;
        EXPECT_EQ(of(model->fullPlayer(TID_OPPONENT, 0)).extraDistance, 0) << c.name;
    }
}

TEST_F(PassTest, TheBallIsFollowedUntilItLeavesTheKicker)
{
    struct Case {
        const char* name;
        float bodyVx;
        float speed;
        int cycles;
    };
    // The ball half a metre ahead of the kicker, his reach 1.085 m.
    const Case cases[] = {
        {"fast: gone after one cycle", 0, 2.0f, 1},
        {"slow: gone after two", 0, 0.4f, 2},
        {"very slow: still near after two", 0, 0.2f, 0},
        {"the kicker running after it", 0.3f, 0.4f, 0},
    };
    for (const Case& c : cases) {
        build->body(0, 0);
        body().getVel().setByCartesian(c.bodyVx, 0);
        build->ball(0.5f, 0);
        PassProbe pass(*model);
        Point position(0.5f, 0);
        Point velocity(c.speed, 0);
        EXPECT_EQ(pass.simulateRelease(position, velocity), c.cycles) << c.name;

        // The ball model: one cycle, and a second one unless the ball left.
        Ball rolled = ball();
        rolled.getVel().setByCartesian(c.speed, 0);
        for (int i = 0; i < (c.cycles == 1 ? 1 : 2); ++i)
            rolled.simulateByDynamics(body(), 0, BS_NONE, Object::NO_COUNT);
        EXPECT_NEAR(position.x, rolled.getPos().getX(), 1e-5f) << c.name;
        EXPECT_NEAR(velocity.x, rolled.getVel().getX(), 1e-5f) << c.name;
    }
}

// ---------------------------------------------------- execution and saying

// The kicker 10 with the ball half a metre ahead and one teammate, 7, 15 m
// ahead (an opponent far out keeps him onside). No direction has been in
// view for long, so the search finds only the direct pass to 7.
class PassExecutionTest : public PassTest {
protected:
    void SetUp() override
    {
        PassTest::SetUp();
        build->ball(0.5f, 0);
        build->player(TID_TEAMMATE, 7, 15, 0);
        build->player(TID_OPPONENT, 2, 25, -25);
        seeNothing();
    }

    // The teammate 7 hears what the kicker says with this record.
    void expectHeardBy7(const DecideCommonTypes& form, const Command* command, int cycle)
    {
        WorldModel listener;
        WorldModelBuilder listenerBuild(listener, 7);
        listener.setCurCycle(model->getCurCycle());
        SayDecision say(model.get());
        say.decide(command, form.sayForm);
        const std::unique_ptr<Command> sayCommand = say.getSayCommand();
        ASSERT_NE(sayCommand, nullptr);
        const std::string text = sayCommand->toString();
        listener.parseTeammateHear(0, 10, text.substr(5, text.size() - 6));
        EXPECT_EQ(listener.getHeardPassReceiver(), 7);
        EXPECT_EQ(listener.getHeardPassCycle(), cycle);
        EXPECT_EQ(listener.getHeardPassSender(), 10);
    }
};

TEST_F(PassExecutionTest, AOneKickPassLeavesWithItsVelocityAndIsAnnounced)
{
    // An opponent behind the kicker, 3 cycles from the ball: no time for a
    // second kick.
    build->player(TID_OPPONENT, 4, -2.5f, 0);
    refresh();
    ASSERT_LE(oppReach(), 4);

    Pass pass(*model);
    EXPECT_GT(pass.getValue(), Pass::PLAYABLE);
    const PassEntry& best = pass.getBestPass();
    ASSERT_EQ(best.type, DIRECT);
    ASSERT_EQ(best.receiverNum, 7);
    ASSERT_EQ(best.kickCount, 1);
    // 1.5 m per cycle left after 14.5 m of rolling.
    const float firstSpeed = 1.5f + (1 - BALL_DECAY) * 14.5f;
    EXPECT_NEAR(best.firstSpeed, firstSpeed, 1e-5f);

    DecideCommonTypes form;
    form.headForm.tnMode = TNM_LOOK_CAREFULLY;
    form.sayForm.addSayType(SAY_BALL_OWNER);
    pass.execute(form);
    const std::unique_ptr<Command> command = pass.getCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(pass.getCommand(), nullptr);

    // The ball model: the kick gives the ball the pass's velocity.
    const Vector velocity = velocityAfter(command.get());
    EXPECT_NEAR(velocity.getX(), firstSpeed, 1e-3f);
    EXPECT_NEAR(velocity.getY(), 0, 1e-3f);

    // The pass replaces the ball-owner say; the neck is left alone, and
    // nothing is kept for the next cycles.
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY);
    EXPECT_EQ(form.sayForm.sayTypes, std::vector<int>{SAY_PASS});
    EXPECT_EQ(form.sayForm.passCycle, 100u);
    EXPECT_EQ(form.sayForm.passReceiver, 7);
    EXPECT_EQ(form.sayForm.passCycleSpan, 0);
    EXPECT_EQ(form.sayForm.passBallPos.asPoint(), Point(0.5f, 0));
    EXPECT_NEAR(form.sayForm.passBallVel.getMagnitude(), firstSpeed, 1e-5f);
    EXPECT_NEAR(form.sayForm.passBallVel.getDirection(), 0, 1e-3f);
    EXPECT_EQ(Pass::lastPass.kickCount, 0);
    expectHeardBy7(form, command.get(), 100);
}

TEST_F(PassExecutionTest, ATwoKickPassIsContinuedInTheNextCycle)
{
    // No opponent near: the kicker takes a second kick to look along the
    // pass, which he has not seen for long.
    refresh();
    Pass first(*model);
    EXPECT_GT(first.getValue(), Pass::PLAYABLE);
    ASSERT_EQ(first.getBestPass().receiverNum, 7);
    ASSERT_EQ(first.getBestPass().kickCount, 2);

    DecideCommonTypes form;
    first.execute(form);
    const std::unique_ptr<Command> firstKick = first.getCommand();
    ASSERT_NE(firstKick, nullptr);
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_TO_RECEIVER);
    EXPECT_EQ(form.headForm.targetNum, 7);
    EXPECT_EQ(Pass::lastPass.kickCount, 1);
    EXPECT_EQ(Pass::lastPass.firstCycle, 100);
    EXPECT_EQ(Pass::lastPass.lastKickCycle, 101);
    EXPECT_EQ(form.sayForm.passCycle, 101u);
    EXPECT_EQ(form.sayForm.passCycleSpan, 1);
    expectHeardBy7(form, firstKick.get(), 101);

    // The first kick keeps the ball within reach for the second.
    advance(firstKick.get());
    ASSERT_TRUE(model->isBallKickable());
    const float firstSpeed = first.getBestPass().firstSpeed;

    // Cycle 101: the pass is offered again, worth 15 more as a pass in
    // progress than if it were planned now, and played with its last kick.
    PassProbe next(*model);
    next.generate();
    next.simulate();
    next.select();
    const PassEntry& continued = find(next, [](const PassEntry& e) { return e.firstCycle == 100; });
    EXPECT_EQ(continued.kickCount, 1);
    EXPECT_EQ(continued.receiverNum, 7);
    EXPECT_FLOAT_EQ(continued.firstSpeed, firstSpeed);
    PassEntry planned = continued;
    planned.firstCycle = 101;
    EXPECT_NEAR(continued.value, next.evaluate(planned) + 15, 1e-3f);
    EXPECT_EQ(next.getBestPass().firstCycle, 100);

    DecideCommonTypes nextForm;
    next.execute(nextForm);
    const std::unique_ptr<Command> lastKick = next.getCommand();
    ASSERT_NE(lastKick, nullptr);
    const float direction = directionOf(ball().getPos().asPoint(), Point(15, 0));
    const Vector velocity = velocityAfter(lastKick.get());
    EXPECT_NEAR(velocity.getMagnitude(), firstSpeed, 1e-3f);
    EXPECT_NEAR(angleDifference(velocity.getDirection(), direction), 0, 0.05f);
    EXPECT_EQ(nextForm.sayForm.passCycle, 101u);
    EXPECT_EQ(nextForm.sayForm.passCycleSpan, 1);

    // Cycle 102: nothing is left to continue.
    advance(lastKick.get());
    PassProbe after(*model);
    after.generate();
    EXPECT_EQ(count(after, [](const PassEntry& e) { return e.firstCycle != 102; }), 0);
}

TEST_F(PassExecutionTest, AFirstKickNotSentIsNotContinued)
{
    refresh();
    // The cycle's first decision plans the two-kick pass; a repeated
    // decision of the same cycle starts from the state the cycle began
    // with, and chooses something else.
    DecisionState::save();
    Pass first(*model);
    first.getValue();
    ASSERT_EQ(first.getBestPass().kickCount, 2);
    DecideCommonTypes form;
    first.execute(form);
    EXPECT_EQ(Pass::lastPass.lastKickCycle, 101);
    DecisionState::restore();

    model->setCurCycle(101);
    refresh();
    PassProbe next(*model);
    next.generate();
    EXPECT_EQ(count(next, [](const PassEntry& e) { return e.firstCycle != 101; }), 0);
}

TEST_F(PassExecutionTest, NoPassPlayedYetIsNoPassInProgress)
{
    // The record of no pass says its last kick is in cycle 30000; one cycle
    // later there is still nothing to continue.
    model->setCurCycle(PassEntry::NOT_PLANNED + 1);
    refresh();
    PassProbe pass(*model);
    pass.generate();
    EXPECT_EQ(count(pass, [](const PassEntry& e) { return e.firstCycle != PassEntry::NOT_PLANNED + 1; }), 0);
    EXPECT_EQ(countType(pass, DIRECT), 1);
}

TEST_F(PassExecutionTest, AThreeKickPassIntoSpaceLooksAlongItsWay)
{
    model->setCurCycle(200);
    refresh();
    PassProbe pass(*model);
    pass.bestPass.type = INDIRECT;
    pass.bestPass.target = Point(20.5f, 20);
    pass.bestPass.firstSpeed = 2.7f;
    pass.bestPass.kickCount = 3;
    pass.bestPass.firstCycle = 200;
    pass.bestPass.lastKickCycle = 202;
    pass.bestPass.receiverNum = 10;
    pass.bestPass.receiver = &body();
    pass.bestPass.value = 20;

    DecideCommonTypes form;
    pass.execute(form);
    ASSERT_NE(pass.getCommand(), nullptr);
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_TO_DIR);
    EXPECT_NEAR(form.headForm.direction, 45, 1e-3f);
    EXPECT_EQ(Pass::lastPass.kickCount, 2);
    EXPECT_EQ(Pass::lastPass.lastKickCycle, 202);
    // The kicker himself may be the teammate found first.
    EXPECT_EQ(form.sayForm.passReceiver, 10);
    EXPECT_EQ(form.sayForm.passCycle, 202u);
    EXPECT_EQ(form.sayForm.passCycleSpan, 2);
    EXPECT_NEAR(form.sayForm.passBallVel.getDirection(), 45, 1e-3f);
}

// ---------------------------------------------------------- replayed match

int countValid(const WorldModel& model, TeamId team)
{
    int count = 0;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i)
        if (!Player::isBody(model.fullPlayer(team, i)) && model.fullPlayer(team, i)->isValid())
            ++count;
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i)
        if (model.halfPlayer(team, i)->isValid())
            ++count;
    return count;
}

// Alpha's player 10 in a recorded match, at the first see after which he
// knows eight teammates and eight opponents; the ball, which he never has
// among so many players, is put at rest half a metre in front of him.
class PassReplayTest : public PlayerModelFixture {};

TEST_F(PassReplayTest, ASearchInARecordedSituationPlaysWhatItPlanned)
{
    WorldModel model;
    WorldModelDriver driver(model, false, WorldModelDriver::loadCommands("Alpha_10"));
    bool reached = false;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("player-left-10.txt")) {
        if (driver.feed(line.text) == WorldModelDriver::Result::HANDLED && line.text.rfind("(see ", 0) == 0
            && countValid(model, TID_TEAMMATE) >= 8 && countValid(model, TID_OPPONENT) >= 8) {
            reached = true;
            break;
        }
    }
    ASSERT_TRUE(reached);
    const Body& body = *model.getBody();
    const Vector ahead = body.getPos() + polar(0.5f, body.getBodyDir());
    model.getBall()->updateByHear(ahead.getX(), ahead.getY(), 0, 0, body);
    ASSERT_TRUE(model.isBallKickable());
    model.updateFastIC();

    PassProbe pass(model);
    const float value = pass.getValue();
    ASSERT_FALSE(pass.getCandidates().empty());
    const float ballSpeedMax = model.getBall()->getSpeedMax();
    for (const PassEntry& c : pass.getCandidates()) {
        EXPECT_GE(c.kickCount, 1);
        EXPECT_LE(c.kickCount, 3);
        EXPECT_EQ(c.lastKickCycle, c.firstCycle + c.kickCount - 1);
        EXPECT_GT(c.firstSpeed, 0);
        EXPECT_LE(c.firstSpeed, ballSpeedMax);
        EXPECT_TRUE(c.value == Pass::NO_VALUE || std::isfinite(c.value));
        if (c.value > Pass::PLAYABLE) {
            // A pass worth playing: one of ours is at the ball before them.
            EXPECT_NE(c.receiver, nullptr);
            EXPECT_LT(c.tmmReachCycle, c.oppReachCycle);
        }
    }

    // Among sixteen players the kicker finds a pass, and plays it.
    ASSERT_GT(value, Pass::PLAYABLE);
    const PassEntry best = pass.getBestPass();
    DecideCommonTypes form;
    pass.execute(form);
    const std::unique_ptr<Command> command = pass.getCommand();
    ASSERT_NE(command, nullptr);
    Ball kicked = *model.getBall();
    kicked.simulateByAction(body, command.get(), false);
    if (best.kickCount == 1) {
        const Vector wanted = polar(best.firstSpeed, directionOf(ahead.asPoint(), best.target));
        EXPECT_NEAR(kicked.getVel().getX(), wanted.getX(), 1e-3f);
        EXPECT_NEAR(kicked.getVel().getY(), wanted.getY(), 1e-3f);
    } else {
        // The first of several kicks keeps the ball within reach.
        Body moved = body;
        moved.simulateByDynamics(false);
        kicked.simulateByDynamics(moved, 0, BS_NONE, Object::NO_COUNT);
        EXPECT_LE(kicked.getDistance(moved), moved.getSize() + moved.getKickableMargin() + kicked.getSize());
        EXPECT_EQ(Pass::lastPass.kickCount, best.kickCount - 1);
    }
    EXPECT_EQ(form.sayForm.sayTypes, std::vector<int>{SAY_PASS});
    EXPECT_EQ(form.sayForm.passReceiver, static_cast<int>(best.receiver->getUniNum()));
}
