#ifndef FOUNDATION_LINE2D_H
#define FOUNDATION_LINE2D_H

#include "foundation/Vector2D.h"

// A double-precision straight line a * x + b * y + c = 0 of the field plane
// (metres). The coefficients are not normalised; a = b = 0 is a degenerate
// line that no operation accepts as a line. A plain value.
class Line2D {
public:
    Line2D(double a, double b, double c) : a(a), b(b), c(c) {}
    // Through p in the direction t (degrees): a = -sin t, b = cos t,
    // c = sin t * p.x - cos t * p.y.
    Line2D(const Vector2D& p, double direction);
    // Through p1 and p2: a = -(p2.y - p1.y), b = p2.x - p1.x,
    // c = p1.x * (p2.y - p1.y) - p1.y * (p2.x - p1.x). Coinciding points give
    // the degenerate line (0, 0, 0).
    Line2D(const Vector2D& p1, const Vector2D& p2);

    double getA() const { return a; }
    double getB() const { return b; }
    double getC() const { return c; }

    // The crossing point (Cramer's rule); INVALID_VECTOR2D when the lines are
    // parallel or nearly so (|a1 * b2 - b1 * a2| < 0.0001).
    Vector2D intersection(const Line2D& other) const;

    // The line through p perpendicular to this one: (b, -a, a * p.y - b * p.x).
    Line2D perpendicular(const Vector2D& p) const;

    // The points equally far from p1 and p2. When the two points coincide
    // (within 0.0001 in both coordinates) it writes an error line naming
    // both points to standard error and still returns the line of the same
    // formulas, which is then (nearly) degenerate.
    static Line2D perpendicular_bisector(const Vector2D& p1, const Vector2D& p2);

private:
    double a;
    double b;
    double c;
};

#endif
