#include "decision/GoalieDecision.h"

#include "agent/DecideCommonTypes.h"
#include "agent/SayDecision.h"
#include "foundation/Command.h"
#include "foundation/SExpression.h"
#include "sharedstate/DecisionState.h"
#include "skills/FastKickToDir.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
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
#include <vector>

namespace {

std::string text(const std::unique_ptr<Command>& command)
{
    return command ? command->toString() : "null";
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Where the bisector of the goal mouth (posts at (-52.5, +-7.2)) seen from
// (px, py) crosses the line x = lineX: the mean of the two post directions.
double bisectorCrossingY(double px, double py, double lineX)
{
    const double up = std::atan2(7.2 - py, -52.5 - px);
    double mouth = std::atan2(-7.2 - py, -52.5 - px) - up;
    if (mouth > M_PI)
        mouth -= 2 * M_PI;
    if (mouth < -M_PI)
        mouth += 2 * M_PI;
    return py + std::tan(up + mouth / 2) * (lineX - px);
}

// The goalkeeper (uniform number 1, goalie flag) with the recorded server's
// parameters: catchable_area_l 1.2 and catchable_area_w 1, so the catch
// radius is 1.3 and the diagonal atan(0.5 / 1.2) = 22.62 degrees; the
// kickable distance is 1.03.
class GoalieDecisionTest : public PlayerModelFixture {
protected:
    void SetUp() override
    {
        PlayerModelFixture::SetUp();
        model = std::make_unique<WorldModel>();
        build = std::make_unique<WorldModelBuilder>(*model, 1);
        model->getBody()->setGoalie(true);
        Body& body = build->body(-50, 0);
        body.setStamina(8000);
        body.setEffort(1);
        model->setCurCycle(100);
    }
    void TearDown() override
    {
        build.reset();
        model.reset();
        PlayerModelFixture::TearDown();
    }
    // The decision with the real fast intercept table; its command's text.
    std::string decide()
    {
        model->updateFastIC();
        form = DecideCommonTypes();
        GoalieDecision goalie(*model);
        goalie.decide(form);
        return text(goalie.getCommand());
    }
    size_t logEnd() const { return mainLog->text().size(); }
    bool loggedSince(size_t from, const std::string& text) const
    {
        return mainLog->text().find(text, from) != std::string::npos;
    }

    std::unique_ptr<WorldModel> model;
    std::unique_ptr<WorldModelBuilder> build;
    DecideCommonTypes form;
};

TEST_F(GoalieDecisionTest, TheLineFollowsTheReachPointAndThePlaceItsViewOfTheGoal)
{
    struct Case {
        const char* what;
        float ballX, ballY;
        // A first fast intercept result at this reach point, when given.
        bool reachGiven;
        float reachX, reachY;
        float line;
        double y;
    };
    const Case cases[] = {
        {"ball at the centre", 0, 0, false, 0, 0, -49, 0},
        {"far behind our goal", -60, 0, false, 0, 0, -51.3f, -7.2},
        {"far up the field", 60, 0, false, 0, 0, -47, 0},
        {"ball behind the line, y 0", -52, 0, false, 0, 0, -51.3f, -7.2},
        {"ball behind the line, y 0.1", -52, 0.1f, false, 0, 0, -51.3f, 7.2},
        {"ball wide in our half", -30, 15, false, 0, 0, -50.5f, bisectorCrossingY(-30, 15, -50.5)},
        {"reach point below the axis", 10, 10, true, -20, -12, -50, bisectorCrossingY(-20, -12, -50)},
        {"reach point between the line and the goal", -45, 3, true, -52, 3, -51.3f, 7.2},
        {"result without a reach point", 0, 0, true, 1000, 1000, -47, bisectorCrossingY(1000, 1000, -47)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build->ball(c.ballX, c.ballY);
        std::vector<FastICResult>& results = model->getFastIC().getResults();
        results.clear();
        if (c.reachGiven)
            results.push_back(FastICResult{5, false, 3, Point(c.reachX, c.reachY), nullptr});
        GoalieDecision goalie(*model);
        EXPECT_NEAR(goalie.getGoalieLine(), c.line, 1e-5);
        EXPECT_NEAR(goalie.getGoalieY(), c.y, 1e-3);
    }
}

TEST_F(GoalieDecisionTest, CatchesStraightAheadWithTheCatchableAreasDiagonal)
{
    // Straight ahead, half a metre away: catchable, and kickable too.
    build->ball(-49.5f, 0);
    ASSERT_TRUE(model->isBallKickable());
    EXPECT_EQ(decide(), "(catch 22.62)");
    EXPECT_TRUE(logged("zavieye catch = 0.00 diagonal = 22.62 end = -22.62"));
    EXPECT_TRUE(logged("ball is catchable, and !backPass. catch ball"));
    // Its says: the ball owner (seen now, never heard), then its position.
    EXPECT_EQ(form.sayForm.sayTypes, (std::vector<int>{SAY_BALL_OWNER, SAY_POSITIONING}));
    EXPECT_EQ(form.sayForm.positioningUnum, 1);
    EXPECT_EQ(form.sayForm.positioningPos, Point(-50, 0));
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_BALL);
}

// The ball-owner say names our fastest player when our team gets to the
// ball first and 0 otherwise; the log names only an owner.
TEST_F(GoalieDecisionTest, LogsTheBallOwnerOnlyWhenOurTeamHasOne)
{
    build->ball(0, 0);
    Player& teammate = build->player(TID_TEAMMATE, 5, 0.3f, 0);
    size_t from = logEnd();
    decide();
    EXPECT_EQ(form.sayForm.sayTypes.front(), SAY_BALL_OWNER);
    EXPECT_EQ(form.sayForm.ballOwnerUnum, 5);
    EXPECT_TRUE(loggedSince(from, "lirt : 5"));

    WorldModelBuilder::forget(teammate);
    build->player(TID_OPPONENT, 9, 0.3f, 0);
    from = logEnd();
    decide();
    EXPECT_EQ(form.sayForm.sayTypes.front(), SAY_BALL_OWNER);
    EXPECT_EQ(form.sayForm.ballOwnerUnum, 0);
    EXPECT_FALSE(loggedSince(from, "lirt : "));
}

TEST_F(GoalieDecisionTest, ListensToTheDefendersTwoToEightInTurn)
{
    build->ball(0, 0);
    struct Case {
        int cycle;
        const char* attention;
    };
    for (const Case& c : {Case{700, "(attentionto our 2)"}, Case{706, "(attentionto our 8)"},
                          Case{707, "(attentionto our 2)"}}) {
        model->setCurCycle(c.cycle);
        decide();
        SayDecision say(model.get());
        say.decide(nullptr, form.sayForm);
        EXPECT_EQ(text(say.getAttentionCommand()), c.attention) << c.cycle;
    }
}

TEST_F(GoalieDecisionTest, ABackPassIsCaughtOnlyWhenItWouldRollIntoTheGoal)
{
    struct Case {
        const char* what;
        float bodyX, bodyY;
        float ballX, ballVx, ballVy;
        bool caught;
    };
    // The goalkeeper 1.12 m from the ball (catchable, not kickable) unless
    // the case brings it nearer.
    const Case cases[] = {
        {"between the posts, nobody reaching it before x -52", -51.2f, 0, -52.2f, -0.3f, 0, true},
        {"wide of the posts", -51.2f, 0, -52.2f, -0.1f, 2.5f, false},
        {"the goalkeeper gets to it in front of x -52", -50.5f, 0, -51.5f, -0.3f, 0, false},
        {"the goalkeeper can kick it", -51.6f, 0.2f, -52.2f, -0.3f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->setCurCycle(100);
        build->player(TID_TEAMMATE, 4, -30, 10).setKicking(true);
        build->ball(0, 0);
        decide();
        ASSERT_TRUE(GoalieDecision::backPass);

        model->setCurCycle(110);
        model->fullPlayer(TID_TEAMMATE, 3)->setKicking(false);
        build->body(c.bodyX, c.bodyY);
        build->ball(c.ballX, 0.5f).getVel().setByCartesian(c.ballVx, c.ballVy);
        ASSERT_TRUE(model->isBallCatchable());
        const size_t from = logEnd();
        const std::string command = decide();
        EXPECT_TRUE(GoalieDecision::backPass);
        EXPECT_EQ(loggedSince(from, "sag khord!! backPass mikonim!!!!!"), c.caught);
        EXPECT_EQ(startsWith(command, "(catch "), c.caught) << command;
    }
    // The reach in front of the line is the fast intercept table's.
    build->body(-50.5f, 0);
    build->ball(-51.5f, 0.5f).getVel().setByCartesian(-0.3f, 0);
    model->updateFastIC();
    ASSERT_FALSE(model->getFastIC().getResults().empty());
    EXPECT_GE(model->getFastIC().getResults().front().reachPoint.x, -52);
    // The kickable ball went to the clear.
    EXPECT_TRUE(logged("return clear"));
}

TEST_F(GoalieDecisionTest, ABackPassLastsThirtyCyclesOrUntilAnOpponentKicks)
{
    build->ball(0, 0);
    Player& teammate = build->player(TID_TEAMMATE, 4, -30, 10);
    struct Step {
        int cycle;
        bool teammateKicks, opponentKicks;
        bool backPass;
    };
    const Step steps[] = {
        {100, true, false, true}, {130, false, false, true}, {131, false, false, false},
        {200, true, false, true}, {205, false, true, false},
    };
    Player& opponent = build->player(TID_OPPONENT, 9, 10, 10);
    for (const Step& s : steps) {
        model->setCurCycle(s.cycle);
        teammate.setKicking(s.teammateKicks);
        opponent.setKicking(s.opponentKicks);
        decide();
        EXPECT_EQ(GoalieDecision::backPass, s.backPass) << s.cycle;
    }
}

// The server counts a tackle as a kick for its back-pass rule. A tackler
// shows his mark for several cycles; the tackle counts once, in the cycle
// its mark is first seen, so a later kick of the other side still decides.
TEST_F(GoalieDecisionTest, ATackleCountsAsAKickOnceWhenFirstSeen)
{
    build->ball(0, 0);
    Player& teammate = build->player(TID_TEAMMATE, 4, -30, 10);
    Player& opponent = build->player(TID_OPPONENT, 9, -25, 10);
    struct Step {
        const char* what;
        int cycle;
        bool teammateKicks, teammateTackles, opponentKicks, opponentTackles;
        bool backPass;
    };
    const Step steps[] = {
        {"our tackle first seen", 100, false, true, false, false, true},
        {"their kick while our tackle still shows", 101, false, true, true, false, false},
        {"our tackle still showing", 105, false, true, false, false, false},
        {"our tackler seen without the mark", 110, false, false, false, false, false},
        {"our next tackle", 111, false, true, false, false, true},
        {"their tackle first seen", 112, false, true, false, true, false},
        {"our kick while their tackle still shows", 113, true, false, false, true, true},
        {"their tackle still showing", 115, false, false, false, true, true},
        {"thirty cycles after our kick", 143, false, false, false, true, true},
        {"thirty-one cycles after our kick", 144, false, false, false, false, false},
    };
    for (const Step& s : steps) {
        model->setCurCycle(s.cycle);
        teammate.setKicking(s.teammateKicks);
        teammate.setTackling(s.teammateTackles);
        opponent.setKicking(s.opponentKicks);
        opponent.setTackling(s.opponentTackles);
        decide();
        EXPECT_EQ(GoalieDecision::backPass, s.backPass) << s.what;
    }
    EXPECT_TRUE(logged("teammate 4 tackles"));
    EXPECT_TRUE(logged("opponent 9 tackles"));
}

// After our tackle the goalkeeper catches only a ball rolling into the goal
// (a catch would be the opponents' indirect free kick in our box); after
// their kick it catches again.
TEST_F(GoalieDecisionTest, AfterOurTackleAWideBallIsNotCaughtUntilTheyKick)
{
    Player& teammate = build->player(TID_TEAMMATE, 4, -40, 10);
    Player& opponent = build->player(TID_OPPONENT, 9, -35, 10);
    teammate.setTackling(true);
    build->ball(-40, 9);
    decide();
    ASSERT_TRUE(GoalieDecision::backPass);

    // Catchable (1.12 m), not kickable, rolling wide of the posts.
    model->setCurCycle(103);
    build->body(-51.2f, 0);
    build->ball(-52.2f, 0.5f).getVel().setByCartesian(-0.1f, 2.5f);
    ASSERT_TRUE(model->isBallCatchable());
    ASSERT_FALSE(model->isBallKickable());
    EXPECT_FALSE(startsWith(decide(), "(catch "));

    model->setCurCycle(104);
    opponent.setKicking(true);
    EXPECT_TRUE(startsWith(decide(), "(catch "));
    EXPECT_FALSE(GoalieDecision::backPass);
}

// The body decision can run twice in one cycle, from the state the cycle
// began with: a tackle first seen in that cycle still counts, and one seen
// in an earlier cycle still does not.
TEST_F(GoalieDecisionTest, ARepeatedDecisionCountsATackleAsOneDecisionDoes)
{
    build->ball(0, 0);
    Player& teammate = build->player(TID_TEAMMATE, 4, -30, 10);
    Player& opponent = build->player(TID_OPPONENT, 9, -25, 10);
    const auto decideTwice = [this] {
        DecisionState::save();
        decide();
        DecisionState::restore();
        decide();
    };
    teammate.setTackling(true);
    decideTwice();
    EXPECT_TRUE(GoalieDecision::backPass);
    EXPECT_EQ(GoalieDecision::backPassCycle, 100);

    model->setCurCycle(101);
    opponent.setKicking(true);
    decideTwice();
    EXPECT_FALSE(GoalieDecision::backPass);

    model->setCurCycle(102);
    opponent.setKicking(false);
    decideTwice();
    EXPECT_FALSE(GoalieDecision::backPass);
}

TEST_F(GoalieDecisionTest, CatchesOnTheBorderOfThePenaltyAreaButNotBeyondIt)
{
    struct Case {
        float ballX;
        bool caught;
    };
    for (const Case& c : {Case{-36, true}, Case{-35.5f, false}}) {
        build->body(-35.2f, 0.8f);
        build->ball(c.ballX, 0);
        ASSERT_TRUE(model->isBallCatchable());
        EXPECT_EQ(startsWith(decide(), "(catch "), c.caught) << c.ballX;
    }
}

// Sixteen opponents in a ring of radius 3 about the ball: every clear is won
// by an opponent within a few metres, so no clear is found.
class GoalieWithoutClearTest : public GoalieDecisionTest {
protected:
    void surround(float ballX, float ballY)
    {
        build->ball(ballX, ballY);
        for (int k = 0; k < 16; ++k) {
            const float angle = static_cast<float>(k) * 22.5f * static_cast<float>(M_PI) / 180;
            const float x = ballX + 3 * std::cos(angle);
            const float y = ballY + 3 * std::sin(angle);
            if (k < 11)
                build->player(TID_OPPONENT, static_cast<unsigned int>(k + 1), x, y);
            else
                build->halfPlayer(TID_OPPONENT, k - 11, x, y);
        }
    }
    // The full kick from the ball along the direction away from our goal.
    std::string kickAway(float direction)
    {
        FastKickToDir kick(direction, *model->getBall(), *model->getBody());
        return text(kick.getCommand());
    }
};

TEST_F(GoalieWithoutClearTest, CatchesWhereTheRulesAllowItAndKicksAwayElsewhere)
{
    // Inside the penalty area with a teammate at the ball (so no catch came
    // first), no back pass: the catch.
    build->body(-40, 0);
    surround(-39.5f, 0);
    Player& beside = build->player(TID_TEAMMATE, 2, -39.5f, -0.8f);
    ASSERT_TRUE(model->isBallKickable());
    ASSERT_TRUE(model->isBallKickableForTeammate());
    ASSERT_FALSE(model->isBallKickableForOpponent());
    size_t from = logEnd();
    EXPECT_EQ(decide(), "(catch 22.62)");
    EXPECT_TRUE(loggedSince(from, "clear value is false"));
    WorldModelBuilder::forget(beside);

    // After a teammate's kick a catch would be a back pass: kicked away from
    // our goal's centre, straight up the field.
    Player& passer = build->player(TID_TEAMMATE, 4, -20, 20);
    passer.setKicking(true);
    from = logEnd();
    EXPECT_EQ(decide(), kickAway(0));
    EXPECT_TRUE(GoalieDecision::backPass);
    EXPECT_TRUE(loggedSince(from, "clear value is false"));
    WorldModelBuilder::forget(passer);
    passer.setKicking(false);

    // Outside the penalty area, no back pass any more: kicked away from our
    // goal's centre as well.
    model->setCurCycle(200);
    build->body(-30, 6);
    surround(-29.5f, 6);
    from = logEnd();
    const std::string command = decide();
    EXPECT_TRUE(loggedSince(from, "clear value is false"));
    EXPECT_FALSE(GoalieDecision::backPass);
    EXPECT_EQ(command, kickAway(static_cast<float>(std::atan2(6.0, 23.0) * 180 / M_PI)));
    EXPECT_FALSE(startsWith(command, "(catch "));
}

TEST_F(GoalieDecisionTest, RunsAtTheBallNearTheGoalAndOtherwiseKeepsItsLine)
{
    struct Case {
        float bodyX;
        const char* branch;
    };
    // Our only player near the ball, an opponent next to it who gets it
    // first (the goalkeeper's interception refused): within 8 m of the
    // goal's centre the goalkeeper runs at the ball, from 8 m on it keeps
    // its line.
    build->ball(-30, 10);
    build->player(TID_OPPONENT, 9, -29, 10);
    for (const Case& c : {Case{-44.6f, "Goalie Blocking!!!"}, Case{-44.5f, "Goalie Positioning Selected"}}) {
        build->body(c.bodyX, 0);
        const size_t from = logEnd();
        decide();
        EXPECT_TRUE(loggedSince(from, c.branch)) << c.bodyX;
    }
}

TEST_F(GoalieDecisionTest, OnItsPlaceItTurnsAlongTheLineTowardsTheBallsSide)
{
    // A teammate at a ball far up the field, an opponent beside it: the
    // goalkeeper keeps its line (x -49, y 0 for a ball on the axis) and
    // faces along it, +90 when level with the ball or below it, -90 when
    // above it.
    struct Case {
        float ballY;
        const char* command;
    };
    for (const Case& c : {Case{0, "(turn -90.00)"}, Case{-1, "(turn 90.00)"}, Case{1, "(turn -90.00)"}}) {
        build->ball(0, c.ballY);
        build->player(TID_TEAMMATE, 5, 0.3f, c.ballY);
        build->player(TID_OPPONENT, 9, 1, c.ballY);
        build->body(-49, 0);
        EXPECT_EQ(decide(), c.command) << c.ballY;
        // The ball 49 m away leaves the neck alone, but the refused
        // interception plans have turned it to the ball.
        EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_BALL);
    }
}

TEST_F(GoalieDecisionTest, TheNeckFollowsTheBallNearOrFar)
{
    // Nearer than 25 m the decision turns the neck to the ball itself; at
    // 25 m and beyond the interception plans it always tries do so, even
    // when an opponent gets the ball first and they are refused.
    for (const float ballX : {-24.9f, -25.0f, -25.1f}) {
        build->ball(ballX, 0);
        build->player(TID_TEAMMATE, 5, ballX + 0.3f, 0);
        build->player(TID_OPPONENT, 9, ballX - 1, 0);
        const size_t from = logEnd();
        decide();
        EXPECT_TRUE(loggedSince(from, "intercept value is false")) << ballX;
        EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_BALL) << ballX;
    }
}


// ------------------------------------------- set plays and the back-pass rule

// The goalkeeper's whole body decision, cycle by cycle, with the play mode
// heard from the referee as the left side's goalkeeper hears it: during a
// set play the set-play decision runs, in play on the goalkeeper's. The
// server counts the kick that ends a set play as every other kick.
class GoalieSetPlayTest : public DecisionFixture {
protected:
    void SetUp() override
    {
        DecisionFixture::SetUp();
        useBody(1, -50, 0);
        model->setSide(SI_LEFT);
    }
    // The next cycle: the server's time and the count of sense_bodies.
    void cycle(int c)
    {
        model->setCurCycle(c);
        model->setCycleCount(c);
    }
    void referee(const std::string& word)
    {
        model->parseHear(*SExpression::parseMessage("(hear " + std::to_string(model->getCurCycle())
                                                    + " referee " + word + ")"));
    }
    // A cycle of the set play, the ball at its spot.
    void setPlayCycle(int c, float ballX, float ballY)
    {
        cycle(c);
        ball(ballX, ballY);
        ASSERT_NE(model->getPlayMode(), PM_PLAY_ON);
        decideBody();
    }
    // A play-on cycle with the ball far up the field.
    void playOnCycle(int c)
    {
        cycle(c);
        build->body(-50, 0);
        ball(0, 0);
        ASSERT_EQ(model->getPlayMode(), PM_PLAY_ON);
        decideBody();
    }
    // A ball lying 1.21 m before the goalkeeper, nobody else near it: he can
    // catch it and not kick it, and as it does not roll into the goal he
    // catches it only when no back pass is pending.
    bool catchesTheBallAt(int c)
    {
        cycle(c);
        build->body(-50, 0);
        ball(-48.9f, 0.5f);
        EXPECT_TRUE(model->isBallCatchable());
        EXPECT_FALSE(model->isBallKickable());
        EXPECT_EQ(model->getPlayMode(), PM_PLAY_ON);
        return startsWith(decideBody(), "(catch ");
    }
};

// Our 3 takes a kick-in near our corner and passes to the goalkeeper, who
// has not seen the kick: 12 cycles later the ball reaches him at
// (-46.9, 15.3), within his catch. A catch would be a back pass.
TEST_F(GoalieSetPlayTest, OurKickInPassedBackIsNotCaught)
{
    Player& kicker = teammate(3, -52.2f, 34.4f);
    const Point spot(-51.8f, 34);
    cycle(300);
    referee("kick_in_l");
    setPlayCycle(300, spot.x, spot.y);

    // The pass: 12 cycles of the ball's decay 0.94 from the spot to the
    // catch point.
    const Point catchPoint(-46.9f, 15.3f);
    const Vector route = Vector(catchPoint) - Vector(spot);
    const float decay = 0.94f;
    const float firstSpeed = route.getMagnitude() * (1 - decay) / (1 - std::pow(decay, 12.0f));
    const Vector along = route / route.getMagnitude();
    cycle(303);
    referee("play_on");
    for (int k = 0; k < 12; ++k) {
        cycle(303 + k);
        WorldModelBuilder::forget(kicker);  // out of the goalkeeper's sight
        const float travelled = firstSpeed * (1 - std::pow(decay, static_cast<float>(k))) / (1 - decay);
        const Vector at = Vector(spot) + along * travelled;
        ball(at.getX(), at.getY(), along.getX() * firstSpeed * std::pow(decay, static_cast<float>(k)),
             along.getY() * firstSpeed * std::pow(decay, static_cast<float>(k)));
        decideBody();
    }
    EXPECT_TRUE(logged("our set play counts as our kick"));
    EXPECT_TRUE(GoalieDecision::backPass);
    EXPECT_EQ(GoalieDecision::backPassCycle, 303);

    cycle(315);
    build->body(-48.1f, 15.3f);
    const float speed = firstSpeed * std::pow(decay, 12.0f);
    ball(catchPoint.x, catchPoint.y, along.getX() * speed, along.getY() * speed);
    ASSERT_TRUE(model->isBallCatchable());
    ASSERT_FALSE(model->isBallKickable());
    const std::string command = decideBody();
    EXPECT_FALSE(startsWith(command, "(catch ")) << command;
}

// Our free kick taken in cycle 405, heard after the goalkeeper's decision
// of that cycle: the back pass counts from 405 and ends 31 cycles later.
TEST_F(GoalieSetPlayTest, OurFreeKickCountsFromTheCyclePlayOnBeganForThirtyCycles)
{
    teammate(5, -20.5f, 10);
    cycle(400);
    referee("free_kick_l");
    setPlayCycle(400, -20, 10);
    setPlayCycle(405, -20, 10);
    referee("play_on");
    playOnCycle(406);
    EXPECT_TRUE(GoalieDecision::backPass);
    EXPECT_EQ(GoalieDecision::backPassCycle, 405);

    struct Step {
        int cycle;
        bool caught;
    };
    for (const Step& s : {Step{415, false}, Step{435, false}, Step{436, true}})
        EXPECT_EQ(catchesTheBallAt(s.cycle), s.caught) << s.cycle;
}

// Their kick-in counts as their kick: it ends the back pass of our kick
// before the ball went out.
TEST_F(GoalieSetPlayTest, TheirKickInEndsABackPass)
{
    Player& passer = teammate(4, -30, 10);
    cycle(490);
    referee("kick_off_r");
    cycle(491);
    referee("play_on");
    passer.setKicking(true);
    playOnCycle(500);
    ASSERT_TRUE(GoalieDecision::backPass);
    passer.setKicking(false);

    cycle(503);
    referee("kick_in_r");
    setPlayCycle(503, -30, 34);
    cycle(508);
    referee("play_on");
    EXPECT_TRUE(catchesTheBallAt(508));
    EXPECT_TRUE(logged("their set play counts as their kick"));
    EXPECT_FALSE(GoalieDecision::backPass);
}

// A drop ball keeps the play mode of the set play it ends (ours here), but
// nobody kicked: it counts for neither side.
TEST_F(GoalieSetPlayTest, ADropBallCountsForNeitherSide)
{
    cycle(600);
    referee("free_kick_l");
    setPlayCycle(600, -20, 10);
    cycle(700);
    referee("drop_ball");
    referee("play_on");
    EXPECT_TRUE(catchesTheBallAt(710));
    EXPECT_FALSE(logged("our set play counts as our kick"));
    EXPECT_FALSE(logged("their set play counts as their kick"));
}

// The goalkeeper's own free kick after a catch counts as well: the server
// calls a back pass when he catches the ball of his free kick again before
// anybody else has touched it.
TEST_F(GoalieSetPlayTest, TheGoalkeepersOwnFreeKickCounts)
{
    cycle(799);
    referee("play_on");
    EXPECT_TRUE(catchesTheBallAt(800));
    cycle(801);
    referee("goalie_catch_ball_l");
    referee("free_kick_l");
    setPlayCycle(801, -48.9f, 0.5f);
    cycle(810);
    referee("play_on");
    EXPECT_FALSE(catchesTheBallAt(820));
    EXPECT_TRUE(logged("our set play counts as our kick"));
    EXPECT_TRUE(catchesTheBallAt(841));
}

// The body decision can run twice in one cycle from the state the cycle
// began with: the set play counts in the repeated decision as in one.
TEST_F(GoalieSetPlayTest, ARepeatedDecisionCountsTheSetPlayAsOneDecisionDoes)
{
    cycle(900);
    referee("corner_kick_l");
    setPlayCycle(900, 52, 34);
    cycle(910);
    referee("play_on");
    DecisionState::save();
    playOnCycle(910);
    DecisionState::restore();
    playOnCycle(910);
    EXPECT_TRUE(GoalieDecision::backPass);
    EXPECT_EQ(GoalieDecision::backPassCycle, 910);
}

} // namespace
