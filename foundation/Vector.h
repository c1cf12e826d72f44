#ifndef FOUNDATION_VECTOR_H
#define FOUNDATION_VECTOR_H

#include "foundation/Point.h"
#include "foundation/Vector2D.h"

#include <ostream>

// A float vector of the field plane, kept in two forms that always describe
// the same vector: Cartesian (x, y) in metres (or metres per cycle) and polar
// (magnitude, direction in degrees normalised into [-180, 180]), in the
// program's mirrored convention. Every change goes through setByCartesian or
// setByPolar, which recompute the other form. A plain value, passed and
// returned by value; no operation allocates.
//
// The default vector is the zero vector. A negative magnitude given to
// setByPolar is kept (the coordinates then point the opposite way).
class Vector {
public:
    Vector() = default;
    Vector(float x, float y);
    Vector(const Point& p);
    // Both coordinates narrowed to float, then setByCartesian.
    Vector(const Vector2D& v);

    // Stores (x, y); magnitude = hypot(x, y) in double, direction =
    // normalizeAngle(atan2Deg(y, x)); the zero vector has direction 0.
    void setByCartesian(float x, float y);
    // Stores the magnitude unchanged and the normalised direction d;
    // x = cosDeg(d) * magnitude, y = sinDeg(d) * magnitude.
    void setByPolar(float magnitude, float direction);
    // The vector to - from.
    void setByPoints(Point from, Point to);
    void setX(float x);
    void setY(float y);
    // Adds angle degrees to the direction, keeping the magnitude.
    void rotate(float angle);
    // The velocity of a seen object relative to the observer, from its
    // relative position rel and the distance change (metres per cycle) and
    // direction change (degrees per cycle) of a see message: the radial part
    // distChange along rel plus the tangential part rel.magnitude * dirChange
    // (in radians) across it. rel must not be the zero vector: a zero rel
    // gives non-finite coordinates.
    void setByDistDirChange(const Vector& rel, float distChange, float dirChange);
    // Scales to length 1; the zero vector stays unchanged.
    void normalize();

    float getX() const { return x; }
    float getY() const { return y; }
    float getAbsY() const;
    float getMagnitude() const { return magnitude; }
    float getDirection() const { return direction; }
    Point asPoint() const { return Point(x, y); }
    // (x, y) widened to double.
    Vector2D asVector2D() const { return Vector2D(x, y); }
    // Distance from the vector's point to p, computed in double.
    float getDistance(Point p) const;

    // Coordinate-wise; each returns the vector itself.
    Vector& operator+=(const Vector& other);
    Vector& operator-=(const Vector& other);
    Vector& operator*=(float factor);
    // No test of the divisor: 0 gives non-finite coordinates. Use the free
    // operator/ where the divisor can be 0.
    Vector& operator/=(float divisor);

private:
    float x = 0;
    float y = 0;
    float magnitude = 0;
    float direction = 0;
};

Vector operator+(const Vector& a, const Vector& b);
Vector operator-(const Vector& a, const Vector& b);
Vector operator-(const Vector& v);
Vector operator*(const Vector& v, float factor);
// The quotient (x / divisor, y / divisor). A divisor of exactly 0 writes
// "Devision By Zero" and a new line to standard output and gives the zero
// vector; the process goes on.
Vector operator/(const Vector& v, float divisor);

// Writes "(" x "," y ")" exactly as for a Point.
std::ostream& operator<<(std::ostream& out, const Vector& v);

#endif
