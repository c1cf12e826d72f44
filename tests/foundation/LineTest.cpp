/*
 * Tests Line, a float line kept as a x + b y + c = 0 together with its slope and its direction in
 * degrees. It is built through two points or through a point in a direction. Vertical lines carry
 * VERTICAL_SLOPE in place of an infinite slope, and getY on them gives VERTICAL_LINE_Y at any x.
 * The cases also cover perpendicular distance, and crossing with another line, which reports
 * success even for parallel lines. Crossing with a circle appends zero, one or two points to a
 * vector and returns how many.
 */
#include "foundation/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Compares point lists to 1e-4. ASSERT_EQ returns from the helper on a size mismatch, so the
// element checks never index past the shorter list.
void expectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << "point " << i;
    }
}

}

TEST(Line, ThroughTwoPoints)
{
    struct Case { Point p1; Point p2; float a; float b; float c; float slope; float direction; };
    // Non-vertical lines keep a = y1 - y2 and b = x2 - x1, so (0, 3) to (4, 3) gives 0, 4 and c =
    // -(4·3) = -12. A vertical line is stored as 1, 0, -x whichever way it runs, and only the
    // direction (90 or -90) shows the order of the points. Two equal points count as vertical,
    // with direction 0.
    for (const Case& k : {Case{Point(1, 0), Point(1, 5), 1, 0, -1, Line::VERTICAL_SLOPE, 90},
                          Case{Point(0, 0), Point(2, 2), -2, 2, 0, 1, 45},
                          Case{Point(2, 2), Point(0, 0), 2, -2, 0, 1, -135},
                          Case{Point(0, 3), Point(4, 3), 0, 4, -12, 0, 0},
                          Case{Point(1, 5), Point(1, 0), 1, 0, -1, Line::VERTICAL_SLOPE, -90},
                          Case{Point(2, 2), Point(2, 2), 1, 0, -2, Line::VERTICAL_SLOPE, 0}}) {
        Line line(k.p1, k.p2);
        EXPECT_EQ(line.getA(), k.a) << k.p1 << k.p2;
        EXPECT_EQ(line.getB(), k.b) << k.p1 << k.p2;
        EXPECT_EQ(line.getC(), k.c) << k.p1 << k.p2;
        EXPECT_EQ(line.getSlope(), k.slope) << k.p1 << k.p2;
        EXPECT_FLOAT_EQ(line.getDirection(), k.direction) << k.p1 << k.p2;
    }
    EXPECT_EQ(Line::VERTICAL_SLOPE, 16777215.0f);
}

TEST(Line, ThroughAPointInADirection)
{
    // Every vertical direction, including 270, 450 and -270, yields the same coefficients 1, 0,
    // -3, while getDirection returns the angle as given rather than reduced.
    for (float vertical : {90.0f, -90.0f, 270.0f, 450.0f, -270.0f}) {
        Line line(Point(3, 1), vertical);
        EXPECT_EQ(line.getA(), 1) << vertical;
        EXPECT_EQ(line.getB(), 0) << vertical;
        EXPECT_EQ(line.getC(), -3) << vertical;
        EXPECT_EQ(line.getSlope(), Line::VERTICAL_SLOPE) << vertical;
        EXPECT_EQ(line.getDirection(), vertical);
    }
    Line horizontal(Point(3, 1), 0);
    EXPECT_EQ(horizontal.getSlope(), 0);
    EXPECT_EQ(horizontal.getB(), 1);
    EXPECT_EQ(horizontal.getA(), 0);
    EXPECT_FLOAT_EQ(horizontal.getY(-40), 1);

    // Through (1, 0) at 45 degrees the slope is 1, so at x = 3 the line has y = 1·(3 - 1) = 2.
    Line diagonal(Point(1, 0), 45);
    EXPECT_FLOAT_EQ(diagonal.getSlope(), 1);
    EXPECT_FLOAT_EQ(diagonal.getY(3), 2);
    // 89.9 degrees is steep but not vertical.
    EXPECT_NE(Line(Point(0, 0), 89.9f).getB(), 0);
}

TEST(Line, YAtAnX)
{
    // On a vertical line getY gives VERTICAL_LINE_Y, which is 100000, at any x, even one off the
    // line.
    EXPECT_EQ(Line(Point(1, 0), Point(1, 5)).getY(1), Line::VERTICAL_LINE_Y);
    EXPECT_EQ(Line(Point(1, 0), Point(1, 5)).getY(-30), 100000);
    // The ball's route read at the goal line.
    EXPECT_FLOAT_EQ(Line(Point(40, 0), Point(42, 1)).getY(52.5), 6.25f);
    EXPECT_FLOAT_EQ(Line(Point(0, 0), Point(2, -2)).getY(-3), 3);
}

TEST(Line, PerpendicularDistance)
{
    struct Case { Line line; Point p; float distance; };
    // Distances are unsigned: (7, -2) is 2 from the x axis, (0, 2) is the square root of 2 from y
    // = x, and a point on the line gives 0.
    for (const Case& c : {Case{Line(Point(-1, 0), Point(1, 0)), Point(0, 5), 5},
                          Case{Line(Point(-1, 0), Point(1, 0)), Point(7, -2), 2},
                          Case{Line(Point(0, 0), Point(2, 2)), Point(0, 2), std::sqrt(2.0f)},
                          Case{Line(Point(1, -4), Point(1, 4)), Point(-2, 9), 3},
                          Case{Line(Point(3, 3), 0), Point(0, 0), 3},
                          Case{Line(Point(0, 0), Point(2, 2)), Point(1, 1), 0}})
        EXPECT_NEAR(c.line.getDistance(c.p), c.distance, 1e-5) << c.p;
}

TEST(Line, CrossingOfTwoLines)
{
    Point crossing;
    EXPECT_TRUE(Line(Point(1, -5), Point(1, 5)).intersection(Line(Point(0, 0), Point(2, 2)), &crossing));
    EXPECT_FLOAT_EQ(crossing.x, 1);
    EXPECT_FLOAT_EQ(crossing.y, 1);

    // No test for parallel lines: success with a non-finite point.
    EXPECT_TRUE(Line(Point(0, 0), Point(1, 1)).intersection(Line(Point(0, 1), Point(1, 2)), &crossing));
    // So the return value alone does not tell parallel lines from crossing ones; only the point's
    // coordinates do.
    EXPECT_FALSE(std::isfinite(crossing.x) && std::isfinite(crossing.y));
}

TEST(Line, CrossingWithACircle)
{
    const Circle unit(Point(0, 0), 1);
    struct Case { Line line; std::vector<Point> points; };
    // A line that only touches the circle, as y = 1 or x = 1 on the unit circle, gives one point,
    // not two equal ones. When there are two, they come in the order the cases list, such as (1,
    // 0) before (-1, 0).
    for (const Case& c : {Case{Line(Point(-5, 0), Point(5, 0)), {Point(1, 0), Point(-1, 0)}},
                          Case{Line(Point(-5, 1), Point(5, 1)), {Point(0, 1)}},
                          Case{Line(Point(-5, 2), Point(5, 2)), {}},
                          Case{Line(Point(0, -5), Point(0, 5)), {Point(0, 1), Point(0, -1)}},
                          Case{Line(Point(1, -5), Point(1, 5)), {Point(1, 0)}},
                          Case{Line(Point(-1, -1), Point(1, 1)),
                               {Point(std::sqrt(0.5f), std::sqrt(0.5f)), Point(-std::sqrt(0.5f), -std::sqrt(0.5f))}},
                          Case{Line(Point(0, 0), 0), {Point(1, 0), Point(-1, 0)}}}) {
        std::vector<Point> out;
        EXPECT_EQ(c.line.intersection(unit, out), static_cast<int>(c.points.size()));
        expectPoints(out, c.points);
    }

    // Off-center circle, and the points are appended after what is there.
    std::vector<Point> out{Point(9, 9)};
    // The line y = 3 runs through the center (10, 3) of a radius-2 circle, so it meets it at x =
    // 12 and x = 8, both placed after the (9, 9) already there.
    EXPECT_EQ(Line(Point(0, 3), Point(1, 3)).intersection(Circle(Point(10, 3), 2), out), 2);
    expectPoints(out, {Point(9, 9), Point(12, 3), Point(8, 3)});
}
