#ifndef SKILLS_TURNANGLE_H
#define SKILLS_TURNANGLE_H

#include "skills/BasicTurn.h"

class Player;

// Turns the body by an angle relative to its direction with one turn command.
// When the moment the angle needs lies outside the player's moment range
// [getMinMoment(), getMaxMoment()] (the program's convention, which need not
// be symmetric), the moment is clipped to the nearer bound and the body turns
// as far as that allows; isPossible tells whether the shortfall is within the
// tolerance (degrees).
class TurnAngle : public BasicTurn {
public:
    TurnAngle(float angle, const Player& player, float tolerance);
};

#endif
