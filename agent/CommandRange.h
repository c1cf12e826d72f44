#ifndef AGENT_COMMANDRANGE_H
#define AGENT_COMMANDRANGE_H

#include <memory>

class Command;
class ConfigGroup;
class Player;

// The server's ranges of the numbers a body command and a neck command
// carry, and the gate every body command passes before the player simulates
// it (the neck and say decisions predict its effect) and sends it, and every
// neck command before it is sent.
//
// Ranges, from server_param, each bound the server's default when the
// parameter is absent or no finite number:
// - turn moment, kick direction, catch direction, tackle direction:
//   minmoment..maxmoment (-180..180);
// - kick power: minpower..maxpower (-100..100);
// - dash power: min_dash_power..max_dash_power (-100..100);
// - dash direction: min_dash_angle..max_dash_angle (-180..180);
// - turn_neck angle: minneckmoment..maxneckmoment (-180..180).
// The members hold the ranges as the server states them. The turn moment,
// the kick and catch directions and the turn_neck angle are held in the
// program's convention and written negated, so they are kept within
// [-max, -min] of their range (Object::getMinMoment, getMaxMoment and the
// neck's likewise), what the server receives being [min, max]. The dash and
// tackle directions are held in the server's convention and kept within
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
    // The server's ranges with the moment and neck moment ranges the
    // player's own objects loaded (Object::getMinMoment, getMaxMoment,
    // Player::getMinNeckMoment, getMaxNeckMoment), which the skills and the
    // world model's simulation use: one range for all of them. The two differ
    // from the server_param group's only when no server_param arrived at all.
    static CommandRange forPlayer(const ConfigGroup& serverParam, const Player& player);

    // What enforce did to a command.
    enum Outcome {
        CR_UNCHANGED, // every number finite and within its range
        CR_CLAMPED,   // at least one number brought to the nearer bound of its range
        CR_DROPPED,   // a number not finite, or a range that holds no number: no command
        CR_REVERSED,  // a dash of a negative power below the range turned the other way round
    };

    // Brings a body command's or a turn_neck command's numbers within the
    // ranges; a command with a number that is not finite (or whose range is
    // empty) is replaced by an EmptyCommand. Commands without numbers of
    // these ranges, and a null pointer, are left alone. Writes one main-log
    // line when it changes or drops the command ("Body command ..." or
    // "Neck command ..."), none otherwise.
    Outcome enforce(std::unique_ptr<Command>& command) const;

    float minMoment;
    float maxMoment;
    float minPower;
    float maxPower;
    float minDashPower;
    float maxDashPower;
    float minDashAngle;
    float maxDashAngle;
    float minNeckMoment;
    float maxNeckMoment;
};

#endif
