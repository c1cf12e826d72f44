/*
 * Answers distance, nearest-point and crossing questions for segments in double precision. Side
 * tests use the sign of orientation's cross product. intersects combines a strict crossing with
 * exact on-segment checks of all four ends. The intersection methods keep Line2D's carrier-line
 * crossing only when spans accepts it.
 */
#include "foundation/Segment2D.h"

#include <algorithm>
#include <cmath>

namespace {

// Slack of the span test of a crossing point, on the product of its distances
// to the two ends along one axis (square metres).
constexpr double SPAN_SLACK = 0.00001;

bool strictlyOpposite(double side1, double side2)
{
    return (side1 < 0 && side2 > 0) || (side1 > 0 && side2 < 0);
}

bool between(double value, double end1, double end2)
{
    return std::min(end1, end2) <= value && value <= std::max(end1, end2);
}

}

double Segment2D::dist(const Vector2D& p) const
{
    const double length = origin.dist(terminal);
    if (length == 0)
        return p.dist(origin);
    // t is the projection times the length, so it is compared with the length squared. Example:
    // origin (0,0), terminal (4,0) and p (2,3) give t = 8 ≤ 16 and 12 / 4 = 3.
    const double t = (terminal - origin).dot(p - origin);
    if (0 <= t && t <= length * length)
        return std::fabs((origin.x - p.x) * (terminal.y - p.y) - (origin.y - p.y) * (terminal.x - p.x)) / length;
    return std::min(p.dist(origin), p.dist(terminal));
}

double Segment2D::dist(const Segment2D& other) const
{
    if (intersects(other))
        return 0;
    return std::min({dist(other.origin), dist(other.terminal), other.dist(origin), other.dist(terminal)});
}

Vector2D Segment2D::intersection(const Line2D& line) const
{
    Vector2D crossing = getLine().intersection(line);
    if (!crossing.isValid() || !spans(crossing))
        return INVALID_VECTOR2D;
    return crossing;
}

Vector2D Segment2D::intersection(const Segment2D& other) const
{
    Vector2D crossing = getLine().intersection(other.getLine());
    if (!crossing.isValid() || !spans(crossing) || !other.spans(crossing))
        return INVALID_VECTOR2D;
    return crossing;
}

bool Segment2D::intersectsProperly(const Segment2D& other) const
{
    return strictlyOpposite(orientation(other.origin), orientation(other.terminal)) &&
           strictlyOpposite(other.orientation(origin), other.orientation(terminal));
}

bool Segment2D::intersects(const Segment2D& other) const
{
    return intersectsProperly(other) || onSegment(other.origin) || onSegment(other.terminal) ||
           other.onSegment(origin) || other.onSegment(terminal);
}

bool Segment2D::inRange(const Vector2D& p) const
{
    if (!between(p.x, origin.x, terminal.x))
        return false;
    if (origin.x == terminal.x)
        return between(p.y, origin.y, terminal.y);
    return true;
}

bool Segment2D::onSegment(const Vector2D& p) const
{
    return orientation(p) == 0 && inRange(p);
}

Vector2D Segment2D::nearestPoint(const Vector2D& p) const
{
    const Vector2D d = terminal - origin;
    const double t = d.dot(p - origin);
    // A projection at or before origin gives origin, and one past terminal gives terminal. Between
    // them, t over the squared length is the fraction along d.
    if (d.length() == 0 || t <= 0)
        return origin;
    const double squaredLength = d.dot(d);
    if (t >= squaredLength)
        return terminal;
    return origin + d * t / squaredLength;
}

double Segment2D::farthestEndDistance(const Vector2D& p) const
{
    return std::max(p.dist(origin), p.dist(terminal));
}

double Segment2D::orientation(const Vector2D& p) const
{
    return (terminal.x - origin.x) * (p.y - origin.y) - (terminal.y - origin.y) * (p.x - origin.x);
}

bool Segment2D::spans(const Vector2D& p) const
{
    // Each product is at most 0 only when the coordinate lies between the ends. The slack lets a
    // computed crossing on a vertical or horizontal segment pass despite a tiny positive product.
    return (p.x - origin.x) * (p.x - terminal.x) <= SPAN_SLACK && (p.y - origin.y) * (p.y - terminal.y) <= SPAN_SLACK;
}
