#ifndef FOUNDATION_RAY_H
#define FOUNDATION_RAY_H

#include "foundation/Circle.h"
#include "foundation/Line.h"
#include "foundation/Point.h"

#include <vector>

// A float half-line of the field plane: an origin and a direction in degrees
// (kept as given, not normalised), with its carrier line. A plain value.
class Ray {
public:
    // Carrier line as Line(origin, direction).
    Ray(Point origin, float direction);
    // From `from` in the direction of through - from (normalised); two equal
    // points give direction 0.
    Ray(Point from, Point through);

    float getA() const { return carrier.getA(); }
    float getB() const { return carrier.getB(); }
    float getC() const { return carrier.getC(); }
    Point getOrigin() const { return origin; }
    float getDirection() const { return direction; }

    // Whether p lies within 90 degrees (exclusive) of the ray's direction, seen
    // from the origin; the origin itself is seen in direction 0.
    bool isInFront(Point p) const;
    // Whether p satisfies the carrier line's equation exactly and the
    // direction from p to the origin is exactly the ray's direction or its
    // opposite. No tolerance: a computed point off the axes is rarely accepted,
    // and a point behind the origin is accepted as well as one in front.
    bool isOnRay(Point p) const;

    // Writes the crossing point of the carrier line and the line (Cramer's
    // rule) and returns isOnRay of it. Parallel lines give a non-finite point
    // and false.
    bool intersection(Line line, Point* out) const;
    // Writes the crossing point of both carrier lines; true when isOnRay of
    // both rays accepts it.
    bool intersection(Ray other, Point* out) const;
    // Appends the crossing points with the circle that lie in front of the
    // origin (isInFront), in the order of Line::intersection, and returns
    // their number.
    int intersection(Circle circle, std::vector<Point>& out) const;

private:
    Line carrier;
    Point origin;
    float direction;
};

#endif
