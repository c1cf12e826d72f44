/*
 * Caps dash power so the player does not spend stamina capacity during a half faster than what
 * remains can last until the half's end. allowedPower compares the capacity spent per elapsed
 * cycle with the capacity left plus stamina above the effort-decrease reserve, spread over the
 * remaining cycles. It scales the maximum dash power by that ratio, never going below MIN_POWER.
 * limit applies the bound to a dash and keeps its sign; unusable parameters, cycles or capacity
 * allow full power.
 */
#include "agent/StaminaBudget.h"

#include "foundation/Command.h"
#include "worldmodel/Body.h"
#include "worldmodel/Object.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MILLISECONDS_PER_SECOND = 1000;
constexpr int DEFAULT_NORMAL_HALVES = 2;

int readInt(const WorldModel& worldModel, const char* name, int fallback)
{
    // Returns the fallback unless readPresentParameter reports that the parameter was read.
    int value = fallback;
    return Object::readPresentParameter(worldModel.getServerParam(), name, value) ? value : fallback;
}

} // namespace

float StaminaBudget::allowedPower(const WorldModel& worldModel)
{
    const float maxPower = worldModel.getBody()->getMaxDashPower();
    const int halfSeconds = readInt(worldModel, "half_time", 0);
    const int stepMilliseconds = readInt(worldModel, "simulator_step", 0);
    const int halves = readInt(worldModel, "nr_normal_halfs", DEFAULT_NORMAL_HALVES);
    const Body& body = *worldModel.getBody();
    const float fullCapacity = body.getStaminaCapacity();
    if (halfSeconds <= 0 || stepMilliseconds <= 0 || fullCapacity <= 0)
        return maxPower;
    // For example, half_time 300 s at 100 ms steps gives 3000 cycles, so cycle 4500 is 1500 cycles
    // into the second half.
    const long halfCycles = static_cast<long>(halfSeconds) * MILLISECONDS_PER_SECOND / stepMilliseconds;
    const long cycle = worldModel.getCurCycle();
    // Divided, not multiplied: the server's numbers may be as large as an int.
    if (halfCycles <= 0 || cycle < 0 || cycle / halfCycles >= halves)
        return maxPower;
    const long elapsed = cycle % halfCycles;
    if (elapsed < MIN_ELAPSED)
        return maxPower;
    const float spent = fullCapacity - body.getCapacity();
    if (spent <= 0)
        return maxPower;
    const float spentRate = spent / static_cast<float>(elapsed);
    const float reserve = body.getEffortDecThr() * body.getStaminaMax();
    const float available = body.getCapacity() + std::max(0.0f, body.getStamina() - reserve);
    const float affordableRate = available / static_cast<float>(halfCycles - elapsed);
    if (affordableRate >= spentRate)
        return maxPower;
    // MIN_POWER keeps a heavy overspend from stopping the player completely.
    return std::max(MIN_POWER, maxPower * affordableRate / spentRate);
}

bool StaminaBudget::limit(const WorldModel& worldModel, DashCommand& dash)
{
    const float power = dash.getPower();
    const float allowed = allowedPower(worldModel);
    // A dash within the bound in either direction is left unchanged and reports false.
    if (std::fabs(power) <= allowed)
        return false;
    dash.setPower(std::copysign(allowed, power));
    return true;
}
