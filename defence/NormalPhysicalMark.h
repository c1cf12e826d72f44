#ifndef DEFENCE_NORMALPHYSICALMARK_H
#define DEFENCE_NORMALPHYSICALMARK_H

#include "foundation/Vector.h"

#include <memory>

class Command;
class Player;
class WorldModel;

// Marks one opponent, given by uniform number, from a point goal-side of
// him: the set-play marking hands it an opponent who stands far from the
// ball. While the player is not yet close to the opponent or to the mark
// point it blocks him (BlockOpponent); once close it walks onto the mark
// point (PerfectGotoPoint), and standing there it turns toward the move
// point (TurnToPoint). Exactly one command per decide.
//
// The mark point lies a few metres behind the opponent toward our goal
// (farther for an opponent wide of the ball and up the field), never
// behind x = -36 while he stands in front of it; for an opponent at or
// behind x = -36 it sits just in front of him, by the ball's side. It
// never leaves |x| <= 51, |y| <= 30.
//
// Positions in the program's frame (our goal at x = -52.5), metres; dash
// powers are server powers. Notation in the operations: T the opponent, B
// the ball, C the ball two cycles ahead without decay (B + 2 x velocity), P
// the player. The world model is only read.
class NormalPhysicalMark {
public:
    // Stores the model and the number; the target is looked up by decide.
    NormalPhysicalMark(const WorldModel& worldModel, int targetNum);
    ~NormalPhysicalMark();
    NormalPhysicalMark(const NormalPhysicalMark&) = delete;
    NormalPhysicalMark& operator=(const NormalPhysicalMark&) = delete;

    // Looks the opponent up and builds the command. A number outside 1 to
    // 11 names nobody: the command is then an EmptyCommand.
    void decide();
    // Hands the command to the caller; null before decide and after the
    // first call.
    std::unique_ptr<Command> getCommand();

    // The following read the target, so they are meaningful after decide.
    // Without a target each answers the player's own position (the move and
    // mark points) or power 0.

    // The mark point; rewrites markDistance.
    Vector getMarkPoint();
    // The point to face on the mark point: the player's own position for a
    // target at or behind x = -36, else one metre ahead of or behind the
    // player, or the target himself while he is looked for and not seen for
    // more than 3 cycles.
    Vector getMovePoint() const;
    // Dash power toward the point: 100, 50 within 1 m; 25, 30 or 25 x the
    // sideways distance for a point just ahead and beside the player; 100
    // ahead while the deep mark point was pulled up; then what the stamina
    // can spend, truncated.
    int getDashPower(const Vector& point) const;
    // The opponent stands wide of the ball: |T.y - 0.4 B.y| > 20.
    bool isTargetWide() const;

    double getMarkDistance() const { return markDistance; }

private:
    const Player* target = nullptr;
    std::unique_ptr<Command> command;
    const WorldModel& worldModel;
    int targetNum;
    // Metres behind the opponent at which to mark; set by getMarkPoint.
    double markDistance = 3.0;
    // A deep mark point was pulled up to x = -36: full power ahead.
    bool fullPowerForward = false;
};

#endif
