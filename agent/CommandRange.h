#ifndef AGENT_COMMANDRANGE_H
#define AGENT_COMMANDRANGE_H

#include <memory>

class Command;
class ConfigGroup;
class Player;

// The server's ranges of the numbers a body command carries, and the gate
// every body command passes before the player simulates it (the neck and say
// decisions predict its effect) and sends it.
//
// Ranges, from server_param, each bound the server's default when the
// parameter is absent or no finite number:
// - turn moment, kick direction, catch direction, tackle direction:
//   minmoment..maxmoment (-180..180);
// - kick power: minpower..maxpower (-100..100);
// - dash power: min_dash_power..max_dash_power (-100..100);
// - dash direction: min_dash_angle..max_dash_angle (-180..180).
// The turn moment and the kick and catch directions are held in the
// program's convention and written negated, so they are kept within both
// [min, max] (the world model's own checks) and [-max, -min] (what the
// server receives); for the usual symmetric ranges the two are one. The dash
// and tackle directions are held in the server's convention and kept within
// [min, max].
//
// A dash whose power is negative and below min_dash_power (the usual server
// takes no negative power and would dash with power 0) goes out as power
// min(-power, max_dash_power) in the opposite direction (direction + 180,
// normalised) when the dash direction range holds that direction; otherwise
// it is held to the ranges like any other dash. The server executes it at
// its direction's rate (back_dash_rate straight back) and charges the power
// once, as the body's simulation does.
class CommandRange {
public:
    // The server's defaults.
    CommandRange();
    static CommandRange fromServerParam(const ConfigGroup& serverParam);
    // The server's ranges with the moment range narrowed to the one the
    // player's own objects loaded (Object::getMinMoment, getMaxMoment), which
    // the world model's checks of turns and kicks use: the two differ only
    // when a later server_param brought a value that is no number (the
    // objects keep the earlier one) or none arrived at all.
    static CommandRange forPlayer(const ConfigGroup& serverParam, const Player& player);

    // What enforce did to a command.
    enum Outcome {
        CR_UNCHANGED, // every number finite and within its range
        CR_CLAMPED,   // at least one number brought to the nearer bound of its range
        CR_DROPPED,   // a number not finite, or a range that holds no number: no command
        CR_REVERSED,  // a dash of a negative power below the range turned the other way round
    };

    // Brings a body command's numbers within the ranges; a command with a
    // number that is not finite (or whose range is empty) is replaced by an
    // EmptyCommand. Commands without numbers of these ranges, and a null
    // pointer, are left alone. Writes one main-log line when it changes or
    // drops the command, none otherwise.
    Outcome enforce(std::unique_ptr<Command>& command) const;

    float minMoment;
    float maxMoment;
    float minPower;
    float maxPower;
    float minDashPower;
    float maxDashPower;
    float minDashAngle;
    float maxDashAngle;
};

#endif
