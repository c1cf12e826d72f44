/*
 * Implements the float vector whose Cartesian and polar forms are kept in step. Constructors,
 * setters and compound operators all go through setByCartesian or setByPolar, which compute the
 * other form from the one given. The free operators build a new Vector from coordinates, so its
 * polar form is fresh as well.
 */
#include "foundation/Vector.h"

#include "foundation/Angle.h"

#include <cmath>
#include <iostream>

Vector::Vector(float x, float y)
{
    setByCartesian(x, y);
}

Vector::Vector(const Point& p)
{
    setByCartesian(p.x, p.y);
}

Vector::Vector(const Vector2D& v)
{
    setByCartesian(static_cast<float>(v.x), static_cast<float>(v.y));
}

void Vector::setByCartesian(float newX, float newY)
{
    x = newX;
    y = newY;
    // hypot in double avoids overflow of the squares. For example, (3, 4) gives magnitude 5 and
    // direction about 53.13.
    magnitude = static_cast<float>(std::hypot(static_cast<double>(newX), static_cast<double>(newY)));
    direction = normalizeAngle(atan2Deg(newY, newX));
}

void Vector::setByPolar(float newMagnitude, float newDirection)
{
    // Normalising before storing keeps the direction in range after rotate. For example, direction
    // 170 rotated by 30 is stored as -160.
    newDirection = normalizeAngle(newDirection);
    magnitude = newMagnitude;
    direction = newDirection;
    x = cosDeg(newDirection) * newMagnitude;
    y = sinDeg(newDirection) * newMagnitude;
}

void Vector::setByPoints(Point from, Point to)
{
    setByCartesian(to.x - from.x, to.y - from.y);
}

void Vector::setX(float newX)
{
    setByCartesian(newX, y);
}

void Vector::setY(float newY)
{
    setByCartesian(x, newY);
}

void Vector::rotate(float angle)
{
    setByPolar(magnitude, direction + angle);
}

void Vector::setByDistDirChange(const Vector& rel, float distChange, float dirChange)
{
    // Example: rel (10, 0), distChange 1 and dirChange 5.73 degrees give unit (1, 0), tangential
    // 10 * 0.1 = 1 and the result (1, 1). The tangential part points along rel turned by +90
    // degrees.
    float unitX = rel.x / rel.magnitude;
    float unitY = rel.y / rel.magnitude;
    float tangential = static_cast<float>(rel.magnitude * dirChange * RADIANS_PER_DEGREE);
    setByCartesian(distChange * unitX - tangential * unitY, distChange * unitY + tangential * unitX);
}

void Vector::normalize()
{
    // The magnitude is recomputed from the scaled coordinates, so it is 1 up to rounding. For
    // example, (3, 4) becomes (0.6, 0.8).
    if (magnitude != 0)
        setByCartesian(x / magnitude, y / magnitude);
}

float Vector::getAbsY() const
{
    return std::fabs(y);
}

float Vector::getDistance(Point p) const
{
    // The global qualifier reaches the free getDistance, which this member hides.
    return ::getDistance(x, y, p.x, p.y);
}

Vector& Vector::operator+=(const Vector& other)
{
    setByCartesian(x + other.x, y + other.y);
    return *this;
}

Vector& Vector::operator-=(const Vector& other)
{
    setByCartesian(x - other.x, y - other.y);
    return *this;
}

Vector& Vector::operator*=(float factor)
{
    setByCartesian(x * factor, y * factor);
    return *this;
}

Vector& Vector::operator/=(float divisor)
{
    setByCartesian(x / divisor, y / divisor);
    return *this;
}

Vector operator+(const Vector& a, const Vector& b)
{
    return Vector(a.getX() + b.getX(), a.getY() + b.getY());
}

Vector operator-(const Vector& a, const Vector& b)
{
    return Vector(a.getX() - b.getX(), a.getY() - b.getY());
}

Vector operator-(const Vector& v)
{
    return Vector(-v.getX(), -v.getY());
}

Vector operator*(const Vector& v, float factor)
{
    return Vector(v.getX() * factor, v.getY() * factor);
}

Vector operator/(const Vector& v, float divisor)
{
    // Only a divisor of exactly 0 is caught; a tiny nonzero divisor still goes through the
    // division.
    if (divisor == 0) {
        std::cout << "Devision By Zero" << std::endl;
        return Vector(0, 0);
    }
    return Vector(v.getX() / divisor, v.getY() / divisor);
}

std::ostream& operator<<(std::ostream& out, const Vector& v)
{
    return out << v.asPoint();
}
