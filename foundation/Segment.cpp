/*
 * Measures the distance from a point to a segment in float, choosing an end or the perpendicular
 * by the signs of dot products.
 */
#include "foundation/Segment.h"

#include <cmath>

namespace {

float dot(float x1, float y1, float x2, float y2)
{
    return x1 * x2 + y1 * y2;
}

}

float Segment::getDistance(Point p) const
{
    if (start == end)
        return p.getDistance(start);
    if (dot(p.x - start.x, p.y - start.y, end.x - start.x, end.y - start.y) < 0)
        return p.getDistance(start);
    if (dot(p.x - end.x, p.y - end.y, start.x - end.x, start.y - end.y) < 0)
        return p.getDistance(end);
    // The cross term over the length is the perpendicular distance. Example: start (0,0), end
    // (4,0) and p (2,3) give 12 / 4 = 3.
    float cross = p.x * (start.y - end.y) + p.y * (end.x - start.x) + (start.x * end.y - end.x * start.y);
    return std::fabs(cross) / getLength();
}

float Segment::getLength() const
{
    return start.getDistance(end);
}
