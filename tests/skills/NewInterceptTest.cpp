/*
 * Tests the intercept planner NewIntercept on hand-built world models. Each test places the ball,
 * and sometimes the body, opponents or a goalkeeper, then builds a planner on the model and runs
 * calculate(). It then reads the planner's ordered solution list, best solution, reach cycle and
 * intercept point, or the command and neck mode that execute() writes. Reach cycles are checked
 * against a FastIC table built for the same situation. The opponent penalty is checked by
 * comparing a contested search with an uncontested one, solution by solution. Setters such as
 * setDelay, setTackleMode, setAvoidOffside, setBall and setMovements are all called before
 * calculate().
 */
#include "skills/NewIntercept.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/SExpression.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// The body's kickable reach with the recorded parameters:
// ball_size 0.085 + player_size 0.3 + kickable_margin 0.7 - 0.055.
constexpr float REACH = 1.03f;

// Writes every solution as kind number, reach cycle, margin, reach radius and value, so a failed
// expectation shows the whole list. Two planners with equal lists give equal strings, which the
// shared-movements test relies on.
std::string describe(const NewIntercept& planner)
{
    std::ostringstream out;
    for (const InterceptSolution& s : planner.getSolutions())
        out << static_cast<int>(s.kind) << "@" << s.reachCycle << " m=" << s.margin << " r=" << s.reachRadius
            << " v=" << s.value << "; ";
    return out.str();
}

// The planner on hand-built situations: the body at (0, 0) facing 0 at rest
// with full stamina unless a test moves it.
class NewInterceptTest : public SkillFixture {
protected:
    // A planner of the model's situation, searched.
    std::unique_ptr<NewIntercept> plan()
    {
        // The planner is searched at once, so callers can read solutions or call execute() on what
        // they get back.
        auto planner = std::make_unique<NewIntercept>(model.get());
        planner->calculate();
        return planner;
    }
    // The first cycle in which the body alone gets the ball by the fast intercept table.
    int fastICReachCycle()
    {
        // The table holds only the body, so its self reach cycle ignores every other player. The
        // player and ball are set before refreshEntries(), and refreshEntries() runs before
        // calculate().
        FastIC table(model.get(), false);
        table.addPlayer(&body(), 0, 1, 1, 0, false);
        table.setBall(*model->getBall(), 0);
        table.refreshEntries();
        table.calculate();
        return table.getSelfReachCycle();
    }
    // The command and neck mode of the planner's execution.
    std::string execute(NewIntercept& planner, TurnNeckMode& neck)
    {
        // A fresh form is filled on each call, so the neck mode read back is the one this
        // execution chose.
        DecideCommonTypes form;
        planner.execute(form);
        neck = form.headForm.tnMode;
        return text(planner.getCommand());
    }
};

TEST_F(NewInterceptTest, RollingBallsReachedAsTheFastInterceptTableSays)
{
    struct Case {
        float x, y, vx, vy;
    };
    // Balls rolling along the body's line, towards it and away from it.
    const Case cases[] = {
        {10, 0, -1, 0}, {6, 0, -0.5f, 0}, {3, 0, 0.5f, 0},  {2, 0, 0, 0},
        {20, 0, -2, 0}, {4, 0, 1, 0},     {15, 0, -0.5f, 0}, {8, 0, 0.3f, 0},
    };
    // FastIC's answer is taken before the planner is built, so both see the same ball. Cases past
    // cycle 5 only require the planner to be no later than the table.
    for (const Case& c : cases) {
        ball(c.x, c.y, c.vx, c.vy);
        const int expected = fastICReachCycle();
        const std::unique_ptr<NewIntercept> planner = plan();
        ASSERT_FALSE(planner->getSolutions().empty()) << c.x;
        // The front of the list is taken as the planner's earliest candidate.
        const unsigned int first = planner->getSolutions().front().reachCycle;
        // Up to cycle 5 both use the same reach; later the planner's radius grows.
        if (expected <= 5)
            EXPECT_EQ(static_cast<int>(first), expected) << c.x << " " << c.vx << ": " << describe(*planner);
        else
            EXPECT_LE(static_cast<int>(first), expected) << c.x << " " << c.vx << ": " << describe(*planner);
        EXPECT_EQ(planner->getSolutions().front().kind, InterceptKind::DASH_PLUS) << c.x;
    }
}

TEST_F(NewInterceptTest, ABallRollingIntoReachFavoursTheDashFoundFirst)
{
    // The ball is 1 m ahead and rolls back 0.5 m a cycle, so in cycle 1 it is at x 0.5, the
    // intercept point checked below.
    ball(1, 0, -0.5f, 0);
    const std::unique_ptr<NewIntercept> planner = plan();
    const InterceptSolution& best = planner->getBestSolution();
    EXPECT_EQ(best.kind, InterceptKind::DASH_PLUS) << describe(*planner);
    EXPECT_EQ(planner->getReachCycle(), 1u);
    EXPECT_FLOAT_EQ(best.margin, 0.3f);
    EXPECT_FLOAT_EQ(best.value, 2.1f);
    EXPECT_NEAR(planner->getInterceptPoint().x, 0.5f, 1e-5);
    // A standing candidate for cycle 1 has the same value 2.1 as the dash, yet the dash is best:
    // on equal values, the one found first wins.
    bool standingToo = false;
    for (const InterceptSolution& s : planner->getSolutions())
        if (s.kind == InterceptKind::NO_DASH && s.reachCycle == 1) {
            standingToo = true;
            EXPECT_FLOAT_EQ(s.value, 2.1f);
        }
    EXPECT_TRUE(standingToo) << describe(*planner);
}

TEST_F(NewInterceptTest, AStandingCandidateFoundFirstHasNoMargin)
{
    // At rest beside the player: no forward or backward dash gets it in cycle 1.
    ball(0, 1);
    const std::unique_ptr<NewIntercept> planner = plan();
    ASSERT_FALSE(planner->getSolutions().empty());
    const InterceptSolution& first = planner->getSolutions().front();
    EXPECT_EQ(first.kind, InterceptKind::NO_DASH) << describe(*planner);
    EXPECT_EQ(first.margin, 0);
    // The expected value works out to 2.5 - 1 - 7.5 = -6.
    EXPECT_FLOAT_EQ(first.value, 2.5f - 1 - 7.5f);
}

TEST_F(NewInterceptTest, OpponentsWhoGetTheBallSoonPunishEveryCandidate)
{
    ball(6, 0, -0.5f, 0);
    const std::unique_ptr<NewIntercept> alone = plan();

    // The opponent at (6, 2) stands right beside the ball's start at (6, 0).
    Player& opponent = build->player(TID_OPPONENT, 7, 6, 2);
    FastIC table(model.get(), false);
    table.addPlayer(&opponent, 0, 1, 1, 0, false);
    table.setBall(*model->getBall(), 0);
    table.refreshEntries();
    table.calculate();
    const int oppReach = table.getFastestOpponentReachCycle();
    // With oppReach below 5, at least the early candidates are penalised.
    ASSERT_LT(oppReach, 5);

    const std::unique_ptr<NewIntercept> contested = plan();
    // Equal counts let the two lists be paired index by index.
    ASSERT_EQ(alone->getSolutions().size(), contested->getSolutions().size());
    for (std::size_t i = 0; i < alone->getSolutions().size(); ++i) {
        const InterceptSolution& a = alone->getSolutions()[i];
        const InterceptSolution& c = contested->getSolutions()[i];
        // For example, a candidate reached in cycle 4 against oppReach 2 gives lead 5 and loses
        // 500. A lead of 0 or less costs nothing.
        const int lead = static_cast<int>(a.reachCycle) + 3 - oppReach;
        EXPECT_FLOAT_EQ(a.value - c.value, lead > 0 ? 100.0f * lead : 0) << a.reachCycle;
    }
}

TEST_F(NewInterceptTest, ADelayedBallStaysWhereItIs)
{
    // Rolling away at 1 m a cycle, the ball would stay out of reach; held
    // for three cycles, three dashes get it.
    ball(2.5f, 0, 1, 0);
    NewIntercept planner(model.get());
    // The delay must be set before calculate() to take effect.
    planner.setDelay(3);
    planner.calculate();
    ASSERT_FALSE(planner.getSolutions().empty());
    for (const InterceptSolution& s : planner.getSolutions()) {
        // While held, the ball stays at its start, x 2.5. That leaves 2.5 - REACH = 1.47 m to
        // cover by dashing.
        if (s.reachCycle <= 3) {
            EXPECT_FLOAT_EQ(s.interceptPoint.getX(), 2.5f) << s.reachCycle;
        }
    }
    EXPECT_EQ(planner.getSolutions().front().reachCycle, 3u) << describe(planner);
}

TEST_F(NewInterceptTest, TackleModeUsesTheTackleRangeAheadOnly)
{
    ball(2.5f, 0.5f, -0.3f, 0);
    NewIntercept planner(model.get());
    planner.setTackleMode(true);
    planner.calculate();
    ASSERT_FALSE(planner.getSolutions().empty());
    for (const InterceptSolution& s : planner.getSolutions()) {
        EXPECT_TRUE(s.kind == InterceptKind::DASH_PLUS || s.kind == InterceptKind::CORRIDOR_PLUS
                    || s.kind == InterceptKind::ONE_TURN || s.kind == InterceptKind::TWO_TURN
                    || s.kind == InterceptKind::THREE_TURN || s.kind == InterceptKind::FOUR_TURN)
            << describe(planner);
        // In tackle mode every candidate gets the same radius, 1.6, in place of REACH.
        EXPECT_FLOAT_EQ(s.reachRadius, 1.6f);
    }
}

TEST_F(NewInterceptTest, AGoalkeeperCatchesInsideOurPenaltyArea)
{
    // The catch radius is sqrt(0.25 + 1.44) = 1.3.
    const float catchRadius = std::sqrt(0.5f * 0.5f + 1.2f * 1.2f);
    struct Case {
        float x;
        float radius;
    };
    // Just inside and just outside x = -36.
    for (const Case& c : {Case{-37, catchRadius}, Case{-34.9f, REACH}}) {
        body().setGoalie(true);
        // The ball is 0.5 m ahead and 0.9 m aside, sqrt(0.25 + 0.81) ≈ 1.03 away, so both cases
        // reach it in cycle 1. Only the radius used differs.
        build->body(c.x - 0.5f, 0);
        ball(c.x, 0.9f);
        const std::unique_ptr<NewIntercept> planner = plan();
        ASSERT_FALSE(planner->getSolutions().empty());
        const InterceptSolution& first = planner->getSolutions().front();
        EXPECT_EQ(first.reachCycle, 1u) << c.x;
        EXPECT_FLOAT_EQ(first.reachRadius, c.radius) << c.x << ": " << describe(*planner);
    }
}

TEST_F(NewInterceptTest, FarBallsWidenTheDashRadiusAndNarrowTheTurnRadius)
{
    ball(45, 0);
    const std::unique_ptr<NewIntercept> planner = plan();
    ASSERT_FALSE(planner->getSolutions().empty());
    for (const InterceptSolution& s : planner->getSolutions()) {
        // A ball 45 m away takes at least 25 cycles, so every candidate falls in the range where
        // radii change.
        ASSERT_GE(s.reachCycle, 25u) << describe(*planner);
        const bool turn = s.kind == InterceptKind::ONE_TURN;
        // Every kind but ONE_TURN expects REACH + 2 = 3.03; ONE_TURN expects REACH - 2.
        EXPECT_NEAR(s.reachRadius, turn ? REACH - 2 : REACH + 2, 1e-4) << static_cast<int>(s.kind);
    }
}

TEST_F(NewInterceptTest, NoSolutionLeavesDefinedResultsAndAnEmptyCommand)
{
    // Without stamina the player cannot dash for the first 50 cycles; the
    // ball runs away sideways.
    body().setStamina(0);
    ball(0, 30, 0, 3);
    const std::unique_ptr<NewIntercept> planner = plan();
    EXPECT_TRUE(planner->getSolutions().empty()) << describe(*planner);
    // With no candidate, the reach cycle is the NO_REACH_CYCLE constant. The intercept point falls
    // back to the ball's current position, (0, 30).
    EXPECT_EQ(planner->getReachCycle(), NewIntercept::NO_REACH_CYCLE);
    EXPECT_EQ(planner->getInterceptPoint(), Point(0, 30));
    TurnNeckMode neck;
    EXPECT_EQ(execute(*planner, neck), "");
    EXPECT_EQ(neck, TNM_LOOK_CAREFULLY_TO_BALL);
    // The command pointer is empty as well as its text.
    EXPECT_FALSE(planner->getCommand());
}

TEST_F(NewInterceptTest, ExecuteBuildsTheCommandOfTheBestKind)
{
    struct Case {
        float ballX, ballY, ballVx;
        int cycle;
        float stamina;
        InterceptKind kind;
        const char* text;
        TurnNeckMode neck;
    };
    // The ball was last seen in cycle 0: "seen" holds in cycle 0 only.
    const Case cases[] = {
        {1, 0, -0.5f, 0, 8000, InterceptKind::DASH_PLUS, "(dash 100.00)", TNM_LOOK_CAREFULLY},
        // Ahead, not seen now: the neck keeps to the ball.
        {1, 0, -0.5f, 5, 8000, InterceptKind::DASH_PLUS, "(dash 100.00)", TNM_LOOK_CAREFULLY_TO_BALL},
        // Far behind: turns first, and the neck keeps to the ball.
        {-10, 0, 0, 0, 8000, InterceptKind::ONE_TURN, "(turn -180.00)", TNM_LOOK_CAREFULLY_TO_BALL},
        {-0.3f, 0.6f, 0, 0, 8000, InterceptKind::NO_DASH, "(turn -0.00)", TNM_LOOK_CAREFULLY},
        {-0.3f, 0.6f, 0, 5, 8000, InterceptKind::NO_DASH, "(turn -0.00)", TNM_LOOK_CAREFULLY_TO_BALL},
        // Behind the player the neck rule applies whenever the ball was seen.
        {-1, 0, -0.3f, 5, 8000, InterceptKind::DASH_MINUS, "(dash -100.00)", TNM_LOOK_CAREFULLY},
        {-0.75f, 0.5f, 0, 5, 8000, InterceptKind::SIDE_DASH, "(dash 100.00 -90.00)", TNM_LOOK_CAREFULLY},
        // With 97 stamina to spare, a quarter of it.
        {-0.75f, 0.5f, 0, 5, 2500, InterceptKind::SIDE_DASH, "(dash 24.25 -90.00)", TNM_LOOK_CAREFULLY},
    };
    for (const Case& c : cases) {
        body().setStamina(c.stamina);
        ball(c.ballX, c.ballY, c.ballVx, 0);
        // The clock moves after the ball is placed. In cycle 5 the ball is therefore five cycles
        // old, which flips the neck mode in the ahead cases but not in those behind.
        model->setCurCycle(c.cycle);
        const std::unique_ptr<NewIntercept> planner = plan();
        EXPECT_EQ(planner->getBestSolution().kind, c.kind) << c.ballX << ": " << describe(*planner);
        TurnNeckMode neck;
        EXPECT_EQ(execute(*planner, neck), c.text) << c.ballX;
        EXPECT_EQ(neck, c.neck) << c.ballX << " in cycle " << c.cycle;
    }
}

TEST_F(NewInterceptTest, NearTheOpponentsGoalTheNeckLooksForTheGoalieEveryOtherCycle)
{
    // The ball at (40, 5) is sqrt(0.09 + 0.36) ≈ 0.67 from the body, within REACH, so standing
    // still is best.
    build->body(40.3f, 4.4f);
    ball(40, 5);
    const TurnNeckMode expected[] = {TNM_LOOK_CAREFULLY_TO_OPP_GOALIE, TNM_LOOK_CAREFULLY};
    // Separate planners alternate the neck mode by cycle parity. Cycle 0 looks for the goalie and
    // cycle 1 looks carefully.
    for (int cycle = 0; cycle < 2; ++cycle) {
        model->setCurCycle(cycle);
        const std::unique_ptr<NewIntercept> planner = plan();
        ASSERT_EQ(planner->getBestSolution().kind, InterceptKind::NO_DASH) << describe(*planner);
        TurnNeckMode neck;
        execute(*planner, neck);
        EXPECT_EQ(neck, expected[cycle]) << cycle;
    }
    // A goalkeeper seen this cycle needs no look; one seen a cycle ago does.
    Player& goalie = build->player(TID_OPPONENT, 1, 50, 0, true);
    for (unsigned int simCounter : {0u, 1u}) {
        // The look-for-the-goalie rhythm carries between planners, so the static reset() gives
        // each sim-counter case the same start.
        NewIntercept::reset();
        goalie.setSimCounter(simCounter);
        model->setCurCycle(0);
        const std::unique_ptr<NewIntercept> planner = plan();
        TurnNeckMode neck;
        execute(*planner, neck);
        EXPECT_EQ(neck, simCounter == 0 ? TNM_LOOK_CAREFULLY : TNM_LOOK_CAREFULLY_TO_OPP_GOALIE) << simCounter;
    }
}

TEST_F(NewInterceptTest, PenaltyModesLookAtTheGoalieWhereverTheBallIs)
{
    // Once the referee's penalty_setup is parsed, the play mode alone sends the neck to the
    // goalie, although the ball is nowhere near the goal.
    model->parseHear(*parse("(hear 0 referee penalty_setup_l)"));
    ASSERT_EQ(model->getPlayMode(), PM_PENALTY_SETUP);
    ball(1, 0, -0.5f, 0);
    model->setCurCycle(0);
    const std::unique_ptr<NewIntercept> planner = plan();
    TurnNeckMode neck;
    EXPECT_EQ(execute(*planner, neck), "(dash 100.00)");
    EXPECT_EQ(neck, TNM_LOOK_CAREFULLY_TO_OPP_GOALIE);
}

TEST_F(NewInterceptTest, AvoidingOffsideHoldsADashThatWouldEndBeyondTheLine)
{
    // The offside line is the ball's x (no opponents): the dash of 0.6 from
    // x - 0.3 ends 0.3 beyond it, from x + 0.5 it ends 1.1 beyond it.
    struct Case {
        float bodyX;
        const char* text;
    };
    for (const Case& c : {Case{9.7f, "(dash 100.00)"}, Case{10.5f, ""}}) {
        build->body(c.bodyX, 0);
        ball(10, 0, 0, 0);
        // The planner searches the ball passed to setBall, one metre ahead of the body and rolling
        // back. The model's ball, moved back to x 10, sets the offside line.
        model->getBall()->getPos().setByCartesian(c.bodyX + 1, 0);
        model->getBall()->getVel().setByCartesian(-0.5f, 0);
        NewIntercept planner(model.get());
        planner.setBall(*model->getBall());
        model->getBall()->getPos().setByCartesian(10, 0);
        planner.setAvoidOffside(true);
        planner.calculate();
        ASSERT_EQ(planner.getBestSolution().kind, InterceptKind::DASH_PLUS) << describe(planner);
        TurnNeckMode neck;
        EXPECT_EQ(execute(planner, neck), c.text) << c.bodyX;
    }
}

TEST_F(NewInterceptTest, DashingIsUselessOnlyWhenThePlayerIsAlreadyClosest)
{
    // No ball is placed here; only isDashUseful is exercised, on hand-made solutions.
    const std::unique_ptr<NewIntercept> planner = plan();
    InterceptSolution onThePlayer;
    onThePlayer.kind = InterceptKind::CORRIDOR_PLUS;
    onThePlayer.reachCycle = 5;
    onThePlayer.interceptPoint = Vector(0.2f, 0);
    // A point 0.2 m from the body is already in reach, so dashing cannot bring it closer.
    EXPECT_FALSE(planner->isDashUseful(onThePlayer));

    InterceptSolution ahead = onThePlayer;
    ahead.interceptPoint = Vector(3, 0);
    EXPECT_TRUE(planner->isDashUseful(ahead));

    // Never within reach: dashing is taken as useful.
    InterceptSolution far = onThePlayer;
    far.interceptPoint = Vector(0, 30);
    EXPECT_TRUE(planner->isDashUseful(far));

    // Backwards for the backward corridor.
    InterceptSolution back = onThePlayer;
    back.kind = InterceptKind::CORRIDOR_MINUS;
    back.interceptPoint = Vector(-3, 0);
    EXPECT_TRUE(planner->isDashUseful(back));
}

TEST(InterceptSolutionText, NamesTheFirstSevenKinds)
{
    const char* const names[] = {"DASH_PLUS", "CORRIDOR_PLUS", "DASH_MINUS", "CORRIDOR_MINUS", "ONE_TURN",
                                 "TWO_TURN",  "THREE_TURN",    "",           "",               ""};
    for (int kind = 0; kind < 10; ++kind) {
        InterceptSolution solution;
        // Kinds 0 to 6 print their names; kinds 7 to 9 print nothing.
        solution.kind = static_cast<InterceptKind>(kind);
        std::ostringstream out;
        out << solution;
        EXPECT_EQ(out.str(), names[kind]) << kind;
    }
}

} // namespace

namespace {

TEST_F(NewInterceptTest, SharedMovementsGiveTheSameSolutionsAsMovementsOfItsOwn)
{
    // A moving, turned body; balls kicked several ways from in front of it.
    body().getVel().setByCartesian(0.3f, 0.1f);
    body().setBodyDir(20);
    // One Movements is built for the body itself, and another for a copy moved to (5, 5). isFor
    // tells them apart.
    const NewIntercept::Movements shared(*model, body());
    Body other = body();
    other.getPos().setByCartesian(5, 5);
    const NewIntercept::Movements foreign(*model, other);
    EXPECT_TRUE(shared.isFor(body()));
    EXPECT_FALSE(foreign.isFor(body()));

    for (const Point& velocity : {Point(1.5f, 0), Point(0.5f, 1.2f), Point(-1, -0.4f), Point(2.4f, 0.8f)}) {
        ball(0.6f, 0.2f, velocity.x, velocity.y);
        const std::string alone = describe(*plan());
        // Both the matching and the non-matching Movements must leave the solutions unchanged.
        for (const NewIntercept::Movements* movements : {&shared, &foreign}) {
            NewIntercept planner(model.get());
            planner.setMovements(movements);
            planner.calculate();
            EXPECT_EQ(describe(planner), alone) << velocity;
            // A non-empty reference keeps the comparison from passing on two empty lists.
            EXPECT_FALSE(alone.empty());
        }
    }
}

} // namespace
