/*
 * Tests Rectangle, which keeps its two corners as given. Containment is checked for one area given
 * in four ways, including the four-double constructor. The derived corners, center, signed length
 * and width, and the vertical side lines are checked too.
 */
#include "foundation/Rectangle.h"

#include <gtest/gtest.h>

TEST(Rectangle, ContainsItsBorderWhateverTheCornerOrder)
{
    struct Case { Point p; bool inside; };
    const Case cases[] = {Case{Point(-10, 0), true}, Case{Point(0, 5), true}, Case{Point(-5, 2.5f), true},
                          Case{Point(-10, 5), true}, Case{Point(0.001f, 2), false}, Case{Point(-5, -0.001f), false},
                          Case{Point(-10.5f, 2), false}, Case{Point(-5, 5.5f), false}};
    // All four rectangles span x from -10 to 0 and y from 0 to 5, so every case must hold for
    // each. Points on the border are inside, and points 0.001 outside are not.
    for (const Rectangle& rectangle : {Rectangle(Point(0, 0), Point(-10, 5)), Rectangle(Point(-10, 5), Point(0, 0)),
                                       Rectangle(Point(-10, 0), Point(0, 5)), Rectangle(0.0, 5.0, -10.0, 0.0)})
        for (const Case& c : cases)
            EXPECT_EQ(rectangle.isInRectangle(c.p), c.inside)
                << rectangle.getTopLeft() << rectangle.getBottomRight() << " " << c.p;
}

// Corners are kept as given: length and width keep their signs.
TEST(Rectangle, CornersCenterAndSize)
{
    Rectangle rectangle(Point(0, 0), Point(-10, 5));
    EXPECT_EQ(rectangle.getTopLeft(), Point(0, 0));
    EXPECT_EQ(rectangle.getBottomRight(), Point(-10, 5));
    // Bottom-left takes top-left's x and bottom-right's y; top-right takes the reverse.
    EXPECT_EQ(rectangle.getBottomLeft(), Point(0, 5));
    EXPECT_EQ(rectangle.getTopRight(), Point(-10, 0));
    EXPECT_EQ(rectangle.getCenter(), Point(-5, 2.5f));
    // Length is bottom-right x minus top-left x (-10 - 0), and width is bottom-right y minus
    // top-left y (5 - 0). After setTopLeft(-20,-5) they become 10 and 10; after
    // setBottomRight(-30,1) they become -10 and 6.
    EXPECT_EQ(rectangle.getLength(), -10);
    EXPECT_EQ(rectangle.getWidth(), 5);

    rectangle.setTopLeft(Point(-20, -5));
    EXPECT_EQ(rectangle.getLength(), 10);
    EXPECT_EQ(rectangle.getWidth(), 10);
    EXPECT_EQ(rectangle.getBottomLeft(), Point(-20, 5));
    rectangle.setBottomRight(Point(-30, 1));
    EXPECT_EQ(rectangle.getLength(), -10);
    EXPECT_EQ(rectangle.getWidth(), 6);
    EXPECT_EQ(rectangle.getCenter(), Point(-25, -2));

    Rectangle empty;
    EXPECT_EQ(empty.getTopLeft(), Point(0, 0));
    EXPECT_EQ(empty.getCenter(), Point(0, 0));
    EXPECT_EQ(empty.getLength(), 0);
    EXPECT_EQ(empty.getWidth(), 0);

    // The double constructor narrows to float.
    Rectangle narrowed(0.1, -34.0, 52.5, 34.0);
    // 0.1 as a double and 0.1 as a float differ, so the expectation uses 0.1f.
    EXPECT_EQ(narrowed.getTopLeft(), Point(0.1f, -34));
    EXPECT_EQ(narrowed.getBottomRight(), Point(52.5f, 34));
}

TEST(Rectangle, SidesAreVerticalLines)
{
    Rectangle rectangle(Point(-10, -3), Point(4, 7));
    Line left = rectangle.getLeftLine();
    EXPECT_EQ(left.getA(), 1);
    EXPECT_EQ(left.getB(), 0);
    // The left side at x = -10 has C 10 and direction -90. The right side at x = 4 has C -4 and
    // direction 90, and (1,0) lies 3 from it.
    EXPECT_EQ(left.getC(), 10);
    EXPECT_FLOAT_EQ(left.getDirection(), -90);
    Line right = rectangle.getRightLine();
    EXPECT_EQ(right.getA(), 1);
    EXPECT_EQ(right.getB(), 0);
    EXPECT_EQ(right.getC(), -4);
    EXPECT_FLOAT_EQ(right.getDirection(), 90);
    EXPECT_FLOAT_EQ(right.getDistance(Point(1, 0)), 3);
}
