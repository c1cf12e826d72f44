// Time of one virtual-pass planning as a player without the ball makes it
// (the defenders' and attackers' plans after a positioning that stays): a
// VirtualPass built on the world model, its candidates generated (five first
// speeds to every fresh teammate but the kicker and the goalkeeper), each
// candidate's reach simulated through the pass search's private fast
// intercept table, valued, ranked, and the best three announced in the say
// form.
//
// The situation is hand-made on the real server parameters and player types
// (support/DefenceSituation.h): all 22 players fully known, the ball at rest
// at the feet of our number 9 at (-10, -5), the body our number 6 at
// (-30, -8). Ten receivers, fifty candidates: the most a planning meets.
// The counters show the candidates kept (at most 3) and the kicker.

#include "agent/DecideCommonTypes.h"
#include "attack/VirtualPass.h"
#include "benchmarks/support/DefenceSituation.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int PLAY_CYCLE = 100;

void BM_VirtualPass(benchmark::State& state)
{
    DefenceSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    situation.place(6, -30, -8, 0, -9.5f, -5);
    // The replay stops at the first see, in cycle 0: a cycle in play.
    situation.getModel()->setCurCycle(PLAY_CYCLE);
    bool planned = false;
    int kicker = 0;
    for (auto _ : state) {
        // Planning runs once per cycle: every iteration is a new cycle.
        VirtualPass::lastPlanCycle = -1;
        DecideCommonTypes form;
        VirtualPass plan(*situation.getModel());
        planned = plan.getValue();
        if (planned)
            plan.decide(form);
        kicker = plan.getKickerNum();
        benchmark::DoNotOptimize(form.sayForm.virtualPassValue[0]);
    }
    state.counters["planned"] = planned;
    state.counters["kicker"] = kicker;
}

} // namespace

BENCHMARK(BM_VirtualPass)->Unit(benchmark::kMicrosecond);
