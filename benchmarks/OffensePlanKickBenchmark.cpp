// Time of one whole kick choice of an attacker with the ball
// (OffensePlan::doKick): the dribble's value, the pass search, the SRP search
// (short of x 43), the shot search (again without the safe mode when SRP
// looked better), the chosen skill's command, the ball-owner say and the
// attention.
//
// Two real situations (MatchSituation) of our team in a match against the
// chasers: player 10 with the ball 14 m from the opponents' goal in the cycle
// in which he shot (the scan finds a shot at once), and player 11 with the
// ball at x 33 in the cycle in which he kicked the ball into space (52 SRP
// candidates, the shot scanned in safe mode and found wanting, a pass worth
// 128 to the wing). The shared decision state is put back after every
// choice, as a repeated decision in a cycle finds it.

#include "agent/DecideCommonTypes.h"
#include "benchmarks/support/MatchSituation.h"
#include "decision/OffensePlan.h"
#include "foundation/Command.h"
#include "sharedstate/DecisionState.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OffensePlanKick(benchmark::State& state, const char* transcript)
{
    MatchSituation situation(transcript, "Zuvek");
    WorldModel* model = situation.getModel();
    if (!situation.getError().empty()) {
        state.SkipWithError(situation.getError().c_str());
        return;
    }
    if (!model->isBallKickable()) {
        state.SkipWithError("the replayed player has no kickable ball");
        return;
    }
    DecisionState::save();
    for (auto _ : state) {
        DecideCommonTypes form;
        OffensePlan plan(*model);
        plan.doKick(form);
        std::unique_ptr<Command> command = plan.getCommand();
        benchmark::DoNotOptimize(command.get());
        state.PauseTiming();
        DecisionState::restore();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_OffensePlanKick, shot, "match-player10-shot.txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OffensePlanKick, srp, "match-player11-srp.txt")->Unit(benchmark::kMicrosecond);
