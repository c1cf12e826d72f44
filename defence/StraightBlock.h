#ifndef DEFENCE_STRAIGHTBLOCK_H
#define DEFENCE_STRAIGHTBLOCK_H

#include "foundation/Point.h"
#include "foundation/Rectangle.h"

#include <memory>

class Command;
class WorldModel;

// The block of a defender who already stands almost on the y line of the
// opponent who reaches the ball first, on our side of him (smaller x): a
// side dash onto the line (the body first turned along +x), or, on it, a
// dash straight at him with the body kept along +x.
//
// It applies only with the opponent in the middle of the field (x -15 to
// 25, |y| up to 15), his route point within 10 of his y, the player within
// 2 of his y line (1 when nearer than 2 to him), at least 1 from him, not
// beyond him in x, with a stamina of at least 3500, facing him within 45
// degrees when nearer than 2.47, and with |dy| / |dx| at most 0.6.
//
// Positions in the program's frame (metres, our goal at x = -52.5),
// directions in degrees. A side dash of +90 moves a player who faces +x
// toward smaller y (the dash direction goes to the server unchanged).
class StraightBlock {
public:
    static const Rectangle OPPONENT_AREA;

    // The opponent's position and a point of his route (only its y is read).
    StraightBlock(float opponentX, float opponentY, float routeX, float routeY);
    ~StraightBlock();
    StraightBlock(const StraightBlock&) = delete;
    StraightBlock& operator=(const StraightBlock&) = delete;

    // True when it built a command (a turn or a dash). The world model is
    // only read.
    bool decide(const WorldModel& worldModel);
    // Hands the command to the caller; null when decide was false and after
    // the first call.
    std::unique_ptr<Command> getCommand();

private:
    Point fastestOppPos;
    Point oppRoutePoint;
    std::unique_ptr<Command> command;
};

#endif
