/*
 * Checks Segment's distance from a point and its endpoint accessors; each distance case must match
 * within 1e-5 and prints the point on failure.
 */
#include "foundation/Segment.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Segment, DistanceToThePoint)
{
    struct Case { Segment segment; Point p; float distance; };
    const Segment across(Point(-1, 0), Point(1, 0));
    // When the foot of the perpendicular falls outside the segment, the nearest endpoint counts.
    // Point(-4, 4) lies 3 and 4 from (-1, 0), so 5, and Point(49.5, 11) lies 3 and 4 from the post
    // (52.5, 7), so 5. A zero-length segment measures to its single point.
    for (const Case& c : {Case{across, Point(0, 1), 1}, Case{across, Point(3, 0), 2}, Case{across, Point(-4, 4), 5},
                          Case{across, Point(1, -2), 2}, Case{across, Point(0.5f, 0), 0},
                          Case{Segment(Point(2, 2), Point(2, 2)), Point(2, 5), 3},
                          Case{Segment(Point(0, 0), Point(2, 2)), Point(0, 2), std::sqrt(2.0f)},
                          // The goal mouth seen from the field.
                          Case{Segment(Point(52.5f, -7), Point(52.5f, 7)), Point(40, 3), 12.5f},
                          Case{Segment(Point(52.5f, -7), Point(52.5f, 7)), Point(49.5f, 11), 5}})
        EXPECT_NEAR(c.segment.getDistance(c.p), c.distance, 1e-5) << c.p;
}

TEST(Segment, PointsAndLength)
{
    // Default construction puts both endpoints at the origin, so the length is 0.
    Segment segment;
    EXPECT_EQ(segment.getStart(), Point(0, 0));
    EXPECT_EQ(segment.getEnd(), Point(0, 0));
    EXPECT_EQ(segment.getLength(), 0);
    segment.setStart(Point(1, 1));
    segment.setEnd(Point(4, 5));
    EXPECT_EQ(segment.getStart(), Point(1, 1));
    EXPECT_EQ(segment.getEnd(), Point(4, 5));
    EXPECT_FLOAT_EQ(segment.getLength(), 5);
}
