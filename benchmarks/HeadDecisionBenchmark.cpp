// Time of one neck and view decision as the player makes it every cycle:
// the one-cycle prediction of body and ball, then the careful view-part
// search (72 weights, four candidates), or a look at a player. The model is
// the one player 10 of the left team had after the first half of its
// recorded match (parameters, sense_body and see messages applied). Run it
// from the top of the source tree: the world model reads ./Configs.

#include "benchmarks/support/BenchmarkInput.h"

#include "agent/HeadDecisionForm.h"
#include "agent/HeadDecision.h"
#include "foundation/Command.h"
#include "foundation/Config.h"
#include "foundation/SExpression.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Feeds the transcript's messages up to its 75th see into the model; false
// when the transcript cannot be read.
bool loadHalfMatch(WorldModel& model)
{
    using Reader = void (WorldModelBase::*)(const SExpression&);
    const std::map<std::string, Reader> readers = {{"server_param", &WorldModelBase::initServerParam},
                                                   {"player_param", &WorldModelBase::initPlayerParam},
                                                   {"player_type", &WorldModelBase::initPlayerType},
                                                   {"see", &WorldModelBase::updateBySee}};
    constexpr int SEES = 75;
    int sees = 0;
    for (const BenchmarkInput::Message& message : BenchmarkInput::playerTranscript()) {
        if (sees == SEES)
            break;
        const std::unique_ptr<SExpression> msg = SExpression::parseMessage(message.text);
        const std::string& head = msg->atomAt(0).asString();
        const auto reader = readers.find(head);
        if (reader != readers.end())
            (model.*reader->second)(*msg);
        sees += head == "see";
        if (head == "sense_body")
            BenchmarkInput::applySenseBody(model, *msg);
    }
    return sees == SEES;
}

void runDecision(benchmark::State& state, TurnNeckMode mode)
{
    BenchmarkInput::configureOfflinePlayer();
    {
        WorldModel model;
        model.setBodyAsTeammate(10);
        model.getBody()->setUniNum(10);
        if (!loadHalfMatch(model)) {
            state.SkipWithError((std::string("cannot read ") + BenchmarkInput::PLAYER_TRANSCRIPT).c_str());
        } else {
            HeadDecision head(&model);
            HeadDecisionForm form;
            form.tnMode = mode;
            form.targetNum = 9;
            const DashCommand dash(100, 0);
            for (auto _ : state) {
                head.decide(&dash, form);
                benchmark::DoNotOptimize(head.getTurnNeckCommand());
                benchmark::DoNotOptimize(head.getChangeViewCommand());
            }
        }
    }
    Config::reset();
}

void BM_HeadDecisionSearch(benchmark::State& state)
{
    runDecision(state, TNM_LOOK_CAREFULLY);
}

void BM_HeadDecisionLookToTeammateAndBall(benchmark::State& state)
{
    runDecision(state, TNM_LOOK_TO_TMM_AND_BALL);
}

}

BENCHMARK(BM_HeadDecisionSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadDecisionLookToTeammateAndBall)->Unit(benchmark::kMicrosecond);
