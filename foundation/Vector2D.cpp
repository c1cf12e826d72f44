/*
 * Implements the double vector as plain coordinate arithmetic. Unlike Vector, nothing is cached,
 * so the length and the direction are computed on each call.
 */
#include "foundation/Vector2D.h"

#include "foundation/Angle.h"

#include <cmath>

bool Vector2D::isValid() const
{
    // This is an exact comparison with the mark, so a coordinate that is close to the mark but not
    // equal to it counts as valid.
    return x != INVALID_VALUE && y != INVALID_VALUE;
}

double Vector2D::length() const
{
    return std::hypot(x, y);
}

double Vector2D::dist(const Vector2D& p) const
{
    return std::hypot(x - p.x, y - p.y);
}

double Vector2D::dot(const Vector2D& other) const
{
    return x * other.x + y * other.y;
}

Angle2D Vector2D::dir() const
{
    // atan2 of signed zeros can give 180 degrees (atan2(+0, -0) is pi), so every zero vector is
    // sent to 0 before the call.
    if (x == 0 && y == 0)
        return Angle2D(0);
    return Angle2D(std::atan2(y, x) * DEGREES_PER_RADIAN);
}

Vector2D& Vector2D::operator+=(const Vector2D& other)
{
    x += other.x;
    y += other.y;
    return *this;
}

Vector2D& Vector2D::operator-=(const Vector2D& other)
{
    x -= other.x;
    y -= other.y;
    return *this;
}

Vector2D& Vector2D::operator*=(double factor)
{
    x *= factor;
    y *= factor;
    return *this;
}

Vector2D& Vector2D::operator/=(double divisor)
{
    x /= divisor;
    y /= divisor;
    return *this;
}

Vector2D operator+(const Vector2D& a, const Vector2D& b)
{
    return Vector2D(a.x + b.x, a.y + b.y);
}

Vector2D operator-(const Vector2D& a, const Vector2D& b)
{
    return Vector2D(a.x - b.x, a.y - b.y);
}

Vector2D operator-(const Vector2D& v)
{
    return Vector2D(-v.x, -v.y);
}

Vector2D operator*(const Vector2D& v, double factor)
{
    return Vector2D(v.x * factor, v.y * factor);
}

Vector2D operator*(double factor, const Vector2D& v)
{
    // Delegates, so both operand orders give the same product.
    return v * factor;
}

Vector2D operator/(const Vector2D& v, double divisor)
{
    return Vector2D(v.x / divisor, v.y / divisor);
}

bool operator==(const Vector2D& a, const Vector2D& b)
{
    // Exact comparison: a NaN coordinate makes a vector unequal even to itself.
    return a.x == b.x && a.y == b.y;
}

bool operator!=(const Vector2D& a, const Vector2D& b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Vector2D& v)
{
    return out << "(" << v.x << "," << v.y << ")";
}
