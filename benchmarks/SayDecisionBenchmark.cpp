#include "agent/SayDecision.h"
#include "agent/SayDecisionForm.h"
#include "foundation/Command.h"

#include <benchmark/benchmark.h>

#include <memory>

// One cycle's say decision as an attacker makes it: positioning, ball owner,
// play makers and offensive attention packed into one text, the attention
// command built, both commands taken. The main log is not registered, as in
// a game without logs.
static void BM_SayDecisionTypicalCycle(benchmark::State& state)
{
    SayDecisionForm form;
    form.positioningUnum = 9;
    form.positioningPos = Point(12.3f, -8.1f);
    form.ballOwnerBallPos = Point(10.2f, -7.5f);
    form.ballOwnerBallVel = Vector(0.8f, 0.3f);
    form.ballOwnerUnum = 9;
    form.playMakers = {6, 8};
    form.offAttentionCycle = 412;
    form.offAttentionUnum = 9;
    form.attentionNum = 10;
    for (int code : {int(SAY_POSITIONING), int(SAY_BALL_OWNER), int(SAY_PLAY_MAKERS), int(SAY_OFF_ATTENTION)})
        form.addSayType(code);
    SayDecision decision(nullptr);   // the world model is read only for a goal radar
    for (auto _ : state) {
        decision.decide(nullptr, form);
        std::unique_ptr<Command> say = decision.getSayCommand();
        std::unique_ptr<Command> attention = decision.getAttentionCommand();
        benchmark::DoNotOptimize(say->toString());
        benchmark::DoNotOptimize(attention.get());
    }
}
BENCHMARK(BM_SayDecisionTypicalCycle);
