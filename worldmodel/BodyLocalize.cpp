// Body: self-localisation from the flags and lines of a see, with the cell
// grid's estimator of the agent's own position (CellGrid::estimateBodyPos).
// The rest of the class is in Body.cpp and BodySenseBody.cpp.
#include "worldmodel/Body.h"

#include "foundation/Angle.h"
#include "foundation/Point.h"
#include "foundation/Vector.h"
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

// How far apart the positions lie that the flags give for a head direction:
// the summed distance of each flag's position from their mean. Flags seen
// without a distance are left out.
float flagSpread(const std::vector<const FieldFlag*>& flags, float headDirection)
{
    std::vector<Point> places;
    places.reserve(flags.size());
    Point mean;
    for (const FieldFlag* flag : flags) {
        if (flag->getSeenDist() == Object::NO_VALUE)
            continue;
        Vector seen;
        seen.setByPolar(flag->getSeenDist(), flag->getSeenDir() + headDirection);
        const Point place(flag->getPos().getX() - seen.getX(), flag->getPos().getY() - seen.getY());
        places.push_back(place);
        mean += place;
    }
    if (places.empty())
        return 0;
    mean = Point(mean.x / static_cast<float>(places.size()), mean.y / static_cast<float>(places.size()));
    float spread = 0;
    for (const Point& place : places)
        spread += place.getDistance(mean);
    return spread;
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
    // That holds inside the field; a player beyond the line sees it from
    // outside, and the direction is then off by 180 degrees. With two flags
    // or more the direction under which the flags agree on the player's
    // place wins.
    if (const FieldLine* line = nearestLine(lines, lineCount)) {
        const float seenDirection = line->getHeadRelPos().getDirection();
        const float offNormal = seenDirection < 0 ? seenDirection + 90 : seenDirection - 90;
        headDir = normalizeAngle(line->getPrependOrient() - offNormal);
        if (usableFlags.size() >= 2 && flagSpread(usableFlags, headDir + 180) < flagSpread(usableFlags, headDir))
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
