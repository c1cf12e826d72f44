#include "attack/VirtualPass.h"

#include "agent/SayDecision.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "sharedstate/DecisionState.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

// The planned passes, open to the test.
class OpenVirtualPass : public VirtualPass {
public:
    using VirtualPass::VirtualPass;
    using Pass::candidates;
    using Pass::playerFastIC;
};

// Player 4 far back at (-30, 20); teammate 7 at the ball at (0, 0), so he is
// the virtual kicker; forwards 9 and 11 free ahead at (15, +-10); their
// goalkeeper at (50, 0), the only opponent. Cycle 100.
class VirtualPassTest : public DecisionFixture {
public: // the case table's set-ups use the builder
    using DecisionFixture::ball;
    using DecisionFixture::body;
    using DecisionFixture::model;
    using DecisionFixture::refreshFastIC;
    using DecisionFixture::teammate;

protected:
    void openField()
    {
        useBody(4, -30, 20);
        ball(0, 0);
        teammate(7, -0.6f, 0);
        teammate(9, 15, 10);
        teammate(11, 15, -10);
        opponent(1, 50, 0, true);
        at(100);
        refreshFastIC();
    }
    bool logged(const std::string& text) const { return mainLog->text().find(text) != std::string::npos; }
};

TEST_F(VirtualPassTest, PlansTheSlowestSafePassToEachFreeTeammateFirst)
{
    openField();
    OpenVirtualPass plan(*model);
    ASSERT_TRUE(plan.getValue());
    EXPECT_EQ(plan.getKickerNum(), 7);

    // Fifteen candidates: five speeds to each forward and to the body himself
    // (not to the kicker); three are kept.
    EXPECT_TRUE(logged("Finding Best Pass (15)"));
    ASSERT_EQ(plan.candidates.size(), 3u);
    // The front: the slowest pass to each forward, then the best other one.
    std::set<int> front;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(plan.candidates[i].firstSpeed, 1.6f) << i;
        front.insert(plan.candidates[i].receiverNum);
    }
    EXPECT_EQ(front, (std::set<int>{9, 11}));
    EXPECT_GT(plan.candidates[2].firstSpeed, 1.6f);
    for (const PassEntry& pass : plan.candidates) {
        // Thirty metres back is more than a pass from x 0 may go.
        EXPECT_NE(pass.receiverNum, 4);
        EXPECT_GT(pass.value, Pass::PLAYABLE);
        EXPECT_EQ(pass.kickCount, 1);
        EXPECT_FALSE(pass.isVirtual);
        // Nobody of theirs is anywhere near: the reach term is full (8 x 5)
        // and the pass goes forward (the advance term is positive).
        EXPECT_GT(pass.value, 40);
        EXPECT_LE(pass.value, 40 + 4 * 20);
    }
}

TEST_F(VirtualPassTest, PlansOncePerCycleOnlyOnATrustedBallOutsideOurThird)
{
    struct Case {
        const char* what;
        void (*setUp)(VirtualPassTest&);
        bool plans;
        const char* line;
    };
    const Case cases[] = {
        {"an open field", [](VirtualPassTest&) {}, true, "Best Passes:"},
        {"the ball behind x -20",
         [](VirtualPassTest& t) {
             t.ball(-21, 0);
             t.teammate(7, -21.6f, 0);
             t.refreshFastIC();
         },
         false, "Aghabe!"},
        {"a pass heard last cycle", [](VirtualPassTest& t) { t.model->hearPass(99, 9); }, false,
         "Ignoring VirtualPass"},
        {"a pass heard two cycles ago", [](VirtualPassTest& t) { t.model->hearPass(98, 9); }, true, "Best Passes:"},
        {"the ball from a teammate's message",
         [](VirtualPassTest& t) { t.model->getBall()->updateByHear(0, 0, 0, 0, t.body()); }, false,
         "Ignoring VirtualPass"},
        {"the ball not seen for two cycles", [](VirtualPassTest& t) { t.model->getBall()->setSimCounter(2); }, false,
         "Ignoring VirtualPass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecisionState::reset();
        openField();
        c.setUp(*this);
        mainLog->clear();
        VirtualPass plan(*model);
        EXPECT_EQ(plan.getValue(), c.plans);
        EXPECT_TRUE(logged(c.line));
    }

    // A second planning in the same cycle, from another object, is refused;
    // the next cycle plans again.
    DecisionState::reset();
    openField();
    VirtualPass first(*model);
    ASSERT_TRUE(first.getValue());
    mainLog->clear();
    VirtualPass second(*model);
    EXPECT_FALSE(second.getValue());
    EXPECT_TRUE(logged("Dynamic!!!"));
    at(101);
    VirtualPass next(*model);
    EXPECT_TRUE(next.getValue());
}

TEST_F(VirtualPassTest, ARepeatedDecisionInTheSameCyclePlansAgain)
{
    openField();
    DecisionState::save();
    VirtualPass first(*model);
    ASSERT_TRUE(first.getValue());
    // The runtime restores the cycle's state before a repeated decision.
    DecisionState::restore();
    VirtualPass repeat(*model);
    EXPECT_TRUE(repeat.getValue());
}

TEST_F(VirtualPassTest, TheSayCarriesThreeSlotsWithWeakValuesRaisedAndEmptySlotsMarked)
{
    openField();
    OpenVirtualPass plan(*model);
    ASSERT_TRUE(plan.getValue());
    // Two passes left, one of them weak.
    plan.candidates.resize(2);
    plan.candidates[0].value = 64;
    plan.candidates[1].value = -50;
    form.sayForm.addSayType(SAY_PLAY_MAKERS);
    mainLog->clear();
    plan.decide(form);
    EXPECT_TRUE(logged("VirtualPass::decide"));
    EXPECT_TRUE(logged("VirtualPass::sayPass"));

    const SayDecisionForm& say = form.sayForm;
    // Not reset: the earlier request stays.
    EXPECT_EQ(say.sayTypes, (std::vector<int>{SAY_PLAY_MAKERS, SAY_VIRTUAL_PASS}));
    for (int i = 0; i < 2; ++i) {
        const PassEntry& pass = plan.candidates[i];
        EXPECT_NEAR(say.virtualPassVel[i].getMagnitude(), pass.firstSpeed, 1e-4f) << i;
        EXPECT_NEAR(say.virtualPassVel[i].getDirection(), atan2Deg(pass.target.y, pass.target.x), 1e-3f) << i;
        EXPECT_EQ(say.virtualPassTarget[i], pass.receiverNum) << i;
    }
    EXPECT_FLOAT_EQ(say.virtualPassValue[0], 64);
    EXPECT_FLOAT_EQ(say.virtualPassValue[1], -10);
    EXPECT_FLOAT_EQ(say.virtualPassVel[2].getMagnitude(), 0);
    EXPECT_FLOAT_EQ(say.virtualPassValue[2], -25);
    EXPECT_EQ(say.virtualPassTarget[2], 1);
}

TEST_F(VirtualPassTest, TheKickerHearsThePlannedPasses)
{
    openField();
    OpenVirtualPass plan(*model);
    ASSERT_TRUE(plan.getValue());
    ASSERT_EQ(plan.candidates.size(), 3u);
    plan.decide(form);

    SayDecision say(model.get());
    SayDecisionForm only;
    only = form.sayForm;
    only.sayTypes = {SAY_VIRTUAL_PASS};
    say.decide(nullptr, only);
    const std::unique_ptr<Command> command = say.getSayCommand();
    ASSERT_TRUE(command);
    const std::string text = command->toString();
    const std::string prefix = "(say ";
    ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;

    // The kicker, teammate 7, hears it in the same cycle.
    DecisionWorldModel kicker;
    WorldModelBuilder kickerBuild(kicker, 7);
    kicker.setCurCycle(100);
    kicker.parseTeammateHear(0, 4, text.substr(prefix.size(), text.size() - prefix.size() - 1));
    EXPECT_EQ(kicker.getVirtualPassCycle(), 99);
    for (int i = 0; i < 3; ++i) {
        const PassEntry& pass = plan.candidates[i];
        EXPECT_EQ(kicker.getVirtualPassTarget(i), pass.receiverNum) << i;
        // Speeds travel in tenths (cut), directions in steps of 4 degrees
        // (cut), values in steps of 10.
        const Vector heard = kicker.getVirtualPassVel(i);
        EXPECT_NEAR(heard.getMagnitude(), pass.firstSpeed, 0.1f + 1e-4f) << i;
        EXPECT_LE(std::fabs(angleDifference(heard.getDirection(), atan2Deg(pass.target.y, pass.target.x))), 4.01f)
            << i;
        EXPECT_LE(std::fabs(kicker.getVirtualPassValue(i) - pass.value), 10.01f) << i;
        // Playable passes: the kicker's search does not drop them as weak.
        EXPECT_GE(kicker.getVirtualPassValue(i), -15) << i;
    }
}

TEST_F(VirtualPassTest, OpponentAgesGiveThreeTenthsOfAMetrePerCycleAndThreeMore)
{
    openField();
    opponent(5, 20, 20).setSimCounter(4);
    OpenVirtualPass plan(*model);
    ASSERT_TRUE(plan.getValue());
    plan.setOpponentAges();
    int opponents = 0;
    for (const FastICEntry& entry : plan.playerFastIC->getEntries()) {
        if (entry.player == nullptr || entry.player->getTeamId() != TID_OPPONENT)
            continue;
        ++opponents;
        const int expected = entry.player->getUniNum() == 5 ? 3 * 4 + 3 : 3;
        EXPECT_EQ(entry.extraDistance, expected) << entry.player->getUniNum();
    }
    EXPECT_EQ(opponents, 2);
}

} // namespace
