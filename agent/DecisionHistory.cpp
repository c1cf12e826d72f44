/*
 * Appends or overwrites per-cycle remark records in a vector, looked up by cycle count from the
 * newest end.
 */
#include "agent/DecisionHistory.h"

void DecisionHistory::store(const DecideComment& comment, int cycleCount)
{
    DecideComment* stored = findNewest(cycleCount);
    if (stored != nullptr) {
        stored->copyCommentsFrom(comment);
        // copyCommentsFrom leaves the cycle and the lost flag alone, so both are set here.
        stored->setBodyCommandLost(comment.isBodyCommandLost());
    } else {
        records.push_back(comment);
        stored = &records.back();
    }
    stored->setCycle(cycleCount);
}

DecideComment* DecisionHistory::findPrevious(int cycleCount)
{
    // A cycle count of 10 looks up the record stored under 9.
    return findNewest(cycleCount - 1);
}

DecideComment* DecisionHistory::findNewest(int cycleCount)
{
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->getCycle() == cycleCount)
            return &*it;
    return nullptr;
}
