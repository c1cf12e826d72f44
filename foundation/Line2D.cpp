/*
 * Double-precision line algebra on unnormalised coefficients. It covers intersection by Cramer's
 * rule with a parallel check, a perpendicular through a point, and the bisector of two points. The
 * bisector's coefficients come from expanding |x - p1|² = |x - p2|².
 */
#include "foundation/Line2D.h"

#include "foundation/Angle.h"

#include <cmath>
#include <iostream>

namespace {

// Below this a determinant, or a coordinate difference of two points, counts
// as 0.
constexpr double EPSILON = 0.0001;

}

Line2D::Line2D(const Vector2D& p, double direction)
{
    double sine = std::sin(direction * RADIANS_PER_DEGREE);
    double cosine = std::cos(direction * RADIANS_PER_DEGREE);
    a = -sine;
    b = cosine;
    c = sine * p.x - cosine * p.y;
}

Line2D::Line2D(const Vector2D& p1, const Vector2D& p2)
    : a(-(p2.y - p1.y)), b(p2.x - p1.x), c(p1.x * (p2.y - p1.y) - p1.y * (p2.x - p1.x))
{
}

Vector2D Line2D::intersection(const Line2D& other) const
{
    double determinant = a * other.b - b * other.a;
    if (std::fabs(determinant) < EPSILON)
        return INVALID_VECTOR2D;
    // Example: y = 0 as (0, 1, 0) and x = 2 as (-1, 0, 2) give determinant 1 and the crossing (2,
    // 0).
    return Vector2D((b * other.c - other.b * c) / determinant, (other.a * c - a * other.c) / determinant);
}

Line2D Line2D::perpendicular(const Vector2D& p) const
{
    return Line2D(b, -a, a * p.y - b * p.x);
}

Line2D Line2D::perpendicular_bisector(const Vector2D& p1, const Vector2D& p2)
{
    if (std::fabs(p2.x - p1.x) < EPSILON && std::fabs(p2.y - p1.y) < EPSILON)
        std::cerr << "Line2D::perpendicular_bisector." << " ***ERROR*** input points have same coordinate values "
                  << "(" << p1.x << ", " << p1.y << ")" << "(" << p2.x << ", " << p2.y << ")" << std::endl;
    // Example: (0, 0) and (2, 0) give 2x + 0y - 2 = 0, the line x = 1.
    return Line2D(p2.x - p1.x, p2.y - p1.y, -0.5 * (p2.x * p2.x - p1.x * p1.x + p2.y * p2.y - p1.y * p1.y));
}
