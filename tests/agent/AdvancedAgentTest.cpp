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
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FieldData.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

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
};

// A sense_body of the server's time with the dash counter.
std::string senseBody(int time, int dashes = 0)
{
    return "(sense_body " + std::to_string(time) + " (view_mode high normal) (stamina 8000 1 130600) (speed 0 0) "
           "(head_angle 0) (kick 0) (dash " + std::to_string(dashes) + ") (turn 0) (say 0) (turn_neck 0) (catch 0) "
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

    // A fresh player 10 of the side ('l' or 'r'), the goalkeeper or not,
    // after the server's init reply.
    void start(char side, bool goalie)
    {
        mainLog = &CapturingLogStream::install("MainLog");
        std::vector<std::string> options = {"--offline", "--number", "10"};
        if (goalie)
            options.push_back("--goalie");
        ProgramArguments arguments(options);
        agent = std::make_unique<OpenAdvancedAgent>(arguments.argc(), arguments.argv());
        agent->handleMessage(std::string("(init ") + side + " 10 before_kick_off)");
    }
    // The server's parameters and player types, as the transcript's player
    // received them before its first sense_body.
    void receiveParameters()
    {
        for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("player-left-10.txt")) {
            if (line.text.rfind("(sense_body ", 0) == 0)
                break;
            if (line.text.rfind("(server_param ", 0) == 0 || line.text.rfind("(player_param ", 0) == 0
                || line.text.rfind("(player_type ", 0) == 0)
                agent->handleMessage(line.text);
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

} // namespace
