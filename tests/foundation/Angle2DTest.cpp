/*
 * Checks that Angle2D reduces any degree value into [-180, 180], keeping both ends, and that
 * normalize stays in that range for the largest doubles and gives NaN for infinities and NaN.
 */
#include "foundation/Angle2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Angle2D, NormalisesIntoTheClosedHalfTurnRange)
{
    struct Case { double degrees; double normalised; };
    // The end a value reaches depends on its side: 540 gives 180 and -540 gives -180; 1e10 is 280
    // past a whole number of turns, so 1e10 + 30 ends at 310, that is -50.
    for (const Case& c : {Case{0, 0}, Case{180, 180}, Case{-180, -180}, Case{190, -170}, Case{-190, 170},
                          Case{360, 0}, Case{-360, 0}, Case{540, 180}, Case{-540, -180}, Case{725, 5},
                          Case{-725, -5}, Case{3600 + 90, 90}, Case{1e10 + 30, -50}, Case{-1e10 - 30, 50}})
        EXPECT_EQ(Angle2D(c.degrees).degree(), c.normalised) << c.degrees;
    EXPECT_EQ(Angle2D::normalize(270), -90);
    EXPECT_EQ(Angle2D().degree(), 0);
    EXPECT_EQ(Angle2D(-135).abs(), 135);
}

// Huge and non-finite values end at once, without stepping by whole turns.
TEST(Angle2D, EveryInputTerminates)
{
    const double largest = std::numeric_limits<double>::max();
    for (double degrees : {largest, -largest}) {
        double normalised = Angle2D::normalize(degrees);
        EXPECT_GE(normalised, -180) << degrees;
        EXPECT_LE(normalised, 180) << degrees;
    }
    EXPECT_TRUE(std::isnan(Angle2D::normalize(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(Angle2D::normalize(-std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(Angle2D::normalize(std::numeric_limits<double>::quiet_NaN())));
}
