/*
 * Produces each command's text in one of three ways: fixed texts are literals, string-only texts
 * are concatenated, and texts containing numbers go through commandText. Its stream gives every
 * float two fixed decimals and leaves ints in plain decimal. Values in the program's mirrored
 * convention are negated here, at the point of writing, and are stored as given. Everything
 * between the parentheses is inserted as received.
 */
#include "foundation/Command.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

// The text of a command made of the given pieces in order, floats in fixed
// point with exactly two decimals. A bool piece would come out as a digit:
// callers pass the word instead.
template <typename... Pieces>
std::string commandText(const Pieces&... pieces)
{
    // A fresh stream per call keeps its formatting flags from reaching other texts.
    std::ostringstream text;
    text << std::fixed << std::showpoint << std::setprecision(2);
    (text << ... << pieces);
    return text.str();
}

// Streaming a bool would give 1 or 0, so callers use this word instead.
const char* onOff(bool on)
{
    return on ? "on" : "off";
}

// Each word carries its own trailing space, so an unknown width drops both the word and the space:
// width 5 with quality 0 gives "(change_view low)".
const char* viewWidthWord(int width)
{
    switch (width) {
    case 0:
        return "narrow ";
    case 1:
        return "normal ";
    case 2:
        return "wide ";
    default:
        return "";
    }
}

}

// ------------------------------------------------------ the player's commands

AttentionToCommand::AttentionToCommand(int team, int uniformNumber) : team(team), uniformNumber(uniformNumber) {}

std::string AttentionToCommand::toString() const
{
    // For example, team 1 and number 3 give "(attentionto opp 3)".
    return commandText("(attentionto ", team == 0 ? "our " : "opp ", uniformNumber, ")");
}

std::string AttentionOffCommand::toString() const
{
    return "(attentionto off)";
}

std::string ByeCommand::toString() const
{
    return "(bye)";
}

CatchCommand::CatchCommand(float direction) : direction(direction) {}

std::string CatchCommand::toString() const
{
    // For example, a direction of −12.5 is written "(catch 12.50)".
    return commandText("(catch ", -direction, ")");
}

ChangeViewCommand::ChangeViewCommand(int quality, int width) : quality(quality), width(width) {}

std::string ChangeViewCommand::toString() const
{
    // Every nonzero quality counts as high, not only 1.
    return commandText("(change_view ", viewWidthWord(width), quality != 0 ? "high" : "low", ")");
}

DashCommand::DashCommand(float power, float direction) : power(power), direction(direction) {}

std::string DashCommand::toString() const
{
    // A power that rounds to zero is written without a sign: "(dash -" is
    // kept for a backward dash.
    const float written = std::signbit(power) && commandText(power) == "-0.00" ? 0.0f : power;
    // A straight dash (also a negative zero) carries no direction.
    if (direction == 0)
        return commandText("(dash ", written, ")");
    // For example, power −0.004 with direction 45 gives "(dash 0.00 45.00)" because of the check
    // above, while power −5 keeps its sign.
    return commandText("(dash ", written, " ", direction, ")");
}

std::string EmptyCommand::toString() const
{
    return std::string();
}

InitCommand::InitCommand(const std::string& teamName, const std::string& version, bool goalie)
    : teamName(teamName), version(version), goalie(goalie)
{
}

std::string InitCommand::toString() const
{
    // The goalie marker follows the version's closing parenthesis with no space between them.
    return "(init " + teamName + " (version " + version + ")" + (goalie ? "(goalie))" : ")");
}

KickCommand::KickCommand(float power, float direction) : power(power), direction(direction) {}

std::string KickCommand::toString() const
{
    // Only the direction is negated; the power is written as stored, so KickCommand(50, 20) gives
    // "(kick 50.00 -20.00)".
    return commandText("(kick ", power, " ", -direction, ")");
}

MoveCommand::MoveCommand(float x, float y) : x(x), y(y) {}

std::string MoveCommand::toString() const
{
    // Only y is negated; x is written as stored.
    return commandText("(move ", x, " ", -y, ")");
}

PointToCommand::PointToCommand(float distance, float direction) : on(true), distance(distance), direction(direction) {}

// Distance and direction are zeroed so that the getters return defined values for an off command
// too.
PointToCommand::PointToCommand(bool on) : on(on), distance(0), direction(0) {}

std::string PointToCommand::toString() const
{
    // An off command writes neither distance nor direction.
    if (!on)
        return "(pointto off)";
    return commandText("(pointto ", distance, " ", -direction, ")");
}

SayCommand::SayCommand(const std::string& message) : message(message) {}

std::string SayCommand::toString() const
{
    // The double quotes are added here; the message goes between them exactly as given.
    return "(say \"" + message + "\")";
}

TackleCommand::TackleCommand(float direction, bool foul) : direction(direction), foul(foul) {}

std::string TackleCommand::toString() const
{
    // The direction is already in the server's convention and is written unnegated; foul is
    // written as a word because streaming a bool would give a digit.
    return commandText("(tackle ", direction, " ", foul ? "true" : "false", ")");
}

TurnCommand::TurnCommand(float moment) : moment(moment) {}

std::string TurnCommand::toString() const
{
    // For example, a moment of 30 is written "(turn -30.00)".
    return commandText("(turn ", -moment, ")");
}

TurnNeckCommand::TurnNeckCommand(float angle) : angle(angle) {}

std::string TurnNeckCommand::toString() const
{
    // The neck angle is negated like the turn moment.
    return commandText("(turn_neck ", -angle, ")");
}

CLangVersionCommand::CLangVersionCommand(int lowestVersion, int highestVersion)
    : lowestVersion(lowestVersion), highestVersion(highestVersion)
{
}

std::string CLangVersionCommand::toString() const
{
    // Both versions are ints, so the two-decimal float format does not touch them.
    return commandText("(clang (ver ", lowestVersion, " ", highestVersion, "))");
}

// ------------------------------------------------- the online coach's commands

EyeCommand::EyeCommand(bool on) : on(on) {}

std::string EyeCommand::toString() const
{
    // Starting from std::string makes + concatenate, where adding two C strings would not compile.
    return std::string("(eye ") + onOff(on) + ")";
}

FreeFormCommand::FreeFormCommand(const std::string& message) : message(message) {}

std::string FreeFormCommand::toString() const
{
    // The message is wrapped in a freeform clause inside a say.
    return "(say (freeform \"" + message + "\"))";
}

ChangePlayerCommand::ChangePlayerCommand(int uniformNumber, int playerType)
    : uniformNumber(uniformNumber), playerType(playerType)
{
}

std::string ChangePlayerCommand::toString() const
{
    // Unlike the trainer's form, this text carries no team name.
    return commandText("(change_player_type ", uniformNumber, " ", playerType, ")");
}

std::string TeamNamesCommand::toString() const
{
    return "(team_names)";
}

// -------- commands the system never builds (synchronous mode and the trainer)

std::string DoneCommand::toString() const
{
    return "(done)";
}

EarCommand::EarCommand(bool on) : on(on) {}

std::string EarCommand::toString() const
{
    // Built the same way as the eye text.
    return std::string("(ear ") + onOff(on) + ")";
}

std::string StartCommand::toString() const
{
    return "(start)";
}

std::string RecoverCommand::toString() const
{
    return "(recover)";
}

std::string LookCommand::toString() const
{
    return "(look)";
}

MoveBallCommand::MoveBallCommand(float x, float y, float direction, float velocityX, float velocityY)
    : x(x), y(y), direction(direction), velocityX(velocityX), velocityY(velocityY)
{
}

std::string MoveBallCommand::toString() const
{
    // Every value is in the server's frame and written unnegated, in the order x, y, direction,
    // velocity x, velocity y.
    return commandText("(move (ball) ", x, " ", y, " ", direction, " ", velocityX, " ", velocityY, ")");
}

MovePlayerCommand::MovePlayerCommand(const std::string& teamName, int uniformNumber, float x, float y,
                                     float direction, float velocityX, float velocityY)
    : teamName(teamName), uniformNumber(uniformNumber), x(x), y(y), direction(direction), velocityX(velocityX),
      velocityY(velocityY)
{
}

std::string MovePlayerCommand::toString() const
{
    // The team name goes in verbatim between the literal pieces, and the numbers follow the same
    // order as for the ball.
    return commandText("(move (player ", teamName, " ", uniformNumber, ") ", x, " ", y, " ", direction, " ",
                       velocityX, " ", velocityY, ")");
}

TrainerChangePlayerCommand::TrainerChangePlayerCommand(const std::string& teamName, int uniformNumber,
                                                       int playerType)
    : uniformNumber(uniformNumber), playerType(playerType), teamName(teamName)
{
}

std::string TrainerChangePlayerCommand::toString() const
{
    // The team name comes before the uniform number and the player type.
    return commandText("(change_player_type ", teamName, " ", uniformNumber, " ", playerType, ")");
}

TrainerInitCommand::TrainerInitCommand(const std::string& version) : version(version) {}

std::string TrainerInitCommand::toString() const
{
    // The version is concatenated verbatim, with no team name.
    return "(init (version " + version + "))";
}

ChangePlayModeCommand::ChangePlayModeCommand(const std::string& playMode) : playMode(playMode) {}

std::string ChangePlayModeCommand::toString() const
{
    // The play mode is inserted verbatim.
    return "(change_mode " + playMode + ")";
}
