/*
 * Tests the float Vector, which keeps a Cartesian form (x, y) and a polar form (magnitude,
 * direction in degrees) side by side. expectConsistent checks that the two forms agree and that
 * the direction stays within [-180, 180]. expectXY adds a check of the coordinates. The tests
 * build vectors from either form and through each mutator and operator, then compare both forms.
 */
#include "foundation/Vector.h"

#include "foundation/Angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

// Both forms of the vector describe the same vector.
void expectConsistent(const Vector& v)
{
    // The magnitude is compared by absolute value because setByPolar keeps a negative magnitude as
    // given.
    EXPECT_NEAR(std::fabs(v.getMagnitude()), std::hypot(v.getX(), v.getY()), 1e-5) << v;
    EXPECT_GE(v.getDirection(), -180) << v;
    EXPECT_LE(v.getDirection(), 180) << v;
    EXPECT_NEAR(v.getX(), v.getMagnitude() * cosDeg(v.getDirection()), 1e-5) << v;
    EXPECT_NEAR(v.getY(), v.getMagnitude() * sinDeg(v.getDirection()), 1e-5) << v;
}

void expectXY(const Vector& v, float x, float y)
{
    EXPECT_NEAR(v.getX(), x, 1e-5) << v;
    EXPECT_NEAR(v.getY(), y, 1e-5) << v;
    expectConsistent(v);
}

}

TEST(Vector, CartesianFormGivesPolarForm)
{
    struct Case { float x; float y; float magnitude; float direction; };
    // Direction is atan2 in degrees: (0, 0) gives 0, (-1, 0) gives 180 and (-1, -1) gives -135.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{-1, 0, 1, 180}, Case{0, -2, 2, -90}, Case{3, 4, 5, 53.130102f},
                          Case{-1, -1, std::sqrt(2.0f), -135}, Case{0, 0.5f, 0.5f, 90}}) {
        Vector v(c.x, c.y);
        EXPECT_EQ(v.getX(), c.x);
        EXPECT_EQ(v.getY(), c.y);
        EXPECT_FLOAT_EQ(v.getMagnitude(), c.magnitude) << v;
        EXPECT_FLOAT_EQ(v.getDirection(), c.direction) << v;
    }
    Vector fromPoint(Point(3, -4));
    EXPECT_EQ(fromPoint.getMagnitude(), 5);
    EXPECT_EQ(fromPoint.asPoint(), Point(3, -4));
    EXPECT_EQ(fromPoint.getAbsY(), 4);
    EXPECT_EQ(Vector().getMagnitude(), 0);
}

TEST(Vector, PolarFormGivesCartesianForm)
{
    struct Case { float magnitude; float direction; float storedDirection; float x; float y; };
    // The angle is normalized into [-180, 180] when stored: 270 becomes -90, 540 becomes 180 and
    // -540 stays at -180. A magnitude of -1 at 0 degrees is stored as -1 and points to (-1, 0).
    // The 1e30 case takes its expected values from normalizeAngle itself.
    for (const Case& c : {Case{2, 270, -90, 0, -2}, Case{-1, 0, 0, -1, 0}, Case{1, 540, 180, -1, 0},
                          Case{1, -540, -180, -1, 0}, Case{2, 45, 45, std::sqrt(2.0f), std::sqrt(2.0f)},
                          Case{0, 30, 30, 0, 0}, Case{1, 1e30f, normalizeAngle(1e30f), cosDeg(normalizeAngle(1e30f)),
                                                      sinDeg(normalizeAngle(1e30f))}}) {
        Vector v;
        v.setByPolar(c.magnitude, c.direction);
        EXPECT_EQ(v.getMagnitude(), c.magnitude);
        EXPECT_EQ(v.getDirection(), c.storedDirection);
        EXPECT_NEAR(v.getX(), c.x, 1e-6) << c.direction;
        EXPECT_NEAR(v.getY(), c.y, 1e-6) << c.direction;
    }
}

TEST(Vector, EveryChangeKeepsBothFormsInStep)
{
    Vector v(1, 0);
    v.rotate(90);
    expectXY(v, 0, 1);
    EXPECT_FLOAT_EQ(v.getDirection(), 90);
    // 90 - 270 is -180, which stays -180.
    v.rotate(-270);
    expectXY(v, -1, 0);
    EXPECT_EQ(v.getDirection(), -180);

    v.setX(3);
    expectXY(v, 3, 0);
    v.setY(4);
    expectXY(v, 3, 4);
    EXPECT_EQ(v.getMagnitude(), 5);

    // The vector runs from the first point to the second: (-2, -3) minus (1, 1) is (-3, -4).
    v.setByPoints(Point(1, 1), Point(-2, -3));
    expectXY(v, -3, -4);

    v += Vector(3, 0);
    expectXY(v, 0, -4);
    EXPECT_FLOAT_EQ(v.getDirection(), -90);
    v -= Vector(0, -6);
    expectXY(v, 0, 2);
    // (0, 2) times -1.5 flips to (0, -3).
    v *= -1.5f;
    expectXY(v, 0, -3);
    v /= 3;
    expectXY(v, 0, -1);

    expectXY(Vector(1, 2) + Vector(3, -1), 4, 1);
    expectXY(Vector(1, 2) - Vector(3, -1), -2, 3);
    expectXY(-Vector(1, 2), -1, -2);
    expectXY(Vector(1, 2) * 2, 2, 4);
    expectXY(Vector(1, 2) / 2, 0.5f, 1);

    Vector unit(3, 4);
    // (3, 4) has magnitude 5, so dividing by it gives (0.6, 0.8).
    unit.normalize();
    expectXY(unit, 0.6f, 0.8f);
    EXPECT_FLOAT_EQ(unit.getMagnitude(), 1);
}

TEST(Vector, NormalizeLeavesTheZeroVectorAlone)
{
    Vector zero(0, 0);
    zero.normalize();
    EXPECT_EQ(zero.getX(), 0);
    EXPECT_EQ(zero.getY(), 0);
    EXPECT_EQ(zero.getMagnitude(), 0);
    EXPECT_EQ(zero.getDirection(), 0);
}

// The quotient by 0 reports on standard output and the process goes on with
// the zero vector; a later scaling to a length stays finite.
TEST(Vector, DivisionByZeroReportsAndGoesOn)
{
    testing::internal::CaptureStdout();
    // operator/ checks its divisor, writes the message to standard output and returns the zero
    // vector. -0.0f compares equal to 0 and takes the same path.
    Vector quotient = Vector(3, 4) / 0;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Devision By Zero\n");
    EXPECT_EQ(quotient.getX(), 0);
    EXPECT_EQ(quotient.getY(), 0);
    EXPECT_EQ(quotient.getMagnitude(), 0);
    EXPECT_EQ(quotient.getDirection(), 0);

    testing::internal::CaptureStdout();
    Vector negativeZero = Vector(1, 1) / -0.0f;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Devision By Zero\n");
    EXPECT_EQ(negativeZero.getMagnitude(), 0);

    // In-place division makes no test.
    testing::internal::CaptureStdout();
    Vector inPlace(1, 0);
    inPlace /= 0;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The /= path divides directly, so 1 / 0 leaves infinity in x.
    EXPECT_TRUE(std::isinf(inPlace.getX()));
}

// Radial part along rel, tangential part across it (counter-clockwise for a
// positive direction change).
TEST(Vector, VelocityFromDistanceAndDirectionChange)
{
    struct Case { Vector rel; float distChange; float dirChange; float x; float y; };
    // One degree in radians times the range 10, which is the tangential speed for a 1-degree
    // change at that range.
    const float tangential = 10 * 0.017453292519943295f;
    // The radial part is distChange times the unit vector of rel, so (-6, 8) with -1 gives (0.6,
    // -0.8). The tangential part is dirChange in radians times |rel|, turned 90 degrees
    // counter-clockwise from rel, so (0, 10) with 1 degree points along negative x.
    for (const Case& c : {Case{Vector(10, 0), 1, 0, 1, 0}, Case{Vector(10, 0), 0, 1, 0, tangential},
                          Case{Vector(0, 10), 0, 1, -tangential, 0}, Case{Vector(0, 5), 2, 0, 0, 2},
                          Case{Vector(-6, 8), -1, 0, 0.6f, -0.8f}}) {
        Vector v;
        v.setByDistDirChange(c.rel, c.distChange, c.dirChange);
        expectXY(v, c.x, c.y);
    }
}

TEST(Vector, DistanceToAPoint)
{
    EXPECT_FLOAT_EQ(Vector(1, 1).getDistance(Point(4, 5)), 5);
    EXPECT_EQ(Vector(1, 1).getDistance(Point(1, 1)), 0);
}

TEST(Vector, PrintsLikeAPoint)
{
    std::ostringstream log;
    log << std::fixed << std::setprecision(2) << Vector(1.5f, -2) << ' ' << Point(1.5f, -2);
    EXPECT_EQ(log.str(), "(1.50,-2.00) (1.50,-2.00)");
    Vector polar;
    polar.setByPolar(2, 90);
    std::ostringstream plain;
    plain << std::fixed << std::setprecision(3) << polar;
    // A vector set by polar (2, 90) prints in its Cartesian form. The float x is near zero and
    // shows as 0.000 at three decimals.
    EXPECT_EQ(plain.str(), "(0.000,2.000)");
}
