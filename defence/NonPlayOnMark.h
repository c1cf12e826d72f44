#ifndef DEFENCE_NONPLAYONMARK_H
#define DEFENCE_NONPLAYONMARK_H

#include "foundation/Vector2D.h"

#include <memory>

class Command;
class DecideCommonTypes;
class Player;
class WorldModel;

// Marks one opponent while the opponents prepare or take a set play. One
// command per decide:
//   - an opponent far from the ball (more than 25, at x < 25) is handed to
//     NormalPhysicalMark when the player's post is one of "2345678";
//   - otherwise the player walks to its mark point: 2 m from the opponent
//     toward the ball, or on the 9.15 m circle about the ball when the
//     opponent stands nearer (in his direction, or toward the centre of our
//     goal when he is within 5 m of the ball); at the opponents' goal kick
//     it stays out of their penalty area; the way keeps 10 m from the ball
//     when the ball lies near it;
//   - standing on the mark point it turns to face across the line from the
//     opponent (or from itself) to the ball.
// It asks the neck to look at the opponent and the ball.
//
// Positions in the program's frame (our goal at x = -52.5), metres; angles
// in degrees. Notation in the operations: T the opponent, B the ball, P
// the player. The world model and the target are only read.
class NonPlayOnMark {
public:
    // The target is the opponent to mark (uniform number 1 to 11).
    explicit NonPlayOnMark(const WorldModel& worldModel, const Player* target);
    ~NonPlayOnMark();
    NonPlayOnMark(const NonPlayOnMark&) = delete;
    NonPlayOnMark& operator=(const NonPlayOnMark&) = delete;

    // Builds the set-play marking command and writes the neck request. A
    // null target builds an EmptyCommand and asks nothing of the neck.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null before decide and after
    // the first call.
    std::unique_ptr<Command> getCommand();

    // The mark point. For a far opponent it runs NormalPhysicalMark, takes
    // its command and answers its mark point.
    Vector2D getMarkPoint();
    // The dash power toward a point: 100, 50 within 1 m; 25, 30 or 25 x the
    // sideways distance for a point just ahead and beside the player; then
    // what the stamina can spend.
    float getDashPower(const Vector2D& point) const;
    // The point to face on the mark point.
    Vector2D getTurnPoint() const;

    bool getUsedNormalPhysicalMark() const { return usedNormalPhysicalMark; }

private:
    std::unique_ptr<Command> command;
    const WorldModel& worldModel;
    bool usedNormalPhysicalMark = false;
    const Player* target;
};

#endif
