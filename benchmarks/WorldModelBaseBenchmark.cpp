// Time to apply one real "see" as the message loop does for every see: the
// parse of its text and the world model's updateBySee (self-localisation from
// the flags and lines, the ball, the players, merges and the unseen objects).
// The see is the longest one the server sent to player 10 of the left team;
// before each timed see a sense_body (not timed) starts a new cycle, so every
// see finds the objects of the previous one to update, as in a match.

#include "benchmarks/support/BenchmarkInput.h"

#include "foundation/Config.h"
#include "foundation/SExpression.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModelBase.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

void BM_ApplyFullSee(benchmark::State& state)
{
    BenchmarkInput::configureOfflinePlayer();
    const std::vector<BenchmarkInput::Message>& messages = BenchmarkInput::playerTranscript();
    std::size_t longestSee = 0;
    for (std::size_t i = 0; i < messages.size(); ++i)
        if (startsWith(messages[i].text, "(see ") && messages[i].text.size() > messages[longestSee].text.size())
            longestSee = i;
    if (longestSee == 0) {
        state.SkipWithError((std::string("no see in ") + BenchmarkInput::PLAYER_TRANSCRIPT).c_str());
        return;
    }

    // The model as it stood when the see arrived: init, parameters, and every
    // sense_body and see before it.
    WorldModelBase model;
    model.setBodyAsTeammate(10);
    model.getBody()->setUniNum(10);
    std::unique_ptr<SExpression> lastSenseBody;
    for (std::size_t i = 0; i < longestSee; ++i) {
        std::unique_ptr<SExpression> msg = SExpression::parseMessage(messages[i].text);
        const std::string& head = msg->atomAt(0).asString();
        if (head == "server_param")
            model.initServerParam(*msg);
        else if (head == "player_param")
            model.initPlayerParam(*msg);
        else if (head == "player_type")
            model.initPlayerType(*msg);
        else if (head == "see")
            model.updateBySee(*msg);
        else if (head == "sense_body") {
            BenchmarkInput::applySenseBody(model, *msg);
            lastSenseBody = std::move(msg);
        }
    }

    const std::string& see = messages[longestSee].text;
    for (auto _ : state) {
        state.PauseTiming();
        BenchmarkInput::applySenseBody(model, *lastSenseBody);
        state.ResumeTiming();
        const std::unique_ptr<SExpression> parsed = SExpression::parseMessage(see);
        model.updateBySee(*parsed);
        benchmark::DoNotOptimize(model.getBody()->getPos());
    }
    Config::reset();
}

}

BENCHMARK(BM_ApplyFullSee)->Unit(benchmark::kMicrosecond);
