/*
 * Gives the history its empty starting state, ignores every model offered to add, and looks up
 * entries by absolute cycle or by an offset back from the newest, with assertions guarding the
 * range.
 */
#include "coach/CoachWorldModelHistory.h"

#include "foundation/Assert.h"

CoachWorldModelHistory::CoachWorldModelHistory() : models(), size(0), curTime(-1), startTime(-1) {}

void CoachWorldModelHistory::add(const CoachWorldModel*, int) {}

const CoachWorldModel* CoachWorldModelHistory::operator[](int time) const
{
    if (time >= 0) {
        ASSERT(time <= curTime);
        ASSERT(time >= startTime);
        ASSERT(time - startTime < SLOT_COUNT);
        return models[time - startTime];
    }
    ASSERT(-time <= size - 1);
    return models[size - 1 + time];
}
