#pragma once

#include "recombination/SawyersArrays.h"

#include <cstdint>
#include <functional>
#include <vector>

class Random;

namespace Sawyers {

inline constexpr int kSwapsPerTrial = 10;

// What the trials of one locus and one fragment kind work on: columns j = 1..C at fixed
// coordinates (site numbers for condensed fragments, positions for uncondensed ones), each with
// its degeneracy class, the codes of every sequence in every column, and the length over which
// the runs are counted. Columns are what the shuffles move; coordinates stay where they are.
struct FragmentLayout {
    int sequences = 0;
    int length = 0;               // runs lie in 1..length: S or L
    std::vector<int> coordinates; // column j at [j - 1], increasing
    std::vector<int> columnClass; // column j at [j - 1]
    std::vector<uint8_t> codes;   // sequence k, column j at [(k - 1) * C + j - 1]
    // The codes of each sequence at `length` when no column lies there (a last position that is
    // not a silent site never moves, but a difference there still keeps it out of the last run).
    // Empty when there is none.
    std::vector<uint8_t> fixedEnd;

    int Columns() const { return static_cast<int>(coordinates.size()); }
};

// Condensed: the sites 1..S. Uncondensed: the silent polymorphic positions, over 1..L.
FragmentLayout CondensedLayout(const CondensedArray& array);
FragmentLayout UncondensedLayout(const UncondensedArray& array);

// The sum of squared fragment lengths over every pair of sequences, kept up to date while
// columns are swapped, and whether some fragment reaches a given length.
//
// A pair's fragments are the gaps between the coordinates at which it differs, with a difference
// imagined at 0 and at length + 1 (a gap of 0 adds nothing). A swap changes only the pairs that
// differ in exactly one of the two columns: for each of them the difference moves from one
// coordinate to the other, which merges the two fragments beside the old coordinate and splits
// the one around the new coordinate. Each pair keeps its differences as a bit set over the
// columns, so the neighbouring differences are found with a bit scan; each column's content keeps
// the set of pairs that differ in it, so the changed pairs of a swap are one exclusive or. The
// work of a swap is therefore proportional to the pairs it changes, never to pairs x sites.
class FragmentEngine {
public:
    explicit FragmentEngine(const FragmentLayout& layout);

    // ShuffleCondensed / ShuffleUncondensed: ten times, a column r drawn as floor(u * C) + 1 is
    // swapped with the first column of its class (nothing, and no draw, when there is no column).
    void Shuffle(Random& random);
    // Exchanges the contents of columns j1 and j2 (1-based).
    void Swap(int j1, int j2);

    // SSCF or SSUF of the current arrangement.
    int64_t Sum() const { return m_sum; }
    // MCF or MUF of the current arrangement (a scan of every pair: for checks, not per trial).
    int Max() const;

    // From now on, count the fragments of at least `threshold` (0 or less: every arrangement
    // reaches it), so that each trial can tell whether its longest fragment reaches the real one.
    void WatchLength(int threshold);
    bool ReachesWatchedLength() const { return m_threshold <= 0 || m_longRuns > 0; }

    // The original column whose codes column j now holds, at [j - 1].
    const std::vector<int>& Arrangement() const { return m_content; }

private:
    void Toggle(std::size_t pair, int slot);
    int64_t CountLongRuns() const;

    int m_words = 0;     // words of a pair's bit set over the slots
    int m_pairWords = 0; // words of a column's set of pairs
    std::size_t m_pairs = 0;
    std::vector<int> m_coordinate;   // slot -> coordinate; slot 0 and the last are the ends
    std::vector<int> m_slot;         // column j at [j - 1] -> slot, or -1 beyond the length
    std::vector<int> m_first;        // column j at [j - 1] -> first column of its class
    std::vector<int> m_content;      // column j at [j - 1] -> original column it holds
    std::vector<uint64_t> m_pairsOf; // original column c: pairs differing in it, words from
                                     // (c - 1) * m_pairWords
    std::vector<uint64_t> m_bits;    // pair i: slots where it differs, words from i * m_words
    int64_t m_sum = 0;
    int m_threshold = 0;
    int64_t m_longRuns = 0;
};

// How many of a series of trials reached the real data's statistics (ties count).
struct TrialCounts {
    int sum = 0;
    int max = 0;

    bool operator==(const TrialCounts&) const = default;
};

// Every how many trials the window may run pending events.
inline constexpr int kTrialsPerYield = 20;

// A series of trials on the engine's arrangement: each trial shuffles (the swaps accumulate from
// trial to trial) and compares the sum and the longest fragment with the real data's. After every
// kTrialsPerYield-th trial, yieldPoint(t) is called (it may throw to abandon the series).
TrialCounts RunTrials(FragmentEngine& engine, const FragmentStats& real, Random& random, int trials,
                      const std::function<void(int)>& yieldPoint = {});

} // namespace Sawyers
