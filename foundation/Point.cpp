/*
 * Implements Point arithmetic, comparison and printing, plus free geometry helpers for slopes,
 * vertex angles, distances and rotations, with all angles in degrees through the Angle helpers.
 */
#include "foundation/Point.h"

#include "foundation/Angle.h"

#include <cmath>

Point& Point::operator+=(Point other)
{
    x += other.x;
    y += other.y;
    return *this;
}

Point& Point::operator-=(Point other)
{
    x -= other.x;
    y -= other.y;
    return *this;
}

float Point::getDistance(Point other) const
{
    return ::getDistance(x, y, other.x, other.y);
}

bool operator==(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

bool operator!=(Point a, Point b)
{
    return !(a == b);
}

bool operator<(Point a, Point b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

std::ostream& operator<<(std::ostream& out, Point p)
{
    return out << '(' << p.x << ',' << p.y << ')';
}

float getSlope(Point p1, Point p2)
{
    if (p1.x == p2.x)
        return 0;
    return (p2.y - p1.y) / (p2.x - p1.x);
}

namespace {

// Direction in degrees of the leg from the vertex to a far point, as the
// slope gives it: in [0, 360), with the level-left and vertical legs at 0.
float legDirection(Point vertex, Point far)
{
    float direction = atanDeg(getSlope(vertex, far));
    // The arc tangent of the slope lies in (-90, 90). A far point on the left moves to the
    // opposite half-plane with +180, and one on the lower right moves with +360. So (1,1) seen
    // from the origin gives 45, (-1,1) gives 135, and (1,-1) gives 315.
    if (far.x < vertex.x && far.y != vertex.y)
        direction += 180;
    else if (far.x > vertex.x && far.y < vertex.y)
        direction += 360;
    return direction;
}

}

float angleAtVertex(Point p1, Point vertex, Point p3)
{
    float angle = legDirection(vertex, p3) - legDirection(vertex, p1);
    // Folding into [-180, 180] picks the shorter turn: legs at 350 for p1 and 10 for p3 give -340,
    // which folds to 20.
    if (angle > 180)
        angle -= 360;
    else if (angle < -180)
        angle += 360;
    // Two level legs pointing apart each have direction 0, so the difference alone would read 0
    // instead of a straight angle.
    if (angle == 0 && p1.x < vertex.x && vertex.x < p3.x)
        return 180;
    return angle;
}

float getDistance(float x1, float y1, float x2, float y2)
{
    // The differences are taken in double, and hypot avoids overflow in squaring them.
    return static_cast<float>(std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1));
}

Point rotatePoint(float x, float y, float angle)
{
    float sine = sinDeg(angle);
    float cosine = cosDeg(angle);
    return Point(x * cosine - y * sine, x * sine + y * cosine);
}
