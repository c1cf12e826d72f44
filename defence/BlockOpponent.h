#ifndef DEFENCE_BLOCKOPPONENT_H
#define DEFENCE_BLOCKOPPONENT_H

#include "foundation/Point.h"

#include <memory>
#include <string>

class Command;
class Player;
class Vector;
class WorldModel;

// Puts the player between one opponent and our goal. The block point lies
// on the opponent's own y line: walking from the opponent toward our goal
// line in steps of 0.2, the first point at least as far from the opponent as
// from the blocker (half as far for getBlockPoint), never more than one step
// behind our defence line (getOurOffsideLine with the ball) and never at or
// behind x = -52. An opponent already behind that line, or at x <= -52, is
// his own block point.
//
// execute moves the player there with a dash power by the ball's place, the
// remaining distance and the stamina (getDashPower); in play_on straight
// (DashNormalGotoPoint), in the other play modes around the 10 m circle
// about the ball (ForbiddenAreaGotoPoint). getBlockPoint only evaluates, for
// any defender, and builds no command.
//
// Positions in the program's frame (our goal at x = -52.5), metres; powers
// are server dash powers. The world model is only read.
class BlockOpponent {
public:
    // The step of the walk toward our goal line, and where it ends.
    static constexpr double WALK_STEP = 0.2;
    static constexpr double WALK_END_X = -52;
    // Where execute stops: within this of the point.
    static constexpr float GOTO_DISTANCE = 1.2f;
    static constexpr float GOTO_ANGLE = 18;
    // The circle about the ball kept at the set plays.
    static constexpr float SET_PLAY_BALL_RADIUS = 10;
    // The back posts that save stamina while the ball is far up the field.
    static const std::string SAVING_PLAYERS;

    explicit BlockOpponent(const WorldModel& worldModel);
    ~BlockOpponent();
    BlockOpponent(const BlockOpponent&) = delete;
    BlockOpponent& operator=(const BlockOpponent&) = delete;

    // Builds the command toward the block point against the target. A null
    // target builds an EmptyCommand.
    void execute(const Player* target);
    // Hands the command to the caller; null before execute and after the
    // first call.
    std::unique_ptr<Command> getCommand();

    // Where a defender at blocker would block an opponent at target.
    Point getBlockPoint(const Vector& blocker, const Vector& target) const;
    // The player's dash power toward the point: 100, 70 for a player of
    // SAVING_PLAYERS with the ball beyond x 15, 15 less beyond x 25; 20 less
    // within 2 m of the point and 20 less again within 1 m; 40 less below a
    // stamina of 2800; never below 0, then limited to what the stamina can
    // spend (getSafeDashPower).
    float getDashPower(Point target) const;

private:
    // How the walk ended.
    enum class WalkEnd { TARGET_BEHIND_LINE_END, DEFENCE_LINE, DISTANCE, LINE_END };
    // The walk from the target toward our goal line: the first point whose
    // distance from the target is at least factor times the blocker's.
    Point walk(const Vector& blocker, const Vector& target, double factor, WalkEnd& end, double& lastX) const;

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    const Player* markTarget = nullptr;
};

#endif
