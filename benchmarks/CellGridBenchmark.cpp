// Time of the two kinds of estimate a see triggers, on a real see: the
// player's own position from the fifteen flags it saw, and the ball's
// position. Both use the previous estimate as a prior box, as the world model
// does while it keeps track of the object.
//
// The see is the one the server sent to player 10 of the left team at cycle
// 40; the server's record of the match puts the player at (11.96, -0.27) in
// the program's frame, head direction 0.

#include "benchmarks/support/BenchmarkInput.h"

#include "foundation/SExpression.h"
#include "worldmodel/CellGrid.h"
#include "worldmodel/FieldData.h"
#include "worldmodel/FieldFlag.h"
#include "worldmodel/Object.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const SEE_PREFIX = "(see 40 ";
const Vector TRUE_POSITION(11.96f, -0.2717f);
const float HEAD_DIR = 0;
// quantize_step, quantize_step_l, ball_rand and player_rand of the server.
const float QUANTIZE_STEP = 0.1f;
const float QUANTIZE_STEP_L = 0.01f;
const float BALL_RAND = 0.05f;
const float PLAYER_RAND = 0.1f;

// An object as seen now, with its previous estimate (position, velocity,
// deviation) and its noise factor.
class Tracked : public Object {
public:
    Tracked(const Object& seenNow, const Vector& previousPos, const Vector& previousVel, float previousDeviation,
            float randFactor)
        : Object(seenNow)
    {
        pos = previousPos;
        vel = previousVel;
        posDeviation = previousDeviation;
        rand = randFactor;
    }
};

struct Sight {
    std::vector<FieldFlag> flags;
    Object ball;
    bool found = false;
};

// Reads the see once and parses its flags and its ball as the world model
// does.
const Sight& sight()
{
    static const Sight loaded = [] {
        Sight parsed;
        for (const BenchmarkInput::Message& message : BenchmarkInput::playerTranscript()) {
            if (message.text.compare(0, std::string(SEE_PREFIX).size(), SEE_PREFIX) != 0)
                continue;
            const std::unique_ptr<SExpression> see = SExpression::parseMessage(message.text);
            const FieldData field;
            for (int k = 2; k < see->size(); ++k) {
                const SExpression& entry = see->listAt(static_cast<unsigned int>(k));
                const std::string kind = entry.listAt(0).atomAt(0).asString();
                if (kind == "f") {
                    FieldFlag flag;
                    flag.parse(field.getFlagId(entry.listAt(0)), entry, 40);
                    flag.updateBySee(field);
                    parsed.flags.push_back(flag);
                } else if (kind == "b") {
                    parsed.ball.parse(entry, 40);
                }
            }
            parsed.found = true;
            break;
        }
        return parsed;
    }();
    return loaded;
}

void localiseFromRealSee(benchmark::State& state)
{
    if (!sight().found) {
        state.SkipWithError((std::string("see not found in ") + BenchmarkInput::PLAYER_TRANSCRIPT).c_str());
        return;
    }
    std::vector<const FieldFlag*> flags;
    for (const FieldFlag& flag : sight().flags)
        flags.push_back(&flag);
    // Last cycle's estimate, moved by the velocity the body sensed.
    const Tracked self(Object(), TRUE_POSITION - Vector(0.13f, 0), Vector(0.13f, 0), 0.3f, PLAYER_RAND);
    const float step = state.range(0) == 1 ? QUANTIZE_STEP_L : QUANTIZE_STEP;
    for (auto _ : state) {
        float deviation = 0;
        const Vector estimate = cellGrid.estimateByLandmarks(self, flags.data(), static_cast<unsigned int>(flags.size()),
                                                             HEAD_DIR, CellGrid::PLAYER_CELL_SIZE, deviation, step);
        benchmark::DoNotOptimize(estimate);
        benchmark::DoNotOptimize(deviation);
    }
}

void estimateBallFromRealSee(benchmark::State& state)
{
    if (!sight().found) {
        state.SkipWithError((std::string("see not found in ") + BenchmarkInput::PLAYER_TRANSCRIPT).c_str());
        return;
    }
    // The ball as last estimated, with a deviation of range(0) / 10 metres.
    const Tracked ball(sight().ball, Vector(28.2f, 1.1f), Vector(0.3f, 0), static_cast<float>(state.range(0)) / 10,
                       BALL_RAND);
    for (auto _ : state) {
        float deviation = 0;
        const Vector estimate = cellGrid.estimateByRingSector(ball, TRUE_POSITION, HEAD_DIR, CellGrid::BALL_CELL_SIZE,
                                                              deviation, QUANTIZE_STEP);
        benchmark::DoNotOptimize(estimate);
        benchmark::DoNotOptimize(deviation);
    }
}

}

// Argument 0: the flags' rings with quantize_step; 1: with quantize_step_l.
BENCHMARK(localiseFromRealSee)->ArgName("landmarkStep")->Arg(0)->Arg(1);
// Argument: the previous deviation in tenths of a metre (the prior box grows
// with it).
BENCHMARK(estimateBallFromRealSee)->ArgName("deviationTenths")->Arg(5)->Arg(20);
