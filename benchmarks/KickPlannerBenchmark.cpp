// Time of one three-kick decision as the shooting and passing skills make
// it: a planner built on the world model, planned (the first kick's ten
// candidate spots, each with the two-kick search of 36 spots from where it
// brings the ball) and executed into the first kick's command.
//
// The situation is a real one: the world model of Alpha's player 10 replayed
// from its transcript up to the first see after which the ball is kickable.
// The ball is wanted at 2.55 m per cycle straight behind the player, a little
// more than one kick gives there (the counters show both speeds).

#include "benchmarks/support/BenchmarkInput.h"
#include "benchmarks/support/TranscriptModel.h"
#include "foundation/Command.h"
#include "skills/BasicKick.h"
#include "skills/KickPlanner.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr float WANTED_SPEED = 2.55f;

void BM_KickPlannerThreeKicks(benchmark::State& state)
{
    TranscriptModel transcript;
    WorldModel* model = transcript.get();
    if (model == nullptr || !transcript.replayUntil([](const WorldModel& m) { return m.isBallKickable(); })) {
        state.SkipWithError((std::string("no kickable ball in ") + BenchmarkInput::PLAYER_TRANSCRIPT).c_str());
        return;
    }
    const Body& body = *model->getBody();
    const Ball& ball = *model->getBall();
    const float direction = body.getBodyDir() + 180;

    for (auto _ : state) {
        KickPlanner planner(model, direction, WANTED_SPEED, 3);
        planner.execute();
        std::unique_ptr<Command> command = planner.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
    float reachable = 0;
    KickPlanner::planThreeKicks(model, body, ball, direction, WANTED_SPEED, &reachable, nullptr, nullptr);
    state.counters["oneKickSpeed"] = maxOneKickSpeed(direction, body, ball);
    state.counters["reachableSpeed"] = reachable;
}

} // namespace

BENCHMARK(BM_KickPlannerThreeKicks)->Unit(benchmark::kMicrosecond);
