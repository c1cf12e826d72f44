#ifndef SKILLS_INTERCEPTSOLUTION_H
#define SKILLS_INTERCEPTSOLUTION_H

#include "foundation/Vector.h"

#include <ostream>

// How the player moves to the ball in one candidate of the interception
// planner (NewIntercept).
enum class InterceptKind : int {
    // Dash forward at full (safe) power every cycle; the ball comes within
    // the reach radius of the dashing player.
    DASH_PLUS = 0,
    // Dash forward; the ball crosses the forward path within the reach radius
    // and the player has already run past the ball's distance.
    CORRIDOR_PLUS = 1,
    // The same two, dashing backward.
    DASH_MINUS = 2,
    CORRIDOR_MINUS = 3,
    // One, two, three or four cycles of turning towards the intercept point,
    // then forward dashes.
    ONE_TURN = 4,
    TWO_TURN = 5,
    THREE_TURN = 6,
    // No dash at all: the ball comes within reach of the drifting player.
    NO_DASH = 7,
    // Dash sideways every cycle (dashDirection 90 or -90).
    SIDE_DASH = 8,
    FOUR_TURN = 9
};

// One candidate of the interception planner.
struct InterceptSolution {
    // The simulated cycle (1 to 100, counted from now) at which the player
    // has the ball.
    unsigned int reachCycle = 0;
    // The ball's simulated position in that cycle (program's frame, metres).
    Vector interceptPoint;
    InterceptKind kind = InterceptKind::NO_DASH;
    // How far inside the reach radius the ball lies, capped (metres).
    float margin = 0;
    // The reach radius the candidate was tested with (metres).
    float reachRadius = 0;
    // SIDE_DASH only: the dash command's direction, 90 or -90, as the command
    // writes it (server's convention, relative to the body).
    float dashDirection = 0;
    // The candidate's score; the greatest wins.
    float value = 0;
};

// Writes the kind's name ("DASH_PLUS" ... "THREE_TURN"); nothing for
// NO_DASH, SIDE_DASH and FOUR_TURN.
std::ostream& operator<<(std::ostream& out, const InterceptSolution& solution);

#endif
