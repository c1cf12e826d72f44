#include "foundation/Angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// The plain stepping by whole turns that normalizeAngle must reproduce bit for
// bit wherever stepping ends in reasonable time.
float steppedNormalize(float angle)
{
    while (angle < -180)
        angle += 360;
    while (angle > 180)
        angle -= 360;
    return angle;
}

float steppedNormalize360(float angle)
{
    while (angle < 0)
        angle += 360;
    while (angle >= 360)
        angle -= 360;
    return angle;
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

}

// Both ends of [-180, 180] are kept; which end a value beyond them reaches
// depends on the side it comes from.
TEST(NormalizeAngle, KeepsBothEndsAndStepsByWholeTurns)
{
    struct Case { float in; float out; };
    for (const Case& c : {Case{180, 180}, Case{-180, -180}, Case{540, 180}, Case{-540, -180}, Case{900, 180},
                          Case{-900, -180}, Case{-190, 170}, Case{190, -170}, Case{180.5f, -179.5f},
                          Case{-180.5f, 179.5f}, Case{179.5f, 179.5f}, Case{-179.5f, -179.5f}, Case{0, 0},
                          Case{360, 0}, Case{-360, 0}, Case{720, 0}, Case{-720, 0}, Case{1e-6f, 1e-6f}})
        EXPECT_EQ(normalizeAngle(c.in), c.out) << c.in;
}

// A whole number of turns gives +0, as stepping does; -0 itself is left alone.
TEST(NormalizeAngle, SignOfZero)
{
    EXPECT_FALSE(std::signbit(normalizeAngle(-360)));
    EXPECT_FALSE(std::signbit(normalizeAngle(-720)));
    EXPECT_FALSE(std::signbit(normalizeAngle(720)));
    EXPECT_TRUE(std::signbit(normalizeAngle(-0.0f)));
    EXPECT_FALSE(std::signbit(normalizeAngle360(-360)));
    EXPECT_TRUE(std::signbit(normalizeAngle360(-0.0f)));
}

// Values whose stepping would take very long or never end (adding 360 to 1e30
// changes nothing) come back at once and in range; non-finite ones give NaN.
TEST(NormalizeAngle, TerminatesForHugeAndNonFiniteValues)
{
    for (float huge : {1e9f, -1e9f, 1e30f, -1e30f, std::numeric_limits<float>::max(),
                       std::numeric_limits<float>::lowest()}) {
        float result = normalizeAngle(huge);
        EXPECT_GE(result, -180) << huge;
        EXPECT_LE(result, 180) << huge;
        float result360 = normalizeAngle360(huge);
        EXPECT_GE(result360, 0) << huge;
        EXPECT_LT(result360, 360) << huge;
    }
    for (float bad : {INF, -INF, NOT_A_NUMBER}) {
        EXPECT_TRUE(std::isnan(normalizeAngle(bad))) << bad;
        EXPECT_TRUE(std::isnan(normalizeAngle360(bad))) << bad;
        EXPECT_TRUE(std::isnan(angleDifference(bad, 0))) << bad;
    }
}

// The whole-turn reduction changes no result of the stepping: random angles
// over many turns and the floats right next to every odd multiple of 180.
TEST(NormalizeAngle, SameBitsAsSteppingByWholeTurns)
{
    std::mt19937 random(20240613);
    std::uniform_real_distribution<float> wide(-200000, 200000);
    std::vector<float> inputs;
    for (int i = 0; i < 20000; ++i)
        inputs.push_back(wide(random));
    for (int k = -41; k <= 41; k += 2) {
        float boundary = 180.0f * k;
        inputs.push_back(boundary);
        inputs.push_back(std::nextafter(boundary, INF));
        inputs.push_back(std::nextafter(boundary, -INF));
        inputs.push_back(boundary + 180);
        inputs.push_back(std::nextafter(boundary + 180, -INF));
    }
    inputs.push_back(-1e-6f);
    inputs.push_back(-1e-30f);
    for (float in : inputs) {
        EXPECT_TRUE(sameBits(normalizeAngle(in), steppedNormalize(in))) << in;
        EXPECT_TRUE(sameBits(normalizeAngle360(in), steppedNormalize360(in))) << in;
    }
}

TEST(NormalizeAngle360, GivesHalfOpenFullTurn)
{
    struct Case { float in; float out; };
    // A tiny negative angle plus 360 rounds to 360 in float, which then wraps to 0.
    for (const Case& c : {Case{360, 0}, Case{-360, 0}, Case{0, 0}, Case{-0.5f, 359.5f}, Case{359.5f, 359.5f},
                          Case{720, 0}, Case{-180, 180}, Case{540, 180}, Case{-1e-6f, 0}, Case{1000, 280}})
        EXPECT_EQ(normalizeAngle360(c.in), c.out) << c.in;
}

TEST(AngleDifference, SignedDifferenceAcrossTheWrap)
{
    struct Case { float a; float b; float out; };
    for (const Case& c : {Case{10, 350, 20}, Case{350, 10, -20}, Case{180, 0, 180}, Case{0, 180, -180},
                          Case{-180, 180, 0}, Case{190, -170, 0}, Case{-90, 90, 180}, Case{90, -90, -180},
                          Case{45, 30, 15}, Case{-170, 170, 20}, Case{720, -720, 0}})
        EXPECT_EQ(angleDifference(c.a, c.b), c.out) << c.a << " - " << c.b;
}

TEST(IsAngleBetween, CounterClockwiseArcWithEnds)
{
    struct Case { float start; float end; float angle; bool inside; };
    for (const Case& c : {Case{350, 10, 0, true}, Case{10, 350, 0, false}, Case{10, 350, 180, true},
                          Case{30, 30, 30, true}, Case{30, 30, 31, false}, Case{10, 20, 10, true},
                          Case{10, 20, 20, true}, Case{10, 20, 20.5f, false}, Case{-10, 10, 0, true},
                          Case{-10, 10, 350, true}, Case{-10, 10, 180, false}, Case{390, 20, 30, true},
                          Case{350, 10, -360, true}, Case{-180, 180, 0, false}, Case{-180, 180, 180, true}})
        EXPECT_EQ(isAngleBetween(c.start, c.end, c.angle), c.inside)
            << c.start << " " << c.end << " " << c.angle;
}

TEST(DegreeTrigonometry, TakesAndGivesDegrees)
{
    struct Case { const char* name; float value; float expected; };
    for (const Case& c : {Case{"sin 30", sinDeg(30), 0.5f}, Case{"sin -90", sinDeg(-90), -1},
                          Case{"cos 60", cosDeg(60), 0.5f}, Case{"cos 180", cosDeg(180), -1},
                          Case{"tan 45", tanDeg(45), 1}, Case{"tan -45", tanDeg(-45), -1},
                          Case{"cot 45", cotDeg(45), 1}, Case{"cot 135", cotDeg(135), -1},
                          Case{"atan2 1 1", atan2Deg(1, 1), 45}, Case{"atan2 0 -1", atan2Deg(0, -1), 180},
                          Case{"atan2 -0 -1", atan2Deg(-0.0f, -1), -180}, Case{"atan2 -1 0", atan2Deg(-1, 0), -90},
                          Case{"atan2 0 0", atan2Deg(0, 0), 0}, Case{"atan 1", atanDeg(1), 45},
                          Case{"atan -1", atanDeg(-1), -45}, Case{"acot 1", acotDeg(1), 45},
                          Case{"acot 0", acotDeg(0), 90}, Case{"acot -1", acotDeg(-1), -45},
                          Case{"asin 0.5", asinDeg(0.5f), 30}, Case{"asin -1", asinDeg(-1), -90},
                          Case{"acos 0.5", acosDeg(0.5f), 60}, Case{"acos -1", acosDeg(-1), 180}})
        EXPECT_FLOAT_EQ(c.value, c.expected) << c.name;
}

// Angles that are exact in degrees are not exact in radians: sin 180 is a tiny
// non-zero number, not 0, and cot 0 is infinite.
TEST(DegreeTrigonometry, RoundingAndDomainEdges)
{
    EXPECT_NE(sinDeg(180), 0);
    EXPECT_LT(std::fabs(sinDeg(180)), 1e-7f);
    EXPECT_TRUE(std::isinf(cotDeg(0)));
    EXPECT_TRUE(std::isnan(asinDeg(2)));
    EXPECT_TRUE(std::isnan(acosDeg(-1.5f)));
}
