/*
 * Estimates an object's position by laying a grid of counters over the region where a quantised
 * observation allows it to be, then narrowing that region with one constraint after another. A
 * region builder sizes the grid and usually applies the first constraint. Sector, box and velocity
 * tests then visit only cells whose counter equals generation, and finishConstraint advances
 * generation whenever a test accepted a cell. calcMean reduces the survivors to a mean and a
 * spread, and finishEstimate clears the grid. Each estimate on the shared cellGrid therefore runs
 * builder, constraints and result in that order.
 */
#include "worldmodel/CellGrid.h"

#include "foundation/Angle.h"
#include "foundation/Assert.h"
#include "worldmodel/FieldFlag.h"
#include "worldmodel/Object.h"

#include <algorithm>
#include <cmath>

// Shared by every estimator and cleared at the end of each estimate, so two estimates cannot be
// interleaved on it.
CellGrid cellGrid;

namespace {

// Turns a deviation into a per-axis half extent, s = deviation / sqrt(2): a square with half side
// s has a half diagonal equal to the deviation.
constexpr double SQRT_2 = 1.4142135623730951;
// A direction is reported in whole degrees: the true one lies within this.
constexpr float DIRECTION_HALF_INTERVAL = 0.5f;
// Margin around the fine region of the relative box, metres.
constexpr float RELATIVE_BOX_MARGIN = 0.14f;
// Quantisation of the distance change rate, and its tolerance.
constexpr float DIST_CHANGE_STEP = 0.02f;
// Tolerance of the direction change, degrees per cycle.
constexpr float DIR_CHANGE_TOLERANCE = 0.2f;

// floor(extent / size + 1), at most MAX_CELLS_PER_SIDE.
int cellCount(float extent, float size)
{
    // Example: extent 1.0 and size 0.18 give floor(5.56 + 1) = 6 cells of width 0.167, slightly
    // under the nominal size. An extent of 0 still gives one cell.
    const float count = std::floor(extent / size + 1);
    // Written as a negation so that NaN and infinity also yield the cap instead of reaching an
    // undefined float-to-int cast.
    if (!(count < CellGrid::MAX_CELLS_PER_SIDE))
        return CellGrid::MAX_CELLS_PER_SIDE;
    return static_cast<int>(count);
}

bool isFinite(float a, float b, float c, float d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Smallest box holding a set of points.
struct Bounds {
    float minX;
    float minY;
    float maxX;
    float maxY;

    // Starts as the degenerate box of one point; each widen only moves a side outward.
    explicit Bounds(Point first) : minX(first.x), minY(first.y), maxX(first.x), maxY(first.y) {}

    void widenX(float x)
    {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }

    void widenY(float y)
    {
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }

    void widen(Point p)
    {
        widenX(p.x);
        widenY(p.y);
    }
};

}

CellGrid::CellGrid()
    : meanX(0),
      meanY(0),
      stdX(0),
      stdY(0),
      originX(0),
      originY(0),
      cellWidth(0),
      cellHeight(0),
      generation(0),
      columns(0),
      rows(0),
      cellSizeX(BALL_CELL_SIZE),
      cellSizeY(BALL_CELL_SIZE)
{
}

void CellGrid::reset()
{
    *this = CellGrid();
}

float CellGrid::quantize(float value, float step)
{
    // Example: value 0.37 with step 0.1 gives rint(3.7) = 4, so 0.4. Under the default rounding
    // mode, rint sends halves to the even neighbour.
    return step * std::rint(value / step);
}

bool CellGrid::distanceRange(float dist, float step, float& rMin, float& rMax)
{
    // The negated comparison also rejects NaN.
    if (!(dist > 0) || !std::isfinite(dist))
        return false;
    // Example: dist 10 with step 0.1 gives ln 10 = 2.3026, quantised to 2.3, so the ends are
    // exp(2.25) = 9.49 and exp(2.35) = 10.49.
    const float level = quantize(std::log(dist), step);
    const float r1 = std::exp(level - step / 2);
    const float r2 = std::exp(level + step / 2);
    if (!std::isfinite(r1) || !std::isfinite(r2))
        return false;
    // min and max keep rMin <= rMax even when a negative step puts r1 above r2.
    rMin = std::min(r1, r2);
    rMax = std::max(r1, r2);
    return true;
}

// ---- Region set-up ----

void CellGrid::init(float x, float y, float width, float height)
{
    // Uses the sizes stored by setCellSize or setCellSizeByMode, so those must be set before the
    // region is built.
    initWithCellSize(x, y, width, height, cellSizeX, cellSizeY);
}

void CellGrid::initCentered(float cx, float cy, float width, float height)
{
    init(cx - width / 2, cy - height / 2, width, height);
}

void CellGrid::initFine(float x, float y, float width, float height)
{
    initWithCellSize(x, y, width, height, FINE_CELL_SIZE, FINE_CELL_SIZE);
}

void CellGrid::initWithCellSize(float x, float y, float width, float height, float sizeX, float sizeY)
{
    ASSERT(isFinite(x, y, width, height));
    ASSERT(width >= 0 && height >= 0);
    ASSERT(sizeX > 0 && sizeY > 0);
    clear();
    originX = x;
    originY = y;
    columns = cellCount(width, sizeX);
    rows = cellCount(height, sizeY);
    // A zero width gives cellWidth 0, so every column's centre sits at originX.
    cellWidth = width / static_cast<float>(columns);
    cellHeight = height / static_cast<float>(rows);
    meanX = x + width / 2;
    meanY = y + height / 2;
    // The product is taken in size_t so it cannot overflow int. The cell-count cap keeps it at
    // most a million.
    cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    // Every counter 0 with generation 0 means every cell survives until a constraint accepts
    // something.
    generation = 0;
}

bool CellGrid::initBounds(float minX, float minY, float maxX, float maxY)
{
    // Extents are computed before the check, so an overflowing or NaN difference is caught there
    // rather than by the assertions in initWithCellSize.
    const float width = maxX - minX;
    const float height = maxY - minY;
    if (!isFinite(minX, minY, width, height)) {
        clear();
        return false;
    }
    init(minX, minY, width, height);
    return true;
}

void CellGrid::clear()
{
    // The buffer keeps its capacity for the next region.
    cells.clear();
    columns = 0;
    rows = 0;
}

// Restarts the constraint sequence on the same region without recomputing its geometry.
void CellGrid::resetCells()
{
    std::fill(cells.begin(), cells.end(), 0);
    generation = 0;
}

void CellGrid::setCellSizeByMode(int mode)
{
    const float size = mode == 1 ? PLAYER_CELL_SIZE : BALL_CELL_SIZE;
    setCellSize(size, size);
}

void CellGrid::setCellSize(float sizeX, float sizeY)
{
    ASSERT(sizeX > 0 && sizeY > 0 && std::isfinite(sizeX) && std::isfinite(sizeY));
    cellSizeX = sizeX;
    cellSizeY = sizeY;
}

float CellGrid::cellCentreX(int i) const
{
    // Example: originX 2, cellWidth 0.2 and i = 3 give 2 + 3.5 * 0.2 = 2.7.
    return originX + (static_cast<float>(i) + 0.5f) * cellWidth;
}

float CellGrid::cellCentreY(int j) const
{
    return originY + (static_cast<float>(j) + 0.5f) * cellHeight;
}

bool CellGrid::isSurviving(int i, int j) const
{
    if (i < 0 || i >= columns || j < 0 || j >= rows)
        return false;
    // Row-major layout: column i of row j.
    return cells[static_cast<std::size_t>(i + j * columns)] == generation;
}

int CellGrid::countSurviving() const
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), generation));
}

int CellGrid::finishConstraint(int accepted)
{
    // Example: at generation 2, accepted cells went from 2 to 3 and generation becomes 3, so only
    // they still match. With nothing accepted, no counter moved and generation stays.
    if (accepted > 0)
        ++generation;
    return accepted;
}

// ---- Ring and sector constraints ----

bool CellGrid::observedSector(float seenDist, float seenDir, float headDir, float quantizeStep, Sector& sector)
{
    if (!distanceRange(seenDist, quantizeStep, sector.rMin, sector.rMax))
        return false;
    // Example: seenDir 30 and headDir 10 give the interval [39.5, 40.5].
    sector.dirMin = seenDir + headDir - DIRECTION_HALF_INTERVAL;
    sector.dirMax = seenDir + headDir + DIRECTION_HALF_INTERVAL;
    return true;
}

template <class Test>
int CellGrid::applyToSurvivingCells(Test accepts)
{
    int accepted = 0;
    for (int j = 0; j < rows; ++j) {
        const float y = cellCentreY(j);
        for (int i = 0; i < columns; ++i) {
            int& cell = cells[static_cast<std::size_t>(i + j * columns)];
            // The survival check comes first, so the test never runs for cells that have already
            // dropped out.
            if (cell == generation && accepts(cellCentreX(i), y)) {
                ++cell;
                ++accepted;
            }
        }
    }
    return finishConstraint(accepted);
}

int CellGrid::applySector(const Point& centre, float sign, const Sector& sector)
{
    return applyToSurvivingCells([&](float x, float y) {
        // With sign +1, v runs from the centre to the cell. With -1 it runs from the cell to the
        // centre, which matches a landmark's seen direction measured from the agent.
        const float vx = sign * (x - centre.x);
        const float vy = sign * (y - centre.y);
        const float dist = static_cast<float>(std::hypot(static_cast<double>(vx), static_cast<double>(vy)));
        return sector.rMin < dist && dist < sector.rMax &&
               isAngleBetween(sector.dirMin, sector.dirMax, atan2Deg(vy, vx));
    });
}

int CellGrid::applyRingSector(float seenDist, float seenDir, float headDir, const Vector& observerPos,
                              float quantizeStep)
{
    Sector sector;
    if (!observedSector(seenDist, seenDir, headDir, quantizeStep, sector))
        return 0;
    return applySector(observerPos.asPoint(), 1, sector);
}

int CellGrid::applyLandmarkRing(const Object& landmark, float headDir, float quantizeStep)
{
    Sector sector;
    if (!observedSector(landmark.getSeenDist(), landmark.getSeenDir(), headDir, quantizeStep, sector))
        return 0;
    return applySector(landmark.getPos().asPoint(), -1, sector);
}

bool CellGrid::initAroundSector(const Point& centre, float sign, const Sector& sector)
{
    // A candidate position centre + sign * polar(r, d).
    auto place = [&](float r, float d) {
        Vector offset;
        offset.setByPolar(r, d);
        return Point(centre.x + sign * offset.getX(), centre.y + sign * offset.getY());
    };
    // Only the outer arc can reach beyond the four corners, so the axis checks below use rMax
    // alone. With sign -1 a point placed at 90 lies below the centre, which widenY accepts as
    // well.
    Bounds bounds(place(sector.rMin, sector.dirMin));
    bounds.widen(place(sector.rMin, sector.dirMax));
    bounds.widen(place(sector.rMax, sector.dirMin));
    bounds.widen(place(sector.rMax, sector.dirMax));
    // The arc bulges beyond its corners where it crosses an axis direction.
    if (isAngleBetween(sector.dirMin, sector.dirMax, 90))
        bounds.widenY(place(sector.rMax, 90).y);
    if (isAngleBetween(sector.dirMin, sector.dirMax, 270))
        bounds.widenY(place(sector.rMax, -90).y);
    if (isAngleBetween(sector.dirMin, sector.dirMax, 0))
        bounds.widenX(place(sector.rMax, 0).x);
    if (isAngleBetween(sector.dirMin, sector.dirMax, 180))
        bounds.widenX(place(sector.rMax, 180).x);
    return initBounds(bounds.minX, bounds.minY, bounds.maxX, bounds.maxY);
}

bool CellGrid::initAroundRingSector(float seenDist, float seenDir, float headDir, const Vector& observerPos,
                                    float quantizeStep)
{
    Sector sector;
    if (!observedSector(seenDist, seenDir, headDir, quantizeStep, sector)) {
        clear();
        return false;
    }
    if (!initAroundSector(observerPos.asPoint(), 1, sector))
        return false;
    // The count is ignored here. If nothing is accepted, generation stays 0 and the whole region
    // survives.
    applySector(observerPos.asPoint(), 1, sector);
    return true;
}

bool CellGrid::initAroundLandmarks(const FieldFlag* const* landmarks, unsigned int count, float headDir,
                                   float quantizeStep)
{
    // distanceRange serves only as a filter here, and its interval is discarded.
    std::vector<const Object*> usable;
    usable.reserve(count);
    for (unsigned int k = 0; k < count; ++k) {
        ASSERT(landmarks[k] != nullptr);
        float rMin;
        float rMax;
        if (distanceRange(landmarks[k]->getSeenDist(), quantizeStep, rMin, rMax))
            usable.push_back(landmarks[k]);
    }
    if (usable.empty()) {
        clear();
        return false;
    }
    // Nearest first; equal distances keep their order.
    std::stable_sort(usable.begin(), usable.end(),
                     [](const Object* a, const Object* b) { return a->getSeenDist() < b->getSeenDist(); });

    const Object& nearest = *usable.front();
    Sector sector;
    // Cannot fail, since the nearest landmark passed distanceRange with the same step.
    observedSector(nearest.getSeenDist(), nearest.getSeenDir(), headDir, quantizeStep, sector);
    if (!initAroundSector(nearest.getPos().asPoint(), -1, sector))
        return false;
    // The nearest landmark's ring is applied again, this time on its own region. Example: if the
    // rings accept 120, then 0, then 3 cells, the loop stops after the third. The ring that
    // accepted 0 left the grid unchanged.
    for (const Object* landmark : usable) {
        const int accepted = applyLandmarkRing(*landmark, headDir, quantizeStep);
        if (accepted >= 1 && accepted <= LANDMARK_STOP_CELLS)
            break;
    }
    return true;
}

// ---- Box constraints ----

int CellGrid::acceptAt(float x, float y)
{
    // Example: originX 0, cellWidth 0.2 and x = -0.1 give column -0.5, which truncates to cell 0.
    // x = -0.25 gives -1.25 and is rejected.
    const float column = (x - originX) / cellWidth;
    const float row = (y - originY) / cellHeight;
    // The index is the quotient truncated towards zero, so a quotient in
    // (-1, 0) is still cell 0; anything else outside [0, count) (NaN too)
    // lies outside the grid.
    if (!(column > -1 && column < static_cast<float>(columns) && row > -1 && row < static_cast<float>(rows)))
        return 0;
    int& cell = cells[static_cast<std::size_t>(static_cast<int>(column) + static_cast<int>(row) * columns)];
    // A second sample landing in an already accepted cell finds it at generation + 1 and returns
    // 0, so each cell counts once.
    if (cell != generation)
        return 0;
    ++cell;
    return 1;
}

template <class Place>
int CellGrid::applySampledBox(float halfX, float halfY, float step, Place place)
{
    // Negated comparisons also turn NaN extents or a NaN step away.
    if (cells.empty() || !(step > 0) || !(halfX >= 0) || !(halfY >= 0))
        return 0;
    // Example: halfX 1, halfY 0.5 and step 0.1 give 21 * 11 = 231 samples.
    const double samples = (2.0 * halfX / step + 1) * (2.0 * halfY / step + 1);
    if (!(samples <= MAX_BOX_SAMPLES))
        return 0;
    int accepted = 0;
    Point sample;
    for (float a = -halfX; a <= halfX; a += step) {
        for (float b = -halfY; b <= halfY; b += step) {
            if (place(a, b, sample))
                accepted += acceptAt(sample.x, sample.y);
        }
    }
    return finishConstraint(accepted);
}

int CellGrid::applyPriorBox(float px, float py, float vx, float vy, float rand, float deviation, float extra)
{
    // Example: deviation 0.7 gives s = 0.495. With vx 1 and rand 0.1, halfX is then 0.1 + 0.495 =
    // 0.595.
    const float s = static_cast<float>((deviation + extra) / SQRT_2);
    const float halfX = vx * rand + s;
    const float halfY = vy * rand + s;
    // Example: cellWidth 0.167, cellHeight 0.2 and sizes of 0.18 give max(0.167, 0.09, 0.09) =
    // 0.167.
    const float step = std::max({std::min(cellWidth, cellHeight), cellSizeX / 2, cellSizeY / 2});
    const float turn = -Vector(vx, vy).getDirection();

    // Placing a sample exactly (through the polar form) is costly, and most
    // samples of a large box miss the small region of a ring sector. A
    // sample whose approximate place (one rotation in double) lies clearly
    // outside the cells it could index is skipped: the margin is far above
    // the rounding of the exact placement, so the result is the same.
    // Truncation towards zero indexes one cell beyond the low sides.
    const double cosTurn = std::cos(turn * RADIANS_PER_DEGREE);
    const double sinTurn = std::sin(turn * RADIANS_PER_DEGREE);
    // Left and bottom reach one cell further because truncation maps quotients in (-1, 0) to cell
    // 0.
    const double left = originX - cellWidth;
    const double right = originX + static_cast<double>(columns) * cellWidth;
    const double bottom = originY - cellHeight;
    const double top = originY + static_cast<double>(rows) * cellHeight;
    // The margin grows with the magnitudes involved, since rounding of float coordinates grows
    // with them.
    const double scale = std::fabs(px) + std::fabs(py) + std::fabs(left) + std::fabs(right) + std::fabs(bottom) +
                         std::fabs(top) + halfX + halfY;
    const double margin = 1e-3 + 1e-4 * scale;
    return applySampledBox(halfX, halfY, step, [&](float a, float b, Point& sample) {
        const double x = px + a * cosTurn - b * sinTurn;
        const double y = py + a * sinTurn + b * cosTurn;
        if (x < left - margin || x > right + margin || y < bottom - margin || y > top + margin)
            return false;
        // Only samples that pass the cheap test pay for the exact placement through
        // Vector::rotate.
        Vector placed(a, b);
        placed.rotate(turn);
        sample = Point(placed.getX() + px, placed.getY() + py);
        return true;
    });
}

namespace {

// A sample (a, b) of the relative box around (x, y), placed in the head's
// frame: rotated by the direction of (x, y), moved by (x, y), rotated by
// minus the head direction.
Point placeRelative(float a, float b, const Vector& relative, float headDir)
{
    Vector sample(a, b);
    sample.rotate(relative.getDirection());
    sample = Vector(sample.getX() + relative.getX(), sample.getY() + relative.getY());
    sample.rotate(-headDir);
    return sample.asPoint();
}

}

int CellGrid::applyRelativeBox(float x, float y, float headDir, float rand, float deviation)
{
    const float s = static_cast<float>(deviation / SQRT_2);
    const Vector relative(x, y);
    // Unlike applyPriorBox, the step has no floor at half the nominal cell size, so it follows the
    // fine cells.
    return applySampledBox(x * rand + s, y * rand + s, std::min(cellWidth, cellHeight),
                           [&](float a, float b, Point& sample) {
                               sample = placeRelative(a, b, relative, headDir);
                               return true;
                           });
}

bool CellGrid::initAroundRelativeBox(float x, float y, float headDir, float rand, float deviation)
{
    const float s = static_cast<float>(deviation / SQRT_2);
    const float halfX = x * rand + s;
    const float halfY = y * rand + s;
    const Vector relative(x, y);
    // Rotations and translations map the rectangle to a parallelogram, and its bounding box is
    // spanned by the four placed corners.
    Bounds bounds(placeRelative(-halfX, -halfY, relative, headDir));
    bounds.widen(placeRelative(-halfX, halfY, relative, headDir));
    bounds.widen(placeRelative(halfX, -halfY, relative, headDir));
    bounds.widen(placeRelative(halfX, halfY, relative, headDir));
    const float minX = bounds.minX - RELATIVE_BOX_MARGIN;
    const float minY = bounds.minY - RELATIVE_BOX_MARGIN;
    const float width = bounds.maxX + RELATIVE_BOX_MARGIN - minX;
    const float height = bounds.maxY + RELATIVE_BOX_MARGIN - minY;
    if (!isFinite(minX, minY, width, height)) {
        clear();
        return false;
    }
    // initFine leaves cellSizeX and cellSizeY alone, so later calls to init go back to the nominal
    // sizes.
    initFine(minX, minY, width, height);
    return true;
}

int CellGrid::applyVelocityBand(const Vector& rel, float distChange, float dirChange, float quantizeStep)
{
    const float dist = rel.getMagnitude();
    float rMin;
    float rMax;
    if (!distanceRange(dist, quantizeStep, rMin, rMax))
        return 0;
    // Example: dist 10 with step 0.1 gives rMin 9.49 and rMax 10.49. distChange 0.5 then gives
    // quantised rates 0.04 and 0.06, so the radial band runs from 0.38 to 0.62.
    const float rateMin = quantize(distChange / rMax, DIST_CHANGE_STEP);
    const float rateMax = quantize(distChange / rMin, DIST_CHANGE_STEP);
    const float radialMin = dist * rateMin - DIST_CHANGE_STEP;
    const float radialMax = rateMax * dist + DIST_CHANGE_STEP;
    const float turnMin = -dirChange - quantizeStep / 2 - DIR_CHANGE_TOLERANCE;
    const float turnMax = -dirChange + quantizeStep / 2 + DIR_CHANGE_TOLERANCE;
    // dist is positive here, because distanceRange succeeded.
    const float ux = rel.getX() / dist;
    const float uy = rel.getY() / dist;
    return applyToSurvivingCells([&](float vx, float vy) {
        // The component of the candidate velocity along rel.
        const float radial = vx * ux + vy * uy;
        // The component across rel, divided by the distance: the angular rate in degrees.
        const double turn = DEGREES_PER_RADIAN * ((vy * ux - vx * uy) / dist);
        return radialMin <= radial && radial <= radialMax && turnMin <= turn && turn <= turnMax;
    });
}

// ---- Result ----

void CellGrid::calcMean()
{
    // Sums are kept in double, since squares of field coordinates summed over many cells lose
    // precision in float.
    double sumX = 0;
    double sumY = 0;
    double sumX2 = 0;
    double sumY2 = 0;
    int count = 0;
    for (int j = 0; j < rows; ++j) {
        const double y = cellCentreY(j);
        for (int i = 0; i < columns; ++i) {
            if (cells[static_cast<std::size_t>(i + j * columns)] != generation)
                continue;
            const double x = cellCentreX(i);
            sumX += x;
            sumY += y;
            sumX2 += x * x;
            sumY2 += y * y;
            ++count;
        }
    }
    // Without surviving cells, the previous mean and spread are kept.
    if (count == 0)
        return;
    const double averageX = sumX / count;
    const double averageY = sumY / count;
    // While nothing was accepted every cell counts as surviving; the mean
    // then stays at the region's centre.
    if (generation > 0) {
        meanX = static_cast<float>(averageX);
        meanY = static_cast<float>(averageY);
    }
    // fabs keeps a variance that rounding pushed slightly below zero from producing NaN.
    stdX = static_cast<float>(std::sqrt(std::fabs(sumX2 / count - averageX * averageX)));
    stdY = static_cast<float>(std::sqrt(std::fabs(sumY2 / count - averageY * averageY)));
}

// ---- Estimates ----

void CellGrid::applyPrior(const Object& object)
{
    // The prior box's own count is not used. If it accepts nothing, the earlier constraints stand.
    if (object.getPosDeviation() < PRIOR_BOX_MAX_DEVIATION)
        applyPriorBox(object.getPos().getX(), object.getPos().getY(), object.getVel().getX(),
                      object.getVel().getY(), object.getRand(), object.getPosDeviation(), 0);
}

Vector CellGrid::finishEstimate(float& deviation)
{
    calcMean();
    const Vector result(meanX, meanY);
    // Example: stdX 0.3 and stdY 0.4 give sqrt(0.25) = 0.5, so deviation 0.25.
    const double spread = static_cast<double>(stdX) * stdX + static_cast<double>(stdY) * stdY;
    deviation = static_cast<float>(0.5 * std::sqrt(spread));
    // Clearing after the result has been read leaves the shared grid without cells between
    // estimates.
    clear();
    return result;
}

Vector CellGrid::estimateByRingSector(const Object& target, const Vector& observerPos, float headDir,
                                      float cellSize, float& deviation, float quantizeStep)
{
    // The size is stored before the builder runs, because init reads it, and it stays in place for
    // later calls.
    setCellSize(cellSize, cellSize);
    if (!initAroundRingSector(target.getSeenDist(), target.getSeenDir(), headDir, observerPos, quantizeStep)) {
        // Written only on this path or by finishEstimate, so applyPrior has already read the
        // target's own posDeviation.
        deviation = target.getPosDeviation();
        return target.getPos();
    }
    applyPrior(target);
    return finishEstimate(deviation);
}

Vector CellGrid::estimateByLandmarks(const Object& self, const FieldFlag* const* flags, unsigned int count,
                                     float headDir, float cellSize, float& deviation, float quantizeStep)
{
    setCellSize(cellSize, cellSize);
    if (!initAroundLandmarks(flags, count, headDir, quantizeStep)) {
        deviation = self.getPosDeviation();
        return self.getPos();
    }
    // Applied after the landmark rings, as a narrowing of the region they left.
    applyPrior(self);
    return finishEstimate(deviation);
}
