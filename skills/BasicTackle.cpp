/*
 * Copies an inner tackle's command and its predictions into this action.
 */
#include "skills/BasicTackle.h"

void BasicTackle::takeOver(BasicTackle& inner)
{
    command = inner.getCommand();
    possible = inner.possible;
    ballVelocity = inner.ballVelocity;
    tackleAccel = inner.tackleAccel;
}
