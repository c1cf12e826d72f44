/*
 * Tests Line2D, a line held as the coefficients of a x + b y + c = 0. It is built from a point and
 * a direction in degrees, from two points, or from the three coefficients. The residual helper
 * checks that a point lies on a line whatever the scale of the coefficients. The cases cover
 * crossing two lines, which gives INVALID_VECTOR2D when they are parallel or nearly so, and the
 * perpendicular through a point. They also cover the perpendicular bisector, which reports nearly
 * equal points on standard error but still returns its line.
 */
#include "foundation/Line2D.h"

#include "support/Vector2DExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The left side of the line's equation at p: 0 on the line.
double residual(const Line2D& line, const Vector2D& p)
{
    return line.getA() * p.x + line.getB() * p.y + line.getC();
}

}

TEST(Line2D, BuiltFromAPointAndADirectionOrFromTwoPoints)
{
    const Line2D up(Vector2D(3, 1), 90);
    EXPECT_NEAR(up.getA(), -1, 1e-15);
    EXPECT_NEAR(up.getB(), 0, 1e-15);
    EXPECT_NEAR(up.getC(), 3, 1e-15);

    // From (1, 2) to (4, 6) the expected values are a = 2 - 6 = -4, b = 4 - 1 = 3 and c = -(a·1 +
    // b·2) = -2, all exact.
    const Line2D through(Vector2D(1, 2), Vector2D(4, 6));
    EXPECT_EQ(through.getA(), -4);
    EXPECT_EQ(through.getB(), 3);
    EXPECT_EQ(through.getC(), -2);

    // Both forms describe the same line when the direction is that of the
    // second point seen from the first.
    struct Case { Vector2D p1; Vector2D p2; };
    for (const Case& c : {Case{Vector2D(1, 2), Vector2D(4, 6)}, Case{Vector2D(-52.5, 7), Vector2D(-52.5, -7)},
                          Case{Vector2D(0, 0), Vector2D(-3, 0.5)}}) {
        const Line2D byDirection(c.p1, (c.p2 - c.p1).dir().degree());
        const Line2D byPoints(c.p1, c.p2);
        for (const Vector2D& p : {c.p1, c.p2}) {
            EXPECT_NEAR(residual(byDirection, p), 0, 1e-12) << p;
            // The two-point form is checked exactly, as its coefficients are differences of the
            // given coordinates; the direction form goes through an angle and needs a tolerance.
            EXPECT_EQ(residual(byPoints, p), 0) << p;
        }
    }

    // Equal points give all-zero coefficients, an equation every point satisfies.
    const Line2D degenerate(Vector2D(2, 2), Vector2D(2, 2));
    EXPECT_EQ(degenerate.getA(), 0);
    EXPECT_EQ(degenerate.getB(), 0);
    EXPECT_EQ(degenerate.getC(), 0);
}

TEST(Line2D, CrossingOfTwoLines)
{
    struct Case { Line2D first; Line2D second; Vector2D crossing; };
    for (const Case& c : {Case{Line2D(1, 0, 0), Line2D(0, 1, 0), Vector2D(0, 0)},
                          Case{Line2D(Vector2D(0, 0), 45), Line2D(1, 0, -1), Vector2D(1, 1)},
                          Case{Line2D(Vector2D(-1, 3), Vector2D(5, 3)), Line2D(Vector2D(2, -8), Vector2D(2, 8)),
                               Vector2D(2, 3)},
                          // Parallel, coinciding, nearly parallel and degenerate lines: no crossing.
                          Case{Line2D(0, 1, 0), Line2D(0, 1, -1), INVALID_VECTOR2D},
                          Case{Line2D(1, 1, 0), Line2D(2, 2, 0), INVALID_VECTOR2D},
                          Case{Line2D(0, 1, 0), Line2D(0.00009, 1, 0), INVALID_VECTOR2D},
                          Case{Line2D(0, 1, 0), Line2D(0, 0, 0), INVALID_VECTOR2D}}) {
        // In the nearly parallel case a1·b2 - a2·b1 is 0.00009 in size and counts as parallel,
        // while 0.00011 in the check after the loop does not.
        expectVector2DNear(c.first.intersection(c.second), c.crossing);
    }
    // Just past the parallel limit the crossing exists, far away.
    EXPECT_TRUE(Line2D(0, 1, 0).intersection(Line2D(0.00011, 1, -1)).isValid());
}

TEST(Line2D, PerpendicularThroughAPoint)
{
    const Line2D line(Vector2D(0, 0), Vector2D(2, 1));
    const Vector2D p(1, 3);
    const Line2D perpendicular = line.perpendicular(p);
    EXPECT_EQ(residual(perpendicular, p), 0);
    // A zero dot product of the two normals means the lines meet at right angles. Projecting (1,
    // 3) onto the direction (2, 1) gives (1·2 + 3·1)/5 = 1 times (2, 1), the foot.
    EXPECT_EQ(line.getA() * perpendicular.getA() + line.getB() * perpendicular.getB(), 0);
    // The foot of the perpendicular.
    expectVector2DNear(line.intersection(perpendicular), Vector2D(2, 1));
}

TEST(Line2D, PerpendicularBisectorHoldsThePointsEquallyFarFromBoth)
{
    const Vector2D p1(1, 1);
    const Vector2D p2(5, 3);
    // Capturing standard error shows that two distinct points produce no error report.
    testing::internal::CaptureStderr();
    const Line2D bisector = Line2D::perpendicular_bisector(p1, p2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The midpoint and two points 5 from both.
    for (const Vector2D& p : {Vector2D(3, 2), Vector2D(1, 6), Vector2D(5, -2)})
        EXPECT_EQ(residual(bisector, p), 0) << p;
    EXPECT_NE(residual(bisector, Vector2D(3, 3)), 0);
}

TEST(Line2D, PerpendicularBisectorOfOnePointReportsAndGoesOn)
{
    struct Case { Vector2D p1; Vector2D p2; const char* message; };
    // The second pair, 0.00005 and 0.00009 apart on the axes, is reported like equal points, while
    // (0, 0) and (0.0001, 0) are not. In every case a and b come back as x2 - x1 and y2 - y1, so
    // equal points give a zero normal.
    for (const Case& c :
         {Case{Vector2D(1, 2), Vector2D(1, 2),
               "Line2D::perpendicular_bisector. ***ERROR*** input points have same coordinate values (1, 2)(1, 2)\n"},
          Case{Vector2D(-0.5, 3), Vector2D(-0.50005, 3.00009),
               "Line2D::perpendicular_bisector. ***ERROR*** input points have same coordinate values "
               "(-0.5, 3)(-0.50005, 3.00009)\n"},
          Case{Vector2D(0, 0), Vector2D(0.0001, 0), ""}}) {
        testing::internal::CaptureStderr();
        const Line2D bisector = Line2D::perpendicular_bisector(c.p1, c.p2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        // The line of the same formulas comes back all the same.
        EXPECT_EQ(bisector.getA(), c.p2.x - c.p1.x);
        EXPECT_EQ(bisector.getB(), c.p2.y - c.p1.y);
    }
}
