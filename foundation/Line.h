#ifndef FOUNDATION_LINE_H
#define FOUNDATION_LINE_H

#include "foundation/Circle.h"
#include "foundation/Point.h"

#include <vector>

// A float straight line a * x + b * y + c = 0 of the field plane, with its
// slope and the direction (degrees) it was built with. A vertical line has
// a = 1, b = 0 and the slope VERTICAL_SLOPE. A plain value.
class Line {
public:
    // The slope stored for a vertical line (2^24 - 1).
    static constexpr float VERTICAL_SLOPE = 16777215;
    // What getY answers for a vertical line.
    static constexpr float VERTICAL_LINE_Y = 100000;

    // Through both points; direction = atan2Deg(p2 - p1). Points with the same
    // x give the vertical line x = p1.x (also when the points coincide).
    Line(Point p1, Point p2);
    // Through p in the given direction, stored unchanged. Vertical when
    // (direction + 90) / 180 is a whole number.
    Line(Point p, float direction);

    float getA() const { return a; }
    float getB() const { return b; }
    float getC() const { return c; }
    float getSlope() const { return slope; }
    float getDirection() const { return direction; }

    // y of the line at x; VERTICAL_LINE_Y when |b| < 0.0001.
    float getY(double x) const;

    // Writes the crossing point of the two lines (Cramer's rule) and always
    // returns true: parallel lines give a non-finite point.
    bool intersection(Line other, Point* out) const;

    // Perpendicular distance of p from the line.
    float getDistance(Point p) const;

    // Appends the 0, 1 or 2 crossing points with the circle (two points in
    // the order of decreasing x for a horizontal line, else of decreasing y)
    // and returns their number. A tangent within the tolerance gives one
    // point; a degenerate line (|a| and |b| below 0.0001) gives none.
    int intersection(Circle circle, std::vector<Point>& out) const;

private:
    float a;
    float b;
    float c;
    float slope;
    float direction;
};

#endif
