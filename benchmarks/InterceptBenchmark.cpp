// Time of the blocking decider's interception, as the blocking decision
// makes it: a planner built on the world model, its search over the four
// plans (getValue), the execution that sets the neck request, and the
// command taken, in a real situation (support/InterceptSituation.h).

#include "agent/DecideCommonTypes.h"
#include "skills/Intercept.h"
#include "benchmarks/support/InterceptSituation.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_InterceptExecute(benchmark::State& state)
{
    const InterceptSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    unsigned int reachCycle = 0;
    for (auto _ : state) {
        Intercept planner(situation.getModel());
        planner.getValue();
        DecideCommonTypes form;
        planner.execute(form);
        std::unique_ptr<Command> command = planner.getCommand();
        benchmark::DoNotOptimize(command.get());
        reachCycle = planner.getReachCycle();
    }
    state.counters["reachCycle"] = reachCycle;
}

} // namespace

BENCHMARK(BM_InterceptExecute)->Unit(benchmark::kMicrosecond);
