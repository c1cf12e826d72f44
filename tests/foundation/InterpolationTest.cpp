/*
 * Tests linearInterpolate, which maps x in the span x1 to x2 onto y1 to y2. It clamps x outside
 * the span to the nearer end, and when reversed maps onto y2 to y1 instead.
 */
#include "foundation/Interpolation.h"

#include <gtest/gtest.h>

TEST(LinearInterpolate, ClampedAndReversible)
{
    struct Case { float x; float x1; float x2; float y1; float y2; bool reversed; float out; };
    // With x1 equal to x2 every x yields y1, reversed or not, so 2 to 2 onto 7 to 9 gives 7 for
    // -100, 2 and 100.
    for (const Case& c : {Case{5, 0, 10, 0, 100, false, 50}, Case{5, 0, 10, 0, 100, true, 50},
                          Case{2, 0, 10, 0, 100, false, 20}, Case{2, 0, 10, 0, 100, true, 80},
                          Case{-1, 0, 10, 0, 100, false, 0}, Case{-1, 0, 10, 0, 100, true, 100},
                          Case{11, 0, 10, 0, 100, false, 100}, Case{11, 0, 10, 0, 100, true, 0},
                          Case{0, 0, 10, 0, 100, false, 0}, Case{10, 0, 10, 0, 100, false, 100},
                          Case{-100, 2, 2, 7, 9, false, 7}, Case{100, 2, 2, 7, 9, true, 7},
                          Case{2, 2, 2, 7, 9, false, 7},
                          // The stamina pointing: 2400 to 6000 onto 0 to 270 degrees.
                          Case{4200, 2400, 6000, 0, 270, false, 135}, Case{8000, 2400, 6000, 0, 270, false, 270},
                          // x1 > x2: the first test that holds decides.
                          Case{5, 10, 0, 0, 100, false, 0}, Case{20, 10, 0, 0, 100, false, 100}})
        EXPECT_FLOAT_EQ(linearInterpolate(c.x, c.x1, c.x2, c.y1, c.y2, c.reversed), c.out)
            << c.x << " over [" << c.x1 << ", " << c.x2 << "] reversed " << c.reversed;
    // 3000 lies 600 into the 4600-wide span, so the result is 270 times 600/4600, about 35.2
    // degrees.
    EXPECT_FLOAT_EQ(linearInterpolate(3000, 2400, 7000, 0, 270), 270.0f * 600 / 4600);
}
