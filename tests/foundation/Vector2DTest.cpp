/*
 * Covers the double-precision Vector2D: its direction at the edges of the angle range, the invalid
 * mark built from the largest finite double, arithmetic, conversion to and from the float Vector,
 * and printing.
 */
#include "foundation/Vector2D.h"

#include "foundation/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

TEST(Vector2D, DirectionAtTheAxesAndTheHalfTurn)
{
    struct Case { Vector2D v; double direction; };
    // Signed zeros follow atan2, so (-1, -0.0) gives -180 while (-1, 0) gives 180. Subtracting
    // (10, -20) from the invalid mark leaves both coordinates at the maximum after rounding, so
    // the direction is 45.
    for (const Case& c : {Case{Vector2D(0, 0), 0}, Case{Vector2D(-0.0, 0), 0}, Case{Vector2D(0, -0.0), 0},
                          Case{Vector2D(1, 0), 0}, Case{Vector2D(0, 1), 90}, Case{Vector2D(-1, 0), 180},
                          Case{Vector2D(0, -1), -90}, Case{Vector2D(-1, -0.0), -180}, Case{Vector2D(1, 1), 45},
                          Case{Vector2D(-1, -1), -135}, Case{Vector2D(1e-300, 0), 0},
                          // The invalid mark lies at 45 degrees from everywhere near the field.
                          Case{INVALID_VECTOR2D - Vector2D(10, -20), 45}})
        EXPECT_DOUBLE_EQ(c.v.dir().degree(), c.direction) << c.v;
}

TEST(Vector2D, InvalidMarkIsTheLargestFiniteDouble)
{
    EXPECT_EQ(INVALID_VALUE, std::numeric_limits<double>::max());
    EXPECT_EQ(INVALID_VECTOR2D.x, INVALID_VALUE);
    EXPECT_EQ(INVALID_VECTOR2D.y, INVALID_VALUE);
    struct Case { Vector2D v; bool valid; };
    // A coordinate equal to INVALID_VALUE makes the vector invalid. -INVALID_VALUE and large
    // finite values such as 1e300 still count as valid.
    for (const Case& c : {Case{INVALID_VECTOR2D, false}, Case{Vector2D(INVALID_VALUE, 0), false},
                          Case{Vector2D(0, INVALID_VALUE), false}, Case{Vector2D(0, 0), true},
                          Case{Vector2D(-INVALID_VALUE, 0), true}, Case{Vector2D(1e300, -52.5), true}})
        EXPECT_EQ(c.v.isValid(), c.valid) << c.v;
}

TEST(Vector2D, Arithmetic)
{
    EXPECT_EQ(Vector2D(1, 2) + Vector2D(3, -1), Vector2D(4, 1));
    EXPECT_EQ(Vector2D(1, 2) - Vector2D(3, -1), Vector2D(-2, 3));
    EXPECT_EQ(-Vector2D(1, -2), Vector2D(-1, 2));
    EXPECT_EQ(Vector2D(1, 2) * 2, Vector2D(2, 4));
    EXPECT_EQ(0.5 * Vector2D(1, 2), Vector2D(0.5, 1));
    EXPECT_EQ(Vector2D(1, 2) / 4, Vector2D(0.25, 0.5));
    EXPECT_NE(Vector2D(1, 2), Vector2D(1, 3));

    Vector2D v(1, 1);
    v += Vector2D(2, 3);
    EXPECT_EQ(v, Vector2D(3, 4));
    // (3, 4) is a 3-4-5 triangle, so the length and the distance to the origin are exactly 5.
    EXPECT_EQ(v.length(), 5);
    EXPECT_EQ(v.dist(Vector2D(0, 0)), 5);
    EXPECT_EQ(v.dot(Vector2D(2, -1)), 2);
    v -= Vector2D(1, 1);
    v *= 3;
    v /= 2;
    // (3, 4) minus (1, 1) is (2, 3), times 3 is (6, 9), and halved is (3, 4.5).
    EXPECT_EQ(v, Vector2D(3, 4.5));
    EXPECT_EQ(Vector2D().dist(Vector2D(-6, 8)), 10);

    // No test of the divisor.
    EXPECT_TRUE(std::isinf((Vector2D(1, 0) / 0).x));
}

TEST(Vector2D, ConvertsToAndFromTheFloatVector)
{
    Vector2D wide = Vector(1.5f, -2).asVector2D();
    EXPECT_EQ(wide, Vector2D(1.5, -2));

    // Narrowing keeps both forms of the float vector in step.
    Vector narrow(Vector2D(3.000000001, -4));
    // 3.000000001 rounds to exactly 3.0f, so the narrowed vector is the 3-4-5 case with direction
    // atan2(-4, 3) in degrees.
    EXPECT_EQ(narrow.getX(), 3);
    EXPECT_EQ(narrow.getY(), -4);
    EXPECT_EQ(narrow.getMagnitude(), 5);
    EXPECT_FLOAT_EQ(narrow.getDirection(), -53.130102f);

    Vector polar;
    polar.setByPolar(2, 120);
    EXPECT_EQ(polar.asVector2D(), Vector2D(polar.getX(), polar.getY()));
    EXPECT_FLOAT_EQ(static_cast<float>(polar.asVector2D().dir().degree()), 120);

    // The invalid mark does not fit a float: it becomes infinite and so
    // still lies outside every field rectangle.
    Vector invalid(INVALID_VECTOR2D);
    EXPECT_TRUE(std::isinf(invalid.getX()));
    EXPECT_TRUE(std::isinf(invalid.getY()));
}

TEST(Vector2D, PrintsLikeAPoint)
{
    std::ostringstream log;
    log << std::fixed << std::setprecision(2) << Vector2D(1.5, -2) << ' ' << Point(1.5f, -2);
    // Both types print as "(x,y)" with no space and follow the stream's fixed and precision
    // settings.
    EXPECT_EQ(log.str(), "(1.50,-2.00) (1.50,-2.00)");
}
