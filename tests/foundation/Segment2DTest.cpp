/*
 * Checks Segment2D's geometry against worked cases: distance from a point, nearest point and
 * farthest end, crossings with a line and with another segment, and the in-range and on-segment
 * tests. Each test runs a table of cases through the same calls, with a zero-length segment among
 * them to pin the degenerate behaviour. The cases expect INVALID_VECTOR2D wherever there is no
 * single crossing point.
 */
#include "foundation/Segment2D.h"

#include "support/Vector2DExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// ACROSS spans the x axis from -1 to 1, UPRIGHT spans the y axis from -1 to 1, and POINT has both
// ends at (2, 2).
const Segment2D ACROSS(Vector2D(-1, 0), Vector2D(1, 0));
const Segment2D UPRIGHT(Vector2D(0, -1), Vector2D(0, 1));
const Segment2D POINT(Vector2D(2, 2), Vector2D(2, 2));

}

TEST(Segment2D, DistanceToAPoint)
{
    struct Case { Segment2D segment; Vector2D p; double distance; };
    // A point past an end is measured to that end: (-4, 4) is 3 and 4 from (-1, 0), so 5. The
    // slanted segment runs 25 along (20, -15), and the point at offset (16, -2) projects at 0.56
    // of it with a cross product of 200, giving 200 / 25 = 8. (49.5, 11) lies past (52.5, 7),
    // again 3 and 4 away.
    for (const Case& c : {Case{ACROSS, Vector2D(0, 2), 2}, Case{ACROSS, Vector2D(3, 0), 2}, Case{ACROSS, Vector2D(-4, 4), 5},
                          Case{ACROSS, Vector2D(1, -2), 2}, Case{ACROSS, Vector2D(-1, 0.5), 0.5},
                          Case{ACROSS, Vector2D(0.5, 0), 0}, Case{POINT, Vector2D(2, 5), 3}, Case{POINT, Vector2D(-1, -2), 5},
                          Case{Segment2D(Vector2D(0, 0), Vector2D(2, 2)), Vector2D(0, 2), std::sqrt(2.0)},
                          // A pass segment and a ball beside it.
                          Case{Segment2D(Vector2D(-30, 10), Vector2D(-10, -5)), Vector2D(-14, 8), 8},
                          Case{Segment2D(Vector2D(52.5, -7), Vector2D(52.5, 7)), Vector2D(49.5, 11), 5}})
        EXPECT_NEAR(c.segment.dist(c.p), c.distance, 1e-12) << c.p;
}

TEST(Segment2D, NearestAndFarthest)
{
    struct Case { Segment2D segment; Vector2D p; Vector2D nearest; double farthest; };
    // farthestEndDistance takes the larger distance to the two ends: from (0.5, 3) that is to (-1,
    // 0), hypot(1.5, 3). From (0, 4) both ends of (0, 0)-(4, 4) are 4 away, while the nearest
    // point is (2, 2).
    for (const Case& c : {Case{ACROSS, Vector2D(0.5, 3), Vector2D(0.5, 0), std::hypot(1.5, 3)},
                          Case{ACROSS, Vector2D(-3, 1), Vector2D(-1, 0), std::hypot(4, 1)},
                          Case{ACROSS, Vector2D(1, 1), Vector2D(1, 0), std::hypot(2, 1)},
                          Case{ACROSS, Vector2D(-1, 0), Vector2D(-1, 0), 2},
                          Case{POINT, Vector2D(5, 6), Vector2D(2, 2), 5},
                          Case{Segment2D(Vector2D(0, 0), Vector2D(4, 4)), Vector2D(0, 4), Vector2D(2, 2), 4}}) {
        expectVector2DNear(c.segment.nearestPoint(c.p), c.nearest);
        EXPECT_DOUBLE_EQ(c.segment.farthestEndDistance(c.p), c.farthest) << c.p;
    }
}

// A crossing point of the carrier line counts only within the segment's
// spans, with a slack of 0.00001 on the span products.
TEST(Segment2D, CrossingWithALineWithinTheSpan)
{
    const Segment2D base(Vector2D(0, 0), Vector2D(2, 0));
    struct Case { Segment2D segment; Line2D line; Vector2D crossing; };
    // Line2D(a, b, c) here is a*x + b*y + c = 0, so (1, 0, -1) is x = 1. Both ends count, and x =
    // 2.000001 just past an end is still accepted while 2.0001 and -0.0001 are not. A parallel
    // line and the zero-length POINT give no crossing.
    for (const Case& c : {Case{base, Line2D(1, 0, -1), Vector2D(1, 0)}, Case{base, Line2D(1, 0, -2), Vector2D(2, 0)},
                          Case{base, Line2D(1, 0, 0), Vector2D(0, 0)}, Case{base, Line2D(1, 0, -3), INVALID_VECTOR2D},
                          Case{base, Line2D(1, 0, -2.000001), Vector2D(2.000001, 0)},
                          Case{base, Line2D(1, 0, -2.0001), INVALID_VECTOR2D},
                          Case{base, Line2D(1, 0, 0.0001), INVALID_VECTOR2D},
                          Case{base, Line2D(0, 1, -1), INVALID_VECTOR2D},
                          Case{UPRIGHT, Line2D(0, 1, -0.5), Vector2D(0, 0.5)},
                          Case{UPRIGHT, Line2D(0, 1, 1.5), INVALID_VECTOR2D},
                          Case{Segment2D(Vector2D(0, 0), Vector2D(4, 4)), Line2D(Vector2D(0, 4), Vector2D(4, 0)), Vector2D(2, 2)},
                          Case{POINT, Line2D(1, 0, -2), INVALID_VECTOR2D}}) {
        SCOPED_TRACE(testing::Message() << "segment " << c.segment.getOrigin() << "-" << c.segment.getTerminal());
        expectVector2DNear(c.segment.intersection(c.line), c.crossing);
    }
}

TEST(Segment2D, CrossingOfTwoSegments)
{
    struct Case { Segment2D other; Vector2D crossing; bool properly; bool touches; double distance; };
    // Flags and distances are checked both ways round. The point at (4, 4) is 3 and 4 from the end
    // (1, 0), so 5, and a zero-length segment at (0.5, 0) lies on ACROSS, touching it without a
    // crossing point.
    for (const Case& c :
         {Case{UPRIGHT, Vector2D(0, 0), true, true, 0},
          Case{Segment2D(Vector2D(0.5, 1), Vector2D(0.5, -3)), Vector2D(0.5, 0), true, true, 0},
          // An end of one on the other.
          Case{Segment2D(Vector2D(0, 0), Vector2D(0, 2)), Vector2D(0, 0), false, true, 0},
          Case{Segment2D(Vector2D(1, 0), Vector2D(3, 3)), Vector2D(1, 0), false, true, 0},
          // Collinear: overlapping touches, but no single crossing point.
          Case{Segment2D(Vector2D(0, 0), Vector2D(3, 0)), INVALID_VECTOR2D, false, true, 0},
          Case{Segment2D(Vector2D(2, 0), Vector2D(3, 0)), INVALID_VECTOR2D, false, false, 1},
          // The carrier lines cross outside one of the segments.
          Case{Segment2D(Vector2D(2, -1), Vector2D(2, 1)), INVALID_VECTOR2D, false, false, 1},
          Case{Segment2D(Vector2D(0, 1), Vector2D(0, 3)), INVALID_VECTOR2D, false, false, 1},
          Case{Segment2D(Vector2D(-1, 2), Vector2D(1, 2)), INVALID_VECTOR2D, false, false, 2},
          Case{Segment2D(Vector2D(4, 4), Vector2D(4, 4)), INVALID_VECTOR2D, false, false, 5},
          Case{Segment2D(Vector2D(0.5, 0), Vector2D(0.5, 0)), INVALID_VECTOR2D, false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << "other " << c.other.getOrigin() << "-" << c.other.getTerminal());
        expectVector2DNear(ACROSS.intersection(c.other), c.crossing);
        EXPECT_EQ(ACROSS.intersectsProperly(c.other), c.properly);
        EXPECT_EQ(c.other.intersectsProperly(ACROSS), c.properly);
        EXPECT_EQ(ACROSS.intersects(c.other), c.touches);
        EXPECT_EQ(c.other.intersects(ACROSS), c.touches);
        EXPECT_DOUBLE_EQ(ACROSS.dist(c.other), c.distance);
        EXPECT_DOUBLE_EQ(c.other.dist(ACROSS), c.distance);
    }
}

TEST(Segment2D, RangeAndOnTheSegment)
{
    struct Case { Segment2D segment; Vector2D p; bool inRange; bool onSegment; };
    // In every case onSegment true comes with inRange true, but inRange also accepts (0.5, 5) off
    // the line, so the two are compared as a pair.
    for (const Case& c : {Case{ACROSS, Vector2D(0.5, 0), true, true}, Case{ACROSS, Vector2D(1, 0), true, true},
                          Case{ACROSS, Vector2D(0.5, 5), true, false}, Case{ACROSS, Vector2D(1.5, 0), false, false},
                          Case{UPRIGHT, Vector2D(0, 1), true, true}, Case{UPRIGHT, Vector2D(0, 1.5), false, false},
                          Case{UPRIGHT, Vector2D(0.1, 0), false, false},
                          Case{Segment2D(Vector2D(2, 0), Vector2D(0, 2)), Vector2D(1, 1), true, true},
                          Case{Segment2D(Vector2D(2, 0), Vector2D(0, 2)), Vector2D(1, 1.1), true, false},
                          Case{POINT, Vector2D(2, 2), true, true}, Case{POINT, Vector2D(2, 3), false, false}})
        EXPECT_EQ(std::make_pair(c.segment.inRange(c.p), c.segment.onSegment(c.p)), std::make_pair(c.inRange, c.onSegment))
            << c.p << " and " << c.segment.getOrigin() << "-" << c.segment.getTerminal();
}
