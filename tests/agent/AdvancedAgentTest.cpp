// The decision hooks of AdvancedAgent driven by hand in the test process: an
// agent built for a replay from a working directory with the sample
// configuration, its messages handed straight to the handlers.

#include "agent/AdvancedAgent.h"

#include "decision/BodyDecision.h"
#include "foundation/Command.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "sharedstate/DecisionState.h"
#include "sharedstate/Share.h"
#include "support/AgentDirectory.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/ProgramArguments.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FieldData.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The hooks and the slots a test needs.
class OpenAdvancedAgent : public AdvancedAgent {
public:
    using AdvancedAgent::AdvancedAgent;
    using AdvancedAgent::bodyDecide;
    using AdvancedAgent::form;
    using AdvancedAgent::handleMessage;
    using AdvancedAgent::headDecide;
    using AdvancedAgent::pointToDecide;
    using AdvancedAgent::sayDecide;

    std::string text(const std::unique_ptr<Command>& slot) const { return slot ? slot->toString() : "(none)"; }
    std::string sayText() const { return text(sayCycleCommand); }
    std::string attentionText() const { return text(attentionCycleCommand); }
    std::string pointToText() const { return text(pointToCycleCommand); }
    std::string neckText() const { return text(headCycleCommand); }
    std::string viewText() const { return text(changeViewCycleCommand); }
    // As if the cycle's body command had gone out as a dash.
    void sendDash()
    {
        bodyCycleCommand = std::make_unique<DashCommand>(100, 0);
        setBodyCommandSent(true);
    }
    // As if the cycle's body command had gone out as decided.
    void sendBodyCommand() { setBodyCommandSent(true); }
    std::string bodyText() const { return text(bodyCycleCommand); }
    const Command* bodyCommand() const { return bodyCycleCommand.get(); }
};

// A sense_body of the server's time with the dash and kick counters.
std::string senseBody(int time, int dashes = 0, int kicks = 0)
{
    return "(sense_body " + std::to_string(time) + " (view_mode high normal) (stamina 8000 1 130600) (speed 0 0) "
           "(head_angle 0) (kick " + std::to_string(kicks) + ") (dash " + std::to_string(dashes) + ") (turn 0) "
           "(say 0) (turn_neck 0) (catch 0) "
           "(move 0) (change_view 0) (arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target none) "
           "(count 0)) (tackle (expires 0) (count 0)) (collision none))";
}

class AdvancedAgentTest : public ::testing::Test {
protected:
    AdvancedAgentTest() : directory("[Public]\nTeamName = Alpha\n") { directory.enter(); }
    ~AdvancedAgentTest() override
    {
        agent.reset();
        Logger::reset();
        Config::reset();
        WorldModel::resetSetUp();
        Share::reset();
        DecisionState::reset();
    }

    // A fresh player of the side ('l' or 'r') with that uniform number, the
    // goalkeeper or not, after the server's init reply.
    void start(char side, bool goalie, int number = 10)
    {
        mainLog = &CapturingLogStream::install("MainLog");
        const std::string unum = std::to_string(number);
        std::vector<std::string> options = {"--offline", "--number", unum};
        if (goalie)
            options.push_back("--goalie");
        ProgramArguments arguments(options);
        agent = std::make_unique<OpenAdvancedAgent>(arguments.argc(), arguments.argv());
        agent->handleMessage(std::string("(init ") + side + " " + unum + " before_kick_off)");
    }
    // The server's parameters and player types, as the transcript's player
    // received them before its first sense_body; a server_param pair
    // `recorded` given is replaced by `replacement`.
    void receiveParameters(const std::string& recorded = "", const std::string& replacement = "")
    {
        for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("player-left-10.txt")) {
            if (line.text.rfind("(sense_body ", 0) == 0)
                break;
            std::string text = line.text;
            if (!recorded.empty() && text.rfind("(server_param ", 0) == 0) {
                const size_t at = text.find(recorded);
                ASSERT_NE(at, std::string::npos) << recorded;
                text.replace(at, recorded.size(), replacement);
            }
            if (text.rfind("(server_param ", 0) == 0 || text.rfind("(player_param ", 0) == 0
                || text.rfind("(player_type ", 0) == 0)
                agent->handleMessage(text);
        }
    }
    // The model's ball at (x, 0) from the body at (0, 0), just seen, with
    // that position deviation.
    void placeBall(float x, float deviation)
    {
        WorldModel& model = *agent->getWorldModel();
        model.getBody()->getPos().setByCartesian(0, 0);
        Ball& ball = *model.getBall();
        ball.getPos().setByCartesian(x, 0);
        ball.getRelPos().setByCartesian(x, 0);
        ball.setPosDeviation(deviation);
        ball.setSimCounter(0);
    }
    bool logged(const std::string& line) const { return mainLog->text().find(". " + line + "\n") != std::string::npos; }
    // Where the model places the left-top corner flag: (-52.5, 34) for the
    // left team on a field that is not reversed.
    Point leftTopCorner() const
    {
        const FieldData& field = agent->getWorldModel()->getFieldData();
        return field.getFlagPos(field.getFlagId(*SExpression::parseMessage("(f l t)")));
    }

    AgentDirectory directory;
    CapturingLogStream* mainLog = nullptr;
    std::unique_ptr<OpenAdvancedAgent> agent;
};

TEST_F(AdvancedAgentTest, PenaltyShootOutReversesTheFieldForWhoShootsOnTheOtherHalf)
{
    struct Case {
        char side;
        bool goalie;
        const char* first;
        const char* second;
        bool reversed;
    };
    const Case cases[] = {
        {'l', false, "AdvancedAgent::hear : Reversing Field", "Reverse. You are player", true},
        {'l', true, "AdvancedAgent::hear : Reversing Field", "NO! Don't Reverse. You are goalie", false},
        {'r', false, "AdvancedAgent::hear : -1 Reversing Field", "NO! Don't Reverse. You are player", false},
        {'r', true, "AdvancedAgent::hear : -1 Reversing Field", "Reverse. You are goalie", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.side) + (c.goalie ? " goalie" : " player"));
        agent.reset();
        Logger::reset();
        start(c.side, c.goalie);
        const Point before = leftTopCorner();
        agent->handleMessage("(hear 12 referee penalty_onfield_l)");
        EXPECT_TRUE(logged(c.first)) << mainLog->text();
        EXPECT_TRUE(logged(c.second));
        const Point after = leftTopCorner();
        EXPECT_EQ(after == Point(-before.x, -before.y), c.reversed);
        EXPECT_EQ(after == before, !c.reversed);
    }
}

TEST_F(AdvancedAgentTest, OnlyTheRefereeReversesTheField)
{
    start('l', false);
    const Point before = leftTopCorner();
    agent->handleMessage("(hear 12 referee penalty_onfield_l)");
    const Point reversed = leftTopCorner();
    ASSERT_NE(reversed, before);
    // A teammate's say or the coach leave the sign alone, and a later referee
    // word never sets it back.
    agent->handleMessage("(hear 13 0 our 7 \"7000000000\")");
    agent->handleMessage("(hear 13 online_coach_left (freeform \"hello\"))");
    agent->handleMessage("(hear 14 referee penalty_setup_l)");
    EXPECT_EQ(leftTopCorner(), reversed);
}

TEST_F(AdvancedAgentTest, SayAndPointToDecisionsFillTheirSlots)
{
    start('l', false);
    agent->handleMessage("(sense_body 0 (view_mode high normal) (stamina 8000 1 130600) (speed 0 0) (head_angle 0) "
                         "(kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) "
                         "(arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target none) (count 0)) "
                         "(tackle (expires 0) (count 0)) (collision none))");
    agent->sayDecide();
    agent->pointToDecide();
    EXPECT_EQ(agent->sayText(), "");
    EXPECT_EQ(agent->attentionText(), "(attentionto off)");
    EXPECT_EQ(agent->pointToText(), ""); // full stamina, arm down

    agent->form.sayForm.addSayType(SAY_ATTENTION);
    agent->form.sayForm.attentionNum = 7;
    agent->sayDecide();
    EXPECT_EQ(agent->sayText(), "(say \"7000000000\")");
    EXPECT_EQ(agent->attentionText(), "(attentionto our 7)");
}

TEST_F(AdvancedAgentTest, NeckDecisionFillsTheNeckAndViewSlots)
{
    start('l', false);
    agent->handleMessage("(sense_body 0 (view_mode high normal) (stamina 8000 1 130600) (speed 0 0) (head_angle 0) "
                         "(kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) "
                         "(arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target none) (count 0)) "
                         "(tackle (expires 0) (count 0)) (collision none))");
    Share::headDecided = false;
    agent->form.headForm.tnMode = TNM_KEEP_NECK;
    agent->headDecide();
    EXPECT_EQ(agent->neckText(), "(turn_neck -0.00)");
    EXPECT_EQ(agent->viewText(), "(change_view normal high)");
    EXPECT_TRUE(Share::headDecided);
    EXPECT_TRUE(logged("TNMODE 1= " + std::to_string(static_cast<int>(TNM_KEEP_NECK))));
    Share::reset();
}

// A server whose neck turns at most 30 degrees one way (maxneckmoment 30
// instead of the recorded 180): the program writes a neck turn negated, so it
// keeps its own turn within [-30, 180]. A look 60 degrees to the other side
// of the head is a turn of -60, "(turn_neck 60.00)" on the wire; the player
// sends it held to the range. A look 20 degrees that way goes out as it is.
TEST_F(AdvancedAgentTest, NeckTurnOutsideTheServersNeckMomentRangeIsSentHeldToIt)
{
    start('l', false);
    receiveParameters("(maxneckmoment 180)", "(maxneckmoment 30)");
    agent->handleMessage(senseBody(1));
    ASSERT_FLOAT_EQ(agent->getWorldModel()->getBody()->getMinNeckMoment(), -30);
    ASSERT_FLOAT_EQ(agent->getWorldModel()->getBody()->getHeadDir(), 0);

    struct Case {
        float direction;
        const char* sent;
        bool held;
    };
    for (const Case& c : {Case{-60, "(turn_neck 30.00)", true}, Case{-20, "(turn_neck 20.00)", false}}) {
        mainLog->clear();
        agent->form.headForm.tnMode = TNM_LOOK_TO_DIR;
        agent->form.headForm.direction = c.direction;
        agent->headDecide();
        EXPECT_EQ(agent->neckText(), c.sent) << c.direction;
        EXPECT_EQ(logged("Neck command held to the server's ranges: (turn_neck 60.00) -> (turn_neck 30.00)"), c.held)
            << mainLog->text();
    }
    Share::reset();
}

TEST_F(AdvancedAgentTest, RepeatedBodyDecisionEndsTheCycleAsOneDecision)
{
    start('l', false);
    receiveParameters();
    agent->handleMessage(senseBody(1));
    placeBall(20, 3);
    agent->bodyDecide();
    EXPECT_EQ(Share::cyclesSinceKickOff, 1001);
    const int attention = agent->form.sayForm.attentionNum;

    // What a first decision may have left: a pass announced and recorded, a
    // counter advanced, another attention.
    agent->form.sayForm.addSayType(SAY_PASS);
    agent->form.sayForm.attentionNum = 9;
    Share::passChosen = true;
    BodyDecision::tofCycle = 4;

    agent->bodyDecide();
    EXPECT_EQ(Share::cyclesSinceKickOff, 1001);
    EXPECT_FALSE(Share::passChosen);
    EXPECT_EQ(BodyDecision::tofCycle, 0);
    EXPECT_TRUE(agent->form.sayForm.sayTypes.empty());
    EXPECT_EQ(agent->form.sayForm.attentionNum, attention);

    // The next cycle starts from there.
    agent->handleMessage(senseBody(2));
    agent->bodyDecide();
    EXPECT_EQ(Share::cyclesSinceKickOff, 1002);
}

TEST_F(AdvancedAgentTest, SecondDecisionIsWorthItWhenTheBallIsNearOrUncertain)
{
    struct Case {
        float distance;
        float deviation;
        bool repeat;
    };
    start('l', false);
    receiveParameters();
    int time = 1;
    for (const Case& c : {Case{5, 3, true}, Case{20, 3, false}, Case{20, 11, true}, Case{7.4f, 0, true},
                          Case{7.6f, 0, false}}) {
        agent->handleMessage(senseBody(time++));
        placeBall(c.distance, c.deviation);
        EXPECT_EQ(agent->bodyDecide(), c.repeat) << c.distance << " " << c.deviation;
    }
}

TEST_F(AdvancedAgentTest, HistoryMarksTheCycleWhoseBodyCommandWasLost)
{
    start('l', false);
    receiveParameters();
    agent->handleMessage(senseBody(1));
    placeBall(20, 0);
    agent->bodyDecide();
    agent->sendDash();
    agent->handleMessage(senseBody(2, 1)); // the dash counted: executed
    agent->bodyDecide();
    agent->sendDash();
    agent->handleMessage(senseBody(3, 1)); // no new dash: lost
    const DecisionHistory& history = agent->getDecisionHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_FALSE(history.at(0).isBodyCommandLost());
    EXPECT_TRUE(history.at(1).isBodyCommandLost());
}

// The goalkeeper keeps his line facing along it towards the ball's side;
// with his line's target behind him his positioning dashes backwards (a
// negative power at direction 0). The recorded server takes no negative
// dash power (min_dash_power 0), so the dash goes out as power 100 at
// direction 180, and the next sense_body moves the body back by what the
// server does with it: 100 x dash_power_rate 0.006 x effort 1 x
// back_dash_rate 0.7 = 0.42 m against the body's direction.
TEST_F(AdvancedAgentTest, GoalkeeperBehindHisLineTargetDashesBackwardsAndHisBodyMoves)
{
    start('l', true, 1);
    receiveParameters();
    agent->handleMessage("(hear 0 referee play_on)");
    agent->handleMessage(senseBody(1));
    WorldModel& model = *agent->getWorldModel();
    ASSERT_TRUE(model.getBody()->isGoalie());
    ASSERT_EQ(model.getPlayMode(), PM_PLAY_ON);
    // A teammate at the ball up the field and an opponent beside it: the
    // goalkeeper keeps his line, at y 0.83 for this ball (the bisector of the
    // goal mouth seen from it), and faces +90, towards the ball's side. He
    // stands 1.5 m up the line from there: his target lies behind him.
    WorldModelBuilder build(model, 1);
    build.ball(0, 10);
    build.player(TID_TEAMMATE, 5, 0.3f, 10);
    build.player(TID_OPPONENT, 9, 1, 10);
    Body& body = build.body(-49, 2.3f, 90);
    body.setStamina(8000);
    body.setEffort(1);

    agent->bodyDecide();
    EXPECT_TRUE(logged("Goalie Positioning Selected")) << mainLog->text();
    EXPECT_TRUE(logged("fix y distance"));
    EXPECT_EQ(agent->bodyText(), "(dash 100.00 180.00)");
    EXPECT_TRUE(logged("Body command turned into a dash the other way: (dash -100.00) -> (dash 100.00 180.00)"));

    agent->sendBodyCommand();
    agent->handleMessage(senseBody(2, 1));
    const Body& moved = *model.getBody();
    EXPECT_NEAR(moved.getPos().getX(), -49, 1e-4);
    EXPECT_NEAR(moved.getPos().getY(), 2.3 - 0.42, 1e-4);
}

// A dribbler crowded by an opponent, the ball crossing in front of him at
// 2 m a cycle: the dribble's kick that puts the ball beside the body needs
// more than maxpower (100 on the recorded server). The player sends and
// simulates the kick at maxpower: on the next sense_body the ball's
// velocity is its own plus a kick of power 100 x kick_power_rate 0.027 x
// the kick's rate (the ball 0.6 m straight ahead: 1 - 0.25 x (0.6 - 0.3 -
// 0.085) / 0.7), then one ball_decay 0.94.
TEST_F(AdvancedAgentTest, BodyDecisionsKickAboveMaxpowerIsSimulatedAndSentAtMaxpower)
{
    start('l', false);
    receiveParameters();
    agent->handleMessage("(hear 0 referee play_on)");
    agent->handleMessage(senseBody(1));
    WorldModel& model = *agent->getWorldModel();
    WorldModelBuilder build(model, 10);
    build.ball(20.6f, 0).getVel().setByCartesian(0, 2);
    build.player(TID_OPPONENT, 4, 21.5f, 0.5f);
    build.player(TID_OPPONENT, 1, 51, 2, true);
    Body& body = build.body(20, 0, 0);
    body.setStamina(8000);
    body.setEffort(1);
    ASSERT_TRUE(model.isBallKickable());

    agent->bodyDecide();
    const auto* kick = dynamic_cast<const KickCommand*>(agent->bodyCommand());
    ASSERT_NE(kick, nullptr) << agent->bodyText();
    EXPECT_EQ(kick->getPower(), 100.0f) << agent->bodyText();
    const std::string held = "Body command held to the server's ranges: (kick ";
    const size_t line = mainLog->text().find(held);
    ASSERT_NE(line, std::string::npos) << mainLog->text();
    const float decided = std::stof(mainLog->text().substr(line + held.size()));
    EXPECT_GT(decided, 100) << "the dribble asks for more than the server gives";
    EXPECT_TRUE(logged(mainLog->text().substr(line, mainLog->text().find(" -> ", line) - line) + " -> "
                       + agent->bodyText()));

    const float direction = kick->getDirection();
    agent->sendBodyCommand();
    agent->handleMessage(senseBody(2, 0, 1)); // the kick counted: executed
    const float rate = 1 - 0.25f * (0.6f - 0.3f - 0.085f) / 0.7f;
    const double radians = direction * M_PI / 180;
    const double accel = 100 * 0.027 * rate;
    const Vector& velocity = model.getBall()->getVel();
    EXPECT_NEAR(velocity.getX(), accel * std::cos(radians) * 0.94, 1e-4);
    EXPECT_NEAR(velocity.getY(), (2 + accel * std::sin(radians)) * 0.94, 1e-4);
}

} // namespace
