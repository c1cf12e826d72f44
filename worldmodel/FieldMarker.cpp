#include "worldmodel/FieldMarker.h"

namespace {

// A marker seen at distance d is placed within d / 20 metres.
constexpr float SEEN_DIST_PER_DEVIATION = 20;

}

void FieldMarker::parse(int markerId, const SExpression& entry, unsigned int time)
{
    Object::parse(entry, time);
    id = markerId;
}

void FieldMarker::placeBySee(const Point& position)
{
    pos = position;
    headRelPos.setByPolar(seenDist, seenDir);
    posDeviation = seenDist / SEEN_DIST_PER_DEVIATION;
    posDeviation2 = seenDist / SEEN_DIST_PER_DEVIATION;
}
