#ifndef SKILLS_TACKLETODIR_H
#define SKILLS_TACKLETODIR_H

#include "skills/BasicTackle.h"

class Body;
class WorldModel;

// Tackles the ball of the world model towards an absolute direction: a
// TackleToPoint at the point TARGET_DISTANCE metres from the ball along it.
// The body and the flag are passed on to it (which does not read them).
class TackleToDir : public BasicTackle {
public:
    TackleToDir(const WorldModel* worldModel, float direction, const Body& body, bool flag);

    static constexpr float TARGET_DISTANCE = 10;
};

#endif
