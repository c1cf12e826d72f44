// Time per cycle of the whole player on a recorded game: every message that
// player 10 of the left team received (server-v13/player-left-10.txt) goes
// through the player's message loop as in a replay: the parse, the world
// model, the cycle bookkeeping and the decision hooks (body decision with
// the intercept table, and the neck, say and point-to hooks as built). One
// cycle is everything from a sense_body up to the next one; the clock shows
// the recorded milliseconds. The game is played again with a fresh player
// until the benchmark has enough cycles; the median and the 99th percentile
// of the cycle times are reported as counters (milliseconds).
//
// The second benchmark replays a hostile input of the fuzz corpus after the
// transcript's opening: a teammate's pass heard before the first decision,
// then sense_body and see messages whose cycle has jumped forward by nine
// million. The pass receiving must bound its work per decision however far
// the heard pass lies behind.

#include "benchmarks/support/BenchmarkInput.h"

#include "agent/AdvancedAgent.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/VirtualConnection.h"
#include "foundation/VirtualTimer.h"
#include "sharedstate/DecisionState.h"
#include "sharedstate/Share.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Message = BenchmarkInput::Message;

// The recorded messages grouped by cycle: each group starts with a sense_body
// (the messages before the first one form a group of their own).
std::vector<std::vector<Message>> recordedCycles()
{
    std::vector<std::vector<Message>> cycles(1);
    for (const Message& message : BenchmarkInput::playerTranscript()) {
        if (message.text.compare(0, 12, "(sense_body ") == 0)
            cycles.emplace_back();
        cycles.back().push_back(message);
    }
    return cycles;
}

void copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

// A working directory with Configs/: the shipped tables and an Agent.conf for
// a replay without log files.
std::string makePlayerDirectory()
{
    char pattern[] = "/tmp/zuvek-replay-benchmark-XXXXXX";
    const std::string directory = mkdtemp(pattern);
    const std::string configs = directory + "/Configs/";
    mkdir(configs.c_str(), 0700);
    for (const char* table : {"PlayOnPositioning.conf", "BeforeKickOffPositioning.conf", "NonPlayOnPositioning.conf",
                              "OffensePositioning.conf"})
        copyFile(BenchmarkInput::sourceRoot() + "/Configs/" + table, configs + table);
    std::ofstream(configs + "Agent.conf") << "[Server]\nOffline = True\n\n[Public]\nTeamName = Alpha\n\n"
                                             "[AgentLog]\nLogToFile = False\nOffLogToFile = False\n"
                                             "DrawLogToFile = False\n";
    return directory;
}

void removePlayerDirectory(const std::string& directory)
{
    for (const char* name : {"PlayOnPositioning.conf", "BeforeKickOffPositioning.conf", "NonPlayOnPositioning.conf",
                             "OffensePositioning.conf", "Agent.conf"})
        std::remove((directory + "/Configs/" + name).c_str());
    rmdir((directory + "/Configs").c_str());
    rmdir(directory.c_str());
}

// The player, fed by hand: its connection is the replay's queue and its
// clock the replay's.
class ReplayedPlayer : public AdvancedAgent {
public:
    ReplayedPlayer(int argc, char** argv) : AdvancedAgent(argc, argv)
    {
        queue = new VirtualConnection;
        connection.reset(queue);
    }

    // One batch at the recorded time, as the replay hands it over.
    void handle(const Message& message)
    {
        queue->pushMessage(message.text);
        static_cast<VirtualTimer*>(getWorldModel()->getTimer())->setElapsedMs(message.time);
        onIO();
    }

private:
    VirtualConnection* queue;
};

// The hostile input of a stale pass (tests/fuzz/found/player/, one message a
// line) grouped like the recorded cycles. Within a cycle the sense_body comes
// at 0 ms and every other message at STALE_PASS_SEE_MS.
constexpr int STALE_PASS_SEE_MS = 30;

std::vector<std::vector<Message>> stalePassCycles()
{
    std::vector<std::vector<Message>> cycles(1);
    std::ifstream in(BenchmarkInput::sourceRoot() + "/tests/fuzz/found/player/player_PassReceive_cpp_105_slow.in");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        const bool senseBody = line.compare(0, 12, "(sense_body ") == 0;
        if (senseBody)
            cycles.emplace_back();
        cycles.back().push_back(Message{senseBody ? 0 : STALE_PASS_SEE_MS, line});
    }
    return cycles;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
    return values[index];
}

// Times every cycle of `cycles` (after the transcript's opening), with a
// fresh player for every pass over them.
void replayCycles(benchmark::State& state, const std::vector<std::vector<Message>>& cycles)
{
    const std::vector<Message> opening = recordedCycles().front();
    const std::string directory = makePlayerDirectory();
    char previous[PATH_MAX];
    if (getcwd(previous, sizeof previous) == nullptr || chdir(directory.c_str()) != 0) {
        state.SkipWithError("cannot enter the player directory");
        return;
    }
    char program[] = "zuvek";
    char* argv[] = {program, nullptr};

    std::vector<double> cycleMs;
    std::unique_ptr<ReplayedPlayer> player;
    size_t next = cycles.size();
    for (auto _ : state) {
        if (next == cycles.size()) {
            // A fresh player for the next pass; its set-up is not timed.
            state.PauseTiming();
            player.reset();
            Config::reset();
            // The deciders' state of the last pass goes with its player.
            Share::reset();
            DecisionState::reset();
            player.reset(new ReplayedPlayer(1, argv));
            // The init reply announces the player on standard output; keep
            // that out of the benchmark's report.
            std::streambuf* const output = std::cout.rdbuf(nullptr);
            for (const Message& message : opening)
                player->handle(message);
            for (const Message& message : cycles[0])
                player->handle(message);
            std::cout.rdbuf(output);
            next = 1;
            state.ResumeTiming();
        }
        const std::vector<Message>& cycle = cycles[next++];
        const int start = cycle.front().time;
        const auto begin = std::chrono::steady_clock::now();
        for (const Message& message : cycle)
            player->handle(Message{message.time - start, message.text});
        const auto end = std::chrono::steady_clock::now();
        cycleMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    }
    player.reset();
    if (chdir(previous) != 0)
        state.SkipWithError("cannot leave the player directory");
    removePlayerDirectory(directory);

    state.counters["median_ms"] = percentile(cycleMs, 0.5);
    state.counters["p99_ms"] = percentile(cycleMs, 0.99);
    state.counters["cycles"] = static_cast<double>(cycleMs.size());
}

void BM_PlayerReplayCycle(benchmark::State& state)
{
    std::vector<std::vector<Message>> cycles = recordedCycles();
    // The opening is handed over by replayCycles.
    cycles.front().clear();
    replayCycles(state, cycles);
}

void BM_PlayerReplayStalePass(benchmark::State& state)
{
    const std::vector<std::vector<Message>> cycles = stalePassCycles();
    if (cycles.size() < 2) {
        state.SkipWithError("cannot read the stale pass input");
        return;
    }
    replayCycles(state, cycles);
}

}

BENCHMARK(BM_PlayerReplayCycle)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_PlayerReplayStalePass)->Unit(benchmark::kMicrosecond)->Iterations(2000);
