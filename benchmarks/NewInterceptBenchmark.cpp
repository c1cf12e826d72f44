// Time of one interception decision as a decider makes it: a planner built
// on the world model, its search (the private fast intercept table of the
// opponents, then up to 100 simulated cycles of the canned movements) and
// the execution that builds the command and the neck request.
//
// The situation is a real one: the world model of Alpha's player 10 replayed
// from its transcript (parameters, sense_body and see messages) up to the
// first see in which it saw the ball between 5 and 20 m away moving, and at
// least three opponents; the first world model reads the positioning tables
// from the repository's Configs/.

#include "agent/DecideCommonTypes.h"
#include "benchmarks/support/TranscriptModel.h"
#include "skills/NewIntercept.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

int validOpponents(const WorldModel& model)
{
    int count = 0;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i)
        if (model.fullPlayer(TID_OPPONENT, i)->isValid())
            ++count;
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i)
        if (model.halfPlayer(TID_OPPONENT, i)->isValid())
            ++count;
    return count;
}

// The situation described above.
bool interceptSituation(const WorldModel& model)
{
    const Ball& ball = *model.getBall();
    const float distance = ball.getDistance(*model.getBody());
    return ball.isSeen() && distance > 5 && distance < 20 && ball.getVel().getMagnitude() > 0.3f
           && validOpponents(model) >= 3;
}

void BM_NewInterceptExecute(benchmark::State& state)
{
    TranscriptModel transcript;
    WorldModel* model = transcript.get();
    if (model == nullptr || !transcript.replayUntil(interceptSituation)) {
        state.SkipWithError("no situation with a moving ball in " ZUVEK_FIXTURE_DIR "/server-v13/player-left-10.txt");
        return;
    }

    unsigned int solutions = 0;
    for (auto _ : state) {
        NewIntercept planner(model);
        planner.calculate();
        DecideCommonTypes form;
        planner.execute(form);
        std::unique_ptr<Command> command = planner.getCommand();
        benchmark::DoNotOptimize(command.get());
        solutions = static_cast<unsigned int>(planner.getSolutions().size());
    }
    state.counters["solutions"] = solutions;
    state.counters["opponents"] = validOpponents(*model);
}

} // namespace

BENCHMARK(BM_NewInterceptExecute)->Unit(benchmark::kMicrosecond);
