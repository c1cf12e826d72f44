#include "decision/OffensePlan.h"

#include "foundation/Command.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModelUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The kick choice on hand-built situations. Which skill wins is read from
// its branch line; what it did from the command, the shared state and the
// record.
class OffensePlanKickTest : public DecisionFixture {
protected:
    // Player 10 half a metre behind the ball facing +x; their goalkeeper
    // seen far behind the play. With freshView every direction but those
    // straight behind was in view this cycle (wide view to the front and
    // both sides): SRP and the passes may look everywhere ahead.
    void holder(float bx, float by, bool freshView)
    {
        useBody(10, bx - 0.5f, by, 0);
        if (freshView) {
            body().setViewWidth(VW_WIDE);
            for (float look : {0.0f, 90.0f, -90.0f}) {
                build->body(bx - 0.5f, by, look);
                model->refreshVisibleSectors();
            }
            build->body(bx - 0.5f, by, 0);
        }
        ball(bx, by);
        opponent(1, -50, 0, true);
        at(100);
    }

    std::string kick()
    {
        refreshFastIC();
        mainLog->clear();
        OffensePlan plan(*model);
        plan.doKick(form);
        command = plan.getCommand();
        return text(command);
    }

    // The ball's velocity after the command, by the ball model.
    Vector kicked() const
    {
        Ball next = *model->getBall();
        next.simulateByAction(*model->getBody(), command.get(), false);
        return next.getVel();
    }

    std::unique_ptr<Command> command;
};

TEST_F(OffensePlanKickTest, AShotComesFirstEvenWhenTheSelfPassLooksBetter)
{
    // At (37, 0) with the mouth open: a kick into space towards the goal
    // would do, and the shot is still taken, after a second look without
    // the safe mode.
    holder(37, 0, true);
    Share::passChosen = true;
    kick();
    EXPECT_TRUE(logged("SRP Value = 1"));
    EXPECT_TRUE(logged("Is SRP Better = 1"));
    EXPECT_TRUE(logged("Dobare check mikonam dar halate unsafe!"));
    EXPECT_TRUE(logged("SHOOT selected!!!"));
    EXPECT_FALSE(Share::passChosen);
    EXPECT_FALSE(Share::srpInProgress);
    // Into the goal mouth.
    const Vector v = kicked();
    const float lower = std::atan2(-6.5f, 15.5f) * 180 / 3.14159265f;
    EXPECT_GT(v.getDirection(), lower);
    EXPECT_LT(v.getDirection(), -lower);
    EXPECT_GT(v.getMagnitude(), 2);
}

TEST_F(OffensePlanKickTest, TheSelfPassWinsOverAWeakPassOrOneToTheWing)
{
    // No teammate: at best a pass into space that the player himself would
    // have to run after.
    holder(0, 0, true);
    kick();
    EXPECT_TRUE(logged("SRP selected!!!"));
    EXPECT_TRUE(logged("SRP::decide()"));
    EXPECT_TRUE(Share::srpInProgress);
    EXPECT_FALSE(Share::passChosen);

    // A forward free on the wing: a pass worth far more than 70, and still
    // the self-pass, because the pass does not bring the ball to the middle.
    holder(0, 0, true);
    teammate(9, 0, 15);
    Share::srpInProgress = false;
    kick();
    EXPECT_TRUE(logged("PassBeGooshe"));
    EXPECT_TRUE(logged("SRP selected!!!"));
    EXPECT_TRUE(Share::srpInProgress);

    // The same pass towards the middle is played.
    holder(0, 20, true);
    teammate(9, 0, 5);
    Share::srpInProgress = false;
    kick();
    EXPECT_TRUE(logged("PassBeVasat"));
    EXPECT_TRUE(logged("PASS selected!!!"));
    EXPECT_FALSE(Share::srpInProgress);
}

TEST_F(OffensePlanKickTest, ADribbleWorthMoreThanThePassIsTakenAndAPassIsRemembered)
{
    // Nothing in view: no pass and no self-pass; the dribble keeps the ball.
    holder(0, 0, false);
    Share::passChosen = true;
    const std::string dribble = kick();
    EXPECT_TRUE(logged("DRIBBLE selected!!!"));
    EXPECT_TRUE(logged("Dribble::execute"));
    EXPECT_NE(dribble, "");
    EXPECT_FALSE(Share::passChosen);

    // A pass into space worth 71 (< the dribble's 105) towards the middle.
    holder(0, 20, true);
    teammate(9, 5, 8);
    kick();
    EXPECT_TRUE(logged("DRIBBLE selected!!!"));

    // The pass of the wing test above: played, announced and remembered.
    holder(0, 20, true);
    teammate(9, 0, 5);
    at(123);
    form.reset();
    kick();
    ASSERT_TRUE(logged("PASS selected!!!"));
    EXPECT_TRUE(says(SAY_PASS));
    EXPECT_EQ(form.sayForm.passReceiver, 9);
    EXPECT_TRUE(Share::passChosen);
    EXPECT_EQ(Share::lastPassCycle, 123);
    EXPECT_EQ(Share::lastPassReceiver, 9);
    // The pass's announcement dropped earlier requests; the ball owner (the
    // player himself, who has the ball) is said after it.
    EXPECT_TRUE(says(SAY_BALL_OWNER));
    EXPECT_EQ(form.sayForm.ballOwnerUnum, 10);
    EXPECT_FLOAT_EQ(form.sayForm.ballOwnerBallPos.x, 0);
    EXPECT_FLOAT_EQ(form.sayForm.ballOwnerBallPos.y, 20);
}

TEST_F(OffensePlanKickTest, WithNothingBetterTheBallIsHeld)
{
    // Three opponents around the ball point of every side, nobody to pass
    // to, nothing in view: the dribble is worth less than no pass.
    holder(0, 0, false);
    opponent(2, 1.2f, 1.0f);
    opponent(3, 1.2f, -1.0f);
    opponent(4, -0.8f, 0);
    Share::passChosen = true;
    kick();
    EXPECT_TRUE(logged("NOTHING selected!!!"));
    EXPECT_FALSE(Share::passChosen);
    // The hold kick keeps the ball within reach for the next cycle.
    ASSERT_EQ(text(command).rfind("(kick", 0), 0u) << text(command);
    Ball next = *model->getBall();
    next.simulateByAction(body(), command.get(), false);
    next.simulateByDynamics(body(), 0, BS_NONE, Object::NO_COUNT);
    Body self = body();
    self.simulateByDynamics(false);
    EXPECT_LT(next.getDistance(self), 1.085f);
}

TEST_F(OffensePlanKickTest, TheBallOwnerIsNotSaidOverABallHeardThisCycle)
{
    holder(0, 0, false);
    model->setBallHearUpdateCycle(100);
    kick();
    EXPECT_FALSE(says(SAY_BALL_OWNER));

    // Heard a cycle earlier: said.
    holder(0, 0, false);
    model->setBallHearUpdateCycle(99);
    form.reset();
    kick();
    EXPECT_TRUE(says(SAY_BALL_OWNER));
    EXPECT_EQ(form.sayForm.ballOwnerUnum, 10);
}

TEST_F(OffensePlanKickTest, AttentionToAPlayMakerAForwardOrTheForwardHeardFromLeast)
{
    struct Case {
        unsigned int unum;
        int cycle;
        unsigned int sim9, sim11;   // cycles since teammates 9 and 11 were seen
        bool heardPlayMakers;       // 7 on post 6 and 5 on post 8, newer than the mark table
        int attention;
    };
    const Case cases[] = {
        // Even cycles: the player on post 8 (uniform number 6); odd: post 6
        // (8); or the heard play makers.
        {10, 100, 0, 0, false, 6},
        {10, 101, 0, 0, false, 8},
        {10, 100, 0, 0, true, 5},
        {10, 101, 0, 0, true, 7},
        // Every third cycle the forwards: 11 for the others, 9 or 10 for 11.
        {10, 99, 0, 0, false, 11},
        {7, 102, 0, 0, false, 11},
        {11, 102, 0, 0, false, 9},
        {11, 105, 0, 0, false, 10},
        // Otherwise a forward not heard from for more than 2 cycles, the
        // longest unheard (ties to the larger number).
        {10, 100, 3, 0, false, 9},
        {10, 100, 3, 3, false, 11},
        {10, 100, 2, 2, false, 6},
        {10, 101, 5, 4, false, 9},
        // Never the player himself: player 6 on an even cycle turns it off.
        {6, 100, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unum) + " at " + std::to_string(c.cycle));
        useBody(c.unum, -0.5f, 0, 0);
        ball(0, 0);
        opponent(1, -50, 0, true);
        for (unsigned int unum : {9u, 10u, 11u})
            if (unum != c.unum)
                teammate(unum, -20, -10 + static_cast<float>(unum));
        if (c.unum != 9)
            model->fullPlayer(TID_TEAMMATE, 8)->setSimCounter(c.sim9);
        if (c.unum != 11)
            model->fullPlayer(TID_TEAMMATE, 10)->setSimCounter(c.sim11);
        if (c.heardPlayMakers)
            model->hearPlayMakers(c.cycle - 1, 7, 5);
        at(c.cycle);
        form.reset();
        kick();
        EXPECT_EQ(form.sayForm.attentionNum, c.attention);
        EXPECT_TRUE(logged("attention mikonam be "));
    }

    // Nobody on post 8 (number 6 moved to post 3): the post's number is 12,
    // which names no teammate, and the attention is turned off instead.
    useBody(10, -0.5f, 0, 0);
    ball(0, 0);
    opponent(1, -50, 0, true);
    for (unsigned int unum : {9u, 11u})
        teammate(unum, -20, -10 + static_cast<float>(unum));
    WorldModelUtilities::initPostNums();
    WorldModelUtilities::setPostNum(6, 3);
    ASSERT_EQ(WorldModelUtilities::getUnumOfPost(8), WorldModelUtilities::NO_UNUM);
    at(100);
    form.reset();
    kick();
    EXPECT_TRUE(logged("attNum = 12"));
    EXPECT_EQ(form.sayForm.attentionNum, 0);
}

} // namespace
