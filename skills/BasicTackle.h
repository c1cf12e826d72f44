#ifndef SKILLS_BASICTACKLE_H
#define SKILLS_BASICTACKLE_H

#include "foundation/Vector.h"
#include "skills/BasicAction.h"

// The tackle family: actions that push the ball towards a wanted direction
// with one TackleCommand and predict what the tackle does to the ball.
//
// The tackle command carries a direction relative to the body in the
// server's sense (TackleCommand writes it as stored), so the actions store
// the program's relative direction negated. Absolute directions are degrees
// in the program's convention; velocities in metres per cycle.
class BasicTackle : public BasicAction {
public:
    // Whether the tackle sends the ball usefully towards the goal: the own
    // tackle succeeds with a probability of at least MIN_PROBABILITY, and the
    // ball leaves within 90 degrees of the wanted direction with a speed of
    // at least MIN_BALL_SPEED.
    bool isPossible() const { return possible; }
    // The predicted ball velocity right after the tackle.
    const Vector& getBallVelocity() const { return ballVelocity; }
    // The acceleration the tackle gives the ball towards the wanted
    // direction, before ball_accel_max cuts it.
    float getTackleAccel() const { return tackleAccel; }

    static constexpr float MIN_PROBABILITY = 0.01f;
    static constexpr float MIN_BALL_SPEED = 0.1f;

protected:
    BasicTackle() = default;
    // Takes over the inner tackle's command and its computed fields.
    void takeOver(BasicTackle& inner);

    bool possible = false;
    Vector ballVelocity;
    float tackleAccel = 0;
};

#endif
