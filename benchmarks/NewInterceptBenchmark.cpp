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

#include "BenchmarkInput.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Config.h"
#include "foundation/SExpression.h"
#include "skills/NewIntercept.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <string>
#include <unistd.h>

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

// Replays the transcript into the model until the situation described above.
bool replayUntilInterceptSituation(WorldModel& model)
{
    for (const BenchmarkInput::Message& message : BenchmarkInput::playerTranscript()) {
        const std::unique_ptr<SExpression> msg = SExpression::parseMessage(message.text);
        const std::string& head = msg->atomAt(0).asString();
        if (head == "server_param") {
            model.initServerParam(*msg);
        } else if (head == "player_param") {
            model.initPlayerParam(*msg);
        } else if (head == "player_type") {
            model.initPlayerType(*msg);
        } else if (head == "sense_body") {
            BenchmarkInput::applySenseBody(model, *msg);
        } else if (head == "see") {
            model.updateBySee(*msg);
            const Ball& ball = *model.getBall();
            const float distance = ball.getDistance(*model.getBody());
            if (ball.isSeen() && distance > 5 && distance < 20 && ball.getVel().getMagnitude() > 0.3f
                && validOpponents(model) >= 3)
                return true;
        }
    }
    return false;
}

void BM_NewInterceptExecute(benchmark::State& state)
{
    BenchmarkInput::configureOfflinePlayer();

    char previous[PATH_MAX];
    if (getcwd(previous, sizeof previous) == nullptr || chdir(BenchmarkInput::sourceRoot().c_str()) != 0) {
        state.SkipWithError("cannot reach the repository's Configs/");
        return;
    }
    std::unique_ptr<WorldModel> model = std::make_unique<WorldModel>();
    if (chdir(previous) != 0) {
        state.SkipWithError("cannot return to the working directory");
        return;
    }
    model->getBody()->setUniNum(10);
    model->setBodyAsTeammate(10);
    if (!replayUntilInterceptSituation(*model)) {
        state.SkipWithError(
            (std::string("no situation with a moving ball in ") + BenchmarkInput::PLAYER_TRANSCRIPT).c_str());
        return;
    }

    unsigned int solutions = 0;
    for (auto _ : state) {
        NewIntercept planner(model.get());
        planner.calculate();
        DecideCommonTypes form;
        planner.execute(form);
        std::unique_ptr<Command> command = planner.getCommand();
        benchmark::DoNotOptimize(command.get());
        solutions = static_cast<unsigned int>(planner.getSolutions().size());
    }
    state.counters["solutions"] = solutions;
    state.counters["opponents"] = validOpponents(*model);

    model.reset();
    WorldModel::resetSetUp();
    FastIC::resetTypeTable();
    Config::reset();
}

} // namespace

BENCHMARK(BM_NewInterceptExecute)->Unit(benchmark::kMicrosecond);
