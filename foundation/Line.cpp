/*
 * Builds float lines from two points or from a point and a direction. Vertical lines get a = 1 and
 * b = 0, so the coefficient form stays usable. getDistance drops a perpendicular through the
 * point, using the stored direction, and measures the distance to its foot. The circle
 * intersection substitutes the line into the circle equation and solves the resulting quadratic.
 */
#include "foundation/Line.h"

#include "foundation/Angle.h"

#include <cmath>

namespace {

// Below this a coefficient counts as 0.
constexpr float COEFFICIENT_EPSILON = 0.0001f;
// Below this the (unnormalised) discriminant counts as 0: one tangent point.
constexpr float DISCRIMINANT_EPSILON = 0.001f;

}

Line::Line(Point p1, Point p2)
{
    if (p1.x != p2.x) {
        a = p1.y - p2.y;
        b = p2.x - p1.x;
        // Example: (0, 1) and (2, 3) give a = -2, b = 2, c = -2 and slope 1; both points satisfy
        // -2x + 2y - 2 = 0.
        c = p1.y * (p1.x - p2.x) + p1.x * (p2.y - p1.y);
        slope = (p2.y - p1.y) / (p2.x - p1.x);
    } else {
        a = 1;
        b = 0;
        c = -p1.x;
        slope = VERTICAL_SLOPE;
    }
    direction = atan2Deg(p2.y - p1.y, p2.x - p1.x);
}

Line::Line(Point p, float direction) : direction(direction)
{
    float halfTurns = (direction + 90) / 180;
    // Example: 90 and -90 give 1 and 0 half turns and so a vertical line; 45 gives 0.75 and takes
    // the tangent branch.
    if (halfTurns == std::trunc(halfTurns)) {
        a = 1;
        b = 0;
        c = -p.x;
        slope = VERTICAL_SLOPE;
    } else {
        slope = tanDeg(direction);
        a = -sinDeg(direction);
        b = cosDeg(direction);
        c = -cosDeg(direction) * (p.y - p.x * slope);
    }
}

float Line::getY(double x) const
{
    if (std::fabs(b) < COEFFICIENT_EPSILON)
        return VERTICAL_LINE_Y;
    return static_cast<float>(-(a * x + c) / b);
}

bool Line::intersection(Line other, Point* out) const
{
    float determinant = a * other.b - other.a * b;
    out->x = (b * other.c - other.b * c) / determinant;
    out->y = (other.a * c - a * other.c) / determinant;
    return true;
}

float Line::getDistance(Point p) const
{
    Line perpendicular(p, normalizeAngle(direction + 90));
    Point foot;
    intersection(perpendicular, &foot);
    return foot.getDistance(p);
}

int Line::intersection(Circle circle, std::vector<Point>& out) const
{
    float cx = circle.getCenter().x;
    float cy = circle.getCenter().y;
    float r = circle.getRadius();

    if (std::fabs(a) < COEFFICIENT_EPSILON) {
        if (std::fabs(b) < COEFFICIENT_EPSILON)
            return 0;
        // Horizontal: y = y0, a quadratic in x.
        float y0 = -c / b;
        float k = cx * -2;
        float h = c / b + cy;
        // Example: the line y = 3 (a = 0, b = 1, c = -3) and the circle at (0, 0) of radius 5 give
        // k = 0, h = -3, discriminant 64, and the points (4, 3) and (-4, 3).
        float discriminant = k * k - 4 * (cx * cx + h * h - r * r);
        if (std::fabs(discriminant) < DISCRIMINANT_EPSILON) {
            out.push_back(Point(cx, y0));
            return 1;
        }
        if (discriminant < 0)
            return 0;
        float root = std::sqrt(discriminant);
        out.push_back(Point((root - k) / 2, y0));
        out.push_back(Point((-k - root) / 2, y0));
        return 2;
    }

    // x = -(b * y + c) / a eliminated: a quadratic in y.
    float p = b / a;
    float e = c / a + cx;
    float t = p * p + 1;
    float q = 2 * (e * p - cy);
    // Example: the line x = 3 (a = 1, b = 0, c = -3) and the same circle give p = 0, e = -3, t =
    // 1, q = 0, discriminant 64, and the points (3, 4) and (3, -4).
    float discriminant = q * q - 4 * t * (e * e + cy * cy - r * r);
    if (std::fabs(discriminant) < DISCRIMINANT_EPSILON) {
        float y = -q / (2 * t);
        out.push_back(Point(-(b * y + c) / a, y));
        return 1;
    }
    if (discriminant < 0)
        return 0;
    float root = std::sqrt(discriminant);
    float y1 = (root - q) / (2 * t);
    float y2 = (-q - root) / (2 * t);
    out.push_back(Point(-(b * y1 + c) / a, y1));
    out.push_back(Point(-(b * y2 + c) / a, y2));
    return 2;
}
