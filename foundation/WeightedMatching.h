#ifndef FOUNDATION_WEIGHTEDMATCHING_H
#define FOUNDATION_WEIGHTEDMATCHING_H

#include <vector>

// Maximum-weight assignment on a square integer matrix of at most 11 by 11:
// every row is paired with exactly one column so that the sum of the chosen
// weights is as large as possible (Kuhn-Munkres with row and column labels).
// The marking tables of the defence commander and of the coach are built on
// it.
//
// Use: construct on the stack, call solve() once, then read match[0] to
// match[n - 1]; match[c] is the row given to column c, and the assignment is
// always complete (a permutation of 0 to n - 1). Among assignments of equal
// total, the one found by trying rows and columns in increasing index order
// wins: with all weights equal, n = 2 gives {1, 0} and n = 3 gives {2, 1, 0}.
//
// The object allocates nothing; all arrays have the fixed capacity 11.
class WeightedMatching {
public:
    static const int MAX_SIZE = 11;
    // Weights must lie within +-MAX_WEIGHT. In that range every label stays
    // within [-MAX_WEIGHT, 2 * MAX_WEIGHT] and every slack below 4 * MAX_WEIGHT,
    // so no sum of labels and weights overflows an int.
    static const int MAX_WEIGHT = 536870911;

    // Copies the n by n matrix, weights[r][c] being the weight of row r and
    // column c. The matrix is the caller's own: it must have exactly n rows
    // of n entries, 0 <= n <= 11, each weight within +-MAX_WEIGHT; anything
    // else fails an assertion. n = 0 is the empty problem (nothing to match).
    WeightedMatching(int n, const std::vector<std::vector<int> >& weights);

    // Computes the assignment into match. Call once.
    void solve();

    // match[c] is the row assigned to column c after solve(); -1 before.
    int match[MAX_SIZE];

private:
    void initLabels();
    void augment();
    bool findAugmentingPath();
    bool dfs(int row);

    int n;
    int rowLabel[MAX_SIZE];
    int colLabel[MAX_SIZE];
    int weight[MAX_SIZE][MAX_SIZE];
    bool equal[MAX_SIZE][MAX_SIZE];   // equality graph: rowLabel + colLabel == weight
    bool visited[MAX_SIZE];           // rows reached in the current search
    bool rowMatched[MAX_SIZE];        // rows that already have a column
};

#endif
