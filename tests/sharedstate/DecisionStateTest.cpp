/*
 * Tests DecisionState, which holds the deciders' process-wide state. A variable registered with
 * add is taken by save, given back by restore and set to its start value by reset. The tests
 * change Share, Strategy, BodyDecision and a locally registered memory, then check what restore
 * and reset give back.
 */
#include "sharedstate/DecisionState.h"

#include "decision/BodyDecision.h"
#include "decision/Strategy.h"
#include "sharedstate/Share.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A decider's memory of its own, registered as every decider registers its
// process-wide state.
int lastPlanCycle = -1;
std::string lastPlan = "none";
// Registered at namespace scope, so it runs before any test; reset is expected to give back -1 and
// "none".
[[maybe_unused]] const bool registered = DecisionState::add(lastPlanCycle) && DecisionState::add(lastPlan);

TEST(DecisionState, RestoreGivesBackTheSavedStateOfEveryDecider)
{
    DecisionState::reset();
    Share::cyclesSinceKickOff = 1005;
    lastPlan = "pass";
    // The snapshot holds reset's values plus 1005 and "pass", so restore gives those two and start
    // values elsewhere.
    DecisionState::save();

    Share::cyclesSinceKickOff += 1;
    Share::lastPassReceiver = 9;
    Strategy::setOffensiveMode();
    BodyDecision::lastAttentionNum = 7;
    lastPlanCycle = 12;
    lastPlan = "dribble";

    DecisionState::restore();
    EXPECT_EQ(Share::cyclesSinceKickOff, 1005);
    EXPECT_EQ(Share::lastPassReceiver, 0);
    EXPECT_FALSE(Strategy::offensive);
    EXPECT_EQ(Strategy::defendersString, "2345678");
    EXPECT_EQ(BodyDecision::lastAttentionNum, 0);
    EXPECT_EQ(lastPlanCycle, -1);
    EXPECT_EQ(lastPlan, "pass");
    // Leaves start values for later tests in the binary.
    DecisionState::reset();
}

TEST(DecisionState, ResetGivesTheStartValues)
{
    Share::cyclesSinceKickOff = 3;
    Share::lastMarkTarget = 4;
    Strategy::setOffensiveMode();
    BodyDecision::tofCycle = 6;
    lastPlan = "shot";
    DecisionState::reset();
    EXPECT_EQ(Share::cyclesSinceKickOff, 1000);
    EXPECT_EQ(Share::lastMarkTarget, -1);
    EXPECT_EQ(Strategy::defendersString, "2345678");
    EXPECT_EQ(BodyDecision::tofCycle, 0);
    EXPECT_EQ(lastPlan, "none");
}

}
