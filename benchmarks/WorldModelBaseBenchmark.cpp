// Time to apply one real "see" as the message loop does for every see: the
// parse of its text and the world model's updateBySee (self-localisation from
// the flags and lines, the ball, the players, merges and the unseen objects).
// The see is the longest one the server sent to player 10 of the left team;
// before each timed see a sense_body (not timed) starts a new cycle, so every
// see finds the objects of the previous one to update, as in a match.

#include "foundation/Config.h"
#include "foundation/SExpression.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModelBase.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> transcript()
{
    std::vector<std::string> messages;
    std::ifstream in(std::string(ZUVEK_FIXTURE_DIR) + "/server-v13/player-left-10.txt");
    std::string line;
    while (std::getline(in, line)) {
        const std::string::size_type blank = line.find(' ');
        if (blank != std::string::npos)
            messages.push_back(line.substr(blank + 1));
    }
    return messages;
}

// The body's update and the model's prediction of one sense_body, without
// the commands the player sent.
void applySenseBody(WorldModelBase& model, const SExpression& senseBody)
{
    Body& body = *model.getBody();
    body.parseSenseBody(senseBody, model.getSide());
    model.setCycleCount(model.getCycleCount() + 1);
    body.simulateByDynamics(true);
    body.updateBySenseBody();
    const Body bodyBefore = body;
    model.simulateByAction(BS_NONE, bodyBefore, nullptr);
    model.setCurCycle(body.getSenseBodyTime());
    model.incSectorAges();
}

void BM_ApplyFullSee(benchmark::State& state)
{
    config.add("Agent");
    config["Agent"].add("Server");
    config["Agent"].add("Public");
    config["Agent"]["Server"].add("Offline", "True");
    config["Agent"]["Public"].add("TeamName", "Alpha");
    const std::vector<std::string> messages = transcript();
    std::size_t longestSee = 0;
    for (std::size_t i = 0; i < messages.size(); ++i)
        if (startsWith(messages[i], "(see ") && messages[i].size() > messages[longestSee].size())
            longestSee = i;
    if (longestSee == 0) {
        state.SkipWithError("no see in " ZUVEK_FIXTURE_DIR "/server-v13/player-left-10.txt");
        return;
    }

    // The model as it stood when the see arrived: init, parameters, and every
    // sense_body and see before it.
    WorldModelBase model;
    model.setBodyAsTeammate(10);
    model.getBody()->setUniNum(10);
    std::unique_ptr<SExpression> lastSenseBody;
    for (std::size_t i = 0; i < longestSee; ++i) {
        std::unique_ptr<SExpression> msg = SExpression::parseMessage(messages[i]);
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
            applySenseBody(model, *msg);
            lastSenseBody = std::move(msg);
        }
    }

    const std::string& see = messages[longestSee];
    for (auto _ : state) {
        state.PauseTiming();
        applySenseBody(model, *lastSenseBody);
        state.ResumeTiming();
        const std::unique_ptr<SExpression> parsed = SExpression::parseMessage(see);
        model.updateBySee(*parsed);
        benchmark::DoNotOptimize(model.getBody()->getPos());
    }
    Config::reset();
}

}

BENCHMARK(BM_ApplyFullSee)->Unit(benchmark::kMicrosecond);
