#ifndef ATTACK_PASSENTRY_H
#define ATTACK_PASSENTRY_H

#include "foundation/Point.h"

class Player;

// The kind of a pass: to a teammate where he stands, into space along a
// direction with no receiver named, or through the defence ahead of a
// forward.
enum PassType : int {
    DIRECT = 0,
    INDIRECT = 1,
    BREAKER = 2
};

// The name of the type as the pass search logs it ("DIRECT", "INDIRECT",
// "BREAKER"); "UNKNOWN" for any other value.
inline const char* passTypeName(PassType type)
{
    switch (type) {
    case DIRECT: return "DIRECT";
    case INDIRECT: return "INDIRECT";
    case BREAKER: return "BREAKER";
    }
    return "UNKNOWN";
}

// One pass candidate of the pass search: what the kicker plans (generation),
// who reaches the ball first and when (reach simulation) and what the pass
// is worth (valuation). A plain record copied by value; the receiver is
// borrowed from the world model. Positions are in the program's frame
// (metres), speeds in metres per cycle, cycles in the world model's current
// cycle scale. Every field starts defined: a family of candidates that
// leaves a field alone leaves it at the value below.
struct PassEntry {
    // firstCycle and lastKickCycle of a pass never planned.
    static constexpr int NOT_PLANNED = 30000;
    // A reach cycle of nobody reaching the ball.
    static constexpr int NO_REACH = 9999;
    // The value of no pass, or of a rejected one.
    static constexpr float NO_VALUE = -200;

    PassType type = DIRECT;
    // The receiver's position, a point ahead of the receiver, or a point
    // 20 m from the ball along the pass direction.
    Point target;
    // The ball's speed after the pass's last kick.
    float firstSpeed = 0;
    // The speed wanted at the target (generation only).
    float arrivalSpeed = 0;
    // 0 until a receiver is named (indirect passes: until the simulation
    // names the fastest teammate).
    int receiverNum = 0;
    const Player* receiver = nullptr;
    // Where the fastest teammate and the fastest opponent reach the ball;
    // (1000, 1000) from the simulation when nobody of that side does.
    Point receivePoint;
    Point oppReachPoint;
    // The cycle the pass was planned in, and the cycle of its last kick
    // (firstCycle + kickCount - 1 when planned).
    int firstCycle = NOT_PLANNED;
    int lastKickCycle = NOT_PLANNED;
    // Cycles until the first teammate and the first opponent reach the
    // ball, counted from the release.
    int tmmReachCycle = NO_REACH;
    int oppReachCycle = NO_REACH;
    // Kicks still needed, 1 to 3 (0 before any pass was planned).
    int kickCount = 0;
    float value = NO_VALUE;
    // Heard from a teammate's virtual-pass message.
    bool isVirtual = false;
    // 1-based place in the candidate list, set by the selection.
    int index = 0;
    // The ball's position at the last kick: the ball's position now, or for
    // a two-kick pass where the first kick sends it.
    Point kickPoint;
};

#endif
