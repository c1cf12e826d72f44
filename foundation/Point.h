#ifndef FOUNDATION_POINT_H
#define FOUNDATION_POINT_H

#include <ostream>

// A point of the field plane: two floats in metres, x along the field's
// length and y across it, in the program's mirrored convention. A plain
// value, passed and returned by value. The default point is (0, 0).
struct Point {
    float x = 0;
    float y = 0;

    Point() = default;
    Point(float x, float y) : x(x), y(y) {}

    // Coordinate-wise; return the point itself.
    Point& operator+=(Point other);
    Point& operator-=(Point other);

    // Euclidean distance, computed in double and returned as float.
    float getDistance(Point other) const;
};

// Exact float equality of both coordinates.
bool operator==(Point a, Point b);
bool operator!=(Point a, Point b);

// Lexicographic order (x first, then y), for points as keys of ordered
// containers: (1, 5) comes before (2, 0), and (1, 0) before (1, 5).
bool operator<(Point a, Point b);

// Writes "(" x "," y ")" in the stream's current number format, with no
// blanks: on a log stream (fixed, two decimals) (1.5, -2) is "(1.50,-2.00)".
std::ostream& operator<<(std::ostream& out, Point p);

// Slope (p2.y - p1.y) / (p2.x - p1.x) of two points; 0 when both have the
// same x (a vertical pair has slope 0 here, unlike a vertical Line).
float getSlope(Point p1, Point p2);

// The signed angle in degrees at the vertex from the leg towards p1 to the
// leg towards p3, in [-180, 180]. Leg directions come from the slope, so a
// leg pointing straight up or down, and a leg pointing straight left, count as
// direction 0; the one exception is a straight angle with p1 on the left and
// p3 on the right of the vertex at the same height, which gives 180.
float angleAtVertex(Point p1, Point vertex, Point p3);

// Euclidean distance of (x1, y1) and (x2, y2), computed in double.
float getDistance(float x1, float y1, float x2, float y2);

// (x, y) turned counter-clockwise by angle degrees about the origin.
Point rotatePoint(float x, float y, float angle);

#endif
