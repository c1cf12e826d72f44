#ifndef SKILLS_TURNTOPOINT_H
#define SKILLS_TURNTOPOINT_H

#include "skills/BasicTurn.h"

class Player;

// Turns the body towards a field point (metres) with one turn command, aiming
// from where the player will be next cycle (position + velocity), not from
// where it is.
class TurnToPoint : public BasicTurn {
public:
    TurnToPoint(float x, float y, const Player& player, float tolerance);
};

#endif
