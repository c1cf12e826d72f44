#ifndef DEFENCE_DEFENDERSAREA_H
#define DEFENCE_DEFENDERSAREA_H

#include "foundation/Point.h"
#include "foundation/Rectangle.h"

#include <optional>
#include <vector>

class WorldModel;

// The seven defensive areas in front of our goal, one per defending post:
// five strips side by side along the defence line (the back line) and two
// boxes in front of them (the midfield pair). They move with the ball: the
// defence line follows the point where the ball will be won (the first
// result of the model's fast intercept table, or the ball when the table is
// empty), the span of the back line follows that point's y and widens as the
// ball moves up the field.
//
//     area  where                      home area of uniform number
//     0     back line, smallest y      2
//     1     back line                  3
//     2     back line, middle          7
//     3     back line                  4
//     4     back line, largest y       5
//     5     midfield, smaller y        6
//     6     midfield, larger y         8
//
// Use: build one for a decision with the world model and 7 areas, call
// calculate() once, then ask getArea for any areas, all within one cycle
// (the model must not change in between). Nothing survives the object.
// The players' decision, the set-play defence, the blocking decision, the
// commander and the coach's marking planner all use it the same way.
//
// Frames and units: the program's frame (our goal line at x = -52.5),
// metres; "smaller y" is meant in the program's frame. A back-line strip's
// topLeft corner is its goal-side, smaller-y corner. Arithmetic is single
// precision except the strip depth and the midfield half width (double).
class DefendersArea {
public:
    // The number of areas every caller asks for.
    static constexpr int AREA_COUNT = 7;
    // The area number of a player who has no home area.
    static constexpr int NO_AREA = 10;

    // Stores the model and the area count; no reference points yet, defence
    // line and centre 0, depth and midfield half width 0.
    DefendersArea(const WorldModel& worldModel, int areaCount);

    // Computes the defence line, the centre, the depth, the midfield half
    // width and the reference points from the model. Appends the reference
    // points (a second call appends them again; the first ones stay).
    void calculate();

    // Area index (0 to 6) to its rectangle, built afresh from the model with
    // the depth and midfield width of calculate(). Any other index has no
    // area: the result is empty, and the caller treats the player as one
    // without a home area. Before calculate() the rectangles are degenerate.
    std::optional<Rectangle> getArea(int index) const;
    // Whether the index names one of the seven areas.
    static bool isArea(int index) { return index >= 0 && index < AREA_COUNT; }
    // The home area of a uniform number (table above); NO_AREA for 1, 9, 10,
    // 11 and any other number.
    static int getAreaOfUniformNumber(int unum);

    // x of the defence line: two thirds of the way from our goal line to the
    // reach point's x (7 m less for an opponent's reach short of x 20), at
    // most 0 and at least -46; with the ball behind x -47, one metre in
    // front of the ball, but not behind -49. Computed afresh at each call.
    float getDefenseLine() const;
    // A quarter of the reach point's y. Computed afresh at each call.
    float getCenterY() const;

    // The reference point of a uniform number (2 -> 0, 3 -> 1, 4 -> 2,
    // 5 -> 3, 7 -> 4, 6 -> 5, 8 -> 6 of the points of calculate(); (0, 0)
    // for any other number), moved by a tenth of the ball's y and one metre
    // towards the ball's side while the ball is in the danger field (x -53
    // to -34, the whole width).
    Point getReferencePoint(int unum) const;
    // A rectangle of its own around the reference point of the number,
    // spanning half the gaps to the neighbouring reference points; reaching
    // from our goal line (the midfield pair: from 5 m behind point 6) to
    // 5 m in front of the point.
    Rectangle getPlayerArea(int unum) const;
    Point getMyReferencePoint() const;
    Rectangle getMyArea() const;

    int getBackPointCount() const { return backPointCount; }
    // x of the midfield reference points: defence line + depth.
    float getMidfieldLine() const;
    // The reference points in the order of calculate(): the four back-line
    // points by increasing y, the back-line centre, the midfield points by
    // increasing y.
    const std::vector<Point>& getReferencePoints() const { return referencePoints; }
    double getDepth() const { return depth; }
    double getMidfieldHalfWidth() const { return midfieldHalfWidth; }

private:
    // The y span of the back line for a centre: 0.25 (ball x + 52.5) + 20
    // wide, moved and then cut into y -30 to 30.
    void backLineSpan(float center, float& lo, float& hi) const;
    // The point (x, y) of the reach point the areas follow.
    Point referenceBallPoint(bool& opponentFirst) const;
    // Stored reference point i, (0, 0) when there is none.
    Point storedPoint(int index) const;

    const WorldModel& worldModel;
    int areaCount;
    int backPointCount;
    int midfieldPointCount;
    std::vector<Point> referencePoints;
    float defenseLine;
    float centerY;
    double depth;
    double midfieldHalfWidth;
};

#endif
