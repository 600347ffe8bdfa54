#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class Random;

// The second pass of the homoplasy test on one locus: the randomised parsimony search for the
// shortest tree of the informative sites, the column shuffles and the simulation of homoplasies
// expected under clonal descent. Every random draw comes from the one generator passed in, in a
// fixed order, so a seeded run gives the same numbers everywhere.
namespace ExphMod {

// Leaf states of the informative sites: rows x chars values 0 (majority base), 1 (minority base)
// or 2 (anything else), row by row.
struct CharacterMatrix {
    long rows = 0;
    long chars = 0;
    std::vector<uint8_t> states;

    uint8_t At(long row, long ch) const {
        return states[static_cast<std::size_t>(row * chars + ch)];
    }
};

inline constexpr int kIterations = 200;
inline constexpr int kShuffledMatrices = 10;
inline constexpr int kSimulations = 1000;

// What a search reports while it runs: yield at the start of each iteration, done(i) after
// iteration i. Either may be empty.
struct SearchProgress {
    std::function<void()> yield;
    std::function<void(int)> done;
};

// The randomised agglomerative search; returns the shortest tree length found (the number of
// 0/1 conflicts summed over the joins). Each iteration joins the clusters two at a time until two
// are left: the pair is drawn uniformly among the pairs at the smallest distance (strict pairing,
// iterations before iterations / 2) or at the smallest distance or one more (relaxed pairing),
// tied pairs taken in the order of the older cluster, then the younger. A joined cluster takes at
// each character the state both agree on, the 0 or 1 where the other is 2, 2 where 0 meets 1,
// and a random 1 (u <= 0.5) or 0 where both are 2.
//
// Draws per join: the pick, only when more than one pair is a candidate, then one draw per
// character whose states are both 2, in character order; none for the last two clusters.
// Cluster states are bit sets, distances are updated only for the new cluster and the tied pairs
// are found from per-cluster counts of distances, so a search costs about n^2 x I / 64 per
// iteration instead of n^3 x I.
long Tree(const CharacterMatrix& leaves, Random& random, int iterations = kIterations,
          const SearchProgress& progress = {}, std::vector<long>* iterationLengths = nullptr);

// A copy of pristine whose every column (in column order) holds the column's states in a random
// order: rows are drawn one by one, the element at floor(u x r) + 1 of the r rows not yet taken,
// until one is left (n - 1 draws per column).
CharacterMatrix Fillsh(const CharacterMatrix& pristine, Random& random);

struct Expectation {
    float expected = 0.0f; // mean extra draws over the simulations, single precision
    long cases = 0;        // simulations whose extra draws reached the true homoplasies
};

// Simulations of mutations falling at random on se sites until variable distinct sites are hit:
// the draws beyond variable are homoplasies. Needs se >= variable (otherwise no simulation could
// finish); the caller refuses such a locus. yield is called every hundred simulations.
Expectation ph(long se, long variable, long trueHomoplasies, Random& random,
               int simulations = kSimulations, const std::function<void()>& yield = {});

} // namespace ExphMod
