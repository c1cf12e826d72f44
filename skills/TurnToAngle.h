#ifndef SKILLS_TURNTOANGLE_H
#define SKILLS_TURNTOANGLE_H

#include "skills/BasicTurn.h"

class Player;

// Turns the body towards an absolute direction (degrees) with one turn
// command: a TurnAngle for direction minus the body direction, passed without
// normalising (getAngle may lie outside [-180, 180]; the moment is computed
// from the normalised angle).
class TurnToAngle : public BasicTurn {
public:
    TurnToAngle(float direction, const Player& player, float tolerance);
};

#endif
