#ifndef FOUNDATION_COMMAND_H
#define FOUNDATION_COMMAND_H

#include <string>

// One command to the simulation server: a small value object that holds the
// command's arguments and gives its text as one S-expression, such as
// "(dash 100.00 30.00)". Decision code creates commands with new and hands
// them to the role's synchroniser, which sends their texts and deletes them;
// the world model's simulations only borrow them and tell their kinds apart
// by a dynamic cast.
//
// Texts: floats are written in fixed point with exactly two decimals (100 as
// "100.00", -7.5 as "-7.50"), ints in plain decimal; a text carries no
// separator or line end around the S-expression. Strings (team names,
// messages, versions, play modes) are inserted unchanged, without quoting or
// escaping.
//
// Angles and y coordinates: the program's angles and y axis are the mirror of
// the server's. Commands that take them in the program's convention write them
// negated (catch, kick and point-to directions, the turn moment, the neck
// angle, the move y); a negated zero is written "-0.00". The dash and tackle
// directions are given in the server's convention and written as stored. All
// accessors return the stored values, never negated.
class Command {
public:
    virtual ~Command() = default;
    // The command's text as it is sent to the server.
    virtual std::string toString() const = 0;
};

// ------------------------------------------------------ the player's commands

// Focuses hearing on one player: team 0 is our team, any other value the
// opponents. "(attentionto our 7)"
class AttentionToCommand : public Command {
public:
    AttentionToCommand(int team, int uniformNumber);
    std::string toString() const override;
    int getTeam() const { return team; }
    int getUniformNumber() const { return uniformNumber; }

private:
    int team;
    int uniformNumber;
};

// Hears all players again. "(attentionto off)"
class AttentionOffCommand : public Command {
public:
    std::string toString() const override;
};

// Leaves the match. "(bye)"
class ByeCommand : public Command {
public:
    std::string toString() const override;
};

// The goalkeeper catches in a direction relative to its body, in degrees
// (program's convention). "(catch -30.00)" for 30
class CatchCommand : public Command {
public:
    explicit CatchCommand(float direction);
    std::string toString() const override;
    float getDirection() const { return direction; }

private:
    float direction;
};

// Changes the view: quality 0 low, otherwise high; width 0 narrow, 1 normal,
// 2 wide (any other width writes no width word). "(change_view wide high)"
class ChangeViewCommand : public Command {
public:
    ChangeViewCommand(int quality, int width);
    std::string toString() const override;
    int getQuality() const { return quality; }
    int getWidth() const { return width; }

private:
    int quality;
    int width;
};

// Dashes with a power in a direction relative to the body, in degrees in the
// server's convention; a direction of exactly 0 is not written, and a power
// that rounds to zero is written "0.00", never "-0.00".
// "(dash 100.00)", "(dash 100.00 90.00)"
class DashCommand : public Command {
public:
    DashCommand(float power, float direction);
    std::string toString() const override;
    float getPower() const { return power; }
    float getDirection() const { return direction; }
    void setPower(float power) { this->power = power; }
    void setDirection(float direction) { this->direction = direction; }

private:
    float power;
    float direction;
};

// Nothing to send: the empty text.
class EmptyCommand : public Command {
public:
    std::string toString() const override;
};

// Joins the match as a player or the online coach of a team.
// "(init Alpha (version 13))", "(init Alpha (version 13)(goalie))"
class InitCommand : public Command {
public:
    InitCommand(const std::string& teamName, const std::string& version, bool goalie);
    std::string toString() const override;
    const std::string& getTeamName() const { return teamName; }
    const std::string& getVersion() const { return version; }
    bool isGoalie() const { return goalie; }

private:
    std::string teamName;
    std::string version;
    bool goalie;
};

// Kicks with a power in a direction relative to the body, in degrees
// (program's convention). "(kick 50.00 20.00)" for power 50, direction -20
class KickCommand : public Command {
public:
    KickCommand(float power, float direction);
    std::string toString() const override;
    float getPower() const { return power; }
    float getDirection() const { return direction; }
    void setPower(float power) { this->power = power; }
    void setDirection(float direction) { this->direction = direction; }

private:
    float power;
    float direction;
};

// Moves the player to a point in metres (program's frame: y mirrored).
// "(move -10.00 -5.00)" for (-10, 5)
class MoveCommand : public Command {
public:
    MoveCommand(float x, float y);
    std::string toString() const override;
    float getX() const { return x; }
    float getY() const { return y; }

private:
    float x;
    float y;
};

// Points the arm at a distance in metres and a direction relative to the head
// in degrees (program's convention), or stops pointing.
// "(pointto 1000.00 -30.00)", "(pointto off)"
class PointToCommand : public Command {
public:
    // Points at the given distance and direction.
    PointToCommand(float distance, float direction);
    // Stops pointing (false), or points at distance 0 and direction 0 (true).
    explicit PointToCommand(bool on);
    std::string toString() const override;
    bool isOn() const { return on; }
    float getDistance() const { return distance; }
    float getDirection() const { return direction; }

private:
    bool on;
    float distance;
    float direction;
};

// Says a message to the players nearby. "(say \"message\")"
class SayCommand : public Command {
public:
    explicit SayCommand(const std::string& message);
    std::string toString() const override;
    const std::string& getMessage() const { return message; }

private:
    std::string message;
};

// Tackles in a direction relative to the body, in degrees in the server's
// convention, fouling or not. "(tackle 30.00 false)"
class TackleCommand : public Command {
public:
    TackleCommand(float direction, bool foul);
    std::string toString() const override;
    float getDirection() const { return direction; }
    bool isFoul() const { return foul; }

private:
    float direction;
    bool foul;
};

// Turns the body by a moment in degrees (program's convention).
// "(turn -30.00)" for 30
class TurnCommand : public Command {
public:
    explicit TurnCommand(float moment);
    std::string toString() const override;
    float getMoment() const { return moment; }

private:
    float moment;
};

// Turns the neck by an angle in degrees (program's convention).
// "(turn_neck -0.00)" for 0
class TurnNeckCommand : public Command {
public:
    explicit TurnNeckCommand(float angle);
    std::string toString() const override;
    float getAngle() const { return angle; }

private:
    float angle;
};

// Tells the server which versions of the coach language the player reads.
// "(clang (ver 7 8))"
class CLangVersionCommand : public Command {
public:
    CLangVersionCommand(int lowestVersion, int highestVersion);
    std::string toString() const override;
    int getLowestVersion() const { return lowestVersion; }
    int getHighestVersion() const { return highestVersion; }

private:
    int lowestVersion;
    int highestVersion;
};

// ------------------------------------------------- the online coach's commands

// Switches the coach's regular visual messages on or off. "(eye on)"
class EyeCommand : public Command {
public:
    explicit EyeCommand(bool on);
    std::string toString() const override;
    bool isOn() const { return on; }

private:
    bool on;
};

// Says a freeform message to the team. "(say (freeform \"message\"))"
class FreeFormCommand : public Command {
public:
    explicit FreeFormCommand(const std::string& message);
    std::string toString() const override;
    const std::string& getMessage() const { return message; }

private:
    std::string message;
};

// Gives one of the team's players another player type.
// "(change_player_type 7 3)"
class ChangePlayerCommand : public Command {
public:
    ChangePlayerCommand(int uniformNumber, int playerType);
    std::string toString() const override;
    int getUniformNumber() const { return uniformNumber; }
    int getPlayerType() const { return playerType; }

private:
    int uniformNumber;
    int playerType;
};

// Asks for the names of both teams. "(team_names)"
class TeamNamesCommand : public Command {
public:
    std::string toString() const override;
};

// -------- commands the system never builds (synchronous mode and the trainer)

// Ends the cycle in synchronous mode. "(done)"
class DoneCommand : public Command {
public:
    std::string toString() const override;
};

// Switches auditory messages on or off. "(ear on)"
class EarCommand : public Command {
public:
    explicit EarCommand(bool on);
    std::string toString() const override;
    bool isOn() const { return on; }

private:
    bool on;
};

// Starts the match. "(start)"
class StartCommand : public Command {
public:
    std::string toString() const override;
};

// Recovers every player's stamina. "(recover)"
class RecoverCommand : public Command {
public:
    std::string toString() const override;
};

// Asks for the positions of all objects. "(look)"
class LookCommand : public Command {
public:
    std::string toString() const override;
};

// Places the ball: position, direction and velocity in the server's frame,
// written as stored in this order. "(move (ball) 1.00 2.00 3.00 4.00 5.00)"
class MoveBallCommand : public Command {
public:
    MoveBallCommand(float x, float y, float direction, float velocityX, float velocityY);
    std::string toString() const override;
    float getX() const { return x; }
    float getY() const { return y; }
    float getDirection() const { return direction; }
    float getVelocityX() const { return velocityX; }
    float getVelocityY() const { return velocityY; }

private:
    float x;
    float y;
    float direction;
    float velocityX;
    float velocityY;
};

// Places a player: position, body direction and velocity in the server's
// frame, written as stored in this order.
// "(move (player Alpha 7) 1.00 2.00 3.00 4.00 5.00)"
class MovePlayerCommand : public Command {
public:
    MovePlayerCommand(const std::string& teamName, int uniformNumber, float x, float y, float direction,
                      float velocityX, float velocityY);
    std::string toString() const override;
    const std::string& getTeamName() const { return teamName; }
    int getUniformNumber() const { return uniformNumber; }
    float getX() const { return x; }
    float getY() const { return y; }
    float getDirection() const { return direction; }
    float getVelocityX() const { return velocityX; }
    float getVelocityY() const { return velocityY; }

private:
    std::string teamName;
    int uniformNumber;
    float x;
    float y;
    float direction;
    float velocityX;
    float velocityY;
};

// Gives a player of a named team another player type.
// "(change_player_type Alpha 7 3)"
class TrainerChangePlayerCommand : public Command {
public:
    TrainerChangePlayerCommand(const std::string& teamName, int uniformNumber, int playerType);
    std::string toString() const override;
    int getUniformNumber() const { return uniformNumber; }
    int getPlayerType() const { return playerType; }
    const std::string& getTeamName() const { return teamName; }

private:
    int uniformNumber;
    int playerType;
    std::string teamName;
};

// Connects as the trainer. "(init (version 13))"
class TrainerInitCommand : public Command {
public:
    explicit TrainerInitCommand(const std::string& version);
    std::string toString() const override;
    const std::string& getVersion() const { return version; }

private:
    std::string version;
};

// Changes the play mode. "(change_mode play_on)"
class ChangePlayModeCommand : public Command {
public:
    explicit ChangePlayModeCommand(const std::string& playMode);
    std::string toString() const override;
    const std::string& getPlayMode() const { return playMode; }

private:
    std::string playMode;
};

#endif
