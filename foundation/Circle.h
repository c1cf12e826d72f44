#ifndef FOUNDATION_CIRCLE_H
#define FOUNDATION_CIRCLE_H

#include "foundation/Point.h"

// A float circle of the field plane: center in metres and radius. A plain
// value. Lines and rays intersect it (Line::intersection, Ray::intersection).
class Circle {
public:
    Circle(Point center, float radius) : center(center), radius(radius) {}

    Point getCenter() const { return center; }
    float getRadius() const { return radius; }

    // Strictly inside: the distance from the center is below the radius.
    bool isInCircle(Point p) const;
    // On the border within 0.001 metres.
    bool isOnCircle(Point p) const;

private:
    Point center;
    float radius;
};

#endif
