#ifndef FOUNDATION_SEGMENT_H
#define FOUNDATION_SEGMENT_H

#include "foundation/Point.h"

// A float segment of the field plane between two points (metres). A plain
// value; the default segment has both points at (0, 0).
class Segment {
public:
    Segment() = default;
    Segment(Point start, Point end) : start(start), end(end) {}

    Point getStart() const { return start; }
    Point getEnd() const { return end; }
    void setStart(Point p) { start = p; }
    void setEnd(Point p) { end = p; }

    // Distance from p to the nearest point of the segment: to the nearer end
    // when p projects outside the segment, else the perpendicular distance. A
    // segment whose ends coincide is that point.
    float getDistance(Point p) const;
    float getLength() const;

private:
    Point start;
    Point end;
};

#endif
