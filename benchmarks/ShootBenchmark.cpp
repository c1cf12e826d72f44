// Time of one shot search as the attackers' kick choice asks for it: a Shoot
// built on the world model, its opponents' fast intercept table built, the
// goal mouth scanned with one-kick probes (and two- and three-kick ones where
// the choice needs them) and the best shot chosen.
//
// The situation is a real one (MatchSituation): player 10 of our team with
// the ball 14 m from the opponents' goal in a match against the chasers, the
// cycle in which he shot. The counters show the directions scanned and the
// shot found.

#include "attack/Shoot.h"
#include "benchmarks/support/MatchSituation.h"
#include "worldmodel/Ball.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ShootSearch(benchmark::State& state)
{
    MatchSituation situation("match-player10-shot.txt", "Zuvek");
    WorldModel* model = situation.getModel();
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    if (!model->isBallKickable()) {
        state.SkipWithError("the replayed player has no kickable ball");
        return;
    }
    bool found = false;
    std::size_t directions = 0;
    ShotCandidate best{};
    for (auto _ : state) {
        Shoot shoot(*model);
        found = shoot.getValue();
        directions = shoot.getOneKickShots().size();
        best = shoot.getBestShot();
        benchmark::DoNotOptimize(found);
    }
    state.counters["directions"] = static_cast<double>(directions);
    state.counters["found"] = found;
    state.counters["kicks"] = best.kickCount;
    state.counters["value"] = best.value;
    state.counters["ballX"] = model->getBall()->getPos().getX();
}

} // namespace

BENCHMARK(BM_ShootSearch)->Unit(benchmark::kMicrosecond);
