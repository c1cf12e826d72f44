#ifndef FOUNDATION_SEGMENT2D_H
#define FOUNDATION_SEGMENT2D_H

#include "foundation/Line2D.h"
#include "foundation/Vector2D.h"

// A double-precision segment of the field plane from origin to terminal
// (metres). A plain value. A segment whose ends coincide is that point; its
// carrier line is degenerate, so it crosses no line.
class Segment2D {
public:
    Segment2D(const Vector2D& origin, const Vector2D& terminal) : origin(origin), terminal(terminal) {}

    Vector2D getOrigin() const { return origin; }
    Vector2D getTerminal() const { return terminal; }
    // The carrier line, Line2D(origin, terminal).
    Line2D getLine() const { return Line2D(origin, terminal); }

    // Distance from p to the nearest point of the segment: the perpendicular
    // distance when p projects inside the segment, else the distance to the
    // nearer end.
    double dist(const Vector2D& p) const;
    // Distance between the nearest points of the two segments: 0 when they
    // touch or cross (intersects).
    double dist(const Segment2D& other) const;

    // The crossing point of the carrier line with the line when it exists and
    // lies within the segment's x and y spans (with a slack of 0.00001 on the
    // products (x - a.x) * (x - b.x) and (y - a.y) * (y - b.y)); else
    // INVALID_VECTOR2D.
    Vector2D intersection(const Line2D& line) const;
    // The crossing point of both carrier lines when it lies within the spans
    // of both segments; else INVALID_VECTOR2D. Collinear segments give
    // INVALID_VECTOR2D even when they overlap.
    Vector2D intersection(const Segment2D& other) const;

    // Whether each segment's ends lie strictly on opposite sides of the other's
    // carrier line (no end on the other segment's line).
    bool intersectsProperly(const Segment2D& other) const;
    // A proper crossing, or an end of one segment exactly on the other.
    bool intersects(const Segment2D& other) const;

    // Whether p.x lies within the segment's x span; for a vertical segment
    // (equal x) also p.y within its y span. Ends included. Says nothing about
    // whether p is on the carrier line.
    bool inRange(const Vector2D& p) const;
    // Exactly on the carrier line and inRange.
    bool onSegment(const Vector2D& p) const;

    // The point of the segment nearest to p.
    Vector2D nearestPoint(const Vector2D& p) const;
    // The larger of the distances from p to the two ends.
    double farthestEndDistance(const Vector2D& p) const;

private:
    // Which side of the carrier line p lies on: the cross product
    // (terminal - origin) x (p - origin); 0 on the line.
    double orientation(const Vector2D& p) const;
    // The crossing-point span test of intersection.
    bool spans(const Vector2D& p) const;

    Vector2D origin;
    Vector2D terminal;
};

#endif
