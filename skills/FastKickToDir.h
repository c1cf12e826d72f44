#ifndef SKILLS_FASTKICKTODIR_H
#define SKILLS_FASTKICKTODIR_H

#include "skills/BasicKick.h"

class Ball;
class Body;

// A full-power (maxpower) kick towards an absolute direction, leaning
// against the ball's motion across that direction so that the ball ends on
// the wanted line when one kick can bring it there. The direction relative
// to the body is held within the moment range (BasicKick::withinMomentRange).
class FastKickToDir : public BasicKick {
public:
    FastKickToDir(float direction, const Ball& ball, const Body& body);
};

#endif
