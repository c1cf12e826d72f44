#include "decision/PenaltyDecision.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Command.h"
#include "sharedstate/DecisionState.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class PenaltyDecisionTest : public DecisionFixture {
protected:
    void SetUp() override
    {
        DecisionFixture::SetUp();
        useBody(5, 0, -3, 0);
        ball(41.5f, 0);
    }
    // One decision in the cycle and play mode; its command's text. kicker
    // receives the logged kicker.
    std::string decide(int cycle, PlayMode mode, int* kicker = nullptr)
    {
        at(cycle, mode);
        refreshFastIC();
        const size_t from = mainLog->text().size();
        form = DecideCommonTypes();
        PenaltyDecision penalty(*model);
        penalty.decide(form);
        const std::string log = mainLog->text().substr(from);
        if (kicker != nullptr) {
            const size_t at = log.find("kicker : ");
            *kicker = at == std::string::npos ? -1 : std::stoi(log.substr(at + 9));
        }
        lastLog = log;
        return text(penalty.getCommand());
    }
    bool lastLogged(const std::string& line) const { return lastLog.find(line) != std::string::npos; }

    std::string lastLog;
};

TEST_F(PenaltyDecisionTest, TheKickerPassesOnAtOurSetupAfterTheirs)
{
    struct Step {
        PlayMode mode;
        int kicker;
    };
    // We open: player 2 kicks first; our second setup names him once more
    // (the change takes effect from the next cycle), then player 3.
    const Step weOpen[] = {{PM_PENALTY_SETUP, 2}, {PM_PENALTY_READY, 2}, {PM_PENALTY_SETUP_OPP, 2},
                           {PM_PENALTY_READY_OPP, 2}, {PM_PENALTY_SETUP, 2}, {PM_PENALTY_SETUP, 3},
                           {PM_PENALTY_READY, 3}};
    int cycle = 10;
    for (const Step& s : weOpen) {
        int kicker = 0;
        decide(cycle++, s.mode, &kicker);
        EXPECT_EQ(kicker, s.kicker) << "cycle " << cycle - 1;
    }

    // They open: our first kicker is player 3.
    DecisionState::reset();
    useBody(3, -3.5f, -3, 0);
    ball(41.5f, 0);
    int kicker = 0;
    decide(100, PM_PENALTY_SETUP_OPP, &kicker);
    EXPECT_EQ(kicker, 2);
    decide(101, PM_PENALTY_SETUP, &kicker);
    EXPECT_EQ(kicker, 2);
    EXPECT_TRUE(lastLogged("change kicker!!"));
    decide(102, PM_PENALTY_SETUP, &kicker);
    EXPECT_EQ(kicker, 3);
    EXPECT_EQ(PenaltyDecision::lastKicker, 2);
}

TEST_F(PenaltyDecisionTest, TheKickersGoRoundFromElevenToTwo)
{
    struct Case {
        int last;
        int next;
    };
    for (const Case& c : {Case{200, 2}, Case{2, 3}, Case{10, 11}, Case{11, 2}, Case{-5, 2}}) {
        PenaltyDecision::lastKicker = c.last;
        EXPECT_EQ(PenaltyDecision::getNextKicker(), c.next) << c.last;
    }
}

TEST_F(PenaltyDecisionTest, ThePlayersLineUpAcrossTheCentreAndTheGoalkeeperStandsAside)
{
    PenaltyDecision penalty(*model);
    struct Row {
        int unum;
        Point place;
    };
    for (const Row& r : {Row{2, Point(-4.5f, 3)}, Row{7, Point(0.5f, -3)}, Row{8, Point(1.5f, 3)},
                         Row{11, Point(4.5f, -3)}}) {
        EXPECT_FLOAT_EQ(penalty.getPosition(r.unum).x, r.place.x) << r.unum;
        EXPECT_FLOAT_EQ(penalty.getPosition(r.unum).y, r.place.y) << r.unum;
    }

    struct Goalie {
        PlayMode mode;
        VirtualPlayMode virtualMode;
        Point place;
    };
    const Goalie goalie[] = {
        {PM_PENALTY_SETUP, VPM_NONE, Point(-52, -10)},      {PM_PENALTY_READY, VPM_NONE, Point(-52, -10)},
        {PM_PENALTY_READY, VPM_PENALTY_TAKEN, Point(-52, -10)}, {PM_PENALTY_SETUP_OPP, VPM_NONE, Point(-37, 0)},
        {PM_PENALTY_READY_OPP, VPM_PENALTY_TAKEN_OPP, Point(-37, 0)}, {PM_PLAY_ON, VPM_NONE, Point(-5.5f, -3)},
    };
    for (const Goalie& g : goalie) {
        at(10, g.mode);
        model->setVirtualPlayMode(g.virtualMode);
        EXPECT_FLOAT_EQ(penalty.getPosition(1).x, g.place.x) << g.mode;
        EXPECT_FLOAT_EQ(penalty.getPosition(1).y, g.place.y) << g.mode;
    }
}

TEST_F(PenaltyDecisionTest, TheKickerSavesHisStaminaNearHisPlace)
{
    // Player 2, the kicker, facing his place (-4.5, 3) from above it during
    // the opponents' kick.
    struct Case {
        const char* what;
        unsigned int unum;
        float distance;
        float stamina;
        const char* command;
    };
    const Case cases[] = {
        {"kicker 4 m away, tired", 2, 4, 6500, "(dash 10.00)"},
        {"kicker 4 m away, fresh", 2, 4, 8000, "(dash 30.00)"},
        {"kicker 6 m away, tired", 2, 6, 6500, "(dash 100.00)"},
        {"another player 4 m away", 4, 4, 6500, "(dash 100.00)"},
    };
    for (const Case& c : cases) {
        const float placeX = static_cast<float>(c.unum) - 6.5f;
        useBody(c.unum, placeX, 3 + c.distance, -90);
        body().setStamina(c.stamina);
        ball(41.5f, 0);
        EXPECT_EQ(decide(20, PM_PENALTY_READY_OPP), c.command) << c.what;
    }
}

TEST_F(PenaltyDecisionTest, AtOurSetupTheKickerWalksToTheBall)
{
    // Player 2 on his place facing the ball (46 m away, 3.7 degrees off his
    // line, within the tolerance of 6): he sets off at the kicker's saving
    // power while near his place, at full power once more than 5 m away.
    // Player 4 on his place stays there (no dash).
    struct Case {
        unsigned int unum;
        float x;
        const char* command;
    };
    for (const Case& c : {Case{2, -4.5f, "(dash 30.00)"}, Case{2, 1, "(dash 100.00)"}, Case{4, -2.5f, ""}}) {
        useBody(c.unum, c.x, 3, 0);
        ball(41.5f, 0);
        const std::string command = decide(30, PM_PENALTY_SETUP);
        if (*c.command != '\0')
            EXPECT_EQ(command, c.command) << c.unum << " " << c.x;
        else
            EXPECT_EQ(command.rfind("(dash", 0), std::string::npos) << command;
    }
}

TEST_F(PenaltyDecisionTest, TheKickerInterceptsABallOutOfReach)
{
    useBody(2, 40, 0, 0);
    ball(41.5f, 0);
    const std::string command = decide(40, PM_PENALTY_READY);
    EXPECT_TRUE(lastLogged("i'm kicker and i've started penalty!"));
    EXPECT_TRUE(lastLogged("We must intercept\t\t(NEW)\t"));
    EXPECT_TRUE(command.rfind("(dash", 0) == 0 || command.rfind("(turn", 0) == 0) << command;
}

TEST_F(PenaltyDecisionTest, TheDribbleGoesPastTheGoalkeeper)
{
    struct Case {
        bool known;
        float goalieY;
        Point target;
    };
    for (const Case& c : {Case{true, -1, Point(50, -4)}, Case{true, 0, Point(50, 3)}, Case{false, 0, Point(52, 0)}}) {
        useBody(2, 40, 0, 0);
        if (c.known)
            opponent(1, 50, c.goalieY, true);
        PenaltyDecision penalty(*model);
        EXPECT_FLOAT_EQ(penalty.getDribbleTarget().x, c.target.x) << c.goalieY;
        EXPECT_FLOAT_EQ(penalty.getDribbleTarget().y, c.target.y) << c.goalieY;
    }
}

TEST_F(PenaltyDecisionTest, OurGoalkeeperCatchesOnlyInsideThePenaltyArea)
{
    struct Case {
        float ballX;
        bool catches;
    };
    // The ball half a metre ahead of him, catchable either way.
    for (const Case& c : {Case{-36.5f, true}, Case{-35, false}}) {
        useBody(1, c.ballX - 0.5f, 0, 0);
        ball(c.ballX, 0);
        model->setVirtualPlayMode(VPM_PENALTY_TAKEN_OPP);
        ASSERT_TRUE(model->isBallCatchable());
        const std::string command = decide(50, PM_PENALTY_READY_OPP);
        EXPECT_TRUE(lastLogged("i'm goalie"));
        EXPECT_EQ(lastLogged("ball is catchable, and !backPass. catch ball"), c.catches) << c.ballX;
        EXPECT_EQ(command.rfind("(catch", 0) == 0, c.catches) << command;
        // The play_on goalkeeper's catch direction (the ball straight ahead,
        // less the catchable area's diagonal of 22.62 degrees), without the
        // line that goalkeeper writes about it.
        if (c.catches) {
            EXPECT_EQ(command, "(catch 22.62)");
        }
        EXPECT_FALSE(lastLogged("zavieye catch = "));
        // Outside the area the kickable ball is cleared instead.
        if (!c.catches) {
            EXPECT_TRUE(lastLogged("return clear") || lastLogged("clear value is false"));
        }
    }
}

TEST_F(PenaltyDecisionTest, OurGoalkeeperBlocksAnOpponentWhoGetsTheBallFirst)
{
    useBody(1, -50, 0, 0);
    ball(-40, 0);
    opponent(9, -39, 0);
    model->setVirtualPlayMode(VPM_PENALTY_TAKEN_OPP);
    decide(60, PM_PENALTY_READY_OPP);
    EXPECT_TRUE(lastLogged("return block"));
    EXPECT_FALSE(Share::interceptInProgress);

    // Alone at a loose ball he intercepts it and keeps at it.
    useBody(1, -50, 0, 0);
    ball(-45, 0);
    model->setVirtualPlayMode(VPM_PENALTY_TAKEN_OPP);
    decide(61, PM_PENALTY_READY_OPP);
    EXPECT_TRUE(lastLogged("return intercept"));
    EXPECT_TRUE(Share::interceptInProgress);
}

} // namespace
