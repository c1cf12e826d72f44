// Time of one clear search as a defender or the goalkeeper makes it near
// our goal: the clear's own fast intercept table of the opponents, then for
// each of the 72 directions not towards our goal the kick speeds (one kick,
// and the two-kick plan when one kick is too slow and the opponents leave
// time for it) and one probe of the opponents against the kicked ball; then
// the choice and the first kick's command.
//
// The situations are hand-made on the real server parameters and player
// types (support/DefenceSituation.h): eleven opponents attacking our goal.
// The defender has the ball in front of it with an opponent two metres
// away; the goalkeeper has it behind it, so that one kick is too slow in
// most directions and the two-kick plans are searched. With an opponent at
// the ball too, the search is the analysis of both kicks (36 clears
// against 36 kicks of his).

#include "agent/DecideCommonTypes.h"
#include "attack/NewClear.h"
#include "benchmarks/support/DefenceSituation.h"
#include "foundation/Command.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void runClear(benchmark::State& state, DefenceSituation& situation)
{
    bool found = false;
    for (auto _ : state) {
        NewClear clear(*situation.getModel());
        found = clear.getValue();
        DecideCommonTypes form;
        clear.execute(form);
        std::unique_ptr<Command> command = clear.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
    NewClear clear(*situation.getModel());
    clear.getValue();
    state.counters["found"] = found;
    state.counters["safe"] = static_cast<double>(clear.getSafeClears().size());
    state.counters["out"] = static_cast<double>(clear.getOutClears().size());
    state.counters["direction"] = clear.getChosenClear().direction;
}

void BM_ClearDefender(benchmark::State& state)
{
    DefenceSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    situation.place(3, -37, -10.5f, 0, -36.5f, -10.5f);
    runClear(state, situation);
}

void BM_ClearGoalieBallBehind(benchmark::State& state)
{
    DefenceSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    situation.place(1, -47, 8, 0, -47.9f, 8);
    runClear(state, situation);
}

void BM_ClearOpponentAtTheBall(benchmark::State& state)
{
    DefenceSituation situation;
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    // Opponent 10 stands at (-37, 3).
    situation.place(4, -38.5f, 3, 0, -37.8f, 3);
    runClear(state, situation);
    NewClear clear(*situation.getModel());
    clear.getValue();
    state.counters["oppKickable"] = clear.isOppKickableMode();
}

} // namespace

BENCHMARK(BM_ClearDefender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearGoalieBallBehind)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearOpponentAtTheBall)->Unit(benchmark::kMicrosecond);
