#ifndef WORLDMODEL_CELLGRID_H
#define WORLDMODEL_CELLGRID_H

#include "foundation/Vector.h"

#include <vector>

class Ball;
class Body;
class FieldFlag;
class Object;
class Player;

// Position estimates from the quantised observations of a "see".
//
// The server reports a distance d only as a value that bounds the true
// distance to an interval, and a direction in whole degrees. The grid lays
// rectangular cells over the region where the observed object can be,
// applies one constraint after another (a ring and sector around the
// observer, a ring and sector seen from a landmark, a box around the previous
// estimate), keeps the cells that satisfied every constraint applied so far,
// and reports the mean and the spread of the surviving cell centres.
//
// Invariant: a cell survives exactly when its value equals generation. A
// constraint looks only at surviving cells and increments each one it
// accepts; when it accepted at least one, generation goes up by one, so the
// accepted cells survive and the rejected ones drop out. A constraint that
// accepts no cell changes nothing: an observation that contradicts
// everything known so far is ignored. Every constraint returns the number of
// cells it accepted.
//
// Units and frames: metres and degrees in the program's convention (the
// mirror of the server's). Cell (i, j) has its centre at
// (originX + (i + 0.5) * cellWidth, originY + (j + 0.5) * cellHeight).
//
// Bad observations: a reported distance that is zero, negative or not finite
// (or whose quantisation interval is not finite, as with a quantize step of
// 0) gives nothing: the constraint built from it accepts no cell and no
// region is built from it. A region whose bounds are not finite is not built
// either. The region never has more than MAX_CELLS_PER_SIDE cells along a
// side: a larger region gets that many coarser cells. Estimates are always
// finite for finite inputs.
//
// The cells live in a buffer that the grid owns and reuses from one region
// to the next; between two estimates the grid holds no cells.
class CellGrid {
public:
    // Cell sizes, metres: the ball's estimate, a player's (seen players and
    // the agent's own position), and the fine grid of the relative box.
    static constexpr float BALL_CELL_SIZE = 0.18f;
    static constexpr float PLAYER_CELL_SIZE = 0.2f;
    static constexpr float FINE_CELL_SIZE = 0.06f;
    // The estimators use the previous estimate as a prior box only while its
    // position deviation is below this, metres.
    static constexpr float PRIOR_BOX_MAX_DEVIATION = 5;
    // Self-localisation stops after the first landmark ring that accepted at
    // least one and at most this many cells.
    static constexpr int LANDMARK_STOP_CELLS = 4;
    // Most cells along one side of a region, so at most a million cells
    // (4 MB). Beyond it the side is cut into exactly this many larger cells.
    // Real observations need a few hundred at most.
    static constexpr int MAX_CELLS_PER_SIDE = 1000;
    // Most samples of one box constraint (applyPriorBox, applyRelativeBox).
    // A box that would need more (a velocity or deviation far beyond
    // anything the server produces) accepts nothing. Real boxes need a few
    // thousand at most.
    static constexpr double MAX_BOX_SAMPLES = 1e6;

    // Without cells; both cell sizes BALL_CELL_SIZE.
    CellGrid();

    // For tests: back to the constructed state, the cell buffer released.
    void reset();

    // step * rint(value / step), in single precision.
    static float quantize(float value, float step);
    // The interval of true distances that the server reports as dist with
    // quantize step: L = quantize(ln dist, step), the ends exp(L - step/2)
    // and exp(L + step/2) (logarithm and exponential in single precision),
    // rMin the smaller and rMax the larger. False, and both left unchanged,
    // when dist is zero, negative or not finite, or an end is not finite.
    static bool distanceRange(float dist, float step, float& rMin, float& rMax);

    // Region set-up. init lays cells over the rectangle with lower-left
    // corner (x, y): columns = floor(width / cellSizeX + 1) and rows likewise
    // (each at most MAX_CELLS_PER_SIDE), cellWidth = width / columns,
    // cellHeight = height / rows, every cell 0, generation 0, the mean at
    // the rectangle's centre. The rectangle must be finite with non-negative
    // sides and the cell sizes positive (assertions: the region builders
    // check what comes from observations).
    void init(float x, float y, float width, float height);
    // The same for the rectangle centred on (cx, cy).
    void initCentered(float cx, float cy, float width, float height);
    // init with cells of FINE_CELL_SIZE; cellSizeX and cellSizeY keep their
    // values.
    void initFine(float x, float y, float width, float height);
    // Forgets the cells (columns and rows 0).
    void clear();
    // Every cell 0 and generation 0.
    void resetCells();
    // Both cell sizes PLAYER_CELL_SIZE for mode 1, otherwise BALL_CELL_SIZE.
    void setCellSizeByMode(int mode);
    // Both must be positive (assertion).
    void setCellSize(float sizeX, float sizeY);

    // Keeps the cells that an observer at observerPos, its head pointing in
    // headDir, could have seen at the reported distance and direction: with
    // rMin, rMax from distanceRange and the direction interval
    // [seenDir + headDir - 0.5, seenDir + headDir + 0.5], a cell whose
    // centre lies at v from the observer is accepted when rMin < |v| < rMax
    // (strict) and the direction of v lies in the interval (ends included,
    // angles modulo 360).
    int applyRingSector(float seenDist, float seenDir, float headDir, const Vector& observerPos, float quantizeStep);
    // The same seen from a landmark: the landmark's pos is known and its
    // seenDist and seenDir were just parsed; v runs from the cell centre to
    // the landmark.
    int applyLandmarkRing(const Object& landmark, float headDir, float quantizeStep);
    // Keeps the cells inside a box around a previous estimate (px, py) with
    // velocity (vx, vy): with s = (deviation + extra) / sqrt(2), the box has
    // half-extents A = vx * rand + s and B = vy * rand + s (signed: when
    // either is negative it accepts nothing). It is sampled from -A to A and
    // -B to B in float steps of max(min(cellWidth, cellHeight),
    // cellSizeX / 2, cellSizeY / 2), both ends included; each sample is
    // rotated by minus the direction of (vx, vy) (0 for the zero vector) and
    // moved to (px, py). A sample falls in cell i = (int)((x - originX) /
    // cellWidth), j likewise (truncated towards zero); a sample outside the
    // grid on either end is ignored, a surviving cell is accepted once.
    int applyPriorBox(float px, float py, float vx, float vy, float rand, float deviation, float extra);
    // The box of applyPriorBox around the relative position (x, y) itself:
    // half-extents x * rand + deviation / sqrt(2) and y * rand + deviation /
    // sqrt(2), step min(cellWidth, cellHeight); each sample is rotated by the
    // direction of (x, y), moved by (x, y), rotated by minus headDir and
    // indexed as in applyPriorBox. Nothing in the player calls it.
    int applyRelativeBox(float x, float y, float headDir, float rand, float deviation);
    // For a grid laid over candidate relative velocities (vx, vy) (the cell
    // centres): keeps those that agree with the distance change and
    // direction change seen for an object at the relative position rel.
    // With rMin, rMax from distanceRange(|rel|, quantizeStep),
    // m = quantize(distChange / rMax, 0.02), M = quantize(distChange / rMin,
    // 0.02) and u = rel / |rel|, a cell is accepted when
    //   |rel| * m - 0.02 <= vx * u.x + vy * u.y <= M * |rel| + 0.02 and
    //   -dirChange - q/2 - 0.2 <= (vy * u.x - vx * u.y) / |rel| in degrees
    //   <= -dirChange + q/2 + 0.2.
    // Nothing in the player calls it.
    int applyVelocityBand(const Vector& rel, float distChange, float dirChange, float quantizeStep);

    // Region builders: each lays the region and, except the relative box,
    // applies its first constraint. False when the observation gives no
    // region (see Bad observations above); the grid then holds no cells.
    //
    // The bounding box of the ring sector of applyRingSector (its four
    // corners, widened to observer + polar(rMax, 0, 90, 180 or -90) where
    // the direction interval contains that axis direction), then
    // applyRingSector.
    bool initAroundRingSector(float seenDist, float seenDir, float headDir, const Vector& observerPos,
                              float quantizeStep);
    // Self-localisation from seen landmarks. The nearest landmark with a
    // usable distance (smallest seenDist, the earlier on ties) defines the
    // region: the bounding box of its candidate positions landmark pos -
    // polar(r, d), built as in initAroundRingSector. Then applyLandmarkRing
    // for the usable landmarks from the nearest on (equal distances in their
    // order), stopping after the first that accepted 1 to
    // LANDMARK_STOP_CELLS cells. The caller's array is not reordered. False
    // when count is 0 or no landmark has a usable distance. The pointers
    // must not be null (assertion).
    bool initAroundLandmarks(const FieldFlag* const* landmarks, unsigned int count, float headDir,
                             float quantizeStep);
    // The fine region of applyRelativeBox: the bounding box of the box's four
    // corners placed as its samples are, widened by 0.14 on every side, with
    // initFine. Applies nothing.
    bool initAroundRelativeBox(float x, float y, float headDir, float rand, float deviation);

    // Mean and spread of the surviving cell centres: meanX, meanY the means,
    // stdX, stdY the standard deviations sqrt(|E[x^2] - mean^2|) (sums in
    // double). While generation is 0 (no constraint accepted anything) the
    // mean stays at the region's centre and the spread is that of all cells.
    // Without cells nothing changes.
    void calcMean();

    // The estimate procedures. The named estimators of the ball, a seen
    // player and the agent's own body (estimateBallPos, estimatePlayerPos,
    // estimateBodyPos) are thin wrappers over these, added with Ball, Player
    // and Body: they pass the object's members and the body's head
    // direction and position.
    //
    // Estimate by the ring sector of the target's seenDist and seenDir, seen
    // from observerPos with the head at headDir: cells of cellSize, the
    // region with its first constraint, the prior box of the target's pos,
    // vel, rand and posDeviation when posDeviation < PRIOR_BOX_MAX_DEVIATION
    // (read before deviation is written; the caller may pass the target's
    // own posDeviation), calcMean, clear. Returns (meanX, meanY); deviation
    // := 0.5 * sqrt(stdX^2 + stdY^2), computed in double. The ball uses
    // BALL_CELL_SIZE, a seen player PLAYER_CELL_SIZE.
    //
    // When the observation gives no region (a distance that is zero,
    // negative or not finite) the result is the target's pos and deviation
    // := its posDeviation: the estimate stays as it was.
    Vector estimateByRingSector(const Object& target, const Vector& observerPos, float headDir, float cellSize,
                                float& deviation, float quantizeStep);
    // Estimate of the agent's own position from the flags it sees (placed
    // by their updateBySee), with cells of cellSize (PLAYER_CELL_SIZE) and
    // the quantize step the caller passes: initAroundLandmarks, then the
    // prior box, calcMean, deviation and clear as above, from self's pos,
    // vel, rand and posDeviation. With no flag or no usable distance the
    // result is self's pos and deviation := its posDeviation.
    Vector estimateByLandmarks(const Object& self, const FieldFlag* const* flags, unsigned int count,
                               float headDir, float cellSize, float& deviation, float quantizeStep);
    // The agent's own position: estimateByLandmarks with the body's head
    // direction and PLAYER_CELL_SIZE (defined with Body, in BodyLocalize.cpp).
    Vector estimateBodyPos(const Body& body, const FieldFlag* const* flags, unsigned int count, float& deviation,
                           float quantizeStep);
    // The ball's position: estimateByRingSector of the ball seen from the
    // body's position and head direction, with BALL_CELL_SIZE (defined with
    // Ball, in Ball.cpp).
    Vector estimateBallPos(const Ball& ball, const Body& body, float& deviation, float quantizeStep);

    // A seen player's position: estimateByRingSector of the player seen
    // from the body's pos with the body's head direction, cells of
    // PLAYER_CELL_SIZE (defined with Player's estimation operations).
    Vector estimatePlayerPos(const Player& player, const Body& body, float& deviation, float quantizeStep);

    float getMeanX() const { return meanX; }
    float getMeanY() const { return meanY; }
    float getStdX() const { return stdX; }
    float getStdY() const { return stdY; }
    float getOriginX() const { return originX; }
    float getOriginY() const { return originY; }
    float getCellWidth() const { return cellWidth; }
    float getCellHeight() const { return cellHeight; }
    int getGeneration() const { return generation; }
    int getColumns() const { return columns; }
    int getRows() const { return rows; }
    float getCellSizeX() const { return cellSizeX; }
    float getCellSizeY() const { return cellSizeY; }
    // Whether cell (i, j) satisfied every constraint applied so far. Indexes
    // outside the grid give false.
    bool isSurviving(int i, int j) const;
    // The number of surviving cells (0 without cells).
    int countSurviving() const;

private:
    // The distance and direction intervals of one observation.
    struct Sector {
        float rMin;
        float rMax;
        float dirMin;
        float dirMax;
    };

    static bool observedSector(float seenDist, float seenDir, float headDir, float quantizeStep, Sector& sector);
    // Lays the bounding box of the positions centre + sign * polar(r, d) for
    // r in [rMin, rMax], d in [dirMin, dirMax]; false (and no cells) when
    // the box is not finite.
    bool initAroundSector(const Point& centre, float sign, const Sector& sector);
    // Keeps the cells whose v = sign * (cell centre - centre) lies in the
    // sector.
    int applySector(const Point& centre, float sign, const Sector& sector);
    void initWithCellSize(float x, float y, float width, float height, float sizeX, float sizeY);
    // Lays the region when its bounds are finite; otherwise clears.
    bool initBounds(float minX, float minY, float maxX, float maxY);
    // Samples the box [-halfX, halfX] x [-halfY, halfY] in steps of step,
    // places each sample with place(a, b, sample) and accepts the surviving
    // cell it hits; place returns false for a sample that surely misses the
    // grid. Accepts nothing when the lattice is empty or too large.
    template <class Place>
    int applySampledBox(float halfX, float halfY, float step, Place place);
    // Accepts each surviving cell for whose centre (x, y) accepts(x, y)
    // holds, then finishConstraint.
    template <class Test>
    int applyToSurvivingCells(Test accepts);
    // Accepts the cell hit by the point when it survives; 1 if so, else 0.
    int acceptAt(float x, float y);
    // Raises generation when the constraint accepted something.
    int finishConstraint(int accepted);
    float cellCentreX(int i) const;
    float cellCentreY(int j) const;
    // The estimators' prior box from the object's previous estimate, when
    // its posDeviation is below PRIOR_BOX_MAX_DEVIATION.
    void applyPrior(const Object& object);
    // calcMean, the result and its deviation, clear.
    Vector finishEstimate(float& deviation);

    // columns x rows counters, cell (i, j) at index i + j * columns.
    std::vector<int> cells;
    float meanX;
    float meanY;
    float stdX;
    float stdY;
    float originX;
    float originY;
    float cellWidth;
    float cellHeight;
    int generation;
    int columns;
    int rows;
    float cellSizeX;
    float cellSizeY;
};

// The process-wide grid that the estimators of the ball, the players and the
// body share; it holds cells only during one estimate.
extern CellGrid cellGrid;

#endif
