#ifndef FOUNDATION_CIRCLE2D_H
#define FOUNDATION_CIRCLE2D_H

#include "foundation/Line2D.h"
#include "foundation/Ray2D.h"
#include "foundation/Vector2D.h"

// A double-precision circle of the field plane: center and radius in metres.
// A plain value.
//
// The intersections return the number of solutions (0, 1 or 2) and write the
// first solution through p1 and the second through p2, each only when that
// pointer is not null; the count does not depend on the pointers. An output
// that receives no solution keeps its value.
class Circle2D {
public:
    Circle2D(const Vector2D& center, double radius) : center(center), radius(radius) {}

    Vector2D getCenter() const { return center; }
    double getRadius() const { return radius; }

    // The crossing points with the line. For a horizontal line (|a| < 0.0001)
    // two solutions come in the order of decreasing x, else of decreasing y;
    // a tangent within the tolerance gives one. A degenerate line (|a| and
    // |b| below 0.0001) is illegal: "Circle2D::intersection() illegal line."
    // goes to standard error and the result is 0.
    int intersection(const Line2D& line, Vector2D* p1, Vector2D* p2) const;
    // The crossing points with the ray's carrier line that lie ahead of it:
    // their direction seen from the ray's origin is within 1 degree of the
    // ray's. The order is that of the line intersection.
    int intersection(const Ray2D& ray, Vector2D* p1, Vector2D* p2) const;
    // The crossing points with the other circle: 0 when one circle lies
    // inside the other without touching or the two lie apart; otherwise the
    // crossing with their radical line. Two identical circles have no radical
    // line and are reported as an illegal line (result 0).
    int intersection(const Circle2D& other, Vector2D* p1, Vector2D* p2) const;

private:
    Vector2D center;
    double radius;
};

#endif
