#include "worldmodel/CellGrid.h"

#include "foundation/Angle.h"
#include "foundation/SExpression.h"
#include "support/Fixtures.h"
#include "support/MatchRecord.h"
#include "worldmodel/FieldData.h"
#include "worldmodel/FieldFlag.h"
#include "worldmodel/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const float INF = std::numeric_limits<float>::infinity();
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
const float QUANTIZE_STEP = 0.1f;
// ball_rand of the recorded server.
const float BALL_RAND = 0.05f;

// What the server would report of a point seen from an observer whose head
// points at headDir: the true distance (it lies inside its own quantisation
// interval) and the direction relative to the head in whole degrees.
struct Sighting {
    float dist;
    float dir;
};

Sighting sightingOf(Point observer, Point target, float headDir)
{
    const Vector v(target.x - observer.x, target.y - observer.y);
    return {v.getMagnitude(), std::round(normalizeAngle(v.getDirection() - headDir))};
}

// An object seen at a distance and direction, with a previous estimate and
// the motion noise factor that the ball and the players load from the server.
class SeenObject : public Object {
public:
    SeenObject(float dist, float dir, Point previousPos = Point(), float previousDeviation = MAX_POS_DEVIATION,
               Vector previousVel = Vector(), float randFactor = 0)
    {
        seenDist = dist;
        seenDir = dir;
        pos = Vector(previousPos);
        vel = previousVel;
        posDeviation = previousDeviation;
        rand = randFactor;
    }
};

// A flag at a known position seen from the observer (as FieldFlag::updateBySee
// leaves it).
FieldFlag flagSeenFrom(Point flagPos, Point observer, float headDir)
{
    const Sighting sighting = sightingOf(observer, flagPos, headDir);
    FieldFlag flag;
    flag.getPos() = Vector(flagPos);
    flag.setSeenDist(sighting.dist);
    flag.setSeenDir(sighting.dir);
    return flag;
}

std::vector<const FieldFlag*> pointersTo(const std::vector<FieldFlag>& flags)
{
    std::vector<const FieldFlag*> pointers;
    for (const FieldFlag& flag : flags)
        pointers.push_back(&flag);
    return pointers;
}

// ---- Quantisation inversion ----

TEST(CellGridDistanceRange, InvertsTheLogarithmicQuantisation)
{
    struct Case { float dist; float step; float rMin; float rMax; };
    const float l82 = 0.1f * std::rint(std::log(8.2f) / 0.1f);
    for (const Case& c : {Case{1.0f, 0.1f, std::exp(-0.05f), std::exp(0.05f)},
                          Case{8.2f, 0.1f, std::exp(l82 - 0.05f), std::exp(l82 + 0.05f)},
                          Case{1.0f, -0.1f, std::exp(-0.05f), std::exp(0.05f)}}) {
        float rMin = 0;
        float rMax = 0;
        ASSERT_TRUE(CellGrid::distanceRange(c.dist, c.step, rMin, rMax)) << c.dist;
        EXPECT_EQ(rMin, c.rMin) << c.dist;
        EXPECT_EQ(rMax, c.rMax) << c.dist;
        EXPECT_LT(rMin, c.dist);
        EXPECT_GT(rMax, c.dist);
    }
    float rMin = 0;
    float rMax = 0;
    CellGrid::distanceRange(1.0f, 0.1f, rMin, rMax);
    EXPECT_NEAR(rMin, 0.951f, 0.0005f);
    EXPECT_NEAR(rMax, 1.051f, 0.0005f);
}

TEST(CellGridDistanceRange, RejectsDistancesThatGiveNoInterval)
{
    struct Case { float dist; float step; };
    for (const Case& c : {Case{0, 0.1f}, Case{-0.0f, 0.1f}, Case{-3, 0.1f}, Case{INF, 0.1f},
                          Case{NOT_A_NUMBER, 0.1f}, Case{3.4e38f, 0.1f}, Case{5, 0}, Case{5, NOT_A_NUMBER}}) {
        float rMin = 7;
        float rMax = 8;
        EXPECT_FALSE(CellGrid::distanceRange(c.dist, c.step, rMin, rMax)) << c.dist << " step " << c.step;
        EXPECT_EQ(rMin, 7);
        EXPECT_EQ(rMax, 8);
    }
}

// ---- Region set-up and the result ----

TEST(CellGridRegion, LaysCellsOfAtMostTheRequestedSize)
{
    CellGrid grid;
    grid.setCellSize(0.5f, 0.25f);
    grid.init(-1, 2, 1, 0.6f);
    EXPECT_EQ(grid.getColumns(), 3);  // floor(1 / 0.5 + 1)
    EXPECT_EQ(grid.getRows(), 3);     // floor(0.6 / 0.25 + 1)
    EXPECT_FLOAT_EQ(grid.getCellWidth(), 1.0f / 3);
    EXPECT_FLOAT_EQ(grid.getCellHeight(), 0.2f);
    EXPECT_FLOAT_EQ(grid.getMeanX(), -0.5f);
    EXPECT_FLOAT_EQ(grid.getMeanY(), 2.3f);
    EXPECT_EQ(grid.getGeneration(), 0);
    EXPECT_EQ(grid.countSurviving(), 9);

    grid.initFine(0, 0, 0.3f, 0.3f);
    EXPECT_EQ(grid.getColumns(), 6);
    EXPECT_FLOAT_EQ(grid.getCellSizeX(), 0.5f);

    grid.initCentered(10, 10, 2, 2);
    EXPECT_FLOAT_EQ(grid.getOriginX(), 9);
    EXPECT_FLOAT_EQ(grid.getOriginY(), 9);

    grid.clear();
    EXPECT_EQ(grid.getColumns(), 0);
    EXPECT_EQ(grid.countSurviving(), 0);
    EXPECT_FALSE(grid.isSurviving(0, 0));
}

TEST(CellGridRegion, CapsTheCellsOfAHugeRegion)
{
    CellGrid grid;
    grid.setCellSizeByMode(1);
    EXPECT_FLOAT_EQ(grid.getCellSizeX(), CellGrid::PLAYER_CELL_SIZE);
    grid.init(0, 0, 1e30f, 0.1f);
    EXPECT_EQ(grid.getColumns(), CellGrid::MAX_CELLS_PER_SIDE);
    EXPECT_EQ(grid.getRows(), 1);
    EXPECT_FLOAT_EQ(grid.getCellWidth(), 1e27f);
}

TEST(CellGridRegion, MeanOfNothingAcceptedIsTheCentreWithTheSpreadOfAllCells)
{
    CellGrid grid;
    grid.setCellSize(0.5f, 0.5f);
    grid.init(0, 0, 1, 1);  // 3 x 3 cells, centres at 1/6, 1/2, 5/6
    grid.calcMean();
    EXPECT_FLOAT_EQ(grid.getMeanX(), 0.5f);
    EXPECT_FLOAT_EQ(grid.getMeanY(), 0.5f);
    EXPECT_NEAR(grid.getStdX(), std::sqrt(2.0f / 27), 1e-6f);
    EXPECT_NEAR(grid.getStdY(), std::sqrt(2.0f / 27), 1e-6f);

    // One accepted cell: its centre, no spread.
    grid.applyPriorBox(0.9f, 0.1f, 0, 0, 0, 0, 0);
    EXPECT_EQ(grid.getGeneration(), 1);
    grid.calcMean();
    EXPECT_FLOAT_EQ(grid.getMeanX(), 5.0f / 6);
    EXPECT_FLOAT_EQ(grid.getMeanY(), 1.0f / 6);
    EXPECT_FLOAT_EQ(grid.getStdX(), 0);

    grid.resetCells();
    EXPECT_EQ(grid.getGeneration(), 0);
    EXPECT_EQ(grid.countSurviving(), 9);
}

// ---- Ring and sector ----

TEST(CellGridRingSector, BallAtOneMetreLiesBetweenTheRadii)
{
    float rMin = 0;
    float rMax = 0;
    CellGrid::distanceRange(1.0f, QUANTIZE_STEP, rMin, rMax);
    const Vector observer(-20, 7);
    for (const float dir : {0.0f, 37.0f, 90.0f, 180.0f, -90.0f, -123.0f}) {
        SCOPED_TRACE(dir);
        CellGrid grid;
        grid.setCellSize(CellGrid::BALL_CELL_SIZE, CellGrid::BALL_CELL_SIZE);
        ASSERT_TRUE(grid.initAroundRingSector(1.0f, dir, 0, observer, QUANTIZE_STEP));
        EXPECT_LE(grid.getColumns(), 2);
        EXPECT_LE(grid.getRows(), 2);
        EXPECT_EQ(grid.getGeneration(), 1);

        float deviation = -1;
        const SeenObject ball(1.0f, dir);
        const Vector estimate =
            grid.estimateByRingSector(ball, observer, 0, CellGrid::BALL_CELL_SIZE, deviation, QUANTIZE_STEP);
        const Vector rel = estimate - observer;
        EXPECT_GT(rel.getMagnitude(), rMin);
        EXPECT_LT(rel.getMagnitude(), rMax);
        EXPECT_NEAR(angleDifference(rel.getDirection(), dir), 0, 0.5f);
        EXPECT_GE(deviation, 0);
        EXPECT_LT(deviation, 0.1f);
        EXPECT_EQ(grid.getColumns(), 0) << "the estimate leaves no cells";
    }
}

// The edge of the region on the side of each axis direction reaches the
// observer plus rMax although no corner of the sector does.
TEST(CellGridRingSector, SectorAcrossAnAxisWidensTheRegion)
{
    float rMin = 0;
    float rMax = 0;
    CellGrid::distanceRange(10, QUANTIZE_STEP, rMin, rMax);
    const Vector observer(3, -2);
    const float cornerReach = rMax * cosDeg(0.5f);
    for (const float direction : {90.0f, -90.0f, 0.0f, 180.0f}) {
        SCOPED_TRACE(direction);
        CellGrid grid;
        // Head at 10, seen at direction - 10: the interval [d - 0.5, d + 0.5].
        ASSERT_TRUE(grid.initAroundRingSector(10, direction - 10, 10, observer, QUANTIZE_STEP));
        EXPECT_GT(grid.getGeneration(), 0);
        const float left = grid.getOriginX();
        const float bottom = grid.getOriginY();
        const float right = left + grid.getColumns() * grid.getCellWidth();
        const float top = bottom + grid.getRows() * grid.getCellHeight();
        float reach = 0;
        if (direction == 90)
            reach = top - observer.getY();
        else if (direction == -90)
            reach = observer.getY() - bottom;
        else if (direction == 0)
            reach = right - observer.getX();
        else
            reach = observer.getX() - left;
        EXPECT_NEAR(reach, rMax, 2e-5f);
        EXPECT_GT(reach - cornerReach, 1e-4f);
    }
}

// A cell centre exactly at rMin or rMax from the observer is rejected; one
// exactly at either end of the direction interval is accepted.
TEST(CellGridRingSector, RingBoundsAreStrictAndSectorBoundsInclusive)
{
    float rMin = 0;
    float rMax = 0;
    CellGrid::distanceRange(1.0f, QUANTIZE_STEP, rMin, rMax);
    struct Case { float observerX; float seenDir; bool accepted; };
    // One cell centred on (0, 0); the observer on the negative x axis, so the
    // centre lies at distance -observerX in direction 0.
    for (const Case& c : {Case{-rMin, 0, false}, Case{-rMax, 0, false}, Case{-1, 0, true},
                          Case{-1, 0.5f, true}, Case{-1, -0.5f, true}, Case{-1, 0.51f, false},
                          Case{-1, -0.51f, false}}) {
        CellGrid grid;
        grid.setCellSize(1, 1);
        grid.init(-0.25f, -0.25f, 0.5f, 0.5f);
        ASSERT_EQ(grid.getColumns(), 1);
        const int accepted = grid.applyRingSector(1.0f, c.seenDir, 0, Vector(c.observerX, 0), QUANTIZE_STEP);
        EXPECT_EQ(accepted, c.accepted ? 1 : 0) << c.observerX << " " << c.seenDir;
        EXPECT_EQ(grid.getGeneration(), c.accepted ? 1 : 0);
    }
}

TEST(CellGridRingSector, UnusableDistanceLeavesTheEstimateAsItWas)
{
    for (const float dist : {0.0f, -2.0f, INF, NOT_A_NUMBER, 3.4e38f}) {
        SCOPED_TRACE(dist);
        CellGrid grid;
        const SeenObject ball(dist, 10, Point(4, -3), 2.5f, Vector(0.5f, 0), 0.05f);
        float deviation = 0;
        const Vector estimate =
            grid.estimateByRingSector(ball, Vector(1, 1), 0, CellGrid::BALL_CELL_SIZE, deviation, QUANTIZE_STEP);
        EXPECT_EQ(estimate.getX(), 4);
        EXPECT_EQ(estimate.getY(), -3);
        EXPECT_EQ(deviation, 2.5f);
        EXPECT_EQ(grid.getColumns(), 0);

        grid.setCellSize(1, 1);
        grid.init(0, 0, 3, 3);
        EXPECT_EQ(grid.applyRingSector(dist, 10, 0, Vector(1, 1), QUANTIZE_STEP), 0);
        EXPECT_EQ(grid.getGeneration(), 0);
        EXPECT_FALSE(grid.initAroundRingSector(dist, 10, 0, Vector(1, 1), QUANTIZE_STEP));
        EXPECT_EQ(grid.getColumns(), 0);
    }
}

TEST(CellGridRingSector, HugeDistanceStaysBoundedAndFinite)
{
    CellGrid grid;
    const SeenObject ball(1e30f, 45);
    float deviation = 0;
    const Vector estimate =
        grid.estimateByRingSector(ball, Vector(0, 0), 0, CellGrid::BALL_CELL_SIZE, deviation, QUANTIZE_STEP);
    EXPECT_TRUE(std::isfinite(estimate.getX()) && std::isfinite(estimate.getY()));
    EXPECT_TRUE(std::isfinite(deviation));
    EXPECT_NEAR(estimate.getMagnitude() / 1e30f, 1, 0.06f);
}

// ---- Prior box ----

TEST(CellGridPriorBox, IndexesByTruncationAndIgnoresSamplesOutsideTheGrid)
{
    // 3 x 3 cells of 1/3 over [0, 1] x [0, 1]; each sample is a box of
    // extent zero (no velocity, no deviation) at one point.
    struct Case { float x; float y; int i; int j; };
    for (const Case& c : {Case{-0.1f, 0.5f, 0, 1}, Case{0.999f, 0.5f, 2, 1}, Case{0.5f, -0.2f, 1, 0},
                          Case{-0.4f, 0.5f, -1, -1}, Case{1.0f, 0.5f, -1, -1}, Case{0.5f, 1.0f, -1, -1},
                          Case{0.5f, -0.4f, -1, -1}, Case{NOT_A_NUMBER, 0.5f, -1, -1}, Case{-INF, 0.5f, -1, -1}}) {
        CellGrid grid;
        grid.setCellSize(0.5f, 0.5f);
        grid.init(0, 0, 1, 1);
        const int accepted = grid.applyPriorBox(c.x, c.y, 0, 0, 0, 0, 0);
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        if (c.i < 0) {
            EXPECT_EQ(accepted, 0);
            EXPECT_EQ(grid.getGeneration(), 0);
        } else {
            EXPECT_EQ(accepted, 1);
            EXPECT_TRUE(grid.isSurviving(c.i, c.j));
            EXPECT_EQ(grid.countSurviving(), 1);
        }
    }
}

// The ring sector alone, and with prior boxes that accept nothing: a fast ball
// moving towards negative x with a small deviation (a negative half-extent),
// a prior far from the ring, and an absurd velocity whose box would need
// more samples than the cap. Each leaves the ring sector's estimate exactly.
TEST(CellGridPriorBox, BoxThatAcceptsNothingLeavesTheRingSectorEstimate)
{
    const Point observer(-10, 5);
    const Sighting sighting = sightingOf(observer, Point(20, 12), 30);
    CellGrid grid;
    float ringDeviation = 0;
    const Vector ringOnly =
        grid.estimateByRingSector(SeenObject(sighting.dist, sighting.dir), observer, 30, CellGrid::BALL_CELL_SIZE,
                                  ringDeviation, QUANTIZE_STEP);
    EXPECT_LT(ringOnly.getDistance(Point(20, 12)), 1.0f);

    struct Case { const char* name; Point pos; float posDeviation; Vector vel; };
    for (const Case& c : {Case{"fast towards -x", Point(20, 12), 0.1f, Vector(-3, 0)},
                          Case{"far away", Point(-30, -30), 1, Vector(0, 0)},
                          Case{"absurd velocity", Point(20, 12), 1, Vector(1e7f, 1e7f)}}) {
        SCOPED_TRACE(c.name);
        const SeenObject ball(sighting.dist, sighting.dir, c.pos, c.posDeviation, c.vel, BALL_RAND);
        float deviation = 0;
        const Vector estimate =
            grid.estimateByRingSector(ball, observer, 30, CellGrid::BALL_CELL_SIZE, deviation, QUANTIZE_STEP);
        EXPECT_EQ(estimate.getX(), ringOnly.getX());
        EXPECT_EQ(estimate.getY(), ringOnly.getY());
        EXPECT_EQ(deviation, ringDeviation);
    }

    // At the grid level: generation stays where the ring sector left it.
    grid.setCellSize(CellGrid::BALL_CELL_SIZE, CellGrid::BALL_CELL_SIZE);
    ASSERT_TRUE(grid.initAroundRingSector(sighting.dist, sighting.dir, 30, observer, QUANTIZE_STEP));
    EXPECT_EQ(grid.applyPriorBox(20, 12, -3, 0, BALL_RAND, 0.1f, 0), 0);
    EXPECT_EQ(grid.applyPriorBox(-30, -30, 0, 0, BALL_RAND, 1, 0), 0);
    EXPECT_EQ(grid.getGeneration(), 1);
    // The same box with the velocity's sign turned round samples the ring.
    EXPECT_GT(grid.applyPriorBox(20, 12, 3, 0, BALL_RAND, 0.1f, 0), 0);
    EXPECT_EQ(grid.getGeneration(), 2);
}

// The prior box skips samples that surely miss the grid before placing them
// exactly; the cells it accepts must be those that placing every sample
// exactly (rotation through the polar form, truncated index) would hit.
TEST(CellGridPriorBox, AcceptsTheCellsEveryExactlyPlacedSampleHits)
{
    std::mt19937 random(20240611);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    for (int trial = 0; trial < 1000; ++trial) {
        CellGrid grid;
        const float size = uniform(0.05f, 0.3f);
        grid.setCellSize(size, size);
        const float width = uniform(0, 3);
        const float height = uniform(0, 3);
        grid.init(uniform(-60, 60), uniform(-40, 40), width, height);
        const float px = grid.getOriginX() + uniform(-4, width + 4);
        const float py = grid.getOriginY() + uniform(-4, height + 4);
        const Vector vel = trial % 5 == 0 ? Vector(0, 0) : Vector(uniform(-3, 3), uniform(-3, 3));
        const float rand = uniform(0, 0.2f);
        const float deviation = uniform(0, 5);

        std::set<std::pair<int, int>> expected;
        const float s = static_cast<float>(deviation / 1.4142135623730951);
        const float halfX = vel.getX() * rand + s;
        const float halfY = vel.getY() * rand + s;
        const float step = std::max(std::min(grid.getCellWidth(), grid.getCellHeight()), size / 2);
        for (float a = -halfX; a <= halfX; a += step) {
            for (float b = -halfY; b <= halfY; b += step) {
                Vector sample(a, b);
                sample.rotate(-vel.getDirection());
                const float column = (sample.getX() + px - grid.getOriginX()) / grid.getCellWidth();
                const float row = (sample.getY() + py - grid.getOriginY()) / grid.getCellHeight();
                if (column > -1 && column < grid.getColumns() && row > -1 && row < grid.getRows())
                    expected.insert({static_cast<int>(column), static_cast<int>(row)});
            }
        }
        const int accepted = grid.applyPriorBox(px, py, vel.getX(), vel.getY(), rand, deviation, 0);
        std::set<std::pair<int, int>> hit;
        for (int j = 0; accepted > 0 && j < grid.getRows(); ++j)
            for (int i = 0; i < grid.getColumns(); ++i)
                if (grid.isSurviving(i, j))
                    hit.insert({i, j});
        ASSERT_EQ(hit, expected) << "trial " << trial;
        ASSERT_EQ(accepted, static_cast<int>(expected.size())) << "trial " << trial;
    }
}

TEST(CellGridPriorBox, PriorNearTheTruthNarrowsTheEstimate)
{
    const Point observer(0, 0);
    const Point truth(25.3f, -14.1f);
    const Sighting sighting = sightingOf(observer, truth, -20);
    CellGrid grid;
    float ringDeviation = 0;
    const Vector ringOnly = grid.estimateByRingSector(SeenObject(sighting.dist, sighting.dir), observer, -20,
                                                      CellGrid::BALL_CELL_SIZE, ringDeviation, QUANTIZE_STEP);
    const SeenObject ball(sighting.dist, sighting.dir, Point(25.2f, -14.0f), 0.4f, Vector(0.3f, -0.2f), BALL_RAND);
    float deviation = 0;
    const Vector withPrior =
        grid.estimateByRingSector(ball, observer, -20, CellGrid::BALL_CELL_SIZE, deviation, QUANTIZE_STEP);
    EXPECT_LT(deviation, ringDeviation);
    EXPECT_LT(withPrior.getDistance(truth), 0.5f);
    EXPECT_LT(withPrior.getDistance(truth), ringOnly.getDistance(truth));
}

// ---- Self-localisation from landmarks ----

TEST(CellGridLandmarks, StopsAfterTheNearestFlagWhenItNarrowsToAFewCells)
{
    const Point truth(10, 5);
    const float headDir = 15;
    // Listed farthest first: the nearest (about 1 m away) is found by sorting.
    std::vector<FieldFlag> flags = {flagSeenFrom(Point(36, 20), truth, headDir),
                                    flagSeenFrom(Point(0, 34), truth, headDir),
                                    flagSeenFrom(Point(10.8f, 5.6f), truth, headDir)};
    const std::vector<const FieldFlag*> seen = pointersTo(flags);
    CellGrid grid;
    grid.setCellSize(CellGrid::PLAYER_CELL_SIZE, CellGrid::PLAYER_CELL_SIZE);
    ASSERT_TRUE(grid.initAroundLandmarks(seen.data(), 3, headDir, QUANTIZE_STEP));
    EXPECT_EQ(grid.getGeneration(), 1) << "only the nearest flag was applied";
    EXPECT_GE(grid.countSurviving(), 1);
    EXPECT_LE(grid.countSurviving(), CellGrid::LANDMARK_STOP_CELLS);
    grid.calcMean();
    EXPECT_LT(Vector(grid.getMeanX(), grid.getMeanY()).getDistance(truth), 0.15f);

    // Without the close flag the farther rings are all applied in turn.
    grid.clear();
    ASSERT_TRUE(grid.initAroundLandmarks(seen.data(), 2, headDir, QUANTIZE_STEP));
    EXPECT_EQ(grid.getGeneration(), 2);
}

TEST(CellGridLandmarks, LocalisesFromSeveralFlagsAndSkipsUnusableDistances)
{
    const Point truth(-23.4f, 11.8f);
    const float headDir = -140;
    std::vector<FieldFlag> flags = {flagSeenFrom(Point(-52.5f, 0), truth, headDir),
                                    flagSeenFrom(Point(-36, 20), truth, headDir),
                                    flagSeenFrom(Point(-52.5f, 34), truth, headDir),
                                    flagSeenFrom(Point(-42.5f, 34), truth, headDir)};
    // Distances that give nothing, listed first and "nearest".
    for (const float bad : {0.0f, -1.0f, NOT_A_NUMBER, INF}) {
        FieldFlag flag;
        flag.getPos() = Vector(0, 0);
        flag.setSeenDist(bad);
        flags.insert(flags.begin(), flag);
    }
    const std::vector<const FieldFlag*> seen = pointersTo(flags);
    CellGrid grid;
    const SeenObject self(0, 0);
    float deviation = 0;
    const Vector estimate = grid.estimateByLandmarks(self, seen.data(), static_cast<unsigned int>(seen.size()),
                                                     headDir, CellGrid::PLAYER_CELL_SIZE, deviation, QUANTIZE_STEP);
    EXPECT_LT(estimate.getDistance(truth), 0.5f);
    EXPECT_GT(deviation, 0);
    EXPECT_LT(deviation, 0.5f);
    EXPECT_EQ(grid.getColumns(), 0);

    // Only unusable flags, or none: the estimate stays as it was.
    for (const unsigned int count : {4u, 0u}) {
        const SeenObject previous(0, 0, Point(7, -8), 3.5f);
        const Vector kept = grid.estimateByLandmarks(previous, seen.data(), count, headDir,
                                                     CellGrid::PLAYER_CELL_SIZE, deviation, QUANTIZE_STEP);
        EXPECT_EQ(kept.getX(), 7);
        EXPECT_EQ(kept.getY(), -8);
        EXPECT_EQ(deviation, 3.5f);
    }
}

TEST(CellGridDeathTest, RejectsProgramErrors)
{
    CellGrid grid;
    EXPECT_DEATH(grid.setCellSize(0, 0.2f), "sizeX > 0");
    EXPECT_DEATH(grid.init(0, 0, -1, 1), "width >= 0");
    EXPECT_DEATH(grid.init(0, 0, INF, 1), "isFinite");
    const FieldFlag* missing[] = {nullptr};
    EXPECT_DEATH(grid.initAroundLandmarks(missing, 1, 0, QUANTIZE_STEP), "nullptr");
}

// ---- The constraints nothing in the player calls ----

TEST(CellGridRelativeBox, PlacesTheBoxAroundTheRelativePositionInTheHeadFrame)
{
    struct Case { float headDir; Point centre; };
    for (const Case& c : {Case{0, Point(5, 0)}, Case{90, Point(0, -5)}}) {
        CellGrid grid;
        ASSERT_TRUE(grid.initAroundRelativeBox(5, 0, c.headDir, 0.1f, 0.2f));
        EXPECT_LE(grid.getCellWidth(), CellGrid::FINE_CELL_SIZE);
        EXPECT_LE(grid.getCellHeight(), CellGrid::FINE_CELL_SIZE);
        EXPECT_GT(grid.applyRelativeBox(5, 0, c.headDir, 0.1f, 0.2f), 0);
        grid.calcMean();
        EXPECT_NEAR(grid.getMeanX(), c.centre.x, 0.05f) << c.headDir;
        EXPECT_NEAR(grid.getMeanY(), c.centre.y, 0.05f) << c.headDir;
    }
}

TEST(CellGridVelocityBand, KeepsTheVelocitiesThatMatchTheChanges)
{
    // An object 10 m ahead moving away at 0.5 per cycle, no direction change.
    CellGrid grid;
    grid.setCellSize(0.05f, 0.05f);
    grid.init(-1, -1, 2, 2);
    const Vector rel(10, 0);
    EXPECT_GT(grid.applyVelocityBand(rel, 0.5f, 0, QUANTIZE_STEP), 0);
    for (int j = 0; j < grid.getRows(); ++j) {
        for (int i = 0; i < grid.getColumns(); ++i) {
            if (!grid.isSurviving(i, j))
                continue;
            const float vx = grid.getOriginX() + (i + 0.5f) * grid.getCellWidth();
            const float vy = grid.getOriginY() + (j + 0.5f) * grid.getCellHeight();
            EXPECT_GE(vx, 0.38f - 1e-5f);  // 10 * quantize(0.5 / rMax, 0.02) - 0.02
            EXPECT_LE(vx, 0.62f + 1e-5f);  // 10 * quantize(0.5 / rMin, 0.02) + 0.02
            EXPECT_LE(std::fabs(vy * 57.29578f / 10), 0.25f + 1e-4f);
        }
    }
    EXPECT_EQ(grid.applyVelocityBand(Vector(0, 0), 0.5f, 0, QUANTIZE_STEP), 0);
}

// ---- Real observations ----

// The flags of a see message, parsed and placed for a team playing from the
// left, as the world model leaves them.
std::vector<FieldFlag> flagsOf(const SExpression& see, const FieldData& field)
{
    std::vector<FieldFlag> flags;
    for (int k = 2; k < see.size(); ++k) {
        const SExpression& entry = see.listAt(static_cast<unsigned int>(k));
        if (entry.listAt(0).atomAt(0).asString() != "f")
            continue;
        FieldFlag flag;
        flag.parse(field.getFlagId(entry.listAt(0)), entry, 1);
        flag.updateBySee(field);
        flags.push_back(flag);
    }
    return flags;
}

// Every see of the match after kick-off (server time above 0): the position
// from the flags alone (no prior), with the true head direction, against the
// true position. The server quantises flag distances with quantize_step_l
// (0.01); the step of moving objects (quantize_step, 0.1) gives wider rings.
// Measured over 279 sees: step 0.01 median 0.19 m, largest 0.46 m; step 0.1
// median 0.29 m, largest 0.90 m. Much of it comes from the field table,
// whose penalty-area and goal-post flags stand 0.2 m and 0.31 m from where
// this server puts them (36 and 7.01).
TEST(CellGridRealSee, LocalisesThePlayerFromTheFlagsItSaw)
{
    const MatchRecord record("match.rcg");
    const std::vector<fixtures::TranscriptLine> transcript = fixtures::loadTranscript("player-left-10.txt");
    FieldData field;
    struct Case { float step; float medianLimit; float largestLimit; };
    for (const Case& c : {Case{0.01f, 0.25f, 0.6f}, Case{0.1f, 0.35f, 1.0f}}) {
        SCOPED_TRACE(c.step);
        std::vector<float> errors;
        for (const fixtures::TranscriptLine& line : transcript) {
            if (line.text.compare(0, 5, "(see ") != 0)
                continue;
            const std::unique_ptr<SExpression> see = SExpression::parseMessage(line.text);
            const int time = see->atomAt(1).asInt();
            if (time == 0 || !record.hasCycle(time))
                continue;
            const MatchRecord::State state = record.player(SI_LEFT, 10, time);
            const std::vector<FieldFlag> flags = flagsOf(*see, field);
            if (flags.empty())
                continue;
            const std::vector<const FieldFlag*> seen = pointersTo(flags);
            float deviation = 0;
            const Vector estimate =
                cellGrid.estimateByLandmarks(Object(), seen.data(), static_cast<unsigned int>(seen.size()),
                                             state.headDirection(SI_LEFT), CellGrid::PLAYER_CELL_SIZE, deviation,
                                             c.step);
            errors.push_back(estimate.getDistance(state.position(SI_LEFT).asPoint()));
            EXPECT_LT(errors.back(), c.largestLimit) << "time " << time;
        }
        ASSERT_GT(errors.size(), 50u);
        std::sort(errors.begin(), errors.end());
        const float median = errors[errors.size() / 2];
        std::cout << "quantize step " << c.step << ": " << errors.size() << " sees, median error " << median
                  << " m, largest " << errors.back() << " m" << std::endl;
        EXPECT_LT(median, c.medianLimit);
    }
}

}
