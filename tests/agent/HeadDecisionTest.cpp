#include "agent/HeadDecision.h"

#include "agent/HeadDecisionForm.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/Timer.h"
#include "sharedstate/Share.h"
#include "support/AgentDirectory.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/PlayerModelFixture.h"
#include "support/ScriptedAgent.h"
#include "support/WorldModelBuilder.h"
#include "support/WorldModelDriver.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// A hand-built situation: the body is teammate 10 at (0, 0) facing 0 with
// its neck straight, the recorded server's parameters, every direction out
// of view for 50 cycles (the model's start), current cycle 0 and the cycle
// clock not yet started. The view is not see-synchronised: half view angles
// 22.5 (narrow) and 45 (normal).
class HeadDecisionTest : public PlayerModelFixture {
protected:
    void SetUp() override
    {
        PlayerModelFixture::SetUp();
        model = std::make_unique<WorldModel>();
        build = std::make_unique<WorldModelBuilder>(*model);
        head = std::make_unique<HeadDecision>(model.get());
    }
    void TearDown() override
    {
        head.reset();
        build.reset();
        model.reset();
        PlayerModelFixture::TearDown();
    }

    // The body at (x, y) facing bodyDir with the neck turned by neck; the
    // ball keeps its place and its relative vectors follow the body.
    void placeBody(float x, float y, float bodyDir, float neck = 0)
    {
        Body& body = build->body(x, y, bodyDir);
        body.setHeadAngle(neck);
        body.setHeadDir(normalizeAngle(bodyDir + neck));
        const Ball& ball = *model->getBall();
        build->ball(ball.getPos().getX(), ball.getPos().getY());
    }
    // A player with its relative vectors as the current body sees it.
    Player& placePlayer(TeamId team, unsigned int unum, float x, float y, bool goalie = false)
    {
        Player& player = build->player(team, unum, x, y, goalie);
        const Body& body = *model->getBody();
        Vector rel = player.getPos() - body.getPos();
        player.getRelPos() = rel;
        rel.rotate(-body.getBodyDir());
        player.getBodyRelPos() = rel;
        rel = player.getPos() - body.getPos();
        rel.rotate(-body.getHeadDir());
        player.getHeadRelPos() = rel;
        return player;
    }
    void forgetBall() { model->getBall()->setSimCounter(Object::NO_COUNT); }
    // The directions within halfAngle - 2.5 degrees of dir come into view
    // (age 0), as a see with the head there would bring them.
    void seeAround(float dir, float halfAngle)
    {
        Body& body = *model->getBody();
        const float headDir = body.getHeadDir();
        const float viewAngle = body.getViewAngle();
        body.setHeadDir(dir);
        body.setViewAngle(halfAngle);
        model->refreshVisibleSectors();
        body.setHeadDir(headDir);
        body.setViewAngle(viewAngle);
    }

    struct Outcome {
        float neckTurn;
        std::string neck;
        std::string view;
    };
    // One decision on the record's neck request; the body command is an
    // empty one unless given.
    Outcome decide(TurnNeckMode mode, int targetNum = 0, float direction = 0, const Command* bodyCommand = nullptr)
    {
        HeadDecisionForm form;
        form.tnMode = mode;
        form.targetNum = targetNum;
        form.direction = direction;
        EmptyCommand none;
        head->decide(bodyCommand != nullptr ? bodyCommand : &none, form);
        std::unique_ptr<TurnNeckCommand> neck = head->getTurnNeckCommand();
        std::unique_ptr<ChangeViewCommand> view = head->getChangeViewCommand();
        if (neck == nullptr || view == nullptr) {
            ADD_FAILURE() << "a command is missing";
            return {0, "", ""};
        }
        return {neck->getAngle(), neck->toString(), view->toString()};
    }
    // Whether a decision of the test so far fell back to the view-part search.
    bool searched() const { return logged("Turn Neck Angle = "); }

    std::unique_ptr<WorldModel> model;
    std::unique_ptr<WorldModelBuilder> build;
    std::unique_ptr<HeadDecision> head;
};

const char* const NARROW = "(change_view narrow high)";
const char* const NORMAL = "(change_view normal high)";

TEST_F(HeadDecisionTest, KeepNeckTurnsNothingWithANormalView)
{
    struct Case {
        float ballX, ballY, neck;
        bool ballValid;
    };
    for (const Case& c : {Case{1, 0, 0, true}, Case{30, -20, 45, true}, Case{-5, 5, -90, false}}) {
        build->ball(c.ballX, c.ballY);
        placeBody(0, 0, 0, c.neck);
        if (!c.ballValid)
            forgetBall();
        placePlayer(TID_OPPONENT, 4, 2, 1);
        const Outcome out = decide(TNM_KEEP_NECK);
        EXPECT_EQ(out.neck, "(turn_neck -0.00)") << c.ballX;
        EXPECT_EQ(out.view, NORMAL) << c.ballX;
    }
    EXPECT_FALSE(searched());
    // The commands are handed over once.
    EXPECT_EQ(head->getTurnNeckCommand(), nullptr);
    EXPECT_EQ(head->getChangeViewCommand(), nullptr);
}

TEST_F(HeadDecisionTest, DefaultLooksCarefullyUpToSevenAndAHalfMetres)
{
    // Part 0 holds the ball's direction and is out of view for 50 cycles
    // (weight 6); the mode's ball factor shows which search ran.
    struct Case {
        float ballX;
        const char* view;
        float ballPartWeight;
    };
    for (const Case& c : {Case{7.5f, NARROW, 6 * 1.15f}, Case{7.51f, NORMAL, 6 * 1.1f}}) {
        build->ball(c.ballX, 0);
        EXPECT_EQ(decide(TNM_DEFAULT).view, c.view) << c.ballX;
        EXPECT_FLOAT_EQ(head->getViewPartWeight(0), c.ballPartWeight) << c.ballX;
        EXPECT_FLOAT_EQ(head->getViewPartWeight(1), 6) << c.ballX;
    }
    EXPECT_TRUE(logged("\tTurnNeckMode: 1\n"));
}

TEST_F(HeadDecisionTest, ViewPartsWeighAgeBallAndLinesNearTheBall)
{
    struct Case {
        float bodyX, bodyY, ballX, ballY;
        TurnNeckMode mode;
        int part;
        float weight;
    };
    // Part 0 is three cycles old, every other part 50.
    seeAround(0, 2.6f);
    for (int i = 0; i < 3; ++i)
        model->incSectorAges();
    for (const Case& c : {
             Case{0, 0, 10, 0, TNM_LOOK_CAREFULLY, 0, 4 * 1.15f},  // age 3, holding the ball's direction
             Case{0, 0, 10, 0, TNM_LOOK_NORMALLY, 0, 4 * 1.1f},
             Case{0, 0, 10, 0, TNM_LOOK_NORMALLY, 1, 6},
             Case{0, 0, 1.5f, 0, TNM_LOOK_CAREFULLY, 0, 4},        // ball too near to count
             Case{40, 0, 49, 0, TNM_LOOK_NORMALLY, 7, 6 * 0.3f},    // 35 degrees, over the end line
             Case{40, 0, 49, 0, TNM_LOOK_NORMALLY, 8, 6},           // 40 degrees
             Case{40, 0, 47, 0, TNM_LOOK_NORMALLY, 7, 6},
             Case{0, 0, 0, 30, TNM_LOOK_NORMALLY, 18, 6 * 1.1f * 0.3f},  // ball part, side line
             Case{0, 0, 0, 30, TNM_LOOK_NORMALLY, 54, 6},
             Case{0, 0, 0, -30, TNM_LOOK_NORMALLY, 50, 6 * 0.3f},   // 250 degrees, the other side line
         }) {
        build->ball(c.ballX, c.ballY);
        placeBody(c.bodyX, c.bodyY, 0);
        decide(c.mode);
        EXPECT_FLOAT_EQ(head->getViewPartWeight(c.part), c.weight) << c.ballX << ", " << c.ballY << " part " << c.part;
    }
}

TEST_F(HeadDecisionTest, SearchTurnsTheNeckToTheOldestQuarter)
{
    build->ball(20, 0);
    placeBody(0, 0, 0, 30);

    // All parts equally old: the lowest candidate wins the tie.
    EXPECT_FLOAT_EQ(decide(TNM_LOOK_CAREFULLY).neckTurn, -82.5f - 30);
    EXPECT_TRUE(logged("Turn Neck Weight [-82.50] = 48.00\n"));
    EXPECT_TRUE(logged("Turn Neck Angle = -82.50\n"));
    EXPECT_FALSE(logged("\tdir : "));

    // Only the directions 5 to 55 stay out of view: the candidate at 27.5
    // covers them with a narrow view.
    seeAround(-150, 152.5f);
    EXPECT_FLOAT_EQ(decide(TNM_LOOK_CAREFULLY).neckTurn, 27.5f - 30);
    EXPECT_TRUE(logged("Turn Neck Angle = 27.50\n"));

    // A body turning by -40 this cycle moves every candidate with it.
    const TurnCommand turn(-40);
    EXPECT_FLOAT_EQ(decide(TNM_LOOK_CAREFULLY, 0, 0, &turn).neckTurn, 82.5f - 30);
    EXPECT_TRUE(logged("current cycle dir = 0.00\n"));
    EXPECT_TRUE(logged("next cycle dir = -40.00\n"));
}

TEST_F(HeadDecisionTest, LookNormallyToBallKeepsTheBallInsideTheView)
{
    // Ball straight ahead at 10 m: the sides are 30 degrees from it.
    build->ball(10, 0);
    placeBody(0, 0, 0, 10);
    EXPECT_FLOAT_EQ(decide(TNM_LOOK_NORMALLY_TO_BALL).neckTurn, -30 - 10);  // equal ages: the lower side
    EXPECT_TRUE(logged("\tdir : -40.00\n"));

    seeAround(-30, 2.6f);
    const Outcome older = decide(TNM_LOOK_NORMALLY_TO_BALL);
    EXPECT_FLOAT_EQ(older.neckTurn, 30 - 10);
    EXPECT_EQ(older.view, NORMAL);
    EXPECT_FALSE(searched());

    // A ball that is not valid: the head returns to the body's direction.
    placeBody(0, 0, 0, 40);
    forgetBall();
    EXPECT_FLOAT_EQ(decide(TNM_LOOK_NORMALLY_TO_BALL).neckTurn, -40);
}

TEST_F(HeadDecisionTest, LookNormallyToBallBehindTheBodySearchesWithANormalView)
{
    build->ball(-10, 0);
    const Outcome out = decide(TNM_LOOK_NORMALLY_TO_BALL);
    EXPECT_EQ(out.view, NORMAL);
    EXPECT_TRUE(searched());
    EXPECT_FALSE(logged("\tdir : "));
    EXPECT_FLOAT_EQ(head->getViewPartWeight(36), 6 * 1.1f);  // the normal search's ball factor
}

TEST_F(HeadDecisionTest, LookToDirKeepsTheNeckWithinItsReach)
{
    struct Case {
        float neck, turn, expected;
    };
    for (const Case& c : {Case{80, 150, -180}, Case{0, 120, 180}, Case{0, 60, 60}, Case{-90, 90, 90},
                          Case{30, 0, 0}, Case{-60, -40, -180}}) {
        placeBody(0, 0, 20, c.neck);
        const Outcome out = decide(TNM_LOOK_TO_DIR, 0, normalizeAngle(20 + c.neck + c.turn));
        EXPECT_NEAR(out.neckTurn, c.expected, 1e-3f) << c.neck << " + " << c.turn;
        EXPECT_EQ(out.view, NARROW);
    }
}

TEST_F(HeadDecisionTest, CarefulLooksAtTheBallAlternateWithTheCycle)
{
    // A ball 130 degrees to the left of the head: with the neck at 80, a
    // turn to it lies beyond the back, so the neck turns fully the other way;
    // with the neck straight, the turn is as far as the neck goes.
    struct Case {
        float ballDir, neck;
        int cycle;
        TurnNeckMode mode;
        float expected;
    };
    for (const Case& c : {Case{0, 0, 4, TNM_LOOK_CAREFULLY_TO_BALL, 20},
                          Case{0, 0, 5, TNM_LOOK_CAREFULLY_TO_BALL, -20},
                          Case{-150, 80, 6, TNM_LOOK_CAREFULLY_TO_BALL, -180},
                          Case{-150, 80, 7, TNM_LOOK_CAREFULLY_TO_BALL, -180},
                          Case{130, 0, 7, TNM_LOOK_CAREFULLY_TO_BALL, 180},
                          Case{50, 0, 7, TNM_LOOK_CAREFULLY_TO_BALL, 30},
                          Case{0, 0, 5, TNM_OFFENSIVE_INTERCEPT, 25},
                          Case{0, 0, 4, TNM_OFFENSIVE_INTERCEPT, -25},
                          Case{-150, 80, 7, TNM_OFFENSIVE_INTERCEPT, 155},
                          // Neither normalised nor limited: beyond 180.
                          Case{170, 0, 7, TNM_OFFENSIVE_INTERCEPT, 195}}) {
        build->ball(10 * cosDeg(c.ballDir), 10 * sinDeg(c.ballDir));
        placeBody(0, 0, 0, c.neck);
        model->setCurCycle(c.cycle);
        const Outcome out = decide(c.mode);
        EXPECT_NEAR(out.neckTurn, c.expected, 1e-3f) << c.mode << " ball " << c.ballDir << " cycle " << c.cycle;
        EXPECT_EQ(out.view, NARROW);
    }
    EXPECT_TRUE(logged("\tBall Dir : 170.00\n"));
    EXPECT_TRUE(logged("\tDir : 195.00\n"));
}

TEST_F(HeadDecisionTest, GoalkeeperLooksAimAtThePredictedGoalkeeperOrTheGoal)
{
    // No goalkeeper known: the opponents' one is looked for at (50, 0), ours
    // at (-52.5, 0).
    placeBody(50, -10, 0);
    EXPECT_NEAR(decide(TNM_LOOK_CAREFULLY_TO_OPP_GOALIE).neckTurn, 90, 1e-3f);
    placeBody(0, 0, 0, 55);
    Outcome out = decide(TNM_LOOK_NORMALLY_TO_OUR_GOALIE);
    EXPECT_FLOAT_EQ(out.neckTurn, 125);
    EXPECT_EQ(out.view, NORMAL);
    EXPECT_TRUE(logged("\tgoalie is not valid, dir : 125.00\n"));
    EXPECT_FALSE(searched());

    // Beyond 125 the careful search takes over, with a narrow view.
    placeBody(0, 0, 0, 54);
    out = decide(TNM_LOOK_NORMALLY_TO_OUR_GOALIE);
    EXPECT_EQ(out.view, NARROW);
    EXPECT_TRUE(searched());
    EXPECT_FLOAT_EQ(out.neckTurn, -82.5f - 54);

    // Known goalkeepers are aimed at where they will be next cycle.
    placeBody(40, 0, 0);
    placePlayer(TID_OPPONENT, 1, 50, -1, true).getVel().setByCartesian(0, 1);
    EXPECT_NEAR(decide(TNM_LOOK_CAREFULLY_TO_OPP_GOALIE).neckTurn, 0, 1e-3f);
    placeBody(-40, 0, 180, 10);
    placePlayer(TID_TEAMMATE, 1, -50, 1, true).getVel().setByCartesian(0, -1);
    EXPECT_NEAR(decide(TNM_LOOK_NORMALLY_TO_OUR_GOALIE).neckTurn, -10, 1e-3f);
}

TEST_F(HeadDecisionTest, PlayerLooksAimAtTheTargetOrSearchCarefully)
{
    // The ball 30 degrees to the left; opponent 7 moves from 5.7 degrees
    // right of the body onto its line; teammate 9 stands 45 degrees to the
    // left and runs to 90.
    build->ball(10 * cosDeg(30), 10 * sinDeg(30));
    placeBody(0, 0, 0);
    placePlayer(TID_OPPONENT, 7, 10, -1).getVel().setByCartesian(0, 1);
    placePlayer(TID_TEAMMATE, 9, 10, 10).getVel().setByCartesian(-10, 0);

    EXPECT_NEAR(decide(TNM_LOOK_CAREFULLY_TO_OPP_PLAYER, 7).neckTurn, 0, 1e-3f);
    EXPECT_TRUE(logged("\tfullPlayer(attentionNum) is valid\n"));
    EXPECT_TRUE(logged("\tfullPlayer(attentionNum).getPos : (10.00,-1.00)\n"));

    // The receiver is looked at where the model holds it now.
    model->setCurCycle(2);
    EXPECT_NEAR(decide(TNM_LOOK_TO_RECEIVER, 9).neckTurn, 45 + 20, 1e-3f);
    model->setCurCycle(3);
    EXPECT_NEAR(decide(TNM_LOOK_TO_RECEIVER, 9).neckTurn, 45 - 20, 1e-3f);

    // Odd cycles of the clock look at the ball, even ones at the player.
    struct Case {
        TurnNeckMode mode;
        int target;
        int clockCycle;
        float expected;
    };
    for (const Case& c : {Case{TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL, 7, 9, 30},
                          Case{TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL, 7, 10, 0},
                          Case{TNM_LOOK_TO_TMM_AND_BALL, 9, 9, 30},
                          Case{TNM_LOOK_TO_TMM_AND_BALL, 9, 10, 90},
                          Case{TNM_LOOK_TO_TMM_AND_BALL, 9, -1, 30}}) {
        model->getTimer()->reset(c.clockCycle);
        const Outcome out = decide(c.mode, c.target);
        EXPECT_NEAR(out.neckTurn, c.expected, 1e-3f) << c.mode << " cycle " << c.clockCycle;
        EXPECT_EQ(out.view, NARROW);
    }
    EXPECT_FALSE(searched());
}

TEST_F(HeadDecisionTest, PlayerLooksWithoutAValidTargetSearchCarefully)
{
    build->ball(10, 0);
    WorldModelBuilder::forget(placePlayer(TID_OPPONENT, 7, 10, -1));
    WorldModelBuilder::forget(placePlayer(TID_TEAMMATE, 9, 10, 10));
    struct Case {
        TurnNeckMode mode;
        int target;
        const char* line;
    };
    for (const Case& c : {Case{TNM_LOOK_CAREFULLY_TO_OPP_PLAYER, 7, "\tfullPlayer(attentionNum) is not valid\n"},
                          Case{TNM_LOOK_CAREFULLY_TO_OPP_PLAYER, 0, "\tfullPlayer(attentionNum) is not valid\n"},
                          Case{TNM_LOOK_CAREFULLY_TO_OPP_PLAYER, 12, "\tfullPlayer(attentionNum) is not valid\n"},
                          Case{TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL, 7, "yaroo valid nis, TNM_LOOK_CAREFULLY\n"},
                          Case{TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL, 0, "yaroo valid nis, TNM_LOOK_CAREFULLY\n"},
                          Case{TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL, 12, "yaroo valid nis, TNM_LOOK_CAREFULLY\n"},
                          Case{TNM_LOOK_TO_RECEIVER, 9, "yaroo valid nis, TNM_LOOK_CAREFULLY\n"},
                          Case{TNM_LOOK_TO_RECEIVER, -3, "yaroo valid nis, TNM_LOOK_CAREFULLY\n"},
                          Case{TNM_LOOK_TO_TMM_AND_BALL, 9, "yaroo valid nis, TNM_LOOK_CAREFULLY\n"},
                          Case{TNM_LOOK_TO_TMM_AND_BALL, 99, "yaroo valid nis, TNM_LOOK_CAREFULLY\n"},
                          Case{TNM_OFFENSIVE_LOOK, 0, "Look Carefully!\n"}}) {
        Logger::reset();
        mainLog = &CapturingLogStream::install("MainLog");
        const Outcome out = decide(c.mode, c.target);
        EXPECT_TRUE(logged(c.line)) << c.mode << " target " << c.target;
        EXPECT_TRUE(searched()) << c.mode << " target " << c.target;
        EXPECT_EQ(out.view, NARROW);
        EXPECT_FLOAT_EQ(head->getViewPartWeight(0), 6 * 1.15f);
    }
}

TEST_F(HeadDecisionTest, ModesOutsideTheTableAbort)
{
    EXPECT_DEATH(decide(TNM_NONE), "HeadDecision::decide.*Assertion `tnMode != TNM_NONE' failed");
    EXPECT_DEATH(decide(static_cast<TurnNeckMode>(16)), "HeadDecision::decide.*Assertion `0' failed");
    EXPECT_DEATH(decide(static_cast<TurnNeckMode>(-1)), "HeadDecision::decide.*Assertion `0' failed");
}

// Every mode in every cycle of a recorded match, as the model sees it after
// the cycle's see: each decision builds both commands, a finite neck turn
// no larger than a look mode can ask for, and a high-quality view.
class HeadDecisionReplay : public PlayerModelFixture {};

TEST_F(HeadDecisionReplay, EveryModeDecidesOnRecordedCycles)
{
    WorldModel model;
    WorldModelDriver driver(model, false, WorldModelDriver::loadCommands("Alpha_10"));
    HeadDecision head(&model);
    const TurnCommand turn(30);
    int decisions = 0;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("player-left-10.txt")) {
        if (driver.feed(line.text) != WorldModelDriver::Result::HANDLED || line.text.rfind("(see ", 0) != 0)
            continue;
        for (int mode = TNM_DEFAULT; mode <= TNM_LOOK_TO_TMM_AND_BALL; ++mode) {
            HeadDecisionForm form;
            form.tnMode = static_cast<TurnNeckMode>(mode);
            form.targetNum = 1 + decisions % 11;
            form.direction = static_cast<float>(decisions % 360 - 180);
            EmptyCommand none;
            head.decide(decisions % 2 == 0 ? static_cast<const Command*>(&none) : &turn, form);
            const std::unique_ptr<TurnNeckCommand> neck = head.getTurnNeckCommand();
            const std::unique_ptr<ChangeViewCommand> view = head.getChangeViewCommand();
            ASSERT_NE(neck, nullptr) << line.text;
            ASSERT_NE(view, nullptr) << line.text;
            EXPECT_TRUE(std::isfinite(neck->getAngle())) << "mode " << mode << ": " << line.text;
            EXPECT_LE(std::fabs(neck->getAngle()), 180 + 25) << "mode " << mode << ": " << line.text;
            EXPECT_EQ(view->getQuality(), VQ_HIGH);
            ++decisions;
        }
    }
    EXPECT_TRUE(driver.getDropped().empty());
    EXPECT_GT(decisions, 15 * 100);
}

// The player builds its decision on its own agent: it decides on the
// agent's world model with the agent's view widths.
class HeadDecisionAgentTest : public ::testing::Test {
protected:
    HeadDecisionAgentTest() : directory("[Public]\nTeamName = Alpha\n") { directory.enter(); }
    ~HeadDecisionAgentTest() override
    {
        agent.reset();
        Logger::reset();
        Config::reset();
        Share::reset();
        WorldModel::resetSetUp();
    }

    AgentDirectory directory;
    std::unique_ptr<ScriptedAgent> agent;
};

TEST_F(HeadDecisionAgentTest, DecidesOnTheAgentsWorldModel)
{
    CapturingLogStream& mainLog = CapturingLogStream::install("MainLog");
    agent = ScriptedAgent::create({"--offline", "--number", "10"});
    agent->connectDirectly();
    HeadDecision head(agent.get());
    // The cycles up to the first see that shows the ball.
    const WorldModel& model = *agent->getWorldModel();
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("player-left-10.txt")) {
        agent->handle({line.text}, 0);
        if (line.text.rfind("(see ", 0) == 0 && model.getBall()->isValid())
            break;
    }
    ASSERT_TRUE(model.getBall()->isValid());

    HeadDecisionForm form;
    const EmptyCommand none;
    head.decide(&none, form);
    const std::unique_ptr<ChangeViewCommand> view = head.getChangeViewCommand();
    ASSERT_NE(view, nullptr);
    const bool far = model.getBall()->getRelPos().getMagnitude() > 7.5f;
    EXPECT_EQ(view->getWidth(), far ? agent->getNormalViewWidth() : agent->getCarefulViewWidth());
    EXPECT_NE(head.getTurnNeckCommand(), nullptr);
    EXPECT_NE(mainLog.text().find("\tTurnNeckMode: 1\n"), std::string::npos);
}

} // namespace
