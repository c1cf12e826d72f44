#ifndef SKILLS_TURNTOOBJECT_H
#define SKILLS_TURNTOOBJECT_H

#include "skills/BasicTurn.h"

class Object;
class Player;

// Turns the body towards an object's estimated position with one turn
// command (a TurnToPoint for that position).
class TurnToObject : public BasicTurn {
public:
    TurnToObject(const Object& target, const Player& player, float tolerance);
};

#endif
