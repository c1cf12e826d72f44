#ifndef AGENT_COMMANDRANGE_H
#define AGENT_COMMANDRANGE_H

#include <memory>

class Command;
class ConfigGroup;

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
class CommandRange {
public:
    // The server's defaults.
    CommandRange();
    static CommandRange fromServerParam(const ConfigGroup& serverParam);

    // What enforce did to a command.
    enum Outcome {
        CR_UNCHANGED, // every number finite and within its range
        CR_CLAMPED,   // at least one number brought to the nearer bound of its range
        CR_DROPPED,   // a number not finite, or a range that holds no number: no command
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
