// Time to parse one real server message, as the message loop does for every
// datagram: the longest "see" and the first "sense_body" that the server sent
// to player 10 of the left team.

#include "benchmarks/support/BenchmarkInput.h"

#include "foundation/SExpression.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Messages {
    std::string see;
    std::string senseBody;
};

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Reads the transcript once (each line: milliseconds, a blank, the message).
const Messages& messages()
{
    static const Messages loaded = [] {
        Messages found;
        for (const BenchmarkInput::Message& message : BenchmarkInput::playerTranscript()) {
            const std::string& text = message.text;
            if (startsWith(text, "(see ") && text.size() > found.see.size())
                found.see = text;
            else if (startsWith(text, "(sense_body ") && found.senseBody.empty())
                found.senseBody = text;
        }
        return found;
    }();
    return loaded;
}

void parse(benchmark::State& state, const std::string& text)
{
    if (text.empty()) {
        state.SkipWithError((std::string("message not found in ") + BenchmarkInput::PLAYER_TRANSCRIPT).c_str());
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<SExpression> message = SExpression::parseMessage(text);
        benchmark::DoNotOptimize(message.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void parseFullSee(benchmark::State& state)
{
    parse(state, messages().see);
}

void parseSenseBody(benchmark::State& state)
{
    parse(state, messages().senseBody);
}

}

BENCHMARK(parseFullSee);
BENCHMARK(parseSenseBody);
