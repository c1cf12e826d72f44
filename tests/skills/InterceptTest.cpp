#include "skills/Intercept.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Command.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

// The outcome of one search, for comparison and for failure messages.
struct Outcome {
    std::string command;
    unsigned int reachCycle;
    Point point;
    bool turnDash;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "command " << o.command << ", cycle " << o.reachCycle << ", point " << o.point << ", turn-dash "
               << o.turnDash;
}

// The planner on hand-built situations: the body at (0, 0) facing 0 at rest
// with stamina 8000 unless a test changes it.
class InterceptTest : public SkillFixture {
protected:
    Outcome search()
    {
        Intercept planner(model.get());
        EXPECT_FLOAT_EQ(planner.getValue(), 1);
        Outcome o;
        o.command = text(planner.getCommand());
        o.reachCycle = planner.getReachCycle();
        o.point = planner.getInterceptPoint();
        o.turnDash = planner.isTurnDashPlan();
        return o;
    }
    // The neck mode execute asks for, with the remark it leaves.
    TurnNeckMode neck()
    {
        Intercept planner(model.get());
        DecideCommonTypes form;
        planner.execute(form);
        EXPECT_TRUE(form.comment.hasComment("InterceptAdvAct"));
        return form.headForm.tnMode;
    }
};

TEST_F(InterceptTest, ABallWithinReachNeedsNoPlan)
{
    ball(0.5f, 0);
    const Outcome o = search();
    EXPECT_EQ(o.command, "") << o;
    EXPECT_EQ(o.reachCycle, 0u);
    EXPECT_EQ(o.point, Point(0.5f, 0));
    EXPECT_FALSE(o.turnDash);
}

TEST_F(InterceptTest, ThePlanWithTheFewestCyclesWins)
{
    struct Case {
        const char* plan;
        float bodyVx, x, y, vx;
        const char* command;
        unsigned int cycle;
        Point point;
        bool turnDash;
    };
    const Case cases[] = {
        // Straight ahead: dashing now beats turning first.
        {"dash ahead", 0, 10, 0, 0, "(dash 100.00)", 10, Point(10, 0), false},
        // To the side: only turning towards it meets the ball.
        {"turn and dash", 0, 0, 10, 0, "(turn -90.00)", 11, Point(0, 10), true},
        {"turn and dash", 0, 10, 5, -1, "(turn -55.06)", 8, Point(3.49282f, 5), true},
        // Close behind: backwards beats a half turn.
        {"back dash", 0, -3, 0, 0, "(dash -100.00)", 3, Point(-3, 0), false},
        // Running forwards past a ball that comes from behind towards where
        // the player stands, not quite within 0.9 of it: one correcting dash.
        {"wait", 1, -1.5f, 0.95f, 0.4f, "(dash -75.00)", 3, Point(-1.5f, 0.95f), false},
    };
    for (const Case& c : cases) {
        body().getVel().setByCartesian(c.bodyVx, 0);
        ball(c.x, c.y, c.vx, 0);
        const Outcome o = search();
        EXPECT_EQ(o.command, c.command) << c.plan << ": " << o;
        EXPECT_EQ(o.reachCycle, c.cycle) << c.plan << ": " << o;
        EXPECT_NEAR(o.point.x, c.point.x, 0.0001f) << c.plan << ": " << o;
        EXPECT_NEAR(o.point.y, c.point.y, 0.0001f) << c.plan << ": " << o;
        EXPECT_EQ(o.turnDash, c.turnDash) << c.plan << ": " << o;
    }
}

TEST_F(InterceptTest, TheBackDashNeedsMoreThan2600Stamina)
{
    ball(-3, 0);
    body().setStamina(2601);
    EXPECT_EQ(search().command, "(dash -100.00)");
    body().setStamina(2600);
    const Outcome o = search();
    EXPECT_TRUE(o.turnDash) << o;
    EXPECT_EQ(o.point, Point(-3, 0)) << o;
}

TEST_F(InterceptTest, FarUpTheFieldASmallTurnIsLeftOut)
{
    // Beyond x = 10 on a long way the turn of 8.5 degrees is left out: the
    // plan stays turn and dash, its command the dash ahead.
    build->body(20, 0, 0);
    ball(40, 3);
    const Outcome o = search();
    EXPECT_EQ(o.command, "(dash 100.00)") << o;
    EXPECT_TRUE(o.turnDash) << o;
    EXPECT_EQ(o.point, Point(40, 3)) << o;
    EXPECT_EQ(o.reachCycle, 21u) << o;

    build->body(5, 0, 0);
    ball(25, 3);
    EXPECT_EQ(search().command, "(turn -8.53)");
}

TEST_F(InterceptTest, ABallThatCanNeverBeMetEndsTheSearchWithNoMeetingPoint)
{
    // The ball runs away at 3 m per cycle and never slows down: no trial of
    // turn and dash meets it within its bound, and no other plan does. The
    // player turns towards where the ball is at the bound (straight ahead)
    // and the plan has the point NO_POINT and the longest time.
    Ball& away = ball(5, 0, 3, 0);
    away.setDecay(1);
    const Outcome o = search();
    EXPECT_TRUE(o.turnDash) << o;
    EXPECT_EQ(o.point, Intercept::NO_POINT) << o;
    EXPECT_EQ(o.reachCycle, 1u + 100u) << o;
    EXPECT_EQ(o.command, "(turn -0.00)") << o;
}

TEST_F(InterceptTest, OurGoalkeeperReachesAsFarAsItCatchesInItsZone)
{
    // 1.2 m away: beyond the kickable 1.03, within the catch radius 1.3 of
    // the goalkeeper in its zone (x <= -36, |y| <= 20.01).
    struct Case {
        float x;
        bool goalie;
        bool within;
    };
    for (const Case& c : {Case{-45, true, true}, Case{-45, false, false}, Case{-30, true, false}}) {
        build->body(c.x, 0, 0);
        body().setGoalie(c.goalie);
        ball(c.x - 1.2f, 0);
        EXPECT_EQ(search().command == "", c.within) << c.x << " " << c.goalie;
    }
}

TEST_F(InterceptTest, ExecuteChoosesTheNeckMode)
{
    struct Case {
        unsigned int unum;
        float ballX, speed;
        unsigned int simCounter;
        int cycle;
        TurnNeckMode mode;
    };
    const Case cases[] = {
        {2, 10, 1, 0, 100, TNM_LOOK_CAREFULLY_TO_BALL},
        // A slow ball seen this cycle or the last.
        {2, 10, 0.05f, 1, 100, TNM_LOOK_CAREFULLY},
        {2, 10, 0.05f, 2, 100, TNM_LOOK_CAREFULLY_TO_BALL},
        // Attackers by number look offensively at a ball seen now, wherever
        // it is and however fast; no pass was ever heard.
        {10, -40, 1, 0, 100, TNM_OFFENSIVE_LOOK},
        {9, 10, 0.05f, 0, 100, TNM_OFFENSIVE_LOOK},
        {11, 10, 0.05f, 1, 100, TNM_LOOK_CAREFULLY},
        // Post 8 (uniform number 6) only with the ball beyond x = -15.
        {6, -10, 1, 0, 100, TNM_OFFENSIVE_LOOK},
        {6, -20, 1, 0, 100, TNM_LOOK_CAREFULLY_TO_BALL},
        // Below cycle 3 the pass condition holds too.
        {10, 10, 1, 0, 1, TNM_OFFENSIVE_LOOK},
    };
    for (const Case& c : cases) {
        body().setUniNum(c.unum);
        ball(c.ballX, 0, c.speed, 0).setSimCounter(c.simCounter);
        model->setCurCycle(c.cycle);
        EXPECT_EQ(neck(), c.mode) << c.unum << " " << c.ballX << " " << c.speed << " " << c.simCounter;
    }
    EXPECT_TRUE(logged("Intercept::execute"));
    EXPECT_TRUE(logged("Head Decision: 1 1 1 1"));
}

TEST_F(InterceptTest, TheDashAheadPlanIsTracedInOneCycleOnly)
{
    ball(10, 0);
    model->setCurCycle(4468);
    search();
    EXPECT_FALSE(logged("plusInterceptTime = "));
    model->setCurCycle(4469);
    search();
    EXPECT_TRUE(logged("s = 10"));
    EXPECT_TRUE(logged("plusInterceptTime = 10"));
}

} // namespace
