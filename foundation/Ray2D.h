#ifndef FOUNDATION_RAY2D_H
#define FOUNDATION_RAY2D_H

#include "foundation/Line2D.h"
#include "foundation/Vector2D.h"

// A double-precision half-line of the field plane: an origin (metres) and a
// direction in degrees, kept as given. A plain value.
//
// A point counts as lying on the ray when its direction seen from the origin
// is close to the ray's direction (isInDirection); no exact test is made.
class Ray2D {
public:
    Ray2D(const Vector2D& origin, double direction) : origin(origin), direction(direction) {}
    // From origin towards through: the direction of through - origin, 0 when
    // the two points coincide.
    Ray2D(const Vector2D& origin, const Vector2D& through);

    Vector2D getOrigin() const { return origin; }
    double getDirection() const { return direction; }
    // The carrier line, Line2D(origin, direction).
    Line2D getLine() const { return Line2D(origin, direction); }

    // Whether the direction from the origin to p (0 when p is the origin)
    // differs from the ray's direction by less than tolerance degrees.
    bool isInDirection(const Vector2D& p, double tolerance) const;

    // The crossing point of the carrier line with the line when it exists and
    // lies ahead (within 10 degrees); else INVALID_VECTOR2D.
    Vector2D intersection(const Line2D& line) const;
    // The crossing point of both carrier lines when it exists and lies ahead
    // of both rays (within 10 degrees of each, seen from its own origin); else
    // INVALID_VECTOR2D.
    Vector2D intersection(const Ray2D& other) const;

private:
    Vector2D origin;
    double direction;
};

#endif
