// Time of one full pass search as the attackers' kick choice asks for it:
// a Pass built on the world model, its candidates generated (heard passes,
// the continuation, direct, through and indirect passes with their kick
// speeds), each candidate's reach simulated through the private fast
// intercept tables, valued and the best one selected.
//
// The situation is a real one: the world model of Alpha's player 10 replayed
// from its transcript up to the first see after which the player
// knows at least eight teammates and eight opponents (in that transcript the
// player is never near the ball among so many players, and in its few
// cycles with a kickable ball it sees no teammate). The ball is then put at
// rest half a metre in front of the player, as a teammate's message would
// set it, and the model's own fast intercept table is refreshed as the
// runtime does before a decision. The counters show the players known, the
// candidates the search made and the value it found.

#include "attack/Pass.h"
#include "benchmarks/support/BenchmarkInput.h"
#include "benchmarks/support/TranscriptModel.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Players of each side the situation must hold (valid, known by number or
// only by team), and where the ball is put in front of the player (metres).
constexpr int MIN_KNOWN_PLAYERS = 8;
constexpr float BALL_AHEAD = 0.5f;

int countValid(const WorldModel& model, TeamId team)
{
    int count = 0;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        const Player* player = model.fullPlayer(team, i);
        if (!Player::isBody(player) && player->isValid())
            ++count;
    }
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i)
        if (model.halfPlayer(team, i)->isValid())
            ++count;
    return count;
}

void BM_PassSearch(benchmark::State& state)
{
    TranscriptModel transcript;
    WorldModel* model = transcript.get();
    const auto situation = [](const WorldModel& m) {
        return countValid(m, TID_TEAMMATE) >= MIN_KNOWN_PLAYERS
               && countValid(m, TID_OPPONENT) >= MIN_KNOWN_PLAYERS;
    };
    if (model == nullptr || !transcript.replayUntil(situation)) {
        state.SkipWithError(
            (std::string("no see with eight players of each team in ") + BenchmarkInput::PLAYER_TRANSCRIPT).c_str());
        return;
    }
    const Body& body = *model->getBody();
    Vector ahead;
    ahead.setByPolar(BALL_AHEAD, body.getBodyDir());
    model->getBall()->updateByHear(body.getPos().getX() + ahead.getX(), body.getPos().getY() + ahead.getY(), 0, 0,
                                   body);
    if (!model->isBallKickable()) {
        state.SkipWithError("the ball put in front of the player is not kickable");
        return;
    }
    model->updateFastIC();

    float value = 0;
    std::size_t candidates = 0;
    for (auto _ : state) {
        Pass pass(*model);
        value = pass.getValue();
        candidates = pass.getCandidates().size();
        benchmark::DoNotOptimize(value);
    }
    state.counters["teammates"] = countValid(*model, TID_TEAMMATE);
    state.counters["opponents"] = countValid(*model, TID_OPPONENT);
    state.counters["candidates"] = static_cast<double>(candidates);
    state.counters["value"] = value;
    state.counters["cycle"] = model->getCurCycle();
    state.counters["ballX"] = model->getBall()->getPos().getX();
}

} // namespace

BENCHMARK(BM_PassSearch)->Unit(benchmark::kMicrosecond);
