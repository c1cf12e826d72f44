#include "foundation/Circle.h"

#include <cmath>

namespace {

// How far from the border a point may lie and still count as on it, in metres.
constexpr float ON_CIRCLE_TOLERANCE = 0.001f;

}

bool Circle::isInCircle(Point p) const
{
    return center.getDistance(p) < radius;
}

bool Circle::isOnCircle(Point p) const
{
    return std::fabs(center.getDistance(p) - radius) <= ON_CIRCLE_TOLERANCE;
}
