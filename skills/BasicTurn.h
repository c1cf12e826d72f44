#ifndef SKILLS_BASICTURN_H
#define SKILLS_BASICTURN_H

#include "foundation/Point.h"
#include "skills/BasicAction.h"

class Body;
class Player;

// The turn family: actions that turn the body with one TurnCommand, and the
// static operations that tell how far a moment turns the body and how many
// turns a change of direction needs.
//
// Angles are degrees in the program's convention (the mirror of the
// server's); a turn moment is in the same convention and the command negates
// it when it writes its text. A moment turns the body by moment / (1 +
// inertia_moment x speed), speed being the magnitude of the player's
// velocity, and lies in the player's moment range [getMinMoment(),
// getMaxMoment()], the server's [-maxmoment, -minmoment] in the program's
// convention, which need not be symmetric.
class BasicTurn : public BasicAction {
public:
    // Degrees by which the achieved turn falls short of the requested angle
    // (0 when the turn is exact).
    float getAngleError() const { return angleError; }
    // The turn wanted, relative to the body direction, as given.
    float getAngle() const { return angle; }
    // The absolute direction aimed at: body direction + requested angle (not
    // normalised).
    float getDirection() const { return direction; }
    // The angle the command actually turns the body, in [-180, 180].
    float getTurnedAngle() const { return turnedAngle; }
    // The moment put into the command.
    float getMoment() const { return moment; }
    // Whether the angle error is within the tolerance.
    bool isPossible() const { return possible; }

    // The moment that turns the player by angle (normalised first) this
    // cycle; it may lie outside the moment range.
    static float getTurnMoment(float angle, const Player& player);
    // The angle a moment turns the player this cycle. A moment outside the
    // player's moment range is the caller's fault and fails an assertion.
    static float getTurnAngle(float moment, const Player& player);
    // How many full turns the way the angle goes (each with the bound of the
    // moment range on that side, the speed decaying between them) bring the
    // player through |angle| - tolerance: 0 when |angle| <= tolerance. Gives
    // up after MAX_TURN_COUNT turns and returns that count (a small moment
    // range may need more, or never get there).
    static int actionsToTurnAngle(float angle, const Player& player, float tolerance);
    // The cycles of turning until one turn faces the target from the body's
    // position (at least 1); a turn that does not fit takes the bound of the
    // moment range the way it goes. Between full turns the body drifts one
    // cycle (Body::simulateByDynamics): the body given is advanced in place,
    // so callers pass a copy. Gives up after MAX_TURN_COUNT cycles and
    // returns that count.
    static int turnsToPoint(Point target, Body& body);

    // The bound of actionsToTurnAngle and turnsToPoint.
    static constexpr int MAX_TURN_COUNT = 10;

protected:
    BasicTurn() = default;
    // Takes over the inner action's command and its six computed fields.
    void takeOver(BasicTurn& inner);

    float angleError = 0;
    float angle = 0;
    float direction = 0;
    float turnedAngle = 0;
    float moment = 0;
    bool possible = false;
};

#endif
