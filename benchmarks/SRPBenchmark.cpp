// Time of one SRP search as the attackers' kick choice asks for it: an SRP
// built on the world model, its candidate kicks along the fresh directions,
// each one's fastest opponent (a private fast intercept table) and the
// player's own interception (the interception planner, the player's runs
// shared by every kick), the scores and the best.
//
// The situation is a real one (MatchSituation): player 11 of our team with
// the ball at x 33 in a match against the chasers, the cycle in which he
// kicked the ball into space (four fresh directions, 52 candidates; the best
// one in the shooting zone).

#include "attack/SRP.h"
#include "benchmarks/support/MatchSituation.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SRPSearch(benchmark::State& state)
{
    MatchSituation situation("match-player11-srp.txt", "Zuvek");
    WorldModel* model = situation.getModel();
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    bool found = false;
    bool better = false;
    std::size_t candidates = 0;
    for (auto _ : state) {
        SRP srp(*model);
        found = srp.getValue();
        better = srp.isBetter();
        candidates = srp.getEntries().size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["candidates"] = static_cast<double>(candidates);
    state.counters["found"] = found;
    state.counters["better"] = better;
}

} // namespace

BENCHMARK(BM_SRPSearch)->Unit(benchmark::kMicrosecond);
