/*
 * Computes angle magnitudes and moves degree angles into [-180, 180], removing whole turns with
 * fmod before a single final shift of 360.
 */
#include "foundation/Angle2D.h"

#include <cmath>

namespace {

constexpr double FULL_TURN = 360;
constexpr double HALF_TURN = 180;

}

double Angle2D::abs() const
{
    return std::fabs(value);
}

double Angle2D::normalize(double degrees)
{
    if (degrees < -FULL_TURN || degrees > FULL_TURN)
        degrees = std::fmod(degrees, FULL_TURN);
    // For example, -190 becomes 170, and 400 first becomes 40 through fmod and is then kept.
    if (degrees < -HALF_TURN)
        degrees += FULL_TURN;
    else if (degrees > HALF_TURN)
        degrees -= FULL_TURN;
    return degrees;
}
