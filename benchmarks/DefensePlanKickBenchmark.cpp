// Time of one defenders' decision that ends in the kick choice
// (DefensePlan::doKick): the plan with its attention and radar says and its
// areas, then the pass search, the dribble, the clear, the shot and (for the
// midfield areas) SRP, the chosen command and the ball-owner say. The model's
// fast intercept table is refreshed before, as the runtime does.
//
// The situations are hand-made on the real server parameters and player
// types (support/DefenceSituation.h). Near our goal: number 3 with the ball
// at (-40.5, -7) among the opponents' forwards (a clear is looked for).
// Midfield: number 8 (area 6) with the ball at (-29.5, 8), where SRP is
// looked at too. The counter shows whether a kick was chosen.

#include "agent/DecideCommonTypes.h"
#include "benchmarks/support/DefenceSituation.h"
#include "decision/DefensePlan.h"
#include "foundation/Command.h"
#include "sharedstate/DecisionState.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void runKick(benchmark::State& state, unsigned int unum, float x, float y)
{
    DefenceSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    constexpr float BALL_AHEAD = 0.5f;
    situation.place(unum, x, y, 0, x + BALL_AHEAD, y);
    bool kicked = false;
    for (auto _ : state) {
        // Every iteration is the cycle's first decision: no pass or SRP
        // left from the one before.
        DecisionState::reset();
        DecideCommonTypes form;
        DefensePlan plan(*situation.getModel());
        plan.decide(form);
        std::unique_ptr<Command> command = plan.getCommand();
        kicked = command && command->toString().rfind("(kick", 0) == 0;
        benchmark::DoNotOptimize(command.get());
    }
    state.counters["kick"] = kicked;
}

void BM_DefensePlanKickNearOurGoal(benchmark::State& state)
{
    runKick(state, 3, -41, -7);
}

void BM_DefensePlanKickMidfield(benchmark::State& state)
{
    runKick(state, 8, -30, 8);
}

} // namespace

BENCHMARK(BM_DefensePlanKickNearOurGoal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefensePlanKickMidfield)->Unit(benchmark::kMicrosecond);
