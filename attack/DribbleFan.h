#ifndef ATTACK_DRIBBLEFAN_H
#define ATTACK_DRIBBLEFAN_H

#include "foundation/Point.h"

#include <array>

class WorldModel;

// The dribble's target fan on its own, for any origin: up to 36 directions
// fanned out in steps of 10 degrees from the direction origin-to-target,
// each worth less the more an opponent stands in the strip ahead of the
// origin along it (radius long, radius x lateral factor to each side) and
// more the nearer it lies to that first direction; directions leading over
// a side line (origin beyond |y| 31) or over the goal line (ball beyond
// x 50) lose 1000. The best direction (the first of the greatest values)
// becomes the new target, 10 m from the origin.
//
// Unlike the dribble's own fan (Dribble::chooseTarget) it counts the valid
// half-known opponents too, measures from the origin and gives no bonus to
// directions near the body. Frames and units: the program's frame, metres,
// degrees. The world model is only read and must outlive the fan.
//
// Use: build, init (or initDefaults), setOrigin, then ask. Every question
// runs chooseBest afresh, which starts from the present target: asking
// twice fans out from the target the first question chose.
class DribbleFan {
public:
    static constexpr int MAX_COUNT = 36;

    explicit DribbleFan(const WorldModel& worldModel);

    // What a fan direction (degrees, absolute) loses for running out of the
    // field: 1000 toward the near side line with y at 31 or beyond (also
    // straight along it from 32), or toward the opponents' goal line with
    // the ball at x 50 or beyond (also along it from 51); otherwise 0. Both
    // the fan and the dribble's own target fan use it.
    static float exclusionPenalty(float direction, float y, float ballX);

    // The parameters (a count outside 0 to MAX_COUNT is cut to it); the near
    // flag 0; the target (52.5, ball y), or (52.5, 0) with the ball at x 42
    // or beyond.
    void init(int count, float radius, float angleWeight, float opponentWeight, float lateralFactor);
    // init(36, 12, 1.6, 8, 0.25).
    void initDefaults();
    void setOrigin(float x, float y);

    // The opponent term, then the angle term of direction i (added to its
    // value).
    void evaluate(int i);
    // Fills the fan (values from zero), picks the best direction and moves
    // the target 10 m along it from the origin.
    void chooseBest();
    // chooseBest, then the value of direction i (0 to count - 1).
    float getValue(int i);
    // chooseBest, then the best direction's value.
    float getBestValue();
    // The best direction of the last chooseBest, degrees.
    float getBestDirection() const;

    Point getTarget() const { return target; }
    int getBestIndex() const { return bestIndex; }
    // Direction i of the last chooseBest, degrees (absolute), and its value
    // then (no new chooseBest).
    float getDirection(int i) const { return directions[i]; }
    float getStoredValue(int i) const { return values[i]; }

private:
    int bestIndex;
    float nearFlag;
    Point origin;
    Point target;
    int count;
    std::array<float, MAX_COUNT> directions;
    std::array<float, MAX_COUNT> values;
    float radius;
    float angleWeight;
    float lateralFactor;
    float opponentWeight;
    const WorldModel& worldModel;
};

#endif
