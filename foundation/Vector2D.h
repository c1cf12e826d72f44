#ifndef FOUNDATION_VECTOR2D_H
#define FOUNDATION_VECTOR2D_H

#include "foundation/Angle2D.h"

#include <limits>
#include <ostream>

// The mark of a missing double value: the largest finite double.
constexpr double INVALID_VALUE = std::numeric_limits<double>::max();
static_assert(INVALID_VALUE == 1.7976931348623157e308, "the largest finite double");

// A double-precision point or vector of the field plane, in metres, in the
// program's mirrored convention. A plain value, passed and returned by value;
// the default vector is (0, 0). The float Vector converts to and from it
// (Vector::asVector2D, Vector::Vector(const Vector2D&)).
struct Vector2D {
    double x = 0;
    double y = 0;

    constexpr Vector2D() = default;
    constexpr Vector2D(double x, double y) : x(x), y(y) {}

    // False when either coordinate equals INVALID_VALUE, that is for
    // INVALID_VECTOR2D and whatever carries its mark in one coordinate.
    bool isValid() const;

    // Euclidean length (metres).
    double length() const;
    // Euclidean distance to p (metres).
    double dist(const Vector2D& p) const;
    // Scalar product.
    double dot(const Vector2D& other) const;
    // The direction atan2(y, x) in degrees, normalised; the zero vector (both
    // coordinates exactly 0, of either sign) gives 0.
    Angle2D dir() const;

    // Coordinate-wise; each returns the vector itself. No test of a divisor:
    // 0 gives non-finite coordinates.
    Vector2D& operator+=(const Vector2D& other);
    Vector2D& operator-=(const Vector2D& other);
    Vector2D& operator*=(double factor);
    Vector2D& operator/=(double divisor);
};

// "No result" of the operations that can fail (line, ray and segment
// crossings).
inline constexpr Vector2D INVALID_VECTOR2D{INVALID_VALUE, INVALID_VALUE};

// Coordinate-wise; a divisor of 0 gives non-finite coordinates.
Vector2D operator+(const Vector2D& a, const Vector2D& b);
Vector2D operator-(const Vector2D& a, const Vector2D& b);
Vector2D operator-(const Vector2D& v);
Vector2D operator*(const Vector2D& v, double factor);
Vector2D operator*(double factor, const Vector2D& v);
Vector2D operator/(const Vector2D& v, double divisor);

// Exact equality of both coordinates.
bool operator==(const Vector2D& a, const Vector2D& b);
bool operator!=(const Vector2D& a, const Vector2D& b);

// Writes "(" x "," y ")" in the stream's current number format, as a Point is
// written.
std::ostream& operator<<(std::ostream& out, const Vector2D& v);

#endif
