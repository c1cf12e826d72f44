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

} // namespace
