#include "foundation/Ray2D.h"

namespace {

// How far, in degrees, the direction to a crossing point may stray from the
// ray's direction for the point to count as ahead.
constexpr double AHEAD_TOLERANCE = 10;

}

Ray2D::Ray2D(const Vector2D& origin, const Vector2D& through)
    : origin(origin), direction((through - origin).dir().degree())
{
}

bool Ray2D::isInDirection(const Vector2D& p, double tolerance) const
{
    return Angle2D((p - origin).dir().degree() - direction).abs() < tolerance;
}

Vector2D Ray2D::intersection(const Line2D& line) const
{
    Vector2D crossing = getLine().intersection(line);
    if (!crossing.isValid() || !isInDirection(crossing, AHEAD_TOLERANCE))
        return INVALID_VECTOR2D;
    return crossing;
}

Vector2D Ray2D::intersection(const Ray2D& other) const
{
    Vector2D crossing = getLine().intersection(other.getLine());
    if (!crossing.isValid() || !isInDirection(crossing, AHEAD_TOLERANCE) ||
        !other.isInDirection(crossing, AHEAD_TOLERANCE))
        return INVALID_VECTOR2D;
    return crossing;
}
