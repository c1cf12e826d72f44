#ifndef TESTS_SUPPORT_COACHTRANSCRIPT_H
#define TESTS_SUPPORT_COACHTRANSCRIPT_H

#include <string>
#include <vector>

// The parameter messages of the recorded coach transcript (coach-left.txt:
// team Alpha on the left, Beta on the right, protocol 13) and its first
// see_global (cycle 0, before kick-off, all 22 players), loaded once:
//
//     coach.feed({coachTranscript().serverParam, coachTranscript().playerParam});
struct CoachTranscript {
    std::string serverParam;
    std::string playerParam;
    std::vector<std::string> playerTypes;  // the 18 player_type messages, by id
    std::string seeGlobal;
    // The parameter messages in one batch: server_param, player_param and
    // the first `typeCount` player types.
    std::vector<std::string> parameters(std::size_t typeCount = 18) const;
};

const CoachTranscript& coachTranscript();

#endif
