/*
 * Tests Point as a value: compound arithmetic, equality, distance, the ordering std::map relies
 * on, and stream output. Also tests the free helpers getSlope, angleAtVertex and rotatePoint.
 * Angles are in degrees, positive counterclockwise.
 */
#include "foundation/Point.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <map>
#include <sstream>

namespace {

// Sets fixed notation with two decimals before printing, so the test can show that operator<<
// follows the stream's number format.
std::string onLogStream(Point p)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << p;
    return out.str();
}

}

TEST(Point, ArithmeticComparisonAndDistance)
{
    Point p(1, 2);
    p += Point(0.5f, -4);
    EXPECT_EQ(p, Point(1.5f, -2));
    p -= Point(1.5f, 1);
    EXPECT_EQ(p, Point(0, -3));
    EXPECT_NE(p, Point(0, 3));
    EXPECT_EQ(Point(), Point(0, 0));
    // A 3-4-5 triangle: differences of 3 and 4 give a distance of 5, through both the member and
    // the four-coordinate free function.
    EXPECT_FLOAT_EQ(Point(1, 1).getDistance(Point(4, 5)), 5);
    EXPECT_FLOAT_EQ(getDistance(1, 1, 4, 5), 5);
    EXPECT_EQ(Point(-2, 3).getDistance(Point(-2, 3)), 0);
}

TEST(Point, OrdersLexicographicallyAsMapKey)
{
    EXPECT_TRUE(Point(1, 5) < Point(2, 0));
    EXPECT_TRUE(Point(1, 0) < Point(1, 5));
    EXPECT_FALSE(Point(1, 5) < Point(1, 5));
    EXPECT_FALSE(Point(2, 0) < Point(1, 5));

    // The entries are inserted out of order. Iterating must yield 1, 2, 3, which holds only if
    // operator< compares x first and then y.
    std::map<Point, int> keyed{{Point(2, 0), 3}, {Point(1, 5), 2}, {Point(1, 0), 1}};
    int expected = 1;
    for (const auto& entry : keyed)
        EXPECT_EQ(entry.second, expected++);
}

TEST(Point, PrintsWithTheStreamsNumberFormat)
{
    EXPECT_EQ(onLogStream(Point(1.5f, -2)), "(1.50,-2.00)");
    // -0.004 rounds to -0.00 at two decimals and keeps its sign.
    EXPECT_EQ(onLogStream(Point(-0.004f, 52.5f)), "(-0.00,52.50)");
    std::ostringstream plain;
    plain << Point(1.5f, -2);
    EXPECT_EQ(plain.str(), "(1.5,-2)");
}

TEST(GetSlope, VerticalPairHasSlopeZero)
{
    // Equal x would divide by zero, and the expected slope for that pair is 0. The swapped pair
    // gives the same 0.5, so point order does not matter.
    EXPECT_EQ(getSlope(Point(1, 0), Point(1, 5)), 0);
    EXPECT_EQ(getSlope(Point(0, 0), Point(2, 1)), 0.5f);
    EXPECT_EQ(getSlope(Point(2, 1), Point(0, 0)), 0.5f);
    EXPECT_EQ(getSlope(Point(0, 0), Point(-2, 4)), -2);
}

// Leg directions come from slopes, so legs straight up or down and a leg
// level to the left count as direction 0; only the left-to-right straight
// angle is patched to 180.
TEST(AngleAtVertex, SignedAngleFromFirstLegToSecond)
{
    struct Case { Point p1; Point vertex; Point p3; float angle; };
    const Point o(0, 0);
    // The diagonal straight angle gives 180 with (1,1) as the first leg and -180 with (-1,-1)
    // first. The sign at the half turn depends on which leg comes first.
    for (const Case& c : {Case{Point(-1, 0), o, Point(1, 0), 180}, Case{Point(1, 0), o, Point(0, 1), 0},
                          Case{Point(1, 0), o, Point(1, 1), 45}, Case{Point(1, 1), o, Point(1, 0), -45},
                          Case{Point(1, 0), o, Point(-1, 1), 135}, Case{Point(1, 0), o, Point(1, -1), -45},
                          Case{Point(1, 0), o, Point(-1, -1), -135}, Case{Point(1, 0), o, Point(-1, 0), 0},
                          Case{Point(1, 1), o, Point(-1, -1), 180}, Case{Point(-1, -1), o, Point(1, 1), -180},
                          Case{Point(3, 2), Point(2, 2), Point(3, 3), 45}, Case{Point(1, 1), o, Point(1, 1), 0}})
        EXPECT_FLOAT_EQ(angleAtVertex(c.p1, c.vertex, c.p3), c.angle)
            << c.p1 << " " << c.vertex << " " << c.p3;
}

TEST(RotatePoint, CounterClockwiseAboutTheOrigin)
{
    struct Case { float x; float y; float angle; Point out; };
    for (const Case& c : {Case{1, 0, 90, Point(0, 1)}, Case{1, 0, -90, Point(0, -1)}, Case{0, 2, 90, Point(-2, 0)},
                          Case{1, 1, 180, Point(-1, -1)}, Case{3, 4, 0, Point(3, 4)}}) {
        // (0,2) turned by 90 lands on (-2,0). Components are compared within 1e-6 because cos 90
        // degrees in float is not exactly 0.
        Point p = rotatePoint(c.x, c.y, c.angle);
        EXPECT_NEAR(p.x, c.out.x, 1e-6) << c.angle;
        EXPECT_NEAR(p.y, c.out.y, 1e-6) << c.angle;
    }
}
