// Time of one search of a shot by tackle: the opponents' own fast intercept
// table, then for each of the 41 tackle directions around the body the
// tackle's ball, one calculation of the table and the paths at the goal
// line; then the chosen tackle's command.
//
// The situation is hand-made on the real server parameters and player types
// (support/DefenceSituation.h): the opponents' goalkeeper at (48, 0), just
// seen; our forward 9 at (44, 5) facing the goal with the ball 1.3 m ahead,
// out of his kick and within his tackle.

#include "attack/TackleShoot.h"
#include "benchmarks/support/DefenceSituation.h"
#include "foundation/Command.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_TackleShoot(benchmark::State& state)
{
    DefenceSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    situation.place(9, 44, 5, 0, 45.3f, 5.3f);
    bool found = false;
    for (auto _ : state) {
        TackleShoot shoot(*situation.getModel());
        found = shoot.decide();
        std::unique_ptr<Command> command = shoot.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
    TackleShoot shoot(*situation.getModel());
    shoot.decide();
    state.counters["found"] = found;
    state.counters["direction"] = shoot.getBestDir();
}

} // namespace

BENCHMARK(BM_TackleShoot)->Unit(benchmark::kMicrosecond);
