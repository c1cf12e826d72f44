/*
 * Implements containment, the centre and the side lines of a rectangle kept as two unordered
 * corners.
 */
#include "foundation/Rectangle.h"

#include <algorithm>

Rectangle::Rectangle(double x1, double y1, double x2, double y2)
    : topLeft(static_cast<float>(x1), static_cast<float>(y1)), bottomRight(static_cast<float>(x2), static_cast<float>(y2))
{
}

bool Rectangle::isInRectangle(Point p) const
{
    return std::min(topLeft.x, bottomRight.x) <= p.x && p.x <= std::max(topLeft.x, bottomRight.x)
        && std::min(topLeft.y, bottomRight.y) <= p.y && p.y <= std::max(topLeft.y, bottomRight.y);
}

Point Rectangle::getCenter() const
{
    return Point((topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2);
}

Line Rectangle::getLeftLine() const
{
    // The second point is y1 minus the width, so corners (0,0) and (10,4) give a left line through
    // (0,0) and (0,-4); only its x matters.
    return Line(topLeft, Point(topLeft.x, topLeft.y - getWidth()));
}

Line Rectangle::getRightLine() const
{
    return Line(bottomRight, Point(bottomRight.x, bottomRight.y + getWidth()));
}
