// Time of one interception decision as a decider makes it: a planner built
// on the world model, its search (the private fast intercept table of the
// opponents, then up to 100 simulated cycles of the canned movements) and
// the execution that builds the command and the neck request, in a real
// situation (support/InterceptSituation.h).

#include "agent/DecideCommonTypes.h"
#include "skills/NewIntercept.h"
#include "benchmarks/support/InterceptSituation.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_NewInterceptExecute(benchmark::State& state)
{
    const InterceptSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    unsigned int solutions = 0;
    for (auto _ : state) {
        NewIntercept planner(situation.getModel());
        planner.calculate();
        DecideCommonTypes form;
        planner.execute(form);
        std::unique_ptr<Command> command = planner.getCommand();
        benchmark::DoNotOptimize(command.get());
        solutions = static_cast<unsigned int>(planner.getSolutions().size());
    }
    state.counters["solutions"] = solutions;
    state.counters["opponents"] = situation.countValidOpponents();
}

} // namespace

BENCHMARK(BM_NewInterceptExecute)->Unit(benchmark::kMicrosecond);
