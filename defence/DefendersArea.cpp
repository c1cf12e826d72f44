/*
 * Places seven defensive areas and their reference points from the world model's fast intercept
 * results and the ball position. referenceBallPoint picks the point to follow. getDefenseLine and
 * getCenterY derive the line's x and the centre y from that point, and backLineSpan gives the back
 * line's y range from the ball's x. calculate stores the line, centre, depth and midfield half
 * width and appends the reference points. getArea, getReferencePoint and getPlayerArea read that
 * stored state, so calculate must run before them.
 */
#include "defence/DefendersArea.h"

#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

namespace {

// Our goal line and the share of the way from it to the reach point where
// the defence line stands (the float nearest 2/3).
constexpr float GOAL_LINE_X = -52.5f;
// Example: a reach point at x 10 gives (10 + 52.5) × 2/3 − 52.5 ≈ −10.83 before the limits below.
constexpr float LINE_SHARE = 0.6666667f;
// An opponent's reach point short of this x counts 7 m nearer to our goal.
constexpr float OPPONENT_CORRECTION_LIMIT = 20;
constexpr float OPPONENT_CORRECTION = 7;
// Limits of the defence line; with the ball behind BALL_DEEP_X the line
// stands one metre in front of it, but not behind DEEPEST_LINE.
constexpr float LINE_MAX = 0;
constexpr float LINE_MIN = -46;
constexpr float BALL_DEEP_X = -47;
constexpr float BALL_DEEP_OFFSET = 1;
constexpr float DEEPEST_LINE = -49;
// The centre of the areas follows this share of the reach point's y.
constexpr float CENTER_SHARE = 0.25f;
// The back line's half span: SPAN_GROWTH x (ball x + 52.5) + SPAN_BASE,
// kept within y -SPAN_LIMIT to SPAN_LIMIT.
constexpr float SPAN_GROWTH = 0.125f;
constexpr float SPAN_BASE = 10;
constexpr float SPAN_LIMIT = 30;
// Depth of a strip: (defence line + DEPTH_OFFSET) / DEPTH_DIVISOR; the
// midfield boxes are MIDFIELD_DEPTH_SHARE strips deep.
constexpr double DEPTH_OFFSET = 100;
constexpr double DEPTH_DIVISOR = 7;
constexpr double MIDFIELD_DEPTH_SHARE = 1.5;
// Midfield half width: MIDFIELD_BASE + (ball x + MIDFIELD_OFFSET) / MIDFIELD_DIVISOR.
constexpr double MIDFIELD_BASE = 4;
constexpr double MIDFIELD_OFFSET = 104;
constexpr double MIDFIELD_DIVISOR = 15;
constexpr int BACK_POINT_COUNT = 4;
constexpr int BACK_STRIP_COUNT = 5;
// The danger field in which the reference points lean towards the ball.
const Rectangle DANGER_FIELD(Point(-53, 34), Point(-34, -34));
// A player area reaches this far in front of its reference point, and the
// outer back-line areas this much further to the side lines.
constexpr float PLAYER_AREA_FRONT = 5;
constexpr float PLAYER_AREA_SIDE = 10;

// Half the y distance between two points, whatever their x, so a player area ends midway to each
// neighbouring reference point.
float gap(Point a, Point b)
{
    return std::fabs(a.y - b.y) / 2;
}

}

DefendersArea::DefendersArea(const WorldModel& worldModel, int areaCount)
    : worldModel(worldModel),
      areaCount(areaCount),
      backPointCount(0),
      midfieldPointCount(0),
      defenseLine(0),
      centerY(0),
      depth(0),
      midfieldHalfWidth(0)
{
}

// This table differs from getReferencePoint's index table. Number 7 has area 2 here (the middle
// strip) but reference point 4 (the back-line centre), and numbers 4 and 5 have areas 3 and 4 but
// points 2 and 3.
int DefendersArea::getAreaOfUniformNumber(int unum)
{
    switch (unum) {
    case 2:
        return 0;
    case 3:
        return 1;
    case 7:
        return 2;
    case 4:
        return 3;
    case 5:
        return 4;
    case 6:
        return 5;
    case 8:
        return 6;
    default:
        return NO_AREA;
    }
}

Point DefendersArea::referenceBallPoint(bool& opponentFirst) const
{
    const std::vector<FastICResult>& results = worldModel.getFastIC().getResults();
    // With no results the ball's current position is followed and opponentFirst is false, so the
    // opponent correction in getDefenseLine cannot apply.
    if (results.empty()) {
        opponentFirst = false;
        return worldModel.getBall()->getPos().asPoint();
    }
    opponentFirst = !results.front().teammate;
    return results.front().reachPoint;
}

float DefendersArea::getCenterY() const
{
    bool opponentFirst = false;
    return CENTER_SHARE * referenceBallPoint(opponentFirst).y;
}

float DefendersArea::getDefenseLine() const
{
    bool opponentFirst = false;
    float rx = referenceBallPoint(opponentFirst).x;
    if (opponentFirst && rx < OPPONENT_CORRECTION_LIMIT)
        rx -= OPPONENT_CORRECTION;
    // Example: an opponent wins the ball at x 10, which is below 20, so rx becomes 3. The line is
    // (3 + 52.5) × 2/3 − 52.5 = −15.5, which already lies within −46 to 0.
    float line = (rx - GOAL_LINE_X) * LINE_SHARE + GOAL_LINE_X;
    if (line > LINE_MAX)
        line = LINE_MAX;
    if (line < LINE_MIN)
        line = LINE_MIN;
    const float ballX = worldModel.getBall()->getPos().getX();
    // This check runs after the clamp, so a deep ball can put the line behind LINE_MIN. Example: a
    // ball at x −48 gives −47, and a ball at x −51 gives −50, which is raised to −49.
    if (ballX < BALL_DEEP_X) {
        line = ballX + BALL_DEEP_OFFSET;
        if (line < DEEPEST_LINE)
            line = DEEPEST_LINE;
    }
    return line;
}

void DefendersArea::backLineSpan(float center, float& lo, float& hi) const
{
    // Example: a ball at x −12.5 gives u 40 and a half span of 15. With centre 20, hi is 35, which
    // passes 30, so both ends shift down by 5 to give 0 to 30. The span keeps its width unless it
    // is wider than 60.
    const float u = worldModel.getBall()->getPos().getX() - GOAL_LINE_X;
    lo = center - (SPAN_GROWTH * u + SPAN_BASE);
    hi = center + SPAN_GROWTH * u + SPAN_BASE;
    if (lo < -SPAN_LIMIT) {
        hi += -SPAN_LIMIT - lo;
        lo = -SPAN_LIMIT;
        if (hi > SPAN_LIMIT)
            hi = SPAN_LIMIT;
    } else if (hi > SPAN_LIMIT) {
        lo -= hi - SPAN_LIMIT;
        hi = SPAN_LIMIT;
        if (lo < -SPAN_LIMIT)
            lo = -SPAN_LIMIT;
    }
}

void DefendersArea::calculate()
{
    centerY = getCenterY();
    defenseLine = getDefenseLine();
    const float ballX = worldModel.getBall()->getPos().getX();
    // Example: a line at −15.5 gives a depth of 84.5 / 7 ≈ 12.07, and a ball at x 0 gives a half
    // width of 4 + 104 / 15 ≈ 10.93.
    depth = (defenseLine + DEPTH_OFFSET) / DEPTH_DIVISOR;
    midfieldHalfWidth = MIDFIELD_BASE + (ballX + MIDFIELD_OFFSET) / MIDFIELD_DIVISOR;

    float lo = 0;
    float hi = 0;
    backLineSpan(centerY, lo, hi);
    backPointCount = BACK_POINT_COUNT;
    // Dividing by 3 puts the first of the four points at lo and the last at hi. The back-line
    // centre is then appended as the fifth point (index 4).
    const float step = (hi - lo) / (BACK_POINT_COUNT - 1);
    for (int i = 0; i < BACK_POINT_COUNT; ++i)
        referencePoints.emplace_back(defenseLine, lo + static_cast<float>(i) * step);
    referencePoints.emplace_back(defenseLine, centerY);

    // With 7 areas this is 2, and the midfield points sit at centerY − width and centerY + width.
    // With one or fewer, a single point goes at centerY.
    midfieldPointCount = areaCount - BACK_STRIP_COUNT;
    const float midfieldX = static_cast<float>(defenseLine + depth);
    if (midfieldPointCount > 1) {
        const double width = midfieldHalfWidth;
        const double spacing = 2 * width / (midfieldPointCount - 1);
        for (int i = 0; i < midfieldPointCount; ++i)
            referencePoints.emplace_back(midfieldX, static_cast<float>(centerY - width + i * spacing));
    } else {
        referencePoints.emplace_back(midfieldX, centerY);
    }
}

std::optional<Rectangle> DefendersArea::getArea(int index) const
{
    if (!isArea(index))
        return std::nullopt;
    // The line and span of the back strips are recomputed from the model now, while the depth
    // comes from calculate(). The span is cut into five equal strips from lo. Example: a span of 0
    // to 30 gives strips 6 wide, and strip 2 runs from y 12 to 18.
    if (index < BACK_STRIP_COUNT) {
        const float line = getDefenseLine();
        float lo = 0;
        float hi = 0;
        backLineSpan(getCenterY(), lo, hi);
        const float strip = (hi - lo) / BACK_STRIP_COUNT;
        return Rectangle(Point(line, lo + static_cast<float>(index) * strip),
                         Point(static_cast<float>(line + depth), lo + static_cast<float>(index + 1) * strip));
    }
    // Box 0 spans y from centerY − width to centerY, and box 1 from centerY to centerY + width.
    // Both start at the stored midfield line and are 1.5 depths deep.
    const int box = index - BACK_STRIP_COUNT;
    const double x0 = defenseLine + depth;
    const double width = midfieldHalfWidth;
    return Rectangle(Point(static_cast<float>(x0), static_cast<float>(centerY - width + box * width)),
                     Point(static_cast<float>(x0 + MIDFIELD_DEPTH_SHARE * depth),
                           static_cast<float>(centerY + box * width)));
}

Point DefendersArea::storedPoint(int index) const
{
    // This check also covers use before calculate(), when the vector is still empty.
    if (index < 0 || index >= static_cast<int>(referencePoints.size()))
        return Point(0, 0);
    return referencePoints[static_cast<size_t>(index)];
}

Point DefendersArea::getReferencePoint(int unum) const
{
    // Unknown numbers keep −1, which storedPoint turns into (0, 0) before the shift below is
    // applied.
    int index = -1;
    switch (unum) {
    case 2:
        index = 0;
        break;
    case 3:
        index = 1;
        break;
    case 4:
        index = 2;
        break;
    case 5:
        index = 3;
        break;
    case 7:
        index = 4;
        break;
    case 6:
        index = 5;
        break;
    case 8:
        index = 6;
        break;
    default:
        break;
    }
    Point point = storedPoint(index);
    const Point ball = worldModel.getBall()->getPos().asPoint();
    // Example: a ball at y 20 moves the point 3 up in y, and a ball at y −20 moves it 3 down. A
    // ball at exactly y 0 takes the else branch and moves the point 1 down.
    if (DANGER_FIELD.isInRectangle(ball)) {
        if (ball.y > 0)
            point.y += ball.y / 10 + 1;
        else
            point.y += ball.y / 10 - 1;
    }
    return point;
}

Rectangle DefendersArea::getPlayerArea(int unum) const
{
    // p carries the danger-field shift, but the gaps come from the unshifted stored points, so the
    // shift moves the rectangle without changing its height.
    const Point p = getReferencePoint(unum);
    const Point p0 = storedPoint(0);
    const Point p1 = storedPoint(1);
    const Point p2 = storedPoint(2);
    const Point p3 = storedPoint(3);
    const Point p4 = storedPoint(4);
    const Point p5 = storedPoint(5);
    const Point p6 = storedPoint(6);
    float left = GOAL_LINE_X;
    float up = 0;
    float down = 0;
    // Numbers 2 and 5, at the ends of the back line, get 10 m more on their outer side. Numbers 6
    // and 8 share the half gap between points 5 and 6 and start 5 m behind point 6 rather than at
    // the goal line. Any other number keeps zero height, running from the goal line to 5 m in
    // front of p.
    switch (unum) {
    case 2:
        up = gap(p1, p0);
        down = gap(p1, p0) + PLAYER_AREA_SIDE;
        break;
    case 3:
        up = gap(p4, p1);
        down = gap(p1, p0);
        break;
    case 7:
        up = gap(p4, p2);
        down = gap(p4, p1);
        break;
    case 4:
        up = gap(p3, p2);
        down = gap(p2, p4);
        break;
    case 5:
        up = gap(p2, p3);
        down = gap(p2, p3) + PLAYER_AREA_SIDE;
        break;
    case 6:
    case 8:
        left = p6.x - PLAYER_AREA_FRONT;
        up = gap(p6, p5);
        down = gap(p6, p5);
        break;
    default:
        break;
    }
    return Rectangle(Point(left, p.y + up), Point(p.x + PLAYER_AREA_FRONT, p.y - down));
}

Point DefendersArea::getMyReferencePoint() const
{
    return getReferencePoint(static_cast<int>(worldModel.getBody()->getUniNum()));
}

Rectangle DefendersArea::getMyArea() const
{
    return getPlayerArea(static_cast<int>(worldModel.getBody()->getUniNum()));
}

float DefendersArea::getMidfieldLine() const
{
    // This uses the stored line, whereas getArea's back strips recompute it.
    return static_cast<float>(defenseLine + depth);
}
