#ifndef FOUNDATION_RECTANGLE_H
#define FOUNDATION_RECTANGLE_H

#include "foundation/Line.h"
#include "foundation/Point.h"

// An axis-aligned float rectangle of the field plane given by two opposite
// corners, topLeft (x1, y1) and bottomRight (x2, y2), in metres. The corners
// are kept as given, never reordered: nothing requires x1 < x2 or y1 < y2,
// and length and width keep their signs. A plain value; the default
// rectangle has both corners at (0, 0).
class Rectangle {
public:
    Rectangle() = default;
    Rectangle(Point topLeft, Point bottomRight) : topLeft(topLeft), bottomRight(bottomRight) {}
    // The four values are narrowed to float first.
    Rectangle(double x1, double y1, double x2, double y2);

    // Whether p lies between the corners' x and between their y, borders
    // included, whatever the corners' order.
    bool isInRectangle(Point p) const;

    Point getTopLeft() const { return topLeft; }
    Point getBottomRight() const { return bottomRight; }
    // (x1, y2) and (x2, y1).
    Point getBottomLeft() const { return Point(topLeft.x, bottomRight.y); }
    Point getTopRight() const { return Point(bottomRight.x, topLeft.y); }
    // ((x1 + x2) / 2, (y1 + y2) / 2).
    Point getCenter() const;
    // x2 - x1 and y2 - y1.
    float getLength() const { return bottomRight.x - topLeft.x; }
    float getWidth() const { return bottomRight.y - topLeft.y; }
    // The vertical lines x = x1 and x = x2, each through its corner and the
    // point one width away from it (towards -y when the width is positive
    // for the left line, towards +y for the right line).
    Line getLeftLine() const;
    Line getRightLine() const;

    void setTopLeft(Point p) { topLeft = p; }
    void setBottomRight(Point p) { bottomRight = p; }

private:
    Point topLeft;
    Point bottomRight;
};

#endif
