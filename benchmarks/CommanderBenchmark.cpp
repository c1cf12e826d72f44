// Time of player 11's whole commander cycle (Commander::execute: the seven
// areas, the dangerous opponents, the marker matching, the area matchings,
// the table and its say) and of the mark table alone (generateMarkTable: 7
// by k block points and the 7 by 7 maximum-weight matching), and of one
// set-play marking decision (NonPlayOnMark, handing a far opponent to the
// normal physical mark).
//
// The situation is hand-made on the real server parameters and player
// types (support/DefenceSituation.h): eleven opponents attacking our goal,
// five of them in front of x = -24, our seven defenders in front of it.
// Player 11 stands at (-15, 0); the ball at (-20, -5). The commander's
// memory carries from one iteration to the next as from cycle to cycle
// (the keep bonus is on after the first).

#include "agent/DecideCommonTypes.h"
#include "benchmarks/support/DefenceSituation.h"
#include "defence/Commander.h"
#include "defence/NonPlayOnMark.h"
#include "foundation/Command.h"
#include "foundation/SExpression.h"
#include "sharedstate/DecisionState.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

bool prepared(benchmark::State& state, const DefenceSituation& situation)
{
    if (situation.getError().empty())
        return true;
    state.SkipWithError(situation.getError().c_str());
    return false;
}

void BM_CommanderExecute(benchmark::State& state)
{
    DefenceSituation situation;
    if (!prepared(state, situation))
        return;
    DecisionState::reset();
    situation.place(11, -15, 0, 180, -20, -5);
    WorldModel& model = *situation.getModel();
    int cycle = 100;
    bool said = false;
    for (auto _ : state) {
        model.setCurCycle(cycle++);
        DecideCommonTypes form;
        Commander commander(model);
        commander.execute(form);
        said = !form.sayForm.sayTypes.empty();
        benchmark::DoNotOptimize(form.sayForm.markTable.data());
    }
    state.counters["said"] = said;
    DecisionState::reset();
}

void BM_CommanderMarkTable(benchmark::State& state)
{
    DefenceSituation situation;
    if (!prepared(state, situation))
        return;
    DecisionState::reset();
    situation.place(11, -15, 0, 180, -20, -5);
    const WorldModel& model = *situation.getModel();
    std::vector<const Player*> defenders;
    for (int i = 1; i <= 7; ++i)
        defenders.push_back(model.fullPlayer(TID_TEAMMATE, i));
    std::size_t markers = 0;
    for (auto _ : state) {
        Commander commander(model);
        commander.findDangerousOpponents();
        commander.setDefenders(defenders);
        commander.generateMarkTable();
        markers = commander.getMarker().size();
        benchmark::DoNotOptimize(markers);
    }
    state.counters["markers"] = static_cast<double>(markers);
    DecisionState::reset();
}

void BM_NonPlayOnMarkFarOpponent(benchmark::State& state)
{
    DefenceSituation situation;
    if (!prepared(state, situation))
        return;
    // Number 4 marks opponent 3 (at (-8, 18)) at a free kick with the ball
    // at (20, -10): more than 25 m away, handed to the normal physical mark.
    situation.place(4, -41, 7, 0, 20, -10);
    WorldModel& model = *situation.getModel();
    // The opponents' free kick, as the referee says it.
    const std::string word = model.getSide() == SI_LEFT ? "free_kick_r" : "free_kick_l";
    model.parseHear(*SExpression::parseMessage("(hear 0 referee " + word + ")"));
    if (model.getPlayMode() != PM_FREE_KICK_OPP) {
        state.SkipWithError("the referee's free kick was not heard");
        return;
    }
    const Player* target = model.fullPlayer(TID_OPPONENT, 2);
    for (auto _ : state) {
        DecideCommonTypes form;
        NonPlayOnMark mark(model, target);
        mark.decide(form);
        std::unique_ptr<Command> command = mark.getCommand();
        benchmark::DoNotOptimize(command.get());
    }
}

}

BENCHMARK(BM_CommanderExecute);
BENCHMARK(BM_CommanderMarkTable);
BENCHMARK(BM_NonPlayOnMarkFarOpponent);
