// Time of one defenders' decision as the body decision makes it: the plan
// built on the world model, its defensive areas, the tackle, marking and
// blocking deciders (stand-ins until the defence skills are built), and the
// chosen branch with its command, neck rules and says. The model's fast
// intercept table is refreshed before, as the runtime does.
//
// The situations are hand-made on the real server parameters and player
// types (support/DefenceSituation.h). Positioning: number 3 behind its home
// with the ball won by an opponent in midfield, going home with the
// positioning move. Intercepting: number 7 the fastest player to a ball
// near our goal.

#include "agent/DecideCommonTypes.h"
#include "benchmarks/support/DefenceSituation.h"
#include "decision/DefensePlan.h"
#include "foundation/Command.h"
#include "sharedstate/Share.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void runPlan(benchmark::State& state, DefenceSituation& situation)
{
    for (auto _ : state) {
        DecideCommonTypes form;
        DefensePlan plan(*situation.getModel());
        plan.decide(form);
        std::unique_ptr<Command> command = plan.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
    // Which branch the decision took: 1 when it intercepts.
    state.counters["intercepting"] = Share::interceptInProgress;
}

void BM_DefensePlanPositioning(benchmark::State& state)
{
    DefenceSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    situation.place(3, -45, -12, 0, -7.5f, 17);
    runPlan(state, situation);
}

void BM_DefensePlanIntercept(benchmark::State& state)
{
    DefenceSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    situation.place(7, -42, 0, 180, -44, 2);
    runPlan(state, situation);
}

} // namespace

BENCHMARK(BM_DefensePlanPositioning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefensePlanIntercept)->Unit(benchmark::kMicrosecond);
