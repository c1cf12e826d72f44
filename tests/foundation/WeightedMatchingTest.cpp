#include "foundation/WeightedMatching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::vector<int> > Matrix;

std::vector<int> solved(const Matrix& weights)
{
    const int n = static_cast<int>(weights.size());
    WeightedMatching matching(n, weights);
    matching.solve();
    return std::vector<int>(matching.match, matching.match + n);
}

std::string describe(const Matrix& weights)
{
    std::string text;
    for (const std::vector<int>& row : weights) {
        text += "{";
        for (int w : row)
            text += " " + std::to_string(w);
        text += " }";
    }
    return text;
}

// Total weight of an assignment given as match[column] = row.
int64_t totalOf(const Matrix& weights, const std::vector<int>& match)
{
    int64_t total = 0;
    for (std::size_t c = 0; c < match.size(); ++c)
        total += weights[match[c]][c];
    return total;
}

bool isPermutation(std::vector<int> match)
{
    std::sort(match.begin(), match.end());
    for (std::size_t i = 0; i < match.size(); ++i)
        if (match[i] != static_cast<int>(i))
            return false;
    return true;
}

// The best total by trying every permutation.
int64_t bruteForceBest(const Matrix& weights)
{
    std::vector<int> rows(weights.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i);
    int64_t best = INT64_MIN;
    do
        best = std::max(best, totalOf(weights, rows));
    while (std::next_permutation(rows.begin(), rows.end()));
    return best;
}

// The best total by dynamic programming over the sets of used rows (columns
// taken in order); fast enough for 11 by 11.
int64_t subsetBest(const Matrix& weights)
{
    const int n = static_cast<int>(weights.size());
    std::vector<int64_t> best(std::size_t(1) << n, INT64_MIN);
    best[0] = 0;
    for (unsigned used = 0; used < best.size(); ++used) {
        if (best[used] == INT64_MIN)
            continue;
        const int column = __builtin_popcount(used);
        if (column == n)
            continue;
        for (int r = 0; r < n; ++r)
            if (!(used & (1u << r)))
                best[used | (1u << r)] = std::max(best[used | (1u << r)], best[used] + weights[r][column]);
    }
    return best.back();
}

Matrix randomMatrix(std::mt19937& random, int n, int low, int high)
{
    std::uniform_int_distribution<int> draw(low, high);
    Matrix weights(n, std::vector<int>(n));
    for (std::vector<int>& row : weights)
        for (int& w : row)
            w = draw(random);
    return weights;
}

}

// Small problems with a known answer, ties included: among assignments of
// equal total the search order (rows and columns by increasing index, first
// path found) decides.
TEST(WeightedMatching, SmallExamplesAndTies)
{
    struct Case { Matrix weights; std::vector<int> match; };
    const Case cases[] = {
        {{{7}}, {0}},
        {{{-40}}, {0}},
        {{{1, 2}, {3, 1}}, {1, 0}},
        {{{10, 9}, {9, 10}}, {0, 1}},
        {{{-5, -1}, {-2, -7}}, {1, 0}},
        {{{0, 0}, {0, 0}}, {1, 0}},
        {{{4, 4, 4}, {4, 4, 4}, {4, 4, 4}}, {2, 1, 0}},
        // Three equal rows: every row prefers column 0, each column still gets one.
        {{{3, 1, 2}, {3, 1, 2}, {3, 1, 2}}, {2, 1, 0}},
        // One row dominates every column; the others must still be placed.
        {{{9, 9, 9}, {1, 0, 0}, {0, 0, 1}}, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        const std::vector<int> match = solved(c.weights);
        EXPECT_EQ(match, c.match) << describe(c.weights);
    }
}

// Random matrices up to 7 by 7 against the best total over all permutations,
// once with few distinct weights (many ties) and once with many.
TEST(WeightedMatching, RandomMatricesReachTheBruteForceOptimum)
{
    std::mt19937 random(20240611);
    struct Range { int low, high; };
    for (const Range range : {Range{-2, 2}, Range{-1000, 1000}, Range{0, 150}}) {
        for (int n = 1; n <= 7; ++n) {
            for (int trial = 0; trial < (n < 7 ? 120 : 25); ++trial) {
                const Matrix weights = randomMatrix(random, n, range.low, range.high);
                const std::vector<int> match = solved(weights);
                ASSERT_TRUE(isPermutation(match)) << describe(weights);
                ASSERT_EQ(totalOf(weights, match), bruteForceBest(weights)) << describe(weights);
            }
        }
    }
}

// Full size with weights up to the allowed limit: the labels must not overflow
// (the sanitizer build traps signed overflow) and the result stays optimal.
TEST(WeightedMatching, FullSizeWithExtremeWeights)
{
    std::mt19937 random(11);
    const int m = WeightedMatching::MAX_WEIGHT;
    std::uniform_int_distribution<int> pick(0, 3);
    for (int trial = 0; trial < 40; ++trial) {
        Matrix weights = randomMatrix(random, WeightedMatching::MAX_SIZE, -m, m);
        for (std::vector<int>& row : weights)
            for (int& w : row) {
                const int kind = pick(random);
                w = kind == 0 ? m : kind == 1 ? -m : w;
            }
        const std::vector<int> match = solved(weights);
        ASSERT_TRUE(isPermutation(match)) << describe(weights);
        ASSERT_EQ(totalOf(weights, match), subsetBest(weights)) << describe(weights);
    }
}

TEST(WeightedMatching, EmptyProblemMatchesNothing)
{
    WeightedMatching matching(0, Matrix());
    matching.solve();
    for (int c = 0; c < WeightedMatching::MAX_SIZE; ++c)
        EXPECT_EQ(matching.match[c], -1);
}

// The matrix must be square, n by n, at most 11 by 11, with weights in range.
TEST(WeightedMatchingDeathTest, RejectsMalformedMatrices)
{
    struct Case { int n; Matrix weights; const char* condition; };
    const Matrix twelve(12, std::vector<int>(12, 1));
    const Case cases[] = {
        {12, twelve, "n >= 0 && n <= MAX_SIZE"},
        {-1, Matrix(), "n >= 0 && n <= MAX_SIZE"},
        {2, {{1, 2}, {3, 4}, {5, 6}}, "weights.size\\(\\) == "},
        {3, {{1, 2}, {3, 4}}, "weights.size\\(\\) == "},
        {2, {{1, 2, 3}, {4, 5, 6}}, "weights\\[r\\].size\\(\\) == "},
        {3, {{1, 2}, {3, 4}, {5, 6}}, "weights\\[r\\].size\\(\\) == "},
        {2, {{1, 2}, {3}}, "weights\\[r\\].size\\(\\) == "},
        {2, {{1, WeightedMatching::MAX_WEIGHT + 1}, {3, 4}}, "weights\\[r\\]\\[c\\] <= MAX_WEIGHT"},
        {1, {{-WeightedMatching::MAX_WEIGHT - 1}}, "weights\\[r\\]\\[c\\] >= -MAX_WEIGHT"},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(WeightedMatching(c.n, c.weights), std::string("Assertion `.*") + c.condition)
            << c.n << " " << describe(c.weights);
}
