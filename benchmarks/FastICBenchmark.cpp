// Time to refresh the global fast intercept table as the world model does
// once per decision (addAllPlayers, setUntilSelfReaches, refreshEntries,
// setMaxCycle(60), calculate) in a realistic situation: the parameters and
// the 18 player types of a real match, 22 players spread over the field in
// two formations with types of every kind, some with a known body direction,
// and a pass rolling across the midfield. Argument 0: the player (number 10)
// 15 m from the ball; argument 1: the same player 45 m from it, where the
// table runs until he reaches, close to its 60-cycle horizon.

#include "benchmarks/support/BenchmarkInput.h"

#include "foundation/Config.h"
#include "foundation/SExpression.h"
#include "foundation/Types.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModelHear.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Places of the players (program frame): our team attacks towards +x.
struct Place {
    float x;
    float y;
    float velX;
    float velY;
    float bodyDir;
    unsigned int bodyDirCounter;
};

const Place TEAMMATES[WorldModelBase::TEAM_SIZE] = {
    {-48, 0, 0, 0, 0, 4},         {-30, -20, 0.2f, 0, 10, 1},   {-32, -7, 0.3f, 0.1f, 20, 0},
    {-32, 7, 0.3f, -0.1f, -20, 2}, {-30, 20, 0.2f, 0, 0, 3},     {-12, -22, 0.4f, 0, 0, 0},
    {-10, -4, 0.5f, -0.2f, -30, 0}, {-11, 12, 0.3f, 0.2f, 45, 1}, {-8, 25, 0.2f, 0, 90, 5},
    {-10, 5, 0.6f, 0, 0, 0},       {8, 10, 0.3f, -0.3f, -60, 2},
};
const Place OPPONENTS[WorldModelBase::TEAM_SIZE] = {
    {49, 2, 0, 0, 180, 6},         {28, 21, -0.2f, 0, 180, 2},  {30, 6, -0.3f, 0, 170, 0},
    {31, -8, -0.2f, 0.1f, -170, 1}, {27, -22, -0.1f, 0, 180, 3}, {12, 18, -0.4f, -0.2f, -150, 0},
    {10, 2, -0.5f, -0.3f, 160, 0},  {14, -12, -0.3f, 0, 120, 4}, {8, -25, -0.2f, 0.2f, 180, 7},
    {-2, 8, -0.4f, 0, -170, 1},    {2, -6, -0.6f, 0.2f, 150, 0},
};


// The parameter messages and the first sense_body of a real match.
bool loadMatch(WorldModelHear& model)
{
    for (const BenchmarkInput::Message& message : BenchmarkInput::playerTranscript()) {
        const std::string& text = message.text;
        if (startsWith(text, "(server_param "))
            model.initServerParam(*SExpression::parseMessage(text));
        else if (startsWith(text, "(player_param "))
            model.initPlayerParam(*SExpression::parseMessage(text));
        else if (startsWith(text, "(player_type "))
            model.initPlayerType(*SExpression::parseMessage(text));
        else if (startsWith(text, "(sense_body ")) {
            model.getBody()->parseSenseBody(*SExpression::parseMessage(text), SI_LEFT);
            return model.getPlayerTypeCount() == FastIC::TYPE_COUNT;
        }
    }
    return false;
}

void place(WorldModelHear& model, Player& player, const Place& p, TeamId team, int type)
{
    player.setTeamId(team);
    player.setPlayerType(type, model.getPlayerTypeParam(type));
    player.getPos().setByCartesian(p.x, p.y);
    player.getVel().setByCartesian(p.velX, p.velY);
    player.setBodyDir(p.bodyDir);
    player.setBodyDirCounter(p.bodyDirCounter);
    player.setSimCounter(0);
}

void BM_GlobalFastIC(benchmark::State& state)
{
    BenchmarkInput::configureOfflinePlayer();
    {
        WorldModelHear model;
        const unsigned int self = 10;
        model.getBody()->setUniNum(self);
        model.setBodyAsTeammate(self);
        if (!loadMatch(model)) {
            state.SkipWithError(
                (std::string("no parameters of 18 player types in ") + BenchmarkInput::PLAYER_TRANSCRIPT).c_str());
            Config::reset();
            return;
        }
        Place far = TEAMMATES[self - 1];
        far.x = -45;
        far.y = 25;
        for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
            place(model, *model.fullPlayer(TID_TEAMMATE, i), TEAMMATES[i], TID_TEAMMATE, i % FastIC::TYPE_COUNT);
            place(model, *model.fullPlayer(TID_OPPONENT, i), OPPONENTS[i], TID_OPPONENT,
                  (i + 7) % FastIC::TYPE_COUNT);
        }
        if (state.range(0) == 1)
            place(model, *model.getBody(), far, TID_TEAMMATE, (self - 1) % FastIC::TYPE_COUNT);
        Ball& ball = *model.getBall();
        ball.getPos().setByCartesian(4, -8);
        ball.getVel().setByCartesian(-1.4f, 1.1f);
        ball.setSimCounter(0);

        FastIC table(&model, true);
        for (auto _ : state) {
            table.addAllPlayers();
            table.setUntilSelfReaches(true);
            table.refreshEntries();
            table.setMaxCycle(60);
            table.calculate();
            benchmark::DoNotOptimize(table.getResults().data());
        }
        state.counters["results"] = static_cast<double>(table.getResults().size());
        state.counters["fastest"] = table.getFastestReachCycle();
        state.counters["self"] = table.getSelfReachCycle();
    }
    Config::reset();
}

}

BENCHMARK(BM_GlobalFastIC)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
