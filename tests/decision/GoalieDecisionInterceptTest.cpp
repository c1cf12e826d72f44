#include "decision/GoalieDecision.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Command.h"
#include "skills/NewIntercept.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Our goalkeeper at (-50, 0) facing up the field, at rest.
class GoalieDecisionInterceptTest : public DecisionFixture {
protected:
    void SetUp() override
    {
        DecisionFixture::SetUp();
        useBody(1, -50, 0, 0);
        at(100);
    }
    // intercept() on the refreshed model; its result, its command's text
    // ("null" when it left the command alone) and what it logged.
    bool intercept(std::string& command, std::string& log, bool refresh = true)
    {
        if (refresh)
            refreshFastIC();
        const size_t from = mainLog->text().size();
        form = DecideCommonTypes();
        GoalieDecision goalie(*model);
        const bool result = goalie.intercept(form);
        command = text(goalie.getCommand());
        log = mainLog->text().substr(from);
        return result;
    }
    static bool has(const std::string& log, const std::string& line) { return log.find(line) != std::string::npos; }
};

TEST_F(GoalieDecisionInterceptTest, TheFastestGoalkeeperTakesTheStandardPlan)
{
    ball(-44, 3, -0.5f, 0);
    std::string command, log;
    ASSERT_TRUE(intercept(command, log));
    EXPECT_TRUE(has(log, "return standard intercept"));
    EXPECT_FALSE(has(log, "return tackle intercept"));
    EXPECT_TRUE(command.rfind("(dash", 0) == 0 || command.rfind("(turn", 0) == 0) << command;
}

TEST_F(GoalieDecisionInterceptTest, APlanMustBeatTheFastestOpponent)
{
    ball(-40, 5, -0.5f, 0);
    // An opponent far from the ball, whose result the test sets.
    Player& far = opponent(9, 30, 30);
    NewIntercept plan(model.get());
    plan.calculate();
    const int reach = static_cast<int>(plan.getReachCycle());
    ASSERT_LT(reach, 30);

    struct Case {
        int oppReach;
        bool accepted;
    };
    // The goalkeeper not the fastest (an opponent's result alone in the
    // table): a plan counts only when it is strictly earlier than his.
    for (const Case& c : {Case{reach, false}, Case{reach + 1, true}}) {
        refreshFastIC();
        std::vector<FastICResult>& results = model->getFastIC().getResults();
        results.clear();
        results.push_back(FastICResult{9, false, c.oppReach, Point(-41, 5), &far});
        std::string command, log;
        EXPECT_EQ(intercept(command, log, false), c.accepted) << c.oppReach;
        EXPECT_EQ(has(log, "return standard intercept"), c.accepted);
        if (!c.accepted) {
            // Both plans refused, and no run across the route while an
            // opponent is faster; the command is left alone, the neck of the
            // refused plans stays.
            EXPECT_EQ(command, "null");
            EXPECT_FALSE(has(log, "use TOF intercept"));
            EXPECT_TRUE(has(log, "intercept value is false"));
            EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_CAREFULLY_TO_BALL);
        }
    }
}

TEST_F(GoalieDecisionInterceptTest, OutOfReachItRunsAcrossTheBallsRouteToTheGoal)
{
    struct Case {
        const char* what;
        float x, y, vx, vy;
        bool runs;
    };
    // Balls nobody reaches before they leave the field.
    const Case cases[] = {
        {"route at y 8.4 at x -52", -40, 8.4f, -3, 0, true},
        {"route at y 8.5", -40, 8.5f, -3, 0, false},
        {"route along y only", -40, 20, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ball(c.x, c.y, c.vx, c.vy);
        std::string command, log;
        EXPECT_EQ(intercept(command, log), c.runs);
        EXPECT_TRUE(has(log, "use TOF intercept"));
        if (c.runs) {
            EXPECT_TRUE(has(log, "toop dare mire too goal!!"));
            EXPECT_TRUE(has(log, "intercept Point = (-50.00,8.40)"));
            // At rest and facing along x: a quarter turn toward (-50, 8.4).
            EXPECT_EQ(command, "(turn -90.00)");
        } else {
            EXPECT_TRUE(has(log, "toop to oute"));
            EXPECT_EQ(command, "null");
        }
    }
}

} // namespace
