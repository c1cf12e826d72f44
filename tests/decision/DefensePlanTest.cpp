#include "decision/DefensePlan.h"

#include "agent/DecideCommonTypes.h"
#include "agent/SayDecision.h"
#include "defence/DefendersArea.h"
#include "foundation/Command.h"
#include "sharedstate/DecisionState.h"
#include "sharedstate/Share.h"
#include "skills/NewIntercept.h"
#include "support/CapturingLogStream.h"
#include "support/PlayerModelFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"
#include "worldmodel/WorldModelUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A world model whose heard state a test can set: the heard marking table
// and the cycle of the last heard ball.
class HeardWorldModel : public WorldModel {
public:
    void setMarkPairUnum(int index, int unum) { markPairs[index].unum = unum; }
    void setMarkPair(int index, int unum, int target) { markPairs[index] = MarkPair{unum, target}; }
    void setPlayMode(PlayMode mode) { playMode = mode; }
    void setBallHearUpdateCycle(int cycle) { ballHearUpdateCycle = cycle; }
};

bool requested(const DecideCommonTypes& form, int code)
{
    const std::vector<int>& types = form.sayForm.sayTypes;
    return std::find(types.begin(), types.end(), code) != types.end();
}

std::string text(const std::unique_ptr<Command>& command)
{
    return command ? command->toString() : "null";
}

// The recorded server's parameters (stamina_max 8000, recover_dec_thr 0.3,
// so the safe dash power keeps 2403 stamina); the body is the defender the
// test starts, at rest, with stamina 8000 unless the test lowers it. The
// default posts: uniform numbers 2 to 8 hold posts 5, 4, 3, 2, 8, 7, 6.
class DefensePlanTest : public PlayerModelFixture {
protected:
    void SetUp() override
    {
        PlayerModelFixture::SetUp();
        model = std::make_unique<HeardWorldModel>();
    }
    void TearDown() override
    {
        build.reset();
        model.reset();
        PlayerModelFixture::TearDown();
    }
    Body& start(unsigned int unum, float x, float y, float bodyDir = 0)
    {
        build = std::make_unique<WorldModelBuilder>(*model, unum);
        Body& body = build->body(x, y, bodyDir);
        body.setStamina(8000);
        body.setEffort(1);
        return body;
    }
    // Decides with the real fast intercept table of the situation.
    std::string decide(DefensePlan& plan)
    {
        model->updateFastIC();
        plan.decide(form);
        return text(plan.getCommand());
    }

    // Where the main log ends now, and whether it holds the text after that.
    size_t logEnd() const { return mainLog->text().size(); }
    bool loggedSince(size_t from, const std::string& text) const
    {
        return mainLog->text().find(text, from) != std::string::npos;
    }

    // Player 4 facing +x at (0, 0) in play_on, the ball ahead with opponent 9
    // at it on the far side (the tackle decision's block tackle: likely
    // with the ball 1.5 m ahead, not with 1.55 m); teammate 3 1 m beside the
    // ball, where he can kick it, when asked.
    void tackleSituation(float ballAhead, bool teammateAtBall)
    {
        model = std::make_unique<HeardWorldModel>();
        start(4, 0, 0);
        model->setPlayMode(PM_PLAY_ON);
        model->setCurCycle(200);
        build->ball(ballAhead, 0);
        build->player(TID_OPPONENT, 9, ballAhead + 0.8f, 0);
        if (teammateAtBall)
            build->player(TID_TEAMMATE, 3, ballAhead, 1);
    }
    // Player 4 at (-35, 0) in play_on, whom the heard mark table gives
    // opponent 9 at (targetX, 0); opponent 10 at the ball at the centre.
    void markSituation(float targetX)
    {
        model = std::make_unique<HeardWorldModel>();
        start(4, -35, 0);
        model->setPlayMode(PM_PLAY_ON);
        model->setCurCycle(300);
        build->ball(0, 0);
        build->player(TID_OPPONENT, 10, 0.3f, 0);
        build->player(TID_OPPONENT, 9, targetX, 0);
        model->setMarkPair(3, 4, 9);
    }

    std::unique_ptr<HeardWorldModel> model;
    std::unique_ptr<WorldModelBuilder> build;
    DecideCommonTypes form;
};

TEST_F(DefensePlanTest, DashPowerByDistancePostBallStaminaAndLine)
{
    struct Case {
        const char* what;
        unsigned int unum;
        float x, stamina;
        // The ball; a teammate 9 beside it makes it ours, else an opponent
        // 11 beside it makes it theirs.
        float ballX, ballY;
        bool ourBall;
        // Teammate 2 at x -20 (the defenders' line far behind).
        bool lineBehind;
        float targetX;
        int power;
    };
    const Case cases[] = {
        {"target 1 m away", 3, 0, 8000, 0, 20, false, false, 1, 70},
        {"target 3 m away", 3, 0, 8000, 0, 20, false, false, 3, 90},
        {"post 8 with stamina 5000 going to x 15", 6, 12, 5000, 0, 20, false, false, 15, 60},
        {"stamina 2700: 40 less after the other rules", 3, 0, 2700, 0, 20, false, false, 3, 50},
        {"our ball beyond x 30, stamina 2799: 70 - 15 - 20 - 10 - 40 < 0 is 0", 2, 0, 2799, 35, 0, true, false, 1, 0},
        {"our ball, back post 4: 15 less", 3, 0, 8000, 0, 20, true, false, 3, 75},
        {"our ball, post 6 keeps its power", 8, 0, 8000, 0, 20, true, false, 3, 90},
        {"ball beyond x 20, uniform number 6 (post 8): 20 less", 6, 0, 8000, 25, 0, false, false, 3, 70},
        {"ball beyond x 20, uniform number 9 keeps its power", 9, 0, 8000, 25, 0, false, false, 3, 90},
        {"4 m ahead of the target, 20 ahead of the line: back at 100", 7, 0, 8000, 0, 20, false, true, -4, 100},
        {"5 m ahead of the target, on the line", 2, 0, 8000, 0, 20, false, false, -5, 90},
        {"7 m ahead of the target: back at 100", 2, 0, 8000, 0, 20, false, false, -7, 100},
        {"4 m behind the target and last of the line: 80", 2, 0, 8000, 0, 20, false, false, 4, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model = std::make_unique<HeardWorldModel>();
        Body& body = start(c.unum, c.x, 0);
        body.setStamina(c.stamina);
        build->ball(c.ballX, c.ballY);
        if (c.ourBall)
            build->player(TID_TEAMMATE, 9, c.ballX + 0.3f, c.ballY);
        else
            build->player(TID_OPPONENT, 11, c.ballX + 0.3f, c.ballY);
        if (c.lineBehind)
            build->player(TID_TEAMMATE, 2, -20, 0);
        model->updateFastIC();
        ASSERT_EQ(model->getFastIC().isOurTeamBallPossessor(), c.ourBall);
        DefensePlan plan(*model);
        EXPECT_EQ(plan.getPositioningDashPower(Point(c.targetX, 0)), c.power);
    }
}

TEST_F(DefensePlanTest, StaysWithinOneMetreOfHomeOrOneAndAHalfNearOurGoal)
{
    struct Case {
        float bodyX, homeX;
        bool goes;
    };
    // Outside the danger field (x above -30) 1 m counts as home, inside 1.5 m.
    for (const Case& c : {Case{0, 1.2f, true}, Case{0, 0.9f, false}, Case{-40, -38.8f, false},
                          Case{-40, -38.4f, true}}) {
        start(3, c.bodyX, 0);
        build->ball(-20, 20);
        DefensePlan plan(*model);
        EXPECT_EQ(plan.doPositioning(false, Point(c.homeX, 0), form), c.goes) << c.bodyX << " " << c.homeX;
        EXPECT_EQ(plan.getCommand() != nullptr, c.goes);
    }
}

TEST_F(DefensePlanTest, ABallUnseenInTheDangerFieldKeepsThePlayerWhereItIs)
{
    start(3, 0, 0);
    build->ball(-40, 0).setSimCounter(3);
    DefensePlan plan(*model);
    EXPECT_FALSE(plan.doPositioning(false, Point(-20, 0), form));
    EXPECT_TRUE(logged("ballCount > 2 and ball is in DangerField"));
    EXPECT_EQ(plan.getCommand(), nullptr);
}

TEST_F(DefensePlanTest, NearOurGoalThePlayerGoesHomeFacingWhereTheBallWillBeWon)
{
    // Home 5 m straight behind, the ball 5 m ahead: facing the ball means
    // a backward dash, at the power for a 5 m target (90).
    start(3, -40, 0);
    build->ball(-35, 0);
    {
        DefensePlan plan(*model);
        ASSERT_TRUE(plan.doPositioning(false, Point(-45, 0), form));
        EXPECT_TRUE(logged("use DangerAreaGotoPoint"));
        EXPECT_EQ(text(plan.getCommand()), "(dash 90.00 180.00)");
    }
    // The ball will be won behind the player, off to the side: facing that
    // point the home lies less than 120 degrees away, and the player turns
    // to its home.
    Player& opponent = build->player(TID_OPPONENT, 9, -44.5f, -5.5f);
    model->getFastIC().getResults().push_back(FastICResult{9, false, 6, Point(-44, -5), &opponent});
    DefensePlan plan(*model);
    ASSERT_TRUE(plan.doPositioning(false, Point(-45, 0), form));
    EXPECT_EQ(text(plan.getCommand()).rfind("(turn ", 0), 0u);
}

TEST_F(DefensePlanTest, MovingUpTheTargetIsAtMostFifteenMetresShortOfHome)
{
    struct Case {
        float homeX;
        const char* thresholds;
    };
    // Post 4 at x -30, ball at the centre: target x max(home - 15, -29); the
    // angle threshold 10 + distance / 2.5, the distance threshold 1.
    for (const Case& c : {Case{-10, "dir_thr : 12.00 , dist_thr : 1.00 , use_backDash : 0"},
                          Case{-20, "dir_thr : 10.40 , dist_thr : 1.00 , use_backDash : 0"}}) {
        start(3, -30, 0);
        build->ball(0, 0);
        DefensePlan plan(*model);
        ASSERT_TRUE(plan.doPositioning(false, Point(c.homeX, 0), form));
        EXPECT_TRUE(logged(c.thresholds)) << c.homeX;
    }
    // Far up the field the thresholds are 30 degrees and 4 m.
    start(3, 40, 0);
    build->ball(30, 10);
    DefensePlan plan(*model);
    ASSERT_TRUE(plan.doPositioning(false, Point(45, 0), form));
    EXPECT_TRUE(logged("dir_thr : 30.40 , dist_thr : 4.00"));
}

TEST_F(DefensePlanTest, ATiredBackDefenderSlowsTheMoveUp)
{
    // Post 4 moving up from x -30 to -25: last of the defenders' line, so 80;
    // a tired teammate takes 40 off. Teammate 8 (post 6) and a teammate
    // never seen do not count as tired.
    const auto moveUp = [&](float staminaOf4) {
        start(3, -30, 0);
        build->ball(0, 0);
        build->player(TID_TEAMMATE, 8, -20, 5).setStamina(3000);
        build->player(TID_TEAMMATE, 4, -20, -5).setStamina(staminaOf4);
        DefensePlan plan(*model);
        EXPECT_TRUE(plan.doPositioning(false, Point(-10, 0), form));
        return std::make_pair(plan.getTiredTeammate(), text(plan.getCommand()));
    };
    EXPECT_EQ(moveUp(8000), std::make_pair(DefensePlan::NO_TIRED_TEAMMATE, std::string("(dash 80.00)")));
    EXPECT_EQ(moveUp(4000), std::make_pair(4, std::string("(dash 40.00)")));
    EXPECT_TRUE(logged("4 dare mimire!! vaisim aghab"));
}

TEST_F(DefensePlanTest, AKickableBallIsLeftToANearerTeammateWithASmallerNumber)
{
    struct Case {
        unsigned int teammate;
        bool kicks;
    };
    for (const Case& c : {Case{3, false}, Case{7, true}}) {
        model = std::make_unique<HeardWorldModel>();
        start(5, 0, 0);
        build->ball(0.5f, 0);
        build->player(TID_TEAMMATE, c.teammate, 0.9f, 0.3f);
        ASSERT_TRUE(model->isBallKickable());
        ASSERT_TRUE(model->isBallKickableForTeammate());
        DefensePlan plan(*model);
        const size_t from = logEnd();
        form = DecideCommonTypes();
        const std::string command = decide(plan);
        EXPECT_EQ(loggedSince(from, "ball is in my kickable, so return doKick"), c.kicks) << c.teammate;
        if (c.kicks) {
            // The kick choice kicks (a pass to 7 replaces the says made before).
            EXPECT_EQ(command.rfind("(kick ", 0), 0u) << command;
        } else {
            EXPECT_EQ(requested(form, SAY_PLAY_MAKERS), true);
        }
    }
}

TEST_F(DefensePlanTest, InterceptsWhenFastestAndKeepsInterceptingOneCycleBehind)
{
    // An opponent at a standing ball; the body placed so that it reaches the
    // ball exactly one cycle after him.
    start(3, 0, 0);
    build->ball(0, 0);
    build->player(TID_OPPONENT, 9, 2.5f, 0);
    bool placed = false;
    for (float x = -2; x > -12 && !placed; x -= 0.1f) {
        build->body(x, 0);
        model->updateFastIC();
        const FastIC& table = model->getFastIC();
        placed = !table.isSelfFastestPlayer() && !table.getResults().empty()
                 && table.getSelfReachCycle() == table.getResults().front().reachCycle + 1;
    }
    ASSERT_TRUE(placed);

    struct Case {
        bool inProgress;
        bool intercepts;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        Share::interceptInProgress = c.inProgress;
        DefensePlan plan(*model);
        const size_t from = logEnd();
        decide(plan);
        EXPECT_EQ(loggedSince(from, "return intercept"), c.intercepts) << c.inProgress;
        EXPECT_EQ(Share::interceptInProgress, c.intercepts) << c.inProgress;
    }

    // Fastest player: intercepts whatever the flag says, and sets it.
    build->body(1.5f, 0);
    Share::interceptInProgress = false;
    model->updateFastIC();
    ASSERT_TRUE(model->getFastIC().isSelfFastestPlayer());
    DefensePlan plan(*model);
    const size_t from = logEnd();
    decide(plan);
    EXPECT_TRUE(loggedSince(from, "return intercept"));
    EXPECT_TRUE(Share::interceptInProgress);
}

TEST_F(DefensePlanTest, TheLostMarkSearchTurnsOnOddCyclesAndWaitsOnEvenOnes)
{
    struct Case {
        int cycle;
        const char* command;
    };
    for (const Case& c : {Case{101, "(turn -100.00)"}, Case{102, ""}}) {
        start(3, -20, 0);
        model->setCurCycle(c.cycle);
        DefensePlan plan(*model);
        form = DecideCommonTypes();
        plan.searchLostMark(form);
        EXPECT_EQ(text(plan.getCommand()), c.command) << c.cycle;
        EXPECT_EQ(form.headForm.tnMode, TNM_KEEP_NECK);
        EXPECT_TRUE(requested(form, SAY_PLAY_MAKERS));
    }
    EXPECT_TRUE(logged("vaghti mige search yani search!"));
}

TEST_F(DefensePlanTest, PlayMakersAreSaidOnlyWhenDefendersHoldBothPosts)
{
    struct Case {
        const char* what;
        // Posts given before the request: (uniform number, post) pairs.
        std::vector<std::pair<int, int>> posts;
        bool said;
        // What a teammate hears on posts 6 and 8 (0: nothing heard).
        int heard6, heard8;
    };
    const Case cases[] = {
        {"default posts: 8 holds post 6, 6 holds post 8", {}, true, 8, 6},
        {"number 2 on post 6, 8 on post 5", {{2, 6}, {8, 5}}, true, 2, 6},
        {"forward 10 on post 6", {{8, 9}, {10, 6}}, false, 0, 0},
        {"forward 9 on post 8", {{6, 10}, {9, 8}}, false, 0, 0},
        {"nobody on post 8", {{6, 3}}, false, 0, 0},
        {"nobody on post 6", {{8, 3}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model = std::make_unique<HeardWorldModel>();
        start(3, -20, 0);
        model->setCurCycle(100);
        WorldModelUtilities::initPostNums();
        for (const auto& post : c.posts)
            WorldModelUtilities::setPostNum(post.first, post.second);
        DefensePlan plan(*model);
        form = DecideCommonTypes();
        plan.requestPlayMakers(form);
        EXPECT_EQ(requested(form, SAY_PLAY_MAKERS), c.said);

        // The runtime's say, heard by player 11.
        SayDecision say(model.get());
        say.decide(nullptr, form.sayForm);
        const std::string text = say.getSayCommand()->toString();
        WorldModel listener;
        WorldModelBuilder listenerBuild(listener, 11);
        listener.setCurCycle(100);
        if (text.compare(0, 5, "(say ") == 0)
            listener.parseTeammateHear(0, 3, text.substr(5, text.size() - 6));
        EXPECT_EQ(listener.getPlayMarker6(), c.heard6) << text;
        EXPECT_EQ(listener.getPlayMarker8(), c.heard8) << text;
    }
}

TEST_F(DefensePlanTest, ABallLostForNineCyclesIsSearchedOnTheOtherParity)
{
    struct Case {
        int cycle;
        const char* command;
    };
    for (const Case& c : {Case{101, ""}, Case{102, "(turn -100.00)"}}) {
        start(3, -20, 0);
        model->setCurCycle(c.cycle);
        build->ball(20, 20).setSimCounter(9);
        build->player(TID_OPPONENT, 9, 20.3f, 20);
        DefensePlan plan(*model);
        form = DecideCommonTypes();
        EXPECT_EQ(decide(plan), c.command) << c.cycle;
        EXPECT_EQ(form.headForm.tnMode, TNM_KEEP_NECK);
    }
    EXPECT_TRUE(logged("ballCount ziade, search Ball"));
}

TEST_F(DefensePlanTest, TheHeardMarkTableGivesTheArea)
{
    // Teammate 3 holds pair 4 (and 5 pair 1): area 4, whose goal-side edge
    // has its middle at y (9.9375 + 16.5625) / 2 on the line of an opponent
    // reaching the ball at the centre, (0 - 7 + 52.5) x 2/3 - 52.5.
    model->setMarkPairUnum(1, 5);
    model->setMarkPairUnum(4, 3);
    start(3, -40, -20);
    build->ball(0, 0);
    build->player(TID_OPPONENT, 9, 0.3f, 0);
    DefensePlan plan(*model);
    decide(plan);
    EXPECT_EQ(plan.getChosenAreaNumber(), 4);
    EXPECT_TRUE(logged("HomePos : (-22.17,13.25)"));

    // Without the heard pair a number outside 2 to 8 has no area and no home:
    // it turns to the ball.
    start(9, -40, -20);
    build->ball(0, 0);
    build->player(TID_OPPONENT, 9, 0.3f, 0);
    DefensePlan noArea(*model);
    EXPECT_EQ(decide(noArea).rfind("(turn ", 0), 0u);
    EXPECT_EQ(noArea.getChosenAreaNumber(), DefendersArea::NO_AREA);
    EXPECT_TRUE(logged("no HomePos to go to"));
    EXPECT_TRUE(logged("doPositioning value is false, use turn command"));
}

TEST_F(DefensePlanTest, TheNeckLooksAtATiredTeammateWhileMovingUp)
{
    // Number 3 far behind its home with the ball at the centre: it moves up,
    // finds teammate 4 tired, and watches him and the ball.
    start(3, -35, -6);
    build->ball(0, 0);
    build->player(TID_OPPONENT, 9, 0.3f, 0);
    build->player(TID_TEAMMATE, 4, -30, 6).setStamina(4000);
    DefensePlan plan(*model);
    decide(plan);
    EXPECT_EQ(plan.getTiredTeammate(), 4);
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_TO_TMM_AND_BALL);
    EXPECT_EQ(form.headForm.targetNum, 4);
    EXPECT_TRUE(requested(form, SAY_PLAY_MAKERS));
}

TEST_F(DefensePlanTest, TheBallOwnerIsReportedUnlessTheBallWasHeardJustNow)
{
    constexpr int NOT_HEARD = 1000;
    struct Case {
        const char* what;
        // The heard ball's update cycle relative to the current one.
        int hearOffset;
        int seenAgo;
        bool reported;
    };
    const Case cases[] = {
        {"never heard, seen now", NOT_HEARD, 0, true}, {"heard now", 0, 0, false},
        {"heard a cycle ago", -1, 0, true},            {"heard for two cycles ahead", 2, 0, false},
        {"heard for three cycles ahead", 3, 0, true},  {"seen a cycle ago", -1, 1, true},
        {"seen two cycles ago", -1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model = std::make_unique<HeardWorldModel>();
        start(3, 0, 0);
        model->setCurCycle(200);
        build->ball(5, 5);
        build->player(TID_TEAMMATE, 7, 5.3f, 5);
        if (c.hearOffset != NOT_HEARD)
            model->setBallHearUpdateCycle(200 + c.hearOffset);
        for (int i = 0; i < c.seenAgo; ++i)
            model->getBall()->simulateByDynamics(*model->getBody(), 0, BS_NONE, Object::NO_COUNT);
        model->updateFastIC();
        SayDecisionForm say;
        EXPECT_EQ(DefensePlan::requestBallOwner(*model, say), c.reported);
        EXPECT_EQ(std::count(say.sayTypes.begin(), say.sayTypes.end(), SAY_BALL_OWNER), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(say.ballOwnerUnum, 7);
            EXPECT_EQ(say.ballOwnerBallPos, Point(5, 5));
        }
    }
}

TEST_F(DefensePlanTest, TheFastInterceptSayCapsReachCyclesAndMarksMissingPlayers)
{
    // An opponent over 30 m from a standing ball: his reach cycle, above
    // 28, is said as 29; the body is our fastest player.
    start(3, 0, 0);
    model->setCurCycle(300);
    build->ball(10, 0);
    build->player(TID_OPPONENT, 4, 10, -33);
    model->updateFastIC();
    ASSERT_GT(model->getFastIC().getFastestOpponentReachCycle(), 28);
    DefensePlan plan(*model);
    plan.requestFastIC(form);
    ASSERT_TRUE(requested(form, SAY_FAST_IC));
    EXPECT_EQ(form.sayForm.fastICCycle, 300u);
    EXPECT_EQ(form.sayForm.fastICOppUnum, 4);
    EXPECT_EQ(form.sayForm.fastICOppCycles, 29);
    EXPECT_EQ(form.sayForm.fastICTmmUnum, 3);

    // No opponent at all: number 0 and reach 30.
    WorldModelBuilder::forget(*model->fullPlayer(TID_OPPONENT, 3));
    model->updateFastIC();
    DecideCommonTypes alone;
    plan.requestFastIC(alone);
    EXPECT_EQ(alone.sayForm.fastICOppUnum, 0);
    EXPECT_EQ(alone.sayForm.fastICOppCycles, 30);

    // A ball not seen this cycle is not reported.
    DecideCommonTypes unseen;
    build->ball(10, 0).setSimCounter(1);
    plan.requestFastIC(unseen);
    EXPECT_FALSE(requested(unseen, SAY_FAST_IC));
}

TEST_F(DefensePlanTest, FindMarkTargetKeepsLastCyclesTargetNearTheArea)
{
    // Area x -20..-10, y -10..0 (topLeft with the smaller y): the near area
    // is x -23..-7, y -7..-3.
    const Rectangle area(Point(-20, -10), Point(-10, 0));
    struct Case {
        const char* what;
        int lastMarkCycleAgo;
        bool ourBall;
        std::vector<unsigned int> targets;
    };
    const Case cases[] = {
        {"last cycle's target stays near the area", 1, false, {4, 6}},
        {"an older mark does not", 2, false, {4}},
        {"targets found, but our ball: no mark target", 1, true, {4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model = std::make_unique<HeardWorldModel>();
        start(3, -50, 33);
        model->setCurCycle(500);
        Share::lastMarkCycle = 500 - c.lastMarkCycleAgo;
        Share::lastMarkTarget = 6;
        build->ball(30, 0);
        build->player(TID_OPPONENT, 4, -15, -5);
        build->player(TID_OPPONENT, 6, -8, -5);
        build->player(TID_OPPONENT, 7, -8, -1);
        if (c.ourBall)
            build->player(TID_TEAMMATE, 9, 30.3f, 0);
        model->updateFastIC();
        ASSERT_EQ(model->getFastIC().isOurTeamBallPossessor(), c.ourBall);
        DefensePlan plan(*model);
        EXPECT_EQ(plan.findMarkTarget(area), !c.ourBall);
        std::vector<unsigned int> found;
        for (const Player* p : plan.getTargets())
            found.push_back(p->getUniNum());
        EXPECT_EQ(found, c.targets);
        if (!c.ourBall) {
            ASSERT_NE(plan.getMarkTarget(), nullptr);
            EXPECT_EQ(plan.getMarkTarget()->getUniNum(), 4u);
        }
    }
}

// The tackle comes before the interception; a teammate who can kick the
// ball drops the tackle, and the decision goes on (here to keep
// intercepting, one cycle behind the opponent). Such a teammate also makes
// the ball ours in the fast intercept table (he and the opponent both reach
// it now, and a tie is ours), which the tackle decision refuses as well.
TEST_F(DefensePlanTest, TacklesBeforeInterceptingUnlessATeammateCanKickTheBall)
{
    struct Case {
        const char* what;
        float ballAhead;
        bool teammateAtBall;
        bool tackles;
    };
    const Case cases[] = {
        {"a likely block tackle", 1.5f, false, true},
        {"an unlikely one", 1.55f, false, false},
        {"a likely one with teammate 3 able to kick the ball", 1.5f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tackleSituation(c.ballAhead, c.teammateAtBall);
        ASSERT_FALSE(model->isBallKickable());
        ASSERT_EQ(model->isBallKickableForTeammate(), c.teammateAtBall);
        model->updateFastIC();
        ASSERT_EQ(model->getFastIC().isOurTeamBallPossessor(), c.teammateAtBall);
        Share::interceptInProgress = true;
        DefensePlan plan(*model);
        const size_t from = logEnd();
        form = DecideCommonTypes();
        const std::string command = decide(plan);
        EXPECT_EQ(loggedSince(from, "Tackle Value is true, tackling"), c.tackles);
        EXPECT_EQ(command.rfind("(tackle ", 0) == 0, c.tackles) << command;
        EXPECT_EQ(loggedSince(from, "return intercept"), !c.tackles);
        // A tackle leaves the interception's flag as it was.
        EXPECT_TRUE(Share::interceptInProgress);
    }
}

// A marker whose target stands deep in our half (x below -24) closes on it:
// physically when it is nearer than 6 m, by blocking it otherwise. The mark
// is recorded for the next cycles (Share::lastMarkCycle, lastMarkTarget)
// and the neck watches the target and the ball. A target further up is only
// blocked: no mark, nothing recorded.
TEST_F(DefensePlanTest, AMarkerClosesOnItsTargetAndRecordsTheMark)
{
    struct Case {
        const char* what;
        float targetX;
        const char* line;  // nullptr: no mark
    };
    const Case cases[] = {
        {"5 m away", -30, "return PhysicalMark"},
        {"9 m away", -26, "return BlockOpponent"},
        {"up the field, at x -20", -20, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        markSituation(c.targetX);
        Share::lastMarkCycle = 100;
        Share::lastMarkTarget = 5;
        Share::interceptInProgress = true;
        DefensePlan plan(*model);
        const size_t from = logEnd();
        form = DecideCommonTypes();
        const std::string command = decide(plan);
        EXPECT_FALSE(Share::interceptInProgress);
        EXPECT_EQ(loggedSince(from, "mark value is true, marking"), c.line != nullptr);
        EXPECT_FALSE(loggedSince(from, "Defense Blocking"));
        if (c.line == nullptr) {
            EXPECT_EQ(Share::lastMarkCycle, 100);
            EXPECT_EQ(Share::lastMarkTarget, 5);
            continue;
        }
        EXPECT_TRUE(loggedSince(from, "mark target Unum is 9"));
        EXPECT_TRUE(loggedSince(from, c.line));
        EXPECT_NE(command, "null");
        EXPECT_NE(command, "");
        EXPECT_EQ(Share::lastMarkCycle, 300);
        EXPECT_EQ(Share::lastMarkTarget, 9);
        EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL);
        EXPECT_EQ(form.headForm.targetNum, 9);
    }
}

// Everything a decision leaves behind: its command, the record's say codes,
// attention and neck request, and the shared decision state.
std::string outcome(const std::string& command, const DecideCommonTypes& form)
{
    std::ostringstream out;
    out << command << " | says";
    for (int code : form.sayForm.sayTypes)
        out << " " << code;
    out << " | attention " << form.sayForm.attentionNum << " | neck " << form.headForm.tnMode << " "
        << form.headForm.targetNum << " " << form.headForm.direction << " | share "
        << Share::ourTeamBallPossessorCount << " " << Share::oppTeamBallPossessorCount << " "
        << Share::cyclesSinceKickOff << " " << Share::ourTeamBallPossessorInOffensiveMode << " "
        << Share::srpInProgress << " " << Share::passChosen << " " << Share::lastPassCycle << " "
        << Share::lastPassReceiver << " " << Share::lastNonPlayOnCycleWithMyKick << " "
        << Share::strategyChangeStartCycle << " " << Share::lastMarkCycle << " " << Share::lastMarkTarget << " "
        << Share::interceptInProgress << " " << Share::attentionToCommander << " " << Share::lastOppRoutePoint.x
        << " " << Share::lastOppRoutePoint.y << " " << Share::lastOppRouteCycle << " "
        << Share::lastInterceptBlockCycle << " " << Share::physicalMarkFollowing;
    return out.str();
}

// The interception planner is built only by the interception step. Its
// search reads the world model and changes no shared state, so a planner
// run ahead of the tackle or the mark (where the plan has no use for it)
// would leave those decisions exactly as they are.
TEST_F(DefensePlanTest, TheInterceptionPlannerIsBuiltOnlyToIntercept)
{
    struct Case {
        const char* what;
        std::function<void()> situation;
        const char* line;
        bool intercepts;
    };
    const Case cases[] = {
        {"tackle", [this] { tackleSituation(1.5f, false); }, "Tackle Value is true, tackling", false},
        {"mark", [this] { markSituation(-30); }, "return PhysicalMark", false},
        {"intercept: the fastest to a ball 3 m ahead",
         [this] {
             model = std::make_unique<HeardWorldModel>();
             start(4, 0, 0);
             model->setPlayMode(PM_PLAY_ON);
             model->setCurCycle(200);
             build->ball(3, 0);
             build->player(TID_OPPONENT, 9, 20, 10);
         },
         "return intercept", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Share::interceptInProgress = true;
        Share::lastMarkCycle = 100;
        DecisionState::save();

        c.situation();
        std::string alone;
        {
            DefensePlan plan(*model);
            const size_t from = logEnd();
            form = DecideCommonTypes();
            alone = outcome(decide(plan), form);
            EXPECT_TRUE(loggedSince(from, c.line));
            EXPECT_EQ(loggedSince(from, "intercept reach cycle : "), c.intercepts);
        }

        // Again from the same state, with the planner's search run first.
        DecisionState::restore();
        c.situation();
        model->updateFastIC();
        NewIntercept planner(model.get());
        planner.calculate();
        DefensePlan plan(*model);
        form = DecideCommonTypes();
        EXPECT_EQ(outcome(decide(plan), form), alone);
    }
}

} // namespace
