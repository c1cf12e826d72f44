// Time of one dribble valuation as the attackers' kick choice asks for it: a
// Dribble built on the world model, its target, the crowd check over the
// twelve directions (and the crowded set when a player stands near one),
// the one-cycle predictions, the dash or kick and the value.
//
// The situation is a real one (MatchSituation): player 10 of our team with
// the ball 14 m from the opponents' goal in a match against the chasers.

#include "attack/Dribble.h"
#include "benchmarks/support/MatchSituation.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DribbleValue(benchmark::State& state)
{
    MatchSituation situation("match-player10-shot.txt", "Zuvek");
    WorldModel* model = situation.getModel();
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    float value = 0;
    int direction = 0;
    bool crowded = false;
    for (auto _ : state) {
        Dribble dribble(*model);
        value = dribble.getValue();
        direction = dribble.getDirectionIndex();
        crowded = dribble.isCrowded();
        benchmark::DoNotOptimize(value);
    }
    state.counters["value"] = value;
    state.counters["direction"] = direction;
    state.counters["crowded"] = crowded;
}

} // namespace

BENCHMARK(BM_DribbleValue)->Unit(benchmark::kMicrosecond);
