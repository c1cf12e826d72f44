/*
 * Checks when the point-to decision emits a pointto command, a "(pointto off)", or nothing, and
 * which direction it gives. Each test gets a fresh WorldModel, a builder on it and a decision
 * reading that model. sense() parses a made-up sense_body and then sets the head's direction,
 * playOn() has the referee announce play on, and decided() runs decide and takes the command. The
 * cases show the stamina above 2400 scaled onto 0 to 270 up to a threshold, 6000 in play on and
 * 7000 otherwise. The expected direction is that angle minus the head's, wrapped and then negated.
 */
#include "agent/PointToDecision.h"

#include "foundation/Command.h"
#include "foundation/SExpression.h"
#include "support/WorldModelBuilder.h"
#include "support/PlayerModelFixture.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class PointToDecisionTest : public PlayerModelFixture {
protected:
    void SetUp() override
    {
        PlayerModelFixture::SetUp();
        model = std::make_unique<WorldModel>();
        build = std::make_unique<WorldModelBuilder>(*model);
        decision = std::make_unique<PointToDecision>(model.get());
    }
    void TearDown() override
    {
        // The decision keeps the raw model pointer and the builder a reference to the model, so
        // both are released before the model they point into.
        decision.reset();
        build.reset();
        model.reset();
        PlayerModelFixture::TearDown();
    }

    // A sense_body with the stamina and the arm's state; then the head's
    // absolute direction.
    void sense(float stamina, int armMovable, int armExpires, float headDir)
    {
        // std::to_string writes 4700 as 4700.000000 in the text. The case table shows a nonzero
        // movable count blocking any command, and a nonzero expires count above the threshold
        // giving "(pointto off)".
        const std::string text = "(sense_body 10 (view_mode high normal) (stamina " + std::to_string(stamina) +
                                 " 1 130600) (speed 0 0) (head_angle 0) (kick 0) (dash 0) (turn 0) (say 0) "
                                 "(turn_neck 0) (catch 0) (move 0) (change_view 0) (arm (movable " +
                                 std::to_string(armMovable) + ") (expires " + std::to_string(armExpires) +
                                 ") (target 0 0) (count 0)) (focus (target none) (count 0)) "
                                 "(tackle (expires 0) (count 0)) (collision none))";
        model->getBody()->parseSenseBody(*parse(text), SI_LEFT);
        model->getBody()->setHeadDir(headDir);
    }
    void playOn()
    {
        model->parseHear(*parse("(hear 16 referee play_on)"));
        ASSERT_EQ(model->getPlayMode(), PM_PLAY_ON);
    }
    std::string decided()
    {
        decision->decide();
        std::unique_ptr<Command> command = decision->getCommand();
        // An expected empty string means decide left a command whose text is empty; "(none)"
        // appears only when getCommand hands over nothing.
        return command ? command->toString() : "(none)";
    }

    std::unique_ptr<WorldModel> model;
    std::unique_ptr<WorldModelBuilder> build;
    std::unique_ptr<PointToDecision> decision;
};

TEST_F(PointToDecisionTest, PointsTheStaminaRelativeToTheHeadInPlayOn)
{
    playOn();
    struct Case { float stamina; int armMovable; int armExpires; float headDir; const char* text; };
    const Case cases[] = {
        {4700, 0, 0, 100, "(pointto 1000.00 -72.50)"},   // 270 * 2300 / 3600 = 172.5, minus the head's 100
        {4700, 0, 0, -100, "(pointto 1000.00 87.50)"},   // 172.5 - 260 = -87.5
        {6000, 0, 0, 0, "(pointto 1000.00 90.00)"},      // the threshold itself: 270, that is -90
        {2400, 0, 4, 30, "(pointto 1000.00 30.00)"},     // 0 - 30
        {1000, 0, 0, 30, "(pointto 1000.00 30.00)"},     // below 2400 also 0
        {6000.5f, 0, 0, 0, ""},                           // above the threshold, arm down: nothing
        {7500, 0, 12, 0, "(pointto off)"},               // above the threshold, arm still pointing
        {1000, 3, 0, 0, ""},                              // the arm cannot move yet
        {7500, 2, 12, 0, ""},                             // not even to lower it
    };
    // The same decision is reused for every case, so each expectation assumes the result depends
    // only on the latest sense_body and head direction.
    for (const Case& c : cases) {
        sense(c.stamina, c.armMovable, c.armExpires, c.headDir);
        EXPECT_EQ(decided(), c.text) << c.stamina << " " << c.headDir;
    }
    EXPECT_TRUE(logged("PointToDecision::decide"));
}

TEST_F(PointToDecisionTest, OutsidePlayOnTheThresholdIs7000)
{
    // A fresh model is not in play on, so here the stamina scale runs to 7000 instead of 6000.
    ASSERT_NE(model->getPlayMode(), PM_PLAY_ON);
    sense(6500, 0, 0, 0);
    EXPECT_EQ(decided(), "(pointto 1000.00 119.35)"); // 270 * 4100 / 4600 = 240.65, that is -119.35
    sense(7000, 0, 0, 0);
    EXPECT_EQ(decided(), "(pointto 1000.00 90.00)");
    sense(7001, 0, 5, 0);
    EXPECT_EQ(decided(), "(pointto off)");
}

TEST_F(PointToDecisionTest, EachDecisionHandsOverOneNewCommand)
{
    sense(3000, 0, 0, 0);
    // getCommand hands over ownership: there is none before any decide, and a second call after
    // taking the command gets none again.
    EXPECT_EQ(decision->getCommand(), nullptr);
    decision->decide();
    std::unique_ptr<Command> first = decision->getCommand();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(decision->getCommand(), nullptr);
}

} // namespace
