#ifndef TESTS_FUZZ_FUZZEDPLAYER_H
#define TESTS_FUZZ_FUZZEDPLAYER_H

#include "agent/AdvancedAgent.h"
#include "fuzz/OpeningSetUp.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class FuzzConnection;
class WorldModel;

// The player that the player fuzz target and the corpus replay feed: the
// program's own AdvancedAgent, built once per process in the project folder
// with the offline clock and the transcript's team ("--offline --team
// Alpha"), its log files off and its standard output muted, whose connection
// is a FuzzConnection. At construction it reads the
// opening messages of the player transcript (FuzzInput::openingMessages of
// "player-left-10.txt", each as a batch of its own) and keeps the state they
// left.
//
// The logs its init reply registers ("MainLog", "OfflineLog", "DrawLog",
// streams that write nothing) are removed again at the end of the opening
// and of every input (RegisteredLogs), so that between inputs the process's
// logger holds what it held before: nothing, or what a test registered.
//
// handle() hands the input's batches (FuzzInput::batches) to the message
// loop (onIO) one by one, as the run loop does with the datagrams of one
// SIGIO: every message goes through the dispatch by its head and every batch
// ends with the cycle's decision. Then it restores the state the opening
// left, so every input starts from it.
//
// What the messages and decisions change, and handle() restores: the world
// model (assigned from a copy), the cycle-command slots, the flags and timing
// of SyncedAgent, the decision record and history, and the process-wide
// state of the decisions (Share, the interception's memory) and of the
// posts. The decision objects keep nothing from one decision to the next and
// the fast intercept tables of the player types are filled once, from the
// opening's types, at construction. Before every input handle() also gives
// back the process-wide set-up the opening left (OpeningSetUp: the
// configuration, the positioning tables, the posts, the deciders' state) and
// fills the types' tables again if they were emptied: other tests of the
// test binary reset these between two uses of the one player.
class FuzzedPlayer : public AdvancedAgent {
public:
    // The transcript whose opening the player reads.
    static const char* const TRANSCRIPT;

    // The one player of the process, built at the first call and destroyed at
    // the process's end.
    static FuzzedPlayer& instance();

    ~FuzzedPlayer() override;

    void handle(const uint8_t* data, std::size_t size);

    // What the player sent while handling the last input, one entry per
    // datagram.
    const std::vector<std::string>& getSent() const;

private:
    FuzzedPlayer(int argc, char** argv);

    void keepOpening();
    void restoreOpening();

    // Owned by the connection member.
    FuzzConnection* link;

    // The state after the opening messages.
    OpeningSetUp openingSetUp;
    std::unique_ptr<WorldModel> openingModel;
    int openingReceiveTime;
    bool openingPermissions[4];
    int openingSeeReceiveMS;
    bool openingFlags[7];
    DecideCommonTypes openingForm;
    DecisionHistory openingHistory;
};

#endif
