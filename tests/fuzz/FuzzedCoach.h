#ifndef TESTS_FUZZ_FUZZEDCOACH_H
#define TESTS_FUZZ_FUZZEDCOACH_H

#include "coach/AdvancedCoach.h"
#include "fuzz/OpeningSetUp.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CoachWorldModel;
class FuzzConnection;

// The coach that the coach fuzz target and the corpus replay feed: the
// program's own AdvancedCoach, built once per process in the project folder
// with the offline clock and the transcript's team ("--coach --offline --team
// Alpha"), its log files off and its standard output muted, whose connection
// is a FuzzConnection. At construction it reads the opening messages of the
// coach transcript (FuzzInput::openingMessages of "coach-left.txt", each as a
// batch of its own) and keeps the state they left.
//
// The logs its init reply registers ("MainLog", "OfflineLog", streams that
// write nothing) are removed again at the end of the opening and of every
// input (RegisteredLogs), so that between inputs the process's logger holds
// what it held before: nothing, or what a test registered.
//
// handle() hands the input's batches (FuzzInput::batches) to the message
// loop (onIO) one by one, as the run loop does: every message goes through
// the dispatch by its head and every batch ends with decide, which runs the
// coach's per-cycle process once a see_global has arrived. Then it restores
// the state the opening left, so every input starts from it.
//
// What the messages and the process change, and handle() restores: the
// world model (assigned from a copy), the model history, the pending command
// and message, the acknowledged logo tiles, the init and team graphic flags,
// the cycle flags of SyncedCoach, the freeform count, the substitution step
// and the types flag of AdvancedCoach, and the process-wide posts. The
// substitute types are chosen afresh before every use. Before every input
// handle() also gives back the process-wide set-up the opening left
// (OpeningSetUp): other tests of the test binary reset it between two uses
// of the one coach.
class FuzzedCoach : public AdvancedCoach {
public:
    static const char* const TRANSCRIPT;

    // The one coach of the process, built at the first call and destroyed at
    // the process's end.
    static FuzzedCoach& instance();

    ~FuzzedCoach() override;

    void handle(const uint8_t* data, std::size_t size);

    // What the coach sent while handling the last input, one entry per
    // datagram.
    const std::vector<std::string>& getSent() const;

private:
    FuzzedCoach(int argc, char** argv);

    void keepOpening();
    void restoreOpening();

    // Owned by the connection member.
    FuzzConnection* link;

    // The state after the opening messages.
    OpeningSetUp openingSetUp;
    std::unique_ptr<CoachWorldModel> openingModel;
    CoachWorldModelHistory openingHistory;
    std::string openingMessage;
    bool openingUseTeamGraphic;
    std::set<std::pair<int, int>> openingTiles;
    bool openingInitialised;
    bool openingFlags[3];
    int openingFreeformCount;
    bool openingTypesSent;
    int openingSubstituteIndex;
    std::unique_ptr<PlayerTypeDetector> openingDetector;
    std::unique_ptr<TeamGraphic> openingGraphic;
};

#endif
