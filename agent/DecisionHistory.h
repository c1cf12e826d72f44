#ifndef AGENT_DECISIONHISTORY_H
#define AGENT_DECISIONHISTORY_H

#include "agent/DecideComment.h"

#include <cstddef>
#include <vector>

// The agent's history of decision remarks: one DecideComment per cycle count
// (the world model's count of received "sense_body" messages) in which the
// body decision ran, in the order they were stored. It only grows during the
// run.
class DecisionHistory {
public:
    // Stores a copy of the cycle's remarks under the cycle count. When a
    // record of that count exists (the newest such, searched backwards), its
    // remarks and lost flag are replaced by the given record's; otherwise a
    // copy is appended. The stored record's cycle is the cycle count.
    void store(const DecideComment& comment, int cycleCount);

    // The newest record stored under cycleCount - 1, or null. The pointer
    // stays valid until the next store.
    DecideComment* findPrevious(int cycleCount);

    std::size_t size() const { return records.size(); }
    const DecideComment& at(std::size_t index) const { return records.at(index); }

private:
    DecideComment* findNewest(int cycleCount);

    std::vector<DecideComment> records;
};

#endif
