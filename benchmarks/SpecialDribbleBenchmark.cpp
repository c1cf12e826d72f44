// Time of one special dribble (SpecialDribble::execute: the danger ranking
// of the two fastest opponents, the turned target, the one-cycle prediction
// and the dash or the planned dribble kick), and of the kick planner's
// worst case: the target on the body itself, where every plan keeps the
// ball and only the bound on simulated cycles ends the search.
//
// The situation is hand-made on the real server parameters and player types
// (support/DefenceSituation.h): eleven opponents attacking our goal; our
// number 7 at (-30, 0) with the ball at his feet dribbles towards midfield.

#include "attack/SpecialDribble.h"
#include "benchmarks/support/DefenceSituation.h"
#include "foundation/Command.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_SpecialDribbleExecute(benchmark::State& state)
{
    DefenceSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    situation.place(7, -30, 0, 0, -29.4f, 0.2f);
    SpecialDribble::firstDribbleBodyDir = SpecialDribble::NO_DIRECTION;
    for (auto _ : state) {
        SpecialDribble special(*situation.getModel());
        special.execute(Point(0, 0));
        std::unique_ptr<Command> command = special.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
}

void BM_SpecialDribbleKickBounded(benchmark::State& state)
{
    DefenceSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    situation.place(7, -30, 0, 0, -29.7f, 0.3f);
    int plans = 0;
    for (auto _ : state) {
        SpecialDribble special(*situation.getModel());
        special.doKick(Point(-30, 0));
        plans = special.getKickCycles();
        std::unique_ptr<Command> command = special.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
    state.counters["plans"] = plans;
}

} // namespace

BENCHMARK(BM_SpecialDribbleExecute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpecialDribbleKickBounded)->Unit(benchmark::kMicrosecond);
