#include "foundation/Ray.h"

#include "foundation/Angle.h"
#include "foundation/Vector.h"

#include <algorithm>
#include <cmath>

namespace {

// Direction from one point to another as a Vector gives it: normalised, and
// 0 for equal points.
float directionBetween(Point from, Point to)
{
    Vector between;
    between.setByPoints(from, to);
    return between.getDirection();
}

}

Ray::Ray(Point origin, float direction) : carrier(origin, direction), origin(origin), direction(direction)
{
}

Ray::Ray(Point from, Point through) : Ray(from, directionBetween(from, through))
{
}

bool Ray::isInFront(Point p) const
{
    return std::fabs(angleDifference(directionBetween(origin, p), direction)) < 90;
}

bool Ray::isOnRay(Point p) const
{
    if (getA() * p.x + getB() * p.y + getC() != 0)
        return false;
    float towardsOrigin = directionBetween(p, origin);
    return towardsOrigin == direction || towardsOrigin == normalizeAngle(direction + 180);
}

bool Ray::intersection(Line line, Point* out) const
{
    carrier.intersection(line, out);
    return isOnRay(*out);
}

bool Ray::intersection(Ray other, Point* out) const
{
    carrier.intersection(other.carrier, out);
    return isOnRay(*out) && other.isOnRay(*out);
}

int Ray::intersection(Circle circle, std::vector<Point>& out) const
{
    // The carrier's crossings are appended first, then those behind the
    // origin are taken out again.
    std::size_t first = out.size();
    carrier.intersection(circle, out);
    auto behind = std::remove_if(out.begin() + first, out.end(), [this](Point p) { return !isInFront(p); });
    out.erase(behind, out.end());
    return static_cast<int>(out.size() - first);
}
