// Body: self-localisation from the flags and lines of a see, with the cell
// grid's estimator of the agent's own position (CellGrid::estimateBodyPos).
// The rest of the class is in Body.cpp and BodySenseBody.cpp.
#include "worldmodel/Body.h"

#include "foundation/Angle.h"
#include "worldmodel/CellGrid.h"
#include "worldmodel/FieldFlag.h"
#include "worldmodel/FieldLine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A marker entry without a direction leaves seenDir at this value; such an
// entry says nothing about where the player looks.
bool hasDirection(const Object& marker)
{
    return marker.getSeenDir() != Object::NO_VALUE;
}

// The seen line nearest to the head (the first of equals) among those that
// carry a direction, or null.
const FieldLine* nearestLine(const FieldLine* const* lines, unsigned int lineCount)
{
    const FieldLine* nearest = nullptr;
    for (unsigned int i = 0; i < lineCount; ++i) {
        const FieldLine* line = lines[i];
        if (!hasDirection(*line))
            continue;
        if (nearest == nullptr || line->getHeadRelPos().getMagnitude() < nearest->getHeadRelPos().getMagnitude())
            nearest = line;
    }
    return nearest;
}

// How far apart the own positions that each seen flag gives on its own lie
// when the head looks to headDirection: the largest distance of one of them
// from their mean. With the true head direction they agree up to the noise
// of the seen distances; with the opposite one each lands as far beyond its
// flag as the player stands before it, so they lie about twice as far apart
// as the flags themselves.
float flagSpread(const std::vector<const FieldFlag*>& flags, float headDirection)
{
    constexpr float RADIANS = 3.14159265f / 180;
    std::vector<Point> positions;
    positions.reserve(flags.size());
    float meanX = 0;
    float meanY = 0;
    for (const FieldFlag* flag : flags) {
        const float distance = flag->getHeadRelPos().getMagnitude();
        const float direction = (headDirection + flag->getHeadRelPos().getDirection()) * RADIANS;
        positions.emplace_back(flag->getPos().getX() - distance * std::cos(direction),
                               flag->getPos().getY() - distance * std::sin(direction));
        meanX += positions.back().x;
        meanY += positions.back().y;
    }
    meanX /= static_cast<float>(positions.size());
    meanY /= static_cast<float>(positions.size());
    float spread = 0;
    for (const Point& position : positions)
        spread = std::max(spread, std::hypot(position.x - meanX, position.y - meanY));
    return spread;
}

// A player outside the field sees the nearest line from its far side, and
// the direction read from that line is then the opposite of the true one
// (the player would run the wrong way and further out). With two flags or
// more the flags tell the two apart: the opposite direction is taken when
// the flags agree on the player's place with it and clearly not with the
// line's (within less than half the spread). Inside the field the line's
// direction always wins.
bool seenFromOutside(const std::vector<const FieldFlag*>& flags, float headDirection)
{
    if (flags.size() < 2)
        return false;
    const float spread = flagSpread(flags, headDirection);
    const float oppositeSpread = flagSpread(flags, normalizeAngle(headDirection + 180));
    return oppositeSpread < spread / 2;
}

}

Vector CellGrid::estimateBodyPos(const Body& body, const FieldFlag* const* flags, unsigned int count,
                                 float& deviation, float quantizeStep)
{
    return estimateByLandmarks(body, flags, count, body.getHeadDir(), PLAYER_CELL_SIZE, deviation, quantizeStep);
}

void Body::localize(const FieldFlag* const* flags, const FieldGoal* const* /*goals*/, const FieldLine* const* lines,
                    unsigned int flagCount, unsigned int /*goalCount*/, unsigned int lineCount)
{
    std::vector<const FieldFlag*> usableFlags;
    usableFlags.reserve(flagCount);
    for (unsigned int i = 0; i < flagCount; ++i) {
        if (hasDirection(*flags[i]))
            usableFlags.push_back(flags[i]);
    }

    // A line is seen at direction d off the head and its outward normal points
    // to prependOrient: the head is turned by d -/+ 90 against that normal.
    if (const FieldLine* line = nearestLine(lines, lineCount)) {
        const float seenDirection = line->getHeadRelPos().getDirection();
        const float offNormal = seenDirection < 0 ? seenDirection + 90 : seenDirection - 90;
        headDir = normalizeAngle(line->getPrependOrient() - offNormal);
        if (seenFromOutside(usableFlags, headDir))
            headDir = normalizeAngle(headDir + 180);
        bodyDir = normalizeAngle(headDir - headAngle);
    }
    if (!usableFlags.empty()) {
        pos = cellGrid.estimateBodyPos(*this, usableFlags.data(), static_cast<unsigned int>(usableFlags.size()),
                                       posDeviation, quantizeStep);
    }

    posDeviation2 = posDeviation;
    simCounter = 0;
    vel.setByPolar(speedAmount, headDir + speedDir);
}
