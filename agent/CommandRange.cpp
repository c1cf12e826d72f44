#include "agent/CommandRange.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "worldmodel/Object.h"
#include "worldmodel/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The server's defaults of the ranges.
constexpr float DEFAULT_MAX_MOMENT = 180;
constexpr float DEFAULT_MAX_POWER = 100;
constexpr float DEFAULT_MAX_DASH_POWER = 100;
constexpr float DEFAULT_MAX_DASH_ANGLE = 180;
// Half a turn, degrees: a dash's opposite direction.
constexpr float HALF_TURN = 180;
constexpr float DEFAULT_MAX_NECK_MOMENT = 180;

// The parameter's value when the group holds a finite number under the name;
// otherwise the fallback (silently: an absent parameter is the default).
float readOr(const ConfigGroup& group, const char* name, float fallback)
{
    float value = fallback;
    return Object::readPresentParameter(group, name, value) ? value : fallback;
}

struct Bounds {
    float low;
    float high;
    bool empty() const { return !(low <= high); }
};

// A number in the program's convention is written negated: for the server's
// range [min, max] it must lie in [-max, -min] (0 - x: a bound of 0 stays 0).
Bounds mirrored(float min, float max)
{
    return {0 - max, 0 - min};
}

// The word a log line of the gate names the command by.
const char* kindOf(const Command& command)
{
    return dynamic_cast<const TurnNeckCommand*>(&command) != nullptr ? "Neck" : "Body";
}

// One number of a command on its way through the gate.
class Gate {
public:
    // Brings the value within the bounds; records a value that is not
    // finite or has no bounds to lie in.
    float pass(float value, Bounds bounds)
    {
        if (!std::isfinite(value) || bounds.empty()) {
            dropped = true;
            return value;
        }
        const float kept = std::min(std::max(value, bounds.low), bounds.high);
        if (kept != value)
            clamped = true;
        return kept;
    }

    void check(float value)
    {
        if (!std::isfinite(value))
            dropped = true;
    }

    bool dropped = false;
    bool clamped = false;
};

// The direction opposite to a dash direction (server's sense), normalised,
// when it lies within the dash direction bounds; 180 and -180 are one
// direction and either may be the one the bounds hold. False when no
// opposite direction lies within them (or the direction is not finite).
bool oppositeDashDirection(float direction, Bounds bounds, float& opposite)
{
    if (!std::isfinite(direction))
        return false;
    const float turned = normalizeAngle(direction + HALF_TURN);
    for (const float candidate : {turned, -turned}) {
        if (candidate >= bounds.low && candidate <= bounds.high) {
            opposite = candidate;
            return true;
        }
        if (std::fabs(turned) != HALF_TURN)
            break;
    }
    return false;
}

}

CommandRange::CommandRange()
    : minMoment(-DEFAULT_MAX_MOMENT),
      maxMoment(DEFAULT_MAX_MOMENT),
      minPower(-DEFAULT_MAX_POWER),
      maxPower(DEFAULT_MAX_POWER),
      minDashPower(-DEFAULT_MAX_DASH_POWER),
      maxDashPower(DEFAULT_MAX_DASH_POWER),
      minDashAngle(-DEFAULT_MAX_DASH_ANGLE),
      maxDashAngle(DEFAULT_MAX_DASH_ANGLE),
      minNeckMoment(-DEFAULT_MAX_NECK_MOMENT),
      maxNeckMoment(DEFAULT_MAX_NECK_MOMENT)
{
}

CommandRange CommandRange::fromServerParam(const ConfigGroup& serverParam)
{
    CommandRange range;
    range.minMoment = readOr(serverParam, "minmoment", range.minMoment);
    range.maxMoment = readOr(serverParam, "maxmoment", range.maxMoment);
    range.minPower = readOr(serverParam, "minpower", range.minPower);
    range.maxPower = readOr(serverParam, "maxpower", range.maxPower);
    range.minDashPower = readOr(serverParam, "min_dash_power", range.minDashPower);
    range.maxDashPower = readOr(serverParam, "max_dash_power", range.maxDashPower);
    range.minDashAngle = readOr(serverParam, "min_dash_angle", range.minDashAngle);
    range.maxDashAngle = readOr(serverParam, "max_dash_angle", range.maxDashAngle);
    range.minNeckMoment = readOr(serverParam, "minneckmoment", range.minNeckMoment);
    range.maxNeckMoment = readOr(serverParam, "maxneckmoment", range.maxNeckMoment);
    return range;
}

CommandRange CommandRange::forPlayer(const ConfigGroup& serverParam, const Player& player)
{
    CommandRange range = fromServerParam(serverParam);
    // The player's ranges are in the program's convention, [-max, -min].
    range.minMoment = 0 - player.getMaxMoment();
    range.maxMoment = 0 - player.getMinMoment();
    range.minNeckMoment = 0 - player.getMaxNeckMoment();
    range.maxNeckMoment = 0 - player.getMinNeckMoment();
    return range;
}

CommandRange::Outcome CommandRange::enforce(std::unique_ptr<Command>& command) const
{
    if (!command)
        return CR_UNCHANGED;
    const Bounds moment = mirrored(minMoment, maxMoment);
    Gate gate;
    // The command with the numbers as the gate passed them; used only when
    // the gate clamped one of them or reversed a dash.
    std::unique_ptr<Command> held;
    bool reversed = false;
    if (auto* turn = dynamic_cast<TurnCommand*>(command.get())) {
        held = std::make_unique<TurnCommand>(gate.pass(turn->getMoment(), moment));
    } else if (auto* kick = dynamic_cast<KickCommand*>(command.get())) {
        const float power = gate.pass(kick->getPower(), {minPower, maxPower});
        held = std::make_unique<KickCommand>(power, gate.pass(kick->getDirection(), moment));
    } else if (auto* dash = dynamic_cast<DashCommand*>(command.get())) {
        float power = dash->getPower();
        float direction = dash->getDirection();
        // A backward power the server does not take (it would dash with its
        // min_dash_power, 0 on the usual server) goes out as that power,
        // positive, in the opposite direction, which the server executes at
        // its direction's rate (back_dash_rate straight back) for the stamina
        // of a forward dash.
        const Bounds dashAngle{minDashAngle, maxDashAngle};
        float opposite = 0;
        if (std::isfinite(power) && power < 0 && power < minDashPower
            && oppositeDashDirection(direction, dashAngle, opposite)) {
            reversed = true;
            power = std::min(-power, maxDashPower);
            direction = opposite;
        }
        power = gate.pass(power, {minDashPower, maxDashPower});
        held = std::make_unique<DashCommand>(power, gate.pass(direction, dashAngle));
    } else if (auto* tackle = dynamic_cast<TackleCommand*>(command.get())) {
        held = std::make_unique<TackleCommand>(gate.pass(tackle->getDirection(), {minMoment, maxMoment}),
                                               tackle->isFoul());
    } else if (auto* catchCommand = dynamic_cast<CatchCommand*>(command.get())) {
        held = std::make_unique<CatchCommand>(gate.pass(catchCommand->getDirection(), moment));
    } else if (auto* move = dynamic_cast<MoveCommand*>(command.get())) {
        gate.check(move->getX());
        gate.check(move->getY());
    } else if (auto* neck = dynamic_cast<TurnNeckCommand*>(command.get())) {
        held = std::make_unique<TurnNeckCommand>(gate.pass(neck->getAngle(), mirrored(minNeckMoment, maxNeckMoment)));
    } else {
        return CR_UNCHANGED;
    }

    // The texts are made only for a log line: a command within range costs
    // no formatting.
    if (gate.dropped) {
        logger["MainLog"] << kindOf(*command) << " command dropped, a number is not finite or has no range: "
                          << command->toString() << std::endl;
        command = std::make_unique<EmptyCommand>();
        return CR_DROPPED;
    }
    if (reversed) {
        logger["MainLog"] << "Body command turned into a dash the other way: " << command->toString() << " -> "
                          << held->toString() << std::endl;
        command = std::move(held);
        return CR_REVERSED;
    }
    if (gate.clamped) {
        logger["MainLog"] << kindOf(*command) << " command held to the server's ranges: " << command->toString() << " -> "
                          << held->toString() << std::endl;
        command = std::move(held);
        return CR_CLAMPED;
    }
    return CR_UNCHANGED;
}
