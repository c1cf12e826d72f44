/*
 * Tests Ray2D, a half-line given by an origin and a direction in degrees. It checks how the ray is
 * built, whether a point lies within a tolerance of its direction, and where it crosses a Line2D
 * or another ray. Directions may be unnormalised, and a missing crossing comes back as
 * INVALID_VECTOR2D, compared through expectVector2DNear.
 */
#include "foundation/Ray2D.h"

#include "foundation/Angle.h"
#include "support/Vector2DExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The point 10 from the origin at the given direction.
Vector2D at(double direction)
{
    // Limit cases use points ten units out at a chosen bearing. For example, at(39.99) lies just
    // inside the window 30 plus or minus 10.
    return Vector2D(10 * std::cos(direction * RADIANS_PER_DEGREE), 10 * std::sin(direction * RADIANS_PER_DEGREE));
}

}

TEST(Ray2D, BuiltFromAnOriginAndADirectionOrAPoint)
{
    struct Case { Ray2D ray; double direction; };
    // The direction runs from the origin to the point: (1,1) to (-5,1) points along negative x and
    // gives 180, and two equal points give 0.
    for (const Case& c : {Case{Ray2D(Vector2D(0, 0), Vector2D(0, 3)), 90}, Case{Ray2D(Vector2D(1, 1), Vector2D(0, 0)), -135},
                          Case{Ray2D(Vector2D(1, 1), Vector2D(-5, 1)), 180}, Case{Ray2D(Vector2D(2, 2), Vector2D(2, 2)), 0},
                          // A given direction is kept as it is.
                          Case{Ray2D(Vector2D(0, 0), 450), 450}})
        EXPECT_DOUBLE_EQ(c.ray.getDirection(), c.direction);
    EXPECT_EQ(Ray2D(Vector2D(1, 2), Vector2D(3, 4)).getOrigin(), Vector2D(1, 2));
}

TEST(Ray2D, DirectionTestAtItsLimits)
{
    struct Case { double rayDirection; Vector2D p; double tolerance; bool inDirection; };
    // A hundredth of a degree past either edge of direction plus or minus tolerance fails. 540 and
    // -350 stand for 180 and 10, so points at 175 and 5 lie 5 off and pass a tolerance of 10. The
    // origin counts as direction 0 and passes only while the ray direction is strictly within the
    // tolerance: 0.99 within 1 passes, 1 does not.
    for (const Case& c : {Case{0, at(0.99), 1, true}, Case{0, at(1.01), 1, false}, Case{0, at(-0.99), 1, true},
                          Case{0, at(-1.01), 1, false}, Case{30, at(39.99), 10, true}, Case{30, at(40.01), 10, false},
                          Case{30, at(20.01), 10, true}, Case{30, at(19.99), 10, false},
                          // Across the half turn and with an unnormalised ray direction.
                          Case{180, at(-179.5), 1, true}, Case{-180, at(179.5), 1, true}, Case{540, at(175), 10, true},
                          Case{-350, at(5), 10, true}, Case{0, at(180), 10, false},
                          // The origin itself is seen in direction 0.
                          Case{0.99, Vector2D(0, 0), 1, true}, Case{1, Vector2D(0, 0), 1, false},
                          Case{-9.99, Vector2D(0, 0), 10, true}, Case{10, Vector2D(0, 0), 10, false}})
        EXPECT_EQ(Ray2D(Vector2D(0, 0), c.rayDirection).isInDirection(c.p, c.tolerance), c.inDirection)
            << c.p << " from a ray at " << c.rayDirection << " within " << c.tolerance;
    // The same test from an origin off (0, 0).
    EXPECT_TRUE(Ray2D(Vector2D(-52.5, 3), 0).isInDirection(Vector2D(-52.5, 3) + at(9.9), 10));
    // Moving the origin to (-52.5, 3) moves the same 10-degree window with it: 9.9 passes and 10.1
    // fails.
    EXPECT_FALSE(Ray2D(Vector2D(-52.5, 3), 0).isInDirection(Vector2D(-52.5, 3) + at(10.1), 10));
}

TEST(Ray2D, CrossingWithALineAhead)
{
    // Coefficients 1, 0, -1 give the line x = 1, as its name and the expected crossings show.
    const Line2D xIsOne(1, 0, -1);
    struct Case { Ray2D ray; Line2D line; Vector2D crossing; };
    // Rays pointing away from x = 1 (-135, 225) or parallel to it (90) give INVALID_VECTOR2D. At
    // 89 degrees the crossing sits at height tan 89 degrees, about 57.3.
    for (const Case& c : {Case{Ray2D(Vector2D(0, 0), 45), xIsOne, Vector2D(1, 1)},
                          Case{Ray2D(Vector2D(0, 0), -135), xIsOne, INVALID_VECTOR2D},
                          Case{Ray2D(Vector2D(0, 0), 225), xIsOne, INVALID_VECTOR2D},
                          Case{Ray2D(Vector2D(5, 3), 180), xIsOne, Vector2D(1, 3)},
                          Case{Ray2D(Vector2D(0, 0), 90), xIsOne, INVALID_VECTOR2D},
                          Case{Ray2D(Vector2D(0, 0), 89), xIsOne, Vector2D(1, std::tan(89 * RADIANS_PER_DEGREE))},
                          // A crossing at the origin is seen in direction 0: kept below 10 degrees.
                          Case{Ray2D(Vector2D(1, 0), 9.9), xIsOne, Vector2D(1, 0)},
                          Case{Ray2D(Vector2D(1, 0), -9.9), xIsOne, Vector2D(1, 0)},
                          Case{Ray2D(Vector2D(1, 0), 10), xIsOne, INVALID_VECTOR2D},
                          Case{Ray2D(Vector2D(1, 0), 30), xIsOne, INVALID_VECTOR2D}}) {
        SCOPED_TRACE(testing::Message() << "ray from " << c.ray.getOrigin() << " at " << c.ray.getDirection());
        expectVector2DNear(c.ray.intersection(c.line), c.crossing);
    }
}

TEST(Ray2D, CrossingOfTwoRaysAheadOfBoth)
{
    const Ray2D alongX(Vector2D(0, 0), 0);
    struct Case { Ray2D other; Vector2D crossing; };
    // (4,2) heading toward (3,1) runs at -135 and meets the x axis at (2,0). (2,2) at 90 heads
    // away from the axis. (-2,-2) at 90 meets the axis at (-2,0), behind the ray along x.
    for (const Case& c : {Case{Ray2D(Vector2D(2, -2), 90), Vector2D(2, 0)}, Case{Ray2D(Vector2D(2, 2), -90), Vector2D(2, 0)},
                          Case{Ray2D(Vector2D(2, 2), 90), INVALID_VECTOR2D},
                          Case{Ray2D(Vector2D(-2, -2), 90), INVALID_VECTOR2D},
                          Case{Ray2D(Vector2D(4, 2), Vector2D(3, 1)), Vector2D(2, 0)},
                          // Parallel and collinear rays never cross.
                          Case{Ray2D(Vector2D(0, 1), 0), INVALID_VECTOR2D},
                          Case{Ray2D(Vector2D(5, 0), 180), INVALID_VECTOR2D}}) {
        SCOPED_TRACE(testing::Message() << "ray from " << c.other.getOrigin() << " at " << c.other.getDirection());
        // Each pair is also crossed the other way round, so the result must not depend on which
        // ray is asked.
        expectVector2DNear(alongX.intersection(c.other), c.crossing);
        expectVector2DNear(c.other.intersection(alongX), c.crossing);
    }
}
