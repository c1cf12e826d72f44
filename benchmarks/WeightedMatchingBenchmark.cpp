#include "foundation/WeightedMatching.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// One full-size marking problem (11 by 11, weights like 125 minus a distance),
// as the defence commander and the coach solve it within a cycle.
static void BM_WeightedMatchingFullSize(benchmark::State& state)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> weight(0, 125);
    std::vector<std::vector<int> > weights(11, std::vector<int>(11));
    for (std::vector<int>& row : weights)
        for (int& w : row)
            w = weight(random);
    for (auto _ : state) {
        WeightedMatching matching(11, weights);
        matching.solve();
        benchmark::DoNotOptimize(matching.match[0]);
    }
}
BENCHMARK(BM_WeightedMatchingFullSize);
