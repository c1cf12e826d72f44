// Time of one block decision (Block: the fastest opponent's place and
// route, the choice of move and its command) and of one tackle decision
// (TackleDecision: the ball's route, the four situations and, when it
// tackles, the clear by tackle), as the defenders' deciders make them on
// the model whose fast intercept table the runtime refreshed before.
//
// The situations are hand-made on the real server parameters and player
// types (support/DefenceSituation.h): eleven opponents attacking our goal.
// Close approach: number 4 at (-41, -7), opponent 9 at (-35, -12) with the
// ball at his feet; the player runs onto his route toward our goal.
// Intercept block: a free ball at (-18, 2) that opponent 4 needs more than
// three cycles to reach; number 8 blocks ahead of it. Block tackle: number 7
// 1.5 m behind the ball at opponent 10's feet, in front of our goal (a clear
// by tackle over 72 directions). No tackle: the same player far from the
// ball (the route and the situations' tests only).

#include "agent/DecideCommonTypes.h"
#include "benchmarks/support/DefenceSituation.h"
#include "defence/Block.h"
#include "defence/TackleDecision.h"
#include "foundation/Command.h"
#include "sharedstate/Share.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void runBlock(benchmark::State& state, DefenceSituation& situation)
{
    const int cycle = situation.getModel()->getCurCycle();
    Share::lastInterceptBlockCycle = cycle - 10;
    for (auto _ : state) {
        DecideCommonTypes form;
        Block block(*situation.getModel(), false);
        block.decide(form);
        std::unique_ptr<Command> command = block.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
    // Which move the decision took: 1 for the intercept block.
    state.counters["interceptBlock"] = Share::lastInterceptBlockCycle == cycle;
}

void runTackle(benchmark::State& state, DefenceSituation& situation)
{
    bool tackles = false;
    for (auto _ : state) {
        DecideCommonTypes form;
        TackleDecision tackle(*situation.getModel());
        tackles = tackle.decide(form);
        std::unique_ptr<Command> command = tackle.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
    state.counters["tackles"] = tackles;
}

bool prepared(benchmark::State& state, const DefenceSituation& situation)
{
    if (situation.getError().empty())
        return true;
    state.SkipWithError(situation.getError().c_str());
    return false;
}

void BM_BlockCloseApproach(benchmark::State& state)
{
    DefenceSituation situation;
    if (!prepared(state, situation))
        return;
    situation.place(4, -41, -7, 0, -35.6f, -12);
    runBlock(state, situation);
}

void BM_BlockIntercept(benchmark::State& state)
{
    DefenceSituation situation;
    if (!prepared(state, situation))
        return;
    situation.place(8, -30, 8, 0, -18, 2);
    runBlock(state, situation);
}

void BM_TackleBlockTackle(benchmark::State& state)
{
    DefenceSituation situation;
    if (!prepared(state, situation))
        return;
    situation.place(7, -39.3f, 3, 0, -37.8f, 3);
    runTackle(state, situation);
}

void BM_TackleNone(benchmark::State& state)
{
    DefenceSituation situation;
    if (!prepared(state, situation))
        return;
    situation.place(7, -45, 0, 0, -37.8f, 3);
    runTackle(state, situation);
}

} // namespace

BENCHMARK(BM_BlockCloseApproach)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockIntercept)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TackleBlockTackle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TackleNone)->Unit(benchmark::kMicrosecond);
