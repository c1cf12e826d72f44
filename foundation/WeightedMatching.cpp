#include "foundation/WeightedMatching.h"

#include "foundation/Assert.h"

namespace {

// Start values of the label and slack searches.
const int NO_LABEL = -1073741823;
const int NO_SLACK = 1073741823;

}

WeightedMatching::WeightedMatching(int n, const std::vector<std::vector<int> >& weights)
    : n(n)
{
    ASSERT(n >= 0 && n <= MAX_SIZE);
    ASSERT(weights.size() == static_cast<std::size_t>(n));
    for (int r = 0; r < MAX_SIZE; ++r) {
        match[r] = -1;
        rowLabel[r] = 0;
        colLabel[r] = 0;
        visited[r] = false;
        rowMatched[r] = false;
        for (int c = 0; c < MAX_SIZE; ++c) {
            weight[r][c] = 0;
            equal[r][c] = false;
        }
    }
    for (int r = 0; r < n; ++r) {
        ASSERT(weights[r].size() == static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) {
            ASSERT(weights[r][c] >= -MAX_WEIGHT && weights[r][c] <= MAX_WEIGHT);
            weight[r][c] = weights[r][c];
        }
    }
}

void WeightedMatching::solve()
{
    initLabels();
    for (int i = 0; i < MAX_SIZE; ++i) {
        match[i] = -1;
        rowMatched[i] = false;
    }
    for (int i = 0; i < n; ++i)
        augment();
}

// Row labels start at the row's largest weight, column labels at 0: a
// feasible labelling (rowLabel[r] + colLabel[c] >= weight[r][c]).
void WeightedMatching::initLabels()
{
    for (int i = 0; i < MAX_SIZE; ++i) {
        rowLabel[i] = 0;
        colLabel[i] = 0;
    }
    for (int r = 0; r < n; ++r) {
        rowLabel[r] = NO_LABEL;
        for (int c = 0; c < n; ++c)
            if (weight[r][c] > rowLabel[r])
                rowLabel[r] = weight[r][c];
    }
}

// Adds one pair. Each pass that finds no augmenting path lowers the labels of
// the rows it reached by the smallest slack towards an unreached column, which
// brings at least one more column into the equality graph; n passes suffice.
void WeightedMatching::augment()
{
    for (;;) {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                equal[r][c] = rowLabel[r] + colLabel[c] == weight[r][c];

        if (findAugmentingPath())
            return;

        int delta = NO_SLACK;
        for (int r = 0; r < n; ++r) {
            if (!visited[r])
                continue;
            for (int c = 0; c < n; ++c) {
                if (match[c] != -1 && visited[match[c]])
                    continue;
                const int slack = rowLabel[r] + colLabel[c] - weight[r][c];
                if (slack < delta)
                    delta = slack;
            }
        }
        ASSERT(delta > 0 && delta < NO_SLACK);

        for (int r = 0; r < n; ++r)
            if (visited[r])
                rowLabel[r] -= delta;
        for (int c = 0; c < n; ++c)
            if (match[c] != -1 && visited[match[c]])
                colLabel[c] += delta;
    }
}

// Tries the free rows in index order; the visited marks carry over from one
// row to the next within the same pass.
bool WeightedMatching::findAugmentingPath()
{
    for (int r = 0; r < MAX_SIZE; ++r)
        visited[r] = false;
    for (int r = 0; r < n; ++r) {
        if (!visited[r] && !rowMatched[r] && dfs(r)) {
            rowMatched[r] = true;
            return true;
        }
    }
    return false;
}

bool WeightedMatching::dfs(int row)
{
    visited[row] = true;
    for (int c = 0; c < n; ++c) {
        if (equal[row][c] && (match[c] == -1 || (!visited[match[c]] && dfs(match[c])))) {
            match[c] = row;
            return true;
        }
    }
    return false;
}
