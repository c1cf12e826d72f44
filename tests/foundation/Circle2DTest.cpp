/*
 * Checks Circle2D::intersection against lines, rays and other circles. Each case fills both
 * outputs with UNTOUCHED, calls intersection, and passes the returned count and the two outputs to
 * expectSolutions. The expected points are listed in the order the outputs must receive them, and
 * every output past the listed points must still hold UNTOUCHED. Other tests cover null outputs,
 * and degenerate lines and identical circles, which print one line to stderr and give zero. They
 * also cover rays, where a crossing counts only inside a 1-degree cone around the ray's direction.
 */
#include "foundation/Circle2D.h"

#include "foundation/Angle.h"
#include "support/Vector2DExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Stands in an output that must not be written.
const Vector2D UNTOUCHED(7, 7);

// In every table here points.size() equals count, so an output past the last listed point is
// exactly one that must not be written.
struct Solutions {
    int count;
    std::vector<Vector2D> points;
};

// Checks the count, the written solutions in their order, and that the
// outputs without a solution keep their value.
void expectSolutions(int count, const Vector2D& p1, const Vector2D& p2, const Solutions& expected)
{
    EXPECT_EQ(count, expected.count);
    // Both outputs are copied into an array so that one loop can pair output i with
    // expected.points[i].
    const Vector2D outputs[] = {p1, p2};
    for (std::size_t i = 0; i < 2; ++i) {
        // Failures are labelled "output 1" or "output 2" so a mismatch shows which pointer was
        // wrong.
        SCOPED_TRACE(testing::Message() << "output " << i + 1);
        // Listed points come from sqrt and trigonometry and are compared with a tolerance;
        // unlisted ones are compared exactly, because any write at all is a failure.
        if (i < expected.points.size())
            expectVector2DNear(outputs[i], expected.points[i]);
        else
            EXPECT_EQ(outputs[i], UNTOUCHED);
    }
}

const Circle2D UNIT(Vector2D(0, 0), 1);
const double HALF_ROOT2 = std::sqrt(0.5);

}

// The tangent cases are consistent with reading Line2D(a, b, c) as a*x + b*y + c = 0. For example,
// (0, 1, -1) is y = 1 and touches the unit circle only at (0, 1), and (1, 0, 2) is x = -2, which
// touches the circle of radius 5 centred at (3, 4) at (-2, 4). For y = 0.9999 the unnormalised 1 -
// 0.9999² ≈ 0.0002 still counts as tangent, while 1 - 0.999² ≈ 0.002 gives two points, so the
// threshold lies between them.
TEST(Circle2D, CrossingWithALine)
{
    struct Case { Circle2D circle; Line2D line; Solutions solutions; };
    // The order is part of the expectation: y = 0 must give (1, 0) before (-1, 0), and x = 0 must
    // give (0, 1) before (0, -1).
    for (const Case& c :
         {Case{UNIT, Line2D(0, 1, 0), {2, {Vector2D(1, 0), Vector2D(-1, 0)}}},
          Case{UNIT, Line2D(0, 1, -1), {1, {Vector2D(0, 1)}}}, Case{UNIT, Line2D(0, 1, -2), {0, {}}},
          Case{UNIT, Line2D(1, 0, 0), {2, {Vector2D(0, 1), Vector2D(0, -1)}}},
          Case{UNIT, Line2D(1, 0, -1), {1, {Vector2D(1, 0)}}}, Case{UNIT, Line2D(1, 0, 1.5), {0, {}}},
          Case{UNIT, Line2D(Vector2D(0, 0), 45),
               {2, {Vector2D(HALF_ROOT2, HALF_ROOT2), Vector2D(-HALF_ROOT2, -HALF_ROOT2)}}},
          Case{Circle2D(Vector2D(3, 4), 5), Line2D(0, 1, 0), {2, {Vector2D(6, 0), Vector2D(0, 0)}}},
          Case{Circle2D(Vector2D(3, 4), 5), Line2D(1, 0, 2), {1, {Vector2D(-2, 4)}}},
          // The tangent tolerance is on the unnormalised discriminant.
          Case{UNIT, Line2D(0, 1, -0.9999), {1, {Vector2D(0, 0.9999)}}},
          Case{UNIT, Line2D(0, 1, -0.999),
               {2, {Vector2D(std::sqrt(1 - 0.999 * 0.999), 0.999), Vector2D(-std::sqrt(1 - 0.999 * 0.999), 0.999)}}}}) {
        // Pre-filling both outputs is what lets expectSolutions tell a skipped output from one
        // that was written.
        Vector2D p1 = UNTOUCHED;
        Vector2D p2 = UNTOUCHED;
        expectSolutions(c.circle.intersection(c.line, &p1, &p2), p1, p2, c.solutions);
    }
}

// Either output may be null. The count is still returned, and the non-null output gets the same
// point it would get in that position, compared exactly here.
TEST(Circle2D, SolutionsGoOnlyThroughGivenOutputs)
{
    Vector2D second = UNTOUCHED;
    EXPECT_EQ(UNIT.intersection(Line2D(0, 1, 0), nullptr, &second), 2);
    EXPECT_EQ(second, Vector2D(-1, 0));

    Vector2D first = UNTOUCHED;
    EXPECT_EQ(UNIT.intersection(Line2D(0, 1, 0), &first, nullptr), 2);
    EXPECT_EQ(first, Vector2D(1, 0));

    EXPECT_EQ(UNIT.intersection(Line2D(0, 1, -1), nullptr, nullptr), 1);
    // The ray and circle overloads also accept two nulls and still count both crossings.
    EXPECT_EQ(UNIT.intersection(Ray2D(Vector2D(-2, 0), 0), nullptr, nullptr), 2);
    EXPECT_EQ(UNIT.intersection(Circle2D(Vector2D(1, 0), 1), nullptr, nullptr), 2);
}

TEST(Circle2D, IllegalLineIsReportedAndLeavesTheOutputs)
{
    // Three degenerate lines are tried: zero x and y coefficients, coefficients of 0.00009 that
    // are still treated as illegal, and a line through two identical points.
    for (const Line2D& line : {Line2D(0, 0, 5), Line2D(0.00009, -0.00009, 1), Line2D(Vector2D(1, 1), Vector2D(1, 1))}) {
        Vector2D p1 = UNTOUCHED;
        Vector2D p2 = UNTOUCHED;
        // Capture starts before the call, so exactly the one message printed by intersection is
        // checked.
        testing::internal::CaptureStderr();
        const int count = UNIT.intersection(line, &p1, &p2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Circle2D::intersection() illegal line.\n");
        expectSolutions(count, p1, p2, {0, {}});
    }
}

// A crossing counts for a ray when, seen from the ray's origin, it lies within
// 1 degree of the ray's direction; a crossing at the origin itself is seen in
// direction 0.
TEST(Circle2D, CrossingWithARayAheadOnly)
{
    // A ray from inside the circle gets only the crossing ahead, and a ray from (2, 0) heading 0
    // gets none. 180 and -180 behave alike, as do -90 and 270. The order is not nearest-first: the
    // ray from (-2, 0) at 0 still gets (1, 0) before (-1, 0).
    struct Case { Ray2D ray; Solutions solutions; };
    for (const Case& c :
         {Case{Ray2D(Vector2D(0, 0), 0), {1, {Vector2D(1, 0)}}}, Case{Ray2D(Vector2D(2, 0), 0), {0, {}}},
          Case{Ray2D(Vector2D(-2, 0), 0), {2, {Vector2D(1, 0), Vector2D(-1, 0)}}},
          Case{Ray2D(Vector2D(2, 0), 180), {2, {Vector2D(1, 0), Vector2D(-1, 0)}}},
          Case{Ray2D(Vector2D(2, 0), -180), {2, {Vector2D(1, 0), Vector2D(-1, 0)}}},
          Case{Ray2D(Vector2D(0, -5), 90), {2, {Vector2D(0, 1), Vector2D(0, -1)}}},
          Case{Ray2D(Vector2D(0, 5), 90), {0, {}}}, Case{Ray2D(Vector2D(0, 0), -90), {1, {Vector2D(0, -1)}}},
          Case{Ray2D(Vector2D(0, 0), 270), {1, {Vector2D(0, -1)}}},
          Case{Ray2D(Vector2D(0, 0.5), 180), {1, {Vector2D(-std::sqrt(0.75), 0.5)}}},
          Case{Ray2D(Vector2D(-3, 1), 0), {1, {Vector2D(0, 1)}}}, Case{Ray2D(Vector2D(3, 1), 0), {0, {}}},
          Case{Ray2D(Vector2D(-3, 2), 0), {0, {}}},
          Case{Ray2D(Vector2D(-2, -2), 45), {2, {Vector2D(HALF_ROOT2, HALF_ROOT2), Vector2D(-HALF_ROOT2, -HALF_ROOT2)}}},
          // An origin on the circle: the crossing there is seen in direction 0.
          Case{Ray2D(Vector2D(-1, 0), 0), {2, {Vector2D(1, 0), Vector2D(-1, 0)}}}}) {
        Vector2D p1 = UNTOUCHED;
        Vector2D p2 = UNTOUCHED;
        SCOPED_TRACE(testing::Message() << "ray from " << c.ray.getOrigin() << " at " << c.ray.getDirection());
        expectSolutions(UNIT.intersection(c.ray, &p1, &p2), p1, p2, c.solutions);
    }
}

// A ray from a point of the circle: the crossing at the origin is seen in
// direction 0, so it counts only while the ray's direction is within 1 degree
// of 0. The far crossing lies on the chord from the origin.
TEST(Circle2D, CrossingAtTheRayOriginAtTheOneDegreeLimit)
{
    // This circle passes through the origin, so every ray from the origin starts on it.
    const Circle2D above(Vector2D(0, 1), 1);
    // The far crossing lies 2·sin(d) along direction d. For d = 90 that gives 2·(0, 1) = (0, 2),
    // the top of the circle. For negative d the factor is negative, so the point lies behind the
    // ray.
    const auto chordEnd = [](double direction) {
        const double radians = direction * RADIANS_PER_DEGREE;
        return 2 * std::sin(radians) * Vector2D(std::cos(radians), std::sin(radians));
    };
    struct Case { double direction; Solutions solutions; };
    for (const Case& c : {Case{0.9, {2, {chordEnd(0.9), Vector2D(0, 0)}}}, Case{1.1, {1, {chordEnd(1.1)}}},
                          Case{5, {1, {chordEnd(5)}}}, Case{-0.9, {1, {Vector2D(0, 0)}}}, Case{-1.1, {0, {}}}}) {
        Vector2D p1 = UNTOUCHED;
        Vector2D p2 = UNTOUCHED;
        SCOPED_TRACE(testing::Message() << "ray at " << c.direction);
        expectSolutions(above.intersection(Ray2D(Vector2D(0, 0), c.direction), &p1, &p2), p1, p2, c.solutions);
    }
}

TEST(Circle2D, CrossingWithACircle)
{
    // About 0.866: the half-height of the two crossings of unit circles whose centres are 1 apart.
    const double halfRoot3 = std::sqrt(0.75);
    struct Case { Circle2D other; Solutions solutions; };
    // The cases cover two crossings, external tangency at (1, 0), internal tangency of the
    // radius-0.5 circle at (1, 0), circles far apart, one circle inside the other, and a larger
    // concentric circle, each giving 0, 1 or 2 accordingly.
    for (const Case& c : {Case{Circle2D(Vector2D(1, 0), 1), {2, {Vector2D(0.5, halfRoot3), Vector2D(0.5, -halfRoot3)}}},
                          Case{Circle2D(Vector2D(0, -1), 1), {2, {Vector2D(halfRoot3, -0.5), Vector2D(-halfRoot3, -0.5)}}},
                          Case{Circle2D(Vector2D(2, 0), 1), {1, {Vector2D(1, 0)}}},
                          Case{Circle2D(Vector2D(0.5, 0), 0.5), {1, {Vector2D(1, 0)}}},
                          Case{Circle2D(Vector2D(3, 0), 1), {0, {}}}, Case{Circle2D(Vector2D(0.2, 0), 0.5), {0, {}}},
                          Case{Circle2D(Vector2D(0, 0), 3), {0, {}}}}) {
        Vector2D p1 = UNTOUCHED;
        Vector2D p2 = UNTOUCHED;
        SCOPED_TRACE(testing::Message() << "circle at " << c.other.getCenter() << " radius " << c.other.getRadius());
        testing::internal::CaptureStderr();
        const int count = UNIT.intersection(c.other, &p1, &p2);
        // None of these pairs prints anything, not even the concentric one; only identical circles
        // report an illegal line.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        expectSolutions(count, p1, p2, c.solutions);
    }
}

// Two identical circles have no radical line: reported as an illegal line.
TEST(Circle2D, IdenticalCirclesHaveNoSolution)
{
    Vector2D p1 = UNTOUCHED;
    Vector2D p2 = UNTOUCHED;
    testing::internal::CaptureStderr();
    // Both circles share centre and radius, so intersection must print the illegal-line message
    // and write neither output.
    const int count = UNIT.intersection(Circle2D(Vector2D(0, 0), 1), &p1, &p2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Circle2D::intersection() illegal line.\n");
    expectSolutions(count, p1, p2, {0, {}});
}
