// Body: self-localisation from the flags and lines of a see, with the cell
// grid's estimator of the agent's own position (CellGrid::estimateBodyPos).
// The rest of the class is in Body.cpp and BodySenseBody.cpp.
#include "worldmodel/Body.h"

#include "foundation/Angle.h"
#include "worldmodel/CellGrid.h"
#include "worldmodel/FieldFlag.h"
#include "worldmodel/FieldLine.h"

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

}

Vector CellGrid::estimateBodyPos(const Body& body, const FieldFlag* const* flags, unsigned int count,
                                 float& deviation, float quantizeStep)
{
    return estimateByLandmarks(body, flags, count, body.getHeadDir(), PLAYER_CELL_SIZE, deviation, quantizeStep);
}

void Body::localize(const FieldFlag* const* flags, const FieldGoal* const* /*goals*/, const FieldLine* const* lines,
                    unsigned int flagCount, unsigned int /*goalCount*/, unsigned int lineCount)
{
    // A line is seen at direction d off the head and its outward normal points
    // to prependOrient: the head is turned by d -/+ 90 against that normal.
    if (const FieldLine* line = nearestLine(lines, lineCount)) {
        const float seenDirection = line->getHeadRelPos().getDirection();
        const float offNormal = seenDirection < 0 ? seenDirection + 90 : seenDirection - 90;
        headDir = normalizeAngle(line->getPrependOrient() - offNormal);
        bodyDir = normalizeAngle(headDir - headAngle);
    }

    std::vector<const FieldFlag*> usableFlags;
    usableFlags.reserve(flagCount);
    for (unsigned int i = 0; i < flagCount; ++i) {
        if (hasDirection(*flags[i]))
            usableFlags.push_back(flags[i]);
    }
    if (!usableFlags.empty()) {
        pos = cellGrid.estimateBodyPos(*this, usableFlags.data(), static_cast<unsigned int>(usableFlags.size()),
                                       posDeviation, quantizeStep);
    }

    posDeviation2 = posDeviation;
    simCounter = 0;
    vel.setByPolar(speedAmount, headDir + speedDir);
}
