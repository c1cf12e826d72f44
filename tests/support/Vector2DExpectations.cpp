/*
 * Compares two vectors coordinate by coordinate within the tolerance, except that an invalid
 * expected vector demands exact equality with INVALID_VECTOR2D.
 */
#include "support/Vector2DExpectations.h"

#include <gtest/gtest.h>

void expectVector2DNear(const Vector2D& actual, const Vector2D& expected, double tolerance)
{
    if (!expected.isValid()) {
        EXPECT_EQ(actual, INVALID_VECTOR2D) << actual << " instead of no result";
        return;
    }
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " instead of " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " instead of " << expected;
}
