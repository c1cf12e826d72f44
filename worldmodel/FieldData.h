#ifndef WORLDMODEL_FIELDDATA_H
#define WORLDMODEL_FIELDDATA_H

#include "foundation/Point.h"

class SExpression;

// The fixed geometry of the pitch: the positions of the 53 flags, the 2 goals
// and the 4 boundary lines, the outward direction of each line, and the
// mapping from the names of the server's "see" messages ("(f c)",
// "(f p l t)", "(g l)", "(l r)" ...) to the ids under which the world model
// keeps the marker objects.
//
// Ids stand for the server's absolute names; only the positions and
// directions returned depend on the two signs. Every position is the table
// position (own goal line at x = -52.5, names with t at positive y, metres,
// the program's mirrored convention) multiplied in both coordinates by
// m = sideSign * reverseSign, so a team playing from the right finds
// "(f l t)" at (52.5, -34).
//
// A plain value owned by the world model.
class FieldData {
public:
    static constexpr int FLAG_COUNT = 53;
    static constexpr int GOAL_COUNT = 2;
    static constexpr int LINE_COUNT = 4;

    // Both signs +1: the own side is the left one, the field not reversed.
    FieldData() = default;

    // +1 when the own side is the left one, -1 when it is the right one.
    // Any other value fails an assertion.
    void setSideSign(int sign);
    // -1 once the field has been reversed for a penalty shoot-out, otherwise
    // +1. Any other value fails an assertion.
    void setReverseSign(int sign);

    // Positions in metres, mirrored by the signs. The ids come from the id
    // functions below; an id outside 0..FLAG_COUNT-1, 0..GOAL_COUNT-1 or
    // 0..LINE_COUNT-1 fails an assertion.
    Point getFlagPos(int id) const;
    Point getGoalPos(int id) const;
    // A point of the line.
    Point getLinePos(int id) const;
    // The direction in degrees pointing out of the field across line id,
    // mirrored by the signs.
    float getPrependOrient(int id) const;

    // Ids from the name list of a see entry, the list such as "(f p l t)"
    // itself. Only the first character of elements 1 to 3 counts
    // ("(f t l 25)" is "(f t l 20)"), and for flags the number of elements
    // ("(f l t)" is a corner flag, "(f l t 10)" a goal-line flag). A name
    // these rules do not map (unknown letter, digit out of range, a missing,
    // empty or non-atom element) throws MessageError; the message is dropped.
    int getFlagId(const SExpression& name) const;
    int getGoalId(const SExpression& name) const;
    int getLineId(const SExpression& name) const;

private:
    // m = sideSign * reverseSign.
    int getMirrorSign() const;
    Point mirrored(Point tablePosition) const;

    int sideSign = 1;
    int reverseSign = 1;
};

#endif
