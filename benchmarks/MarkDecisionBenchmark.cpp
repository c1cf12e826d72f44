// Time of one mark decision (MarkDecision: the heard table, the regular
// blocker, the self decision over the two nearest opponents), of the block
// decision that follows it (BlockDecision: the three rules up to the press,
// with the defensive areas and the block points), and of one physical mark
// (PhysicalMark in play_on), as the defenders' plan makes them on the model
// whose fast intercept table the runtime refreshed before. The areas are
// built as the plan builds them, outside the timed decision.
//
// The situation is hand-made on the real server parameters and player types
// (support/DefenceSituation.h): eleven opponents attacking our goal, number
// 4 at (-38, -4) in his area, the ball at (-30, 5).

#include "agent/DecideCommonTypes.h"
#include "benchmarks/support/DefenceSituation.h"
#include "defence/BlockDecision.h"
#include "defence/DefendersArea.h"
#include "defence/MarkDecision.h"
#include "defence/PhysicalMark.h"
#include "foundation/Command.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr unsigned int PLAYER = 4;
constexpr int PLAYER_AREA = 3;

bool prepared(benchmark::State& state, DefenceSituation& situation)
{
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return false;
    }
    situation.place(PLAYER, -38, -4, 0, -30, 5);
    return true;
}

void BM_MarkDecision(benchmark::State& state)
{
    DefenceSituation situation;
    if (!prepared(state, situation))
        return;
    const WorldModel& model = *situation.getModel();
    DefendersArea areas(model, DefendersArea::AREA_COUNT);
    areas.calculate();
    const Rectangle area = *areas.getArea(PLAYER_AREA);
    bool marks = false;
    for (auto _ : state) {
        MarkDecision mark(model);
        benchmark::DoNotOptimize(mark.decide(area, PLAYER_AREA));
        marks = mark.getBlockMarkValue();
    }
    state.counters["hasTarget"] = marks;
}

void BM_BlockDecision(benchmark::State& state)
{
    DefenceSituation situation;
    if (!prepared(state, situation))
        return;
    const WorldModel& model = *situation.getModel();
    bool blocks = false;
    for (auto _ : state) {
        DecideCommonTypes form;
        BlockDecision block(model);
        blocks = block.execute(form, false, nullptr, PLAYER_AREA, BlockDecision::NO_TEAMMATE_BLOCKER);
        std::unique_ptr<Command> command = block.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
    state.counters["blocks"] = blocks;
}

void BM_PhysicalMark(benchmark::State& state)
{
    DefenceSituation situation;
    if (!prepared(state, situation))
        return;
    const WorldModel& model = *situation.getModel();
    const Player* target = model.getNearestOpponentExcept(model.getBody()->getPos().asPoint(), "");
    for (auto _ : state) {
        PhysicalMark mark(model, target);
        mark.decide();
        std::unique_ptr<Command> command = mark.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
}

} // namespace

BENCHMARK(BM_MarkDecision)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockDecision)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicalMark)->Unit(benchmark::kMicrosecond);
