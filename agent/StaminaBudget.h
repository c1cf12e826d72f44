#ifndef AGENT_STAMINABUDGET_H
#define AGENT_STAMINABUDGET_H

class DashCommand;
class WorldModel;

// Spreads a player's stamina capacity over the half.
//
// The server refills the stamina from a capacity (stamina_capacity, 130600 by
// default) that only comes back at the start of the next half; once it is
// spent, the player creeps on the extra stamina until the half ends. Our
// deciders dash as their situation asks and know nothing of it: the forwards
// used to spend the whole capacity some 300 cycles before the end of each
// half, and a set-play kicker among them then could not reach the ball
// before the referee dropped it.
//
// The budget compares two rates: what the player has spent per cycle since
// the half began (stamina_capacity minus the capacity left, over the cycles
// of the half gone by) and what it may spend per cycle for the rest of the
// half (the capacity left plus the stamina above the effort-decrease
// threshold, over the cycles left). While the first is higher, a dash's power
// is capped at max_dash_power times their ratio, never below MIN_POWER; a
// dash already below the cap is kept. Backward dashes keep their sign.
//
// No limit: before MIN_ELAPSED cycles of the half, beyond the normal halves
// (nr_normal_halfs of half_time seconds), or when the server's parameters
// (half_time, simulator_step, stamina_capacity) are unknown.
class StaminaBudget {
public:
    static constexpr int MIN_ELAPSED = 100;
    static constexpr float MIN_POWER = 30;

    // The largest dash power (absolute) the budget allows this cycle: the
    // server's max_dash_power scaled down as above, or max_dash_power itself
    // when the budget does not limit. Cycles and stamina in the server's
    // units.
    static float allowedPower(const WorldModel& worldModel);
    // Lowers the dash's power to the allowed one; true when it did.
    static bool limit(const WorldModel& worldModel, DashCommand& dash);
};

#endif
