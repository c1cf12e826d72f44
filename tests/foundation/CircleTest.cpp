/*
 * Checks Circle's accessors and its two membership tests: isInCircle is strict, so the boundary
 * point (3, 1) is on the circle but not inside it. isOnCircle uses a tolerance that accepts 0.0005
 * off the radius but not 0.002.
 */
#include "foundation/Circle.h"

#include <gtest/gtest.h>

TEST(Circle, InsideIsStrictOnAllowsATolerance)
{
    const Circle circle(Point(1, 1), 2);
    EXPECT_EQ(circle.getCenter(), Point(1, 1));
    EXPECT_EQ(circle.getRadius(), 2);
    struct Case { Point p; bool inside; bool on; };
    // (2.9995, 1) is both inside and on the circle, so the tolerance band overlaps the inside.
    for (const Case& c : {Case{Point(1, 1), true, false}, Case{Point(2.9f, 1), true, false},
                          Case{Point(3, 1), false, true}, Case{Point(1, -1), false, true},
                          Case{Point(3.0005f, 1), false, true}, Case{Point(2.9995f, 1), true, true},
                          Case{Point(3.002f, 1), false, false}, Case{Point(5, 5), false, false}}) {
        EXPECT_EQ(circle.isInCircle(c.p), c.inside) << c.p;
        EXPECT_EQ(circle.isOnCircle(c.p), c.on) << c.p;
    }
}
