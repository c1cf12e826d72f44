/*
 * Tests the float Ray built on Point: its line coefficients and direction, the in-front test, and
 * its crossings with a Circle, a Line and another Ray. The Line and Ray crossings return success
 * and write the point through a pointer. The Circle crossing returns a count and appends the
 * points to a vector.
 */
#include "foundation/Ray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(Ray, BuiltFromAnOriginAndAPointOnIt)
{
    Ray up(Point(0, 0), Point(0, 3));
    EXPECT_FLOAT_EQ(up.getDirection(), 90);
    EXPECT_EQ(up.getA(), 1);
    EXPECT_EQ(up.getB(), 0);
    EXPECT_EQ(up.getC(), 0);
    EXPECT_EQ(up.getOrigin(), Point(0, 0));

    EXPECT_FLOAT_EQ(Ray(Point(1, 1), Point(0, 0)).getDirection(), -135);
    // When the two points coincide there is no bearing, and the direction comes out 0.
    EXPECT_EQ(Ray(Point(2, 2), Point(2, 2)).getDirection(), 0);
    // A given direction is kept as it is.
    EXPECT_EQ(Ray(Point(0, 0), 450.0f).getDirection(), 450);
}

TEST(Ray, InFrontIsWithinNinetyDegreesExclusive)
{
    const Ray ray(Point(1, 1), 0.0f);
    struct Case { Point p; bool inFront; };
    // A point is in front only when its angle to the ray is under 90 degrees. (1,2) straight up
    // and (0,1) behind fail, (1.01,50) passes and (0.99,50) fails. A point on the origin counts as
    // in front.
    for (const Case& c : {Case{Point(2, 1), true}, Case{Point(1, 2), false}, Case{Point(1, 0), false},
                          Case{Point(0, 1), false}, Case{Point(1.01f, 50), true}, Case{Point(0.99f, 50), false},
                          Case{Point(1, 1), true}})
        EXPECT_EQ(ray.isInFront(c.p), c.inFront) << c.p;
    // Across the wrap of the direction.
    EXPECT_TRUE(Ray(Point(0, 0), 170.0f).isInFront(Point(-1, -0.5f)));
    // From 170, the point (-1,-0.5) lies at about -153.4 degrees, about 36.6 off once the
    // difference is wrapped. From -170, the point (1,0) is 170 away.
    EXPECT_FALSE(Ray(Point(0, 0), -170.0f).isInFront(Point(1, 0)));
}

TEST(Ray, CrossingWithACircleInFrontOnly)
{
    const Circle unit(Point(0, 0), 1);
    struct Case { Ray ray; std::vector<Point> points; };
    // Where two crossings lie ahead they are expected in the order listed, the farther one first.
    // From inside the circle only the crossing ahead counts. The ray from (-3,1) touches the
    // circle at (0,1) and yields one point.
    for (const Case& c : {Case{Ray(Point(0, 0), 0.0f), {Point(1, 0)}}, Case{Ray(Point(5, 0), 0.0f), {}},
                          Case{Ray(Point(-5, 0), 0.0f), {Point(1, 0), Point(-1, 0)}},
                          Case{Ray(Point(0, -5), 90.0f), {Point(0, 1), Point(0, -1)}},
                          Case{Ray(Point(0, 0), -90.0f), {Point(0, -1)}},
                          Case{Ray(Point(-3, 1), 0.0f), {Point(0, 1)}}, Case{Ray(Point(3, 1), 0.0f), {}},
                          Case{Ray(Point(-3, 2), 0.0f), {}}}) {
        // The vector starts with a marker (7,7) that must survive: intersection appends its
        // crossings after it and returns how many it added.
        std::vector<Point> out{Point(7, 7)};
        EXPECT_EQ(c.ray.intersection(unit, out), static_cast<int>(c.points.size()));
        ASSERT_EQ(out.size(), c.points.size() + 1);
        EXPECT_EQ(out[0], Point(7, 7));
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(out[i + 1].x, c.points[i].x, 1e-4);
            EXPECT_NEAR(out[i + 1].y, c.points[i].y, 1e-4);
        }
    }
}

TEST(Ray, CrossingWithALine)
{
    Point crossing;
    EXPECT_TRUE(Ray(Point(0, 0), 0.0f).intersection(Line(Point(2, -1), Point(2, 1)), &crossing));
    EXPECT_EQ(crossing, Point(2, 0));

    // Parallel: a non-finite point and false.
    EXPECT_FALSE(Ray(Point(0, 0), 0.0f).intersection(Line(Point(0, 1), Point(1, 1)), &crossing));
    // Only checks that at least one coordinate is not finite.
    EXPECT_FALSE(std::isfinite(crossing.x) && std::isfinite(crossing.y));

    // The motion line of a tackle shot crossing the goal mouth: only the
    // crossing's y is read.
    Ray motion(Point(40, 0), Point(41, 0.1f));
    // The motion has slope 0.1 from (40,0), and the line through (52.5,7) and (52.6,-7) leans a
    // little. So the crossing lies at x about 52.541, and y is 0.1 times 12.541.
    motion.intersection(Line(Point(52.5f, 7), Point(52.6f, -7)), &crossing);
    EXPECT_NEAR(crossing.x, 52.541f, 0.001f);
    EXPECT_NEAR(crossing.y, 1.2541f, 0.0001f);
}

TEST(Ray, CrossingOfTwoRays)
{
    Point crossing;
    EXPECT_TRUE(Ray(Point(0, 0), 0.0f).intersection(Ray(Point(2, -2), 90.0f), &crossing));
    EXPECT_EQ(crossing, Point(2, 0));
}
