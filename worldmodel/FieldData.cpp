#include "worldmodel/FieldData.h"

#include "foundation/Assert.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"

#include <string>

namespace {

// Field measures in metres, in the program's convention (t names at +y).
constexpr float HALF_LENGTH = 52.5f;   // goal line
constexpr float HALF_WIDTH = 34;       // touch line
constexpr float OUTER_X = 57.5f;       // flags 5 m behind the goal lines
constexpr float OUTER_Y = 39;          // flags 5 m beyond the touch lines
constexpr float PENALTY_X = 36.2f;     // penalty-area flags
constexpr float PENALTY_Y = 20;
constexpr float GOAL_POST_Y = 7.32f;   // goal-post flags

struct TablePoint {
    float x;
    float y;
};

// Flag positions for m = +1, indexed by flag id.
constexpr TablePoint FLAGS[FieldData::FLAG_COUNT] = {
    {0, 0},                                                              // 0 f c
    {-HALF_LENGTH, HALF_WIDTH}, {-HALF_LENGTH, -HALF_WIDTH},             // 1, 2 f l t, f l b
    {0, HALF_WIDTH}, {0, -HALF_WIDTH},                                   // 3, 4 f c t, f c b
    {HALF_LENGTH, HALF_WIDTH}, {HALF_LENGTH, -HALF_WIDTH},               // 5, 6 f r t, f r b
    {-PENALTY_X, PENALTY_Y}, {-PENALTY_X, 0}, {-PENALTY_X, -PENALTY_Y},  // 7-9 f p l t/c/b
    {PENALTY_X, PENALTY_Y}, {PENALTY_X, 0}, {PENALTY_X, -PENALTY_Y},     // 10-12 f p r t/c/b
    {-HALF_LENGTH, GOAL_POST_Y}, {-HALF_LENGTH, -GOAL_POST_Y},           // 13, 14 f g l t/b
    {HALF_LENGTH, GOAL_POST_Y}, {HALF_LENGTH, -GOAL_POST_Y},             // 15, 16 f g r t/b
    {-OUTER_X, 0}, {OUTER_X, 0},                                         // 17, 18 f l 0, f r 0
    {0, OUTER_Y}, {0, -OUTER_Y},                                         // 19, 20 f t 0, f b 0
    {-10, OUTER_Y}, {-20, OUTER_Y}, {-30, OUTER_Y}, {-40, OUTER_Y}, {-50, OUTER_Y},       // 21-25 f t l
    {10, OUTER_Y}, {20, OUTER_Y}, {30, OUTER_Y}, {40, OUTER_Y}, {50, OUTER_Y},            // 26-30 f t r
    {-10, -OUTER_Y}, {-20, -OUTER_Y}, {-30, -OUTER_Y}, {-40, -OUTER_Y}, {-50, -OUTER_Y},  // 31-35 f b l
    {10, -OUTER_Y}, {20, -OUTER_Y}, {30, -OUTER_Y}, {40, -OUTER_Y}, {50, -OUTER_Y},       // 36-40 f b r
    {-OUTER_X, 10}, {-OUTER_X, 20}, {-OUTER_X, 30},                      // 41-43 f l t
    {-OUTER_X, -10}, {-OUTER_X, -20}, {-OUTER_X, -30},                   // 44-46 f l b
    {OUTER_X, 10}, {OUTER_X, 20}, {OUTER_X, 30},                         // 47-49 f r t
    {OUTER_X, -10}, {OUTER_X, -20}, {OUTER_X, -30},                      // 50-52 f r b
};

// Goal centres for m = +1: g l, g r.
constexpr TablePoint GOALS[FieldData::GOAL_COUNT] = {{-HALF_LENGTH, 0}, {HALF_LENGTH, 0}};

// A point of each line for m = +1: l l, l r, l t, l b.
constexpr TablePoint LINES[FieldData::LINE_COUNT] = {
    {-HALF_LENGTH, 0}, {HALF_LENGTH, 0}, {0, HALF_WIDTH}, {0, -HALF_WIDTH}};

// Outward direction of each line in degrees, for m = +1 and for m = -1.
constexpr float LINE_ORIENT_PLUS[FieldData::LINE_COUNT] = {180, 0, 90, -90};
constexpr float LINE_ORIENT_MINUS[FieldData::LINE_COUNT] = {0, 180, -90, 90};

[[noreturn]] void unknownName(const char* kind, const SExpression& name)
{
    throw MessageError(std::string("unknown ") + kind + " name " + name.toString());
}

// The first character of element index of a name list. A missing, empty or
// non-atom element throws MessageError.
char letterAt(const SExpression& name, int index, const char* kind)
{
    if (index >= name.size())
        unknownName(kind, name);
    const SExpAtomic* atom = dynamic_cast<const SExpAtomic*>(name[index]);
    if (atom == nullptr || atom->asString().empty())
        unknownName(kind, name);
    return atom->asString()[0];
}

// The digit k, 1 to maxDigit, that the first character of element 3 gives
// ("(f t l 20)" and "(f t l 25)" both give 2).
int flagDigit(const SExpression& name, char maxDigit)
{
    const char digit = letterAt(name, 3, "flag");
    if (digit < '1' || digit > maxDigit)
        unknownName("flag", name);
    return digit - '0';
}

// A penalty-area or goal-post flag: element 2 'l' or 'r' picks the first id
// of that side, and the first character of element 3 adds its place in
// positions ("(f p l c)" is 7 + 1).
int penaltyOrGoalFlag(const SExpression& name, int leftFirst, int rightFirst, const char* positions)
{
    const char side = letterAt(name, 2, "flag");
    if (side != 'l' && side != 'r')
        unknownName("flag", name);
    const char position = letterAt(name, 3, "flag");
    for (int place = 0; positions[place] != '\0'; ++place)
        if (positions[place] == position)
            return (side == 'l' ? leftFirst : rightFirst) + place;
    unknownName("flag", name);
}

}

void FieldData::setSideSign(int sign)
{
    ASSERT(sign == 1 || sign == -1);
    sideSign = sign;
}

void FieldData::setReverseSign(int sign)
{
    ASSERT(sign == 1 || sign == -1);
    reverseSign = sign;
}

int FieldData::getMirrorSign() const
{
    return sideSign * reverseSign;
}

Point FieldData::mirrored(Point tablePosition) const
{
    const float m = static_cast<float>(getMirrorSign());
    return Point(m * tablePosition.x, m * tablePosition.y);
}

Point FieldData::getFlagPos(int id) const
{
    ASSERT(id >= 0 && id < FLAG_COUNT);
    return mirrored(Point(FLAGS[id].x, FLAGS[id].y));
}

Point FieldData::getGoalPos(int id) const
{
    ASSERT(id >= 0 && id < GOAL_COUNT);
    return mirrored(Point(GOALS[id].x, GOALS[id].y));
}

Point FieldData::getLinePos(int id) const
{
    ASSERT(id >= 0 && id < LINE_COUNT);
    return mirrored(Point(LINES[id].x, LINES[id].y));
}

float FieldData::getPrependOrient(int id) const
{
    ASSERT(id >= 0 && id < LINE_COUNT);
    return getMirrorSign() == 1 ? LINE_ORIENT_PLUS[id] : LINE_ORIENT_MINUS[id];
}

int FieldData::getFlagId(const SExpression& name) const
{
    const char first = letterAt(name, 1, "flag");
    switch (first) {
    case 'c':
        if (name.size() == 2)
            return 0;
        switch (letterAt(name, 2, "flag")) {
        case 't': return 3;
        case 'b': return 4;
        }
        break;
    case 't':
    case 'b': {
        const bool top = first == 't';
        switch (letterAt(name, 2, "flag")) {
        case '0': return top ? 19 : 20;
        // f t l 10 .. 50 are 21 .. 25, f t r 26 .. 30, f b l 31 .. 35, f b r 36 .. 40.
        case 'l': return (top ? 20 : 30) + flagDigit(name, '5');
        case 'r': return (top ? 25 : 35) + flagDigit(name, '5');
        }
        break;
    }
    case 'l':
    case 'r': {
        const bool left = first == 'l';
        const char second = letterAt(name, 2, "flag");
        if (second == '0')
            return left ? 17 : 18;
        if (second != 't' && second != 'b')
            break;
        const bool top = second == 't';
        // Three elements name the corner flag, four or more a flag behind the
        // goal line: f l t 10 .. 30 are 41 .. 43, f l b 44 .. 46, f r t 47 .. 49,
        // f r b 50 .. 52.
        if (name.size() < 4)
            return left ? (top ? 1 : 2) : (top ? 5 : 6);
        return (left ? (top ? 40 : 43) : (top ? 46 : 49)) + flagDigit(name, '3');
    }
    case 'p': return penaltyOrGoalFlag(name, 7, 10, "tcb");
    case 'g': return penaltyOrGoalFlag(name, 13, 15, "tb");
    }
    unknownName("flag", name);
}

int FieldData::getGoalId(const SExpression& name) const
{
    switch (letterAt(name, 1, "goal")) {
    case 'l': return 0;
    case 'r': return 1;
    }
    unknownName("goal", name);
}

int FieldData::getLineId(const SExpression& name) const
{
    switch (letterAt(name, 1, "line")) {
    case 'l': return 0;
    case 'r': return 1;
    case 't': return 2;
    case 'b': return 3;
    }
    unknownName("line", name);
}
