/*
 * Provides reference versions of the homoplasy test's pieces. Tree repeatedly builds a tree by
 * joining the closest active pair, chosen at random among ties, and returns the shortest total
 * length found. Fillsh permutes each character column independently across rows. ph simulates how
 * many surplus draws it takes to hit a given number of distinct sites. All three take the caller's
 * Random, so the same seed and the same order of calls give the same numbers. States are 0 and 1,
 * plus 2 for a character left unresolved by a conflicting join.
 */
#include "ReferenceHomoplasy.h"

#include "core/Random.h"

#include <stdexcept>

namespace reference {

namespace {

using States = std::vector<int>;

// first and second are 0-based positions in the active lists, not node ids.
struct Candidate {
    long first;
    long second;
    long distance;
};

// Only a 0 against a 1 counts, so state 2 conflicts with nothing; for example, {0,2,1} against
// {1,0,1} gives 1.
long Conflicts(const States& x, const States& y) {
    long d = 0;
    for (std::size_t k = 0; k < x.size(); ++k)
        if ((x[k] == 0 && y[k] == 1) || (x[k] == 1 && y[k] == 0))
            ++d;
    return d;
}

} // namespace

long Tree(const ExphMod::CharacterMatrix& leaves, Random& random, int iterations,
          const Limits& limits, std::vector<long>* iterationLengths) {
    const long n = leaves.rows, chars = leaves.chars;
    // Node table: rows 1..n the leaves, then the internal nodes in order of creation.
    std::vector<States> nodes(static_cast<std::size_t>(2 * n),
                              States(static_cast<std::size_t>(chars)));
    for (long r = 0; r < n; ++r)
        for (long k = 0; k < chars; ++k)
            nodes[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(k)] = leaves.At(r, k);
    std::vector<std::pair<long, long>> children(static_cast<std::size_t>(2 * n));

    // The result never exceeds bestStart: if every iteration's length is at least bestStart, that
    // value is what Tree returns.
    long bestLength = limits.bestStart;
    for (int iteration = 1; iteration <= iterations; ++iteration) {
        // Relaxed joins cover the later half of the iterations; with 10 iterations they run from 5
        // to 10, and with 1 iteration from the start.
        const bool relaxed = iteration >= iterations / 2;
        std::vector<long> activeId;
        std::vector<States> activeStates;
        for (long r = 1; r <= n; ++r) {
            activeId.push_back(r);
            activeStates.push_back(nodes[static_cast<std::size_t>(r)]);
        }
        long nextId = n + 1;
        long length = 0;
        while (activeId.size() > 2) {
            const std::size_t m = activeId.size();
            // Filld
            std::vector<std::vector<long>> dist(m, std::vector<long>(m, 0));
            for (std::size_t i = 0; i < m; ++i)
                for (std::size_t j = i + 1; j < m; ++j)
                    dist[i][j] = Conflicts(activeStates[i], activeStates[j]);
            // Starting at minStart caps the minimum. If every distance is at least minStart, only
            // pairs at exactly minStart (or minStart + 1 when relaxed) qualify, and the list may
            // be empty.
            long d = limits.minStart;
            for (std::size_t i = 0; i < m; ++i)
                for (std::size_t j = i + 1; j < m; ++j)
                    if (dist[i][j] < d)
                        d = dist[i][j];
            std::vector<Candidate> candidates;
            for (std::size_t i = 0; i < m; ++i)
                for (std::size_t j = i + 1; j < m; ++j)
                    if (dist[i][j] == d || (relaxed && dist[i][j] == d + 1))
                        candidates.push_back(
                            {static_cast<long>(i), static_cast<long>(j), dist[i][j]});
            if (candidates.empty())
                throw std::runtime_error("reference search: no pair to join");
            // pick is 1-based, and a single candidate takes no draw, which keeps the random stream
            // aligned with the fast search.
            long pick = 1;
            if (candidates.size() > 1)
                pick = random.Index(static_cast<long>(candidates.size()));
            const Candidate chosen = candidates[static_cast<std::size_t>(pick - 1)];
            const States& x = activeStates[static_cast<std::size_t>(chosen.first)];
            const States& y = activeStates[static_cast<std::size_t>(chosen.second)];
            States joined(static_cast<std::size_t>(chars));
            // A 0/1 conflict gives 2, two 2s resolve to a random 0 or 1, equal states are kept,
            // and a single 2 takes the other side's state.
            for (std::size_t k = 0; k < joined.size(); ++k) {
                if ((x[k] == 0 && y[k] == 1) || (x[k] == 1 && y[k] == 0))
                    joined[k] = 2;
                else if (x[k] == 2 && y[k] == 2)
                    joined[k] = random.Next() <= 0.5f ? 1 : 0;
                else if (x[k] == y[k])
                    joined[k] = x[k];
                else if (x[k] == 2)
                    joined[k] = y[k];
                else
                    joined[k] = x[k];
            }
            nodes[static_cast<std::size_t>(nextId)] = joined;
            children[static_cast<std::size_t>(nextId)] = {
                activeId[static_cast<std::size_t>(chosen.first)],
                activeId[static_cast<std::size_t>(chosen.second)]};
            // Joins are never rescored, so the tree's length is the sum of the join distances plus
            // the final pair's conflicts.
            length += chosen.distance;
            std::vector<long> keptId;
            std::vector<States> keptStates;
            // The two joined entries are dropped and the new node is appended last, so active
            // positions shift after every join.
            for (std::size_t i = 0; i < m; ++i)
                if (static_cast<long>(i) != chosen.first && static_cast<long>(i) != chosen.second) {
                    keptId.push_back(activeId[i]);
                    keptStates.push_back(activeStates[i]);
                }
            keptId.push_back(nextId);
            keptStates.push_back(joined);
            activeId = keptId;
            activeStates = keptStates;
            ++nextId;
        }
        // With n = 1 the loop never runs and only one state remains, so the length stays 0.
        if (activeStates.size() == 2)
            length += Conflicts(activeStates[0], activeStates[1]);
        if (iterationLengths != nullptr)
            iterationLengths->push_back(length);
        if (length < bestLength)
            bestLength = length;
    }
    return bestLength;
}

// For each character, draws rows without replacement: random.Index(r) picks a 1-based slot among
// the r rows left, and the slot is closed by shifting the rest down. The last row is taken without
// a draw, so each column uses n − 1 draws. Row i of the result takes the state of row order[i−1]
// from pristine.
ExphMod::CharacterMatrix Fillsh(const ExphMod::CharacterMatrix& pristine, Random& random) {
    ExphMod::CharacterMatrix shuffled = pristine;
    const long n = pristine.rows;
    for (long k = 0; k < pristine.chars; ++k) {
        std::vector<long> rows;
        for (long r = 1; r <= n; ++r)
            rows.push_back(r);
        std::vector<long> order;
        long r = n;
        while (r > 1) {
            const long at = random.Index(r);
            order.push_back(rows[static_cast<std::size_t>(at - 1)]);
            for (long i = at; i < r; ++i)
                rows[static_cast<std::size_t>(i - 1)] = rows[static_cast<std::size_t>(i)];
            --r;
        }
        if (n >= 1)
            order.push_back(rows[0]);
        for (long i = 1; i <= n; ++i)
            shuffled.states[static_cast<std::size_t>((i - 1) * pristine.chars + k)] =
                pristine.At(order[static_cast<std::size_t>(i - 1)] - 1, k);
    }
    return shuffled;
}

// Each simulation draws sites from 1..se until variable distinct sites have been hit. draws −
// variable is the number of repeat hits; for example, se = 10, variable = 3 and 4 draws give 1.
// The loop ends only when variable ≤ se.
ExphMod::Expectation ph(long se, long variable, long trueHomoplasies, Random& random,
                        int simulations) {
    ExphMod::Expectation result;
    long sum = 0;
    for (int t = 1; t <= simulations; ++t) {
        std::vector<bool> hit(static_cast<std::size_t>(se) + 1, false);
        long distinct = 0, draws = 0;
        while (distinct < variable) {
            const long site = random.Index(se);
            ++draws;
            if (!hit[static_cast<std::size_t>(site)]) {
                hit[static_cast<std::size_t>(site)] = true;
                ++distinct;
            }
        }
        // cases counts the simulations whose surplus reaches trueHomoplasies, and expected is the
        // mean surplus over all simulations.
        if (draws - variable >= trueHomoplasies)
            ++result.cases;
        sum += draws - variable;
    }
    result.expected = static_cast<float>(static_cast<double>(sum) / simulations);
    return result;
}

} // namespace reference
