#include "decision/DefensePlan.h"

#include "foundation/Command.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The kick choice as the defenders' plan runs it (the area comes from the
// plan's decision). Which skill wins is read from its branch line; what it
// did from the command and the record.
class DefensePlanKickTest : public DecisionFixture {
protected:
    // The defender unum half a metre behind the ball at (bx, by), facing +x;
    // with freshView every direction but those straight behind was in view
    // this cycle. Their goalkeeper is seen far away; cycle 100.
    void holder(unsigned int unum, float bx, float by, bool freshView)
    {
        useBody(unum, bx - 0.5f, by, 0);
        if (freshView) {
            body().setViewWidth(VW_WIDE);
            for (float look : {0.0f, 90.0f, -90.0f}) {
                build->body(bx - 0.5f, by, look);
                model->refreshVisibleSectors();
            }
            build->body(bx - 0.5f, by, 0);
        }
        ball(bx, by);
        opponent(1, 50, 0, true);
        at(100);
    }

    std::string decide()
    {
        refreshFastIC();
        mainLog->clear();
        DefensePlan plan(*model);
        plan.decide(form);
        command = plan.getCommand();
        area = plan.getChosenAreaNumber();
        return text(command);
    }
    bool logged(const std::string& text) const { return mainLog->text().find(text) != std::string::npos; }
    // The number logged after the text (two decimals), NAN when not logged.
    float loggedNumber(const std::string& text) const
    {
        const std::string& log = mainLog->text();
        const std::size_t at = log.find(text);
        return at == std::string::npos ? NAN : std::strtof(log.c_str() + at + text.size(), nullptr);
    }

    std::unique_ptr<Command> command;
    int area = -1;
};

TEST_F(DefensePlanKickTest, NearOurGoalUnderPressureWithoutAPassTheBallIsClearedAndNoOwnerSaid)
{
    holder(2, -40, 0, true);
    opponent(9, -38, 1);
    decide();
    ASSERT_TRUE(logged("ball is in my kickable, so return doKick"));
    // No teammate to pass to: -200 + 15.
    EXPECT_FLOAT_EQ(loggedNumber("[FINAL]pass value : "), -185);
    EXPECT_TRUE(logged("return clear"));
    EXPECT_FALSE(logged("Inja say shod!"));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->toString().rfind("(kick ", 0), 0u) << command->toString();
}

TEST_F(DefensePlanKickTest, TheBackLinesDribbleCountsHalfBeyondXTen)
{
    struct Case {
        unsigned int unum;
        float ballX;
        bool halved;
    };
    // Number 2 holds area 0 (back line), number 8 area 6 (midfield).
    for (const Case& c : {Case{2, 12, true}, Case{2, 10, false}, Case{8, 12, false}}) {
        SCOPED_TRACE(std::to_string(c.unum) + " at " + std::to_string(c.ballX));
        holder(c.unum, c.ballX, 0, false);
        form = DecideCommonTypes();
        decide();
        ASSERT_TRUE(logged("ball is in my kickable, so return doKick"));
        const float dribble = loggedNumber("dribble value : ");
        const float final = loggedNumber("[FINAL]dribble value : ");
        ASSERT_FALSE(std::isnan(dribble));
        EXPECT_NEAR(final, c.halved ? dribble / 2 : dribble, 0.011f);
    }
}

TEST_F(DefensePlanKickTest, SRPIsForTheMidfieldAreasOnly)
{
    // An open field ahead (the self-pass skill's own open-field situation).
    holder(8, 0, 0, true);
    decide();
    ASSERT_EQ(area, 6);
    EXPECT_TRUE(logged("return SRP"));
    EXPECT_TRUE(Share::srpInProgress);
    EXPECT_TRUE(logged("Inja say shod!"));

    Share::srpInProgress = false;
    holder(2, 0, 0, true);
    form = DecideCommonTypes();
    decide();
    ASSERT_EQ(area, 0);
    EXPECT_FALSE(logged("return SRP"));
    EXPECT_FALSE(Share::srpInProgress);
}

// One situation per branch, in the choice's order. The pass's value comes
// from the pass search and is logged with its bonus of 15; the clear is
// taken while that sum is below 50 (the search's own value below 35), so
// the first two rows sit on either side of it, each within a point.
TEST_F(DefensePlanKickTest, TheChoiceRunsClearShotSRPDribblePassHoldInThatOrder)
{
    enum Branch { CLEAR, SHOOT, SELF_PASS, DRIBBLE, PASS, HOLD };
    const char* const lines[] = {"return clear", "return Shoot", "return SRP", "return Dribble", "return Pass",
                                 "Holding ball!"};
    struct Case {
        const char* what;
        unsigned int unum;
        float bx;
        bool freshView;
        // Teammate 7 (none when x is NAN); opponent 9 two metres ahead; three
        // opponents round the ball.
        Point mate;
        bool pressed, crowded;
        Branch branch;
        // Where the logged pass value (with its bonus) lies.
        float passFrom, passTo;
    };
    const Case cases[] = {
        {"near our goal, pressed, a pass worth 34.4: clear", 2, -40, true, Point(-40, 12), true, false, CLEAR, 49,
         49.9f},
        {"the same with a pass worth 35.5: no clear, the pass", 2, -40, true, Point(-40, 11.25f), true, false, PASS,
         50.1f, 51},
        {"before their goal: the shot, not SRP", 8, 40, true, Point(NAN, 0), false, false, SHOOT, -200,
         200},
        {"midfield area, open field: SRP", 8, 0, true, Point(NAN, 0), false, false, SELF_PASS, -200, 200},
        {"back line at x 10, a pass worth 41 against a dribble worth 105: dribble", 2, 10, false, Point(10, 10),
         false, false, DRIBBLE, 56, 57},
        {"the same at x 12, the dribble counts 52.5: the pass", 2, 12, false, Point(12, 10), false, false, PASS, 56,
         57},
        {"nobody to pass to, opponents all round: hold", 2, 0, false, Point(NAN, 0), false, true, HOLD, -185, -185},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holder(c.unum, c.bx, 0, c.freshView);
        if (!std::isnan(c.mate.x))
            teammate(7, c.mate.x, c.mate.y);
        if (c.pressed)
            opponent(9, c.bx + 2, 1);
        if (c.crowded) {
            opponent(2, c.bx + 1.2f, 1.0f);
            opponent(3, c.bx + 1.2f, -1.0f);
            opponent(4, c.bx - 1.2f, 0);
        }
        Share::srpInProgress = false;
        form = DecideCommonTypes();
        decide();
        ASSERT_TRUE(logged("ball is in my kickable, so return doKick"));
        const float pass = loggedNumber("[FINAL]pass value : ");
        EXPECT_GE(pass, c.passFrom);
        EXPECT_LE(pass, c.passTo);
        for (int branch = CLEAR; branch <= HOLD; ++branch)
            EXPECT_EQ(logged(lines[branch]), branch == c.branch) << lines[branch];
        // Every choice but the clear reports the ball's owner.
        EXPECT_EQ(says(SAY_BALL_OWNER), c.branch != CLEAR);
        EXPECT_EQ(logged("Inja say shod!"), c.branch != CLEAR);
        ASSERT_TRUE(command);

        // What the command does to the ball, by the ball model.
        Ball next = *model->getBall();
        next.simulateByAction(body(), command.get(), false);
        const Vector v = next.getVel();
        switch (c.branch) {
        case CLEAR: {
            // Away from our goal: outside the directions toward its posts.
            const float towardAPost = std::atan2(7.01f, -52.5f - c.bx) * 180 / 3.14159265f;
            EXPECT_LT(std::fabs(v.getDirection()), towardAPost);
            EXPECT_GT(v.getMagnitude(), 1);
            break;
        }
        case SHOOT: {
            // Into the goal mouth from x 40.
            const float post = std::atan2(7.01f, 52.5f - c.bx) * 180 / 3.14159265f;
            EXPECT_LT(std::fabs(v.getDirection()), post);
            EXPECT_GT(v.getMagnitude(), 2);
            break;
        }
        case SELF_PASS:
            EXPECT_TRUE(Share::srpInProgress);
            break;
        case PASS:
            EXPECT_TRUE(says(SAY_PASS));
            EXPECT_EQ(form.sayForm.passReceiver, 7);
            break;
        case DRIBBLE:
            EXPECT_FALSE(says(SAY_PASS));
            EXPECT_FALSE(Share::srpInProgress);
            break;
        case HOLD: {
            // A kick that keeps the ball within the player's reach for the
            // next cycle (ball 0.085, player 0.3, margin 0.7) and out of the
            // opponents' reach where they stand.
            EXPECT_EQ(text(command).rfind("(kick ", 0), 0u) << text(command);
            next.simulateByDynamics(body(), 0, BS_NONE, Object::NO_COUNT);
            Body self = body();
            self.simulateByDynamics(false);
            EXPECT_LT(next.getDistance(self), 1.085f);
            for (unsigned int unum : {2u, 3u, 4u})
                EXPECT_GT(next.getDistance(*model->fullPlayer(TID_OPPONENT, unum - 1)), 1.085f) << unum;
            break;
        }
        }
    }
}

} // namespace
