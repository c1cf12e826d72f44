/*
 * Checks StaminaBudget, which caps dash power so that the capacity and the stamina above the
 * reserve last the rest of the half at the rate spent so far. allowedPower reads the cycle,
 * capacity and stamina from the model, and limit applies that cap to a DashCommand. The fixture
 * sets the model's timing parameters, and state sets the cycle and body before each call. The
 * cases cover the ratio, the MIN_POWER floor, full power where the budget cannot judge, and bad or
 * huge parameters.
 */
#include "agent/StaminaBudget.h"

#include "foundation/Command.h"
#include "foundation/SExpression.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Body.h"

#include <gtest/gtest.h>

namespace {

// Halves of 3000 cycles, as in a real match; the recorded server's stamina
// parameters: stamina_max 8000, effort_dec_thr 0.3 (a reserve of 2400),
// stamina_capacity 130600, max_dash_power 100.
class StaminaBudgetTest : public DecisionFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs before the body and the parameters are set on the fixture's model.
        DecisionFixture::SetUp();
        useBody(10, 0, 0);
        model->initServerParam(
            *SExpression::parseMessage("(server_param (half_time 300) (simulator_step 100) (nr_normal_halfs 2))"));
    }
    // Every case sets all three values, so nothing from an earlier case carries into the next.
    void state(int cycle, float capacity, float stamina)
    {
        at(cycle);
        body().setCapacity(capacity);
        body().setStamina(stamina);
    }
};

TEST_F(StaminaBudgetTest, CapsTheDashPowerByTheRatioOfTheAffordableToTheSpentRate)
{
    // These guard the numbers the case comments rely on; if the recorded body changes, every
    // expected value below must be recomputed.
    ASSERT_FLOAT_EQ(body().getStaminaCapacity(), 130600);
    ASSERT_FLOAT_EQ(body().getMaxDashPower(), 100);
    struct Case {
        int cycle;
        float capacity, stamina, allowed;
        const char* why;
    };
    // Cycle 4500 expects the same 50.331 as 1500, so time is counted within the half, and 3099 is
    // only 99 cycles into the second half. For the floor case: 120600 spent in 2000 (60.3), 10000
    // + 600 left for 1000 (10.6), a ratio near 17.6 that the test expects raised to MIN_POWER.
    for (const Case& c : {
             // spent 90600 in 1500 cycles (60.4 a cycle); 40000 + 5600 left
             // for 1500 cycles (30.4 a cycle): 100 x 30.4 / 60.4.
             Case{1500, 40000, 8000, 50.331f, "overspending, first half"},
             Case{4500, 40000, 8000, 50.331f, "the same in the second half"},
             // spent 100600 in 2000 (50.3); 30000 + 2600 for 1000 (32.6).
             Case{2000, 30000, 5000, 64.811f, "stamina above the reserve counts"},
             // spent 60600 in 1500 (40.4); 75600 for 1500 (50.4): on pace.
             Case{1500, 70000, 8000, 100, "on pace"},
             Case{2800, 0, 0, StaminaBudget::MIN_POWER, "nothing left: the floor"},
             Case{2000, 10000, 3000, StaminaBudget::MIN_POWER, "ratio below the floor"},
             Case{3099, 0, 0, 100, "too early in the half to judge"},
             Case{6000, 0, 0, 100, "beyond the normal halves"},
             Case{1500, 130600, 8000, 100, "nothing spent"},
         }) {
        state(c.cycle, c.capacity, c.stamina);
        // The expected values are rounded to three decimals, hence the 0.01 tolerance.
        EXPECT_NEAR(StaminaBudget::allowedPower(*model), c.allowed, 0.01f) << c.why;
    }
}

TEST_F(StaminaBudgetTest, LimitsOnlyDashesAboveTheCapAndKeepsTheirSign)
{
    // The same state as the first overspending case, so the cap is 50.331.
    state(1500, 40000, 8000);
    struct Case {
        float power, expected;
        bool lowered;
    };
    // 40 is under the cap, so it stays and limit returns false; -80 exceeds the cap in magnitude
    // and becomes -50.331.
    for (const Case& c : {Case{100, 50.331f, true}, Case{-80, -50.331f, true}, Case{40, 40, false}}) {
        DashCommand dash(c.power, 30);
        EXPECT_EQ(StaminaBudget::limit(*model, dash), c.lowered) << c.power;
        EXPECT_NEAR(dash.getPower(), c.expected, 0.01f) << c.power;
        EXPECT_FLOAT_EQ(dash.getDirection(), 30) << c.power;
    }
}

TEST_F(StaminaBudgetTest, UnknownOrExtremeParametersNeverBreakTheBudget)
{
    // With nothing left at cycle 1500 a working budget gives MIN_POWER. So each 100 below shows
    // that a zero half, a zero step or a negative count of halves turns the budget off.
    state(1500, 0, 0);
    model->initServerParam(*SExpression::parseMessage("(server_param (half_time 0))"));
    EXPECT_FLOAT_EQ(StaminaBudget::allowedPower(*model), 100);
    model->initServerParam(*SExpression::parseMessage("(server_param (half_time 300) (simulator_step 0))"));
    EXPECT_FLOAT_EQ(StaminaBudget::allowedPower(*model), 100);
    model->initServerParam(*SExpression::parseMessage("(server_param (half_time 300) (simulator_step 100) (nr_normal_halfs -3))"));
    EXPECT_FLOAT_EQ(StaminaBudget::allowedPower(*model), 100);
    // A half of 2147483647000 cycles, as many halves: cycle 1500 is early in
    // the first, nothing of it is affordable, and no product overflows.
    model->initServerParam(*SExpression::parseMessage(
        "(server_param (half_time 2147483647) (simulator_step 1) (nr_normal_halfs 2147483647))"));
    EXPECT_FLOAT_EQ(StaminaBudget::allowedPower(*model), StaminaBudget::MIN_POWER);
}

} // namespace
