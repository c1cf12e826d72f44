/*
 * Intersects circles with lines, rays and other circles by solving quadratics in double precision.
 * The ray and circle-circle cases both reduce to the line case. For a line a·x + b·y + c = 0, one
 * coordinate is eliminated and the other is solved for, and a near-zero discriminant counts as a
 * tangent. Ray results are filtered by direction, and two circles are intersected through their
 * radical line.
 */
#include "foundation/Circle2D.h"

#include <cmath>
#include <iostream>

namespace {

// Below this a line coefficient counts as 0.
constexpr double COEFFICIENT_EPSILON = 0.0001;
// Below this the (unnormalised) discriminant counts as 0: one tangent point.
constexpr double DISCRIMINANT_EPSILON = 0.001;
// How far, in degrees, the direction to a crossing point may stray from a
// ray's direction for the point to count as ahead of it.
constexpr double AHEAD_TOLERANCE = 1;

// Writes only through a non-null pointer, so callers may pass null for solutions they do not need.
void store(Vector2D* out, const Vector2D& solution)
{
    if (out)
        *out = solution;
}

}

int Circle2D::intersection(const Line2D& line, Vector2D* p1, Vector2D* p2) const
{
    const double a = line.getA();
    const double b = line.getB();
    const double c = line.getC();
    const double cx = center.x;
    const double cy = center.y;
    const double r = radius;

    if (std::fabs(a) < COEFFICIENT_EPSILON) {
        if (std::fabs(b) < COEFFICIENT_EPSILON) {
            std::cerr << "Circle2D::intersection() illegal line." << std::endl;
            return 0;
        }
        // Horizontal: y = y0, a quadratic in x.
        double y0 = -c / b;
        // These are the coefficients of x² + k·x + (cx² + h² − r²) = 0, where h is cy − y0 up to
        // sign; only h² is used, so the sign does not matter.
        double k = -2 * cx;
        double h = cy + c / b;
        double discriminant = k * k - 4 * (cx * cx + h * h - r * r);
        // A tangent touches at x = −k/2, which is cx.
        if (std::fabs(discriminant) < DISCRIMINANT_EPSILON) {
            store(p1, Vector2D(cx, y0));
            return 1;
        }
        if (discriminant < 0)
            return 0;
        double root = std::sqrt(discriminant);
        // For example, with center (0,0), r = 1 and the line y = 0: k = 0, h = 0 and the
        // discriminant is 4, giving x = 1 and then x = −1.
        store(p1, Vector2D((root - k) / 2, y0));
        store(p2, Vector2D((-k - root) / 2, y0));
        return 2;
    }

    // x = -(b * y + c) / a eliminated: a quadratic in y.
    double p = b / a;
    // With x − cx = −(p·y + e), the circle equation becomes t·y² + q·y + (e² + cy² − r²) = 0.
    double e = c / a + cx;
    double t = p * p + 1;
    double q = 2 * (p * e - cy);
    double discriminant = q * q - 4 * t * (e * e + cy * cy - r * r);
    // The discriminant is not divided by t, so this tolerance scales with the line's coefficients
    // and is not a distance.
    if (std::fabs(discriminant) < DISCRIMINANT_EPSILON) {
        double y = -q / (2 * t);
        store(p1, Vector2D(-(b * y + c) / a, y));
        return 1;
    }
    if (discriminant < 0)
        return 0;
    double root = std::sqrt(discriminant);
    // Because root ≥ 0 and t > 0, y1 ≥ y2.
    double y1 = (root - q) / (2 * t);
    double y2 = (-q - root) / (2 * t);
    store(p1, Vector2D(-(b * y1 + c) / a, y1));
    store(p2, Vector2D(-(b * y2 + c) / a, y2));
    return 2;
}

int Circle2D::intersection(const Ray2D& ray, Vector2D* p1, Vector2D* p2) const
{
    // Local outputs let the filter test both points even when the caller passes null.
    Vector2D first;
    Vector2D second;
    int count = intersection(ray.getLine(), &first, &second);
    // The second point is dropped first. If the first point then also fails, copying second into
    // first leaves a count of 0. If only the first point fails, the second point moves up to
    // first.
    if (count == 2 && !ray.isInDirection(second, AHEAD_TOLERANCE))
        count = 1;
    if (count >= 1 && !ray.isInDirection(first, AHEAD_TOLERANCE)) {
        first = second;
        --count;
    }
    if (count > 0)
        store(p1, first);
    if (count > 1)
        store(p2, second);
    return count;
}

int Circle2D::intersection(const Circle2D& other, Vector2D* p1, Vector2D* p2) const
{
    const double distance = center.dist(other.center);
    // Circles that touch (a distance equal to the sum or difference of the radii) pass this test.
    if (std::fabs(radius - other.radius) > distance || distance > radius + other.radius)
        return 0;
    const Vector2D& c1 = center;
    const Vector2D& c2 = other.center;
    // Subtracting one circle equation from the other cancels x² and y², leaving this line with
    // every term negated. For example, centers (0,0) and (1,0) with radii 1 give −2x + 1 = 0,
    // which is x = 0.5.
    Line2D radical(-2 * (c2.x - c1.x), -2 * (c2.y - c1.y),
                   c2.x * c2.x + c2.y * c2.y - other.radius * other.radius - (c1.x * c1.x + c1.y * c1.y) +
                       radius * radius);
    return intersection(radical, p1, p2);
}
