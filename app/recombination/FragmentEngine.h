#pragma once

#include "recombination/SawyersArrays.h"

#include <array>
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

// Whether the condensed fragments are those of the uncondensed columns counted in columns: the
// same columns with the same codes and classes, every one inside the uncondensed length. Then the
// same draws make the same swaps in both, and one engine counts both (see withRanks).
bool SameColumns(const FragmentLayout& condensed, const FragmentLayout& uncondensed);

// The sum of squared fragment lengths over every pair of sequences, kept up to date while
// columns are swapped, and whether some fragment reaches a given length.
//
// A pair's fragments are the gaps between the coordinates at which it differs, with a difference
// imagined at 0 and at length + 1 (a gap of 0 adds nothing). A swap changes only the pairs that
// differ in exactly one of the two columns, and for each of them the difference moves from one
// coordinate to the other. With a and b the distances from a coordinate to the pair's nearest
// differences on either side (not counting the two swapped columns), taking a difference away
// there adds 2ab - 1 to the sum and putting one there takes it off again; so moving a difference
// from x to y changes the sum by 2(a_x b_x - a_y b_y).
//
// Pairs that differ in exactly the same columns stay alike whatever the arrangement, so they are
// kept once with their number. Each such pattern keeps its differences as a bit set over the
// columns, which gives the nearest differences with one bit scan; each column's content keeps
// the set of patterns that differ in it, so the changed patterns of a swap are one exclusive
// or. The work of a swap is proportional to the patterns it changes, never to pairs x sites.
class FragmentEngine {
public:
    // Measure 0 counts lengths in the layout's coordinates. With ranks, measure 1 counts them in
    // columns, without the fixed last position: the condensed fragments of the same columns.
    explicit FragmentEngine(const FragmentLayout& layout, bool withRanks = false);

    // ShuffleCondensed / ShuffleUncondensed: ten times, a column r drawn as floor(u * C) + 1 is
    // swapped with the first column of its class (nothing, and no draw, when there is no column).
    void Shuffle(Random& random);
    // Exchanges the contents of columns j1 and j2 (1-based).
    void Swap(int j1, int j2);

    int Measures() const { return m_measures; }
    // SSCF or SSUF of the current arrangement.
    int64_t Sum(int measure = 0) const { return m_measure[std::size_t(measure)].sum; }
    // MCF or MUF of the current arrangement (a scan of every pattern: for checks, not per trial).
    int Max(int measure = 0) const;

    // From now on, count the fragments of at least `threshold` (0 or less: every arrangement
    // reaches it), so that each trial can tell whether its longest fragment reaches the real one.
    void WatchLength(int threshold, int measure = 0);
    bool ReachesWatchedLength(int measure = 0) const {
        const Measure& m = m_measure[std::size_t(measure)];
        return m.threshold <= 0 || m.longRuns > 0;
    }

    // The original column whose codes column j now holds, at [j - 1].
    const std::vector<int>& Arrangement() const { return m_content; }
    // The number of distinct patterns of differences among the pairs.
    std::size_t Patterns() const { return m_weight.size(); }

private:
    struct Measure {
        std::vector<int> coordinate; // slot -> coordinate; slot 0 and the last are the ends
        int64_t sum = 0;
        int threshold = 0;
        int64_t longRuns = 0;
        std::vector<uint64_t> candidates; // patterns that can hold a fragment of the threshold
    };

    template <int W, int Mode>
    void MoveAll(const uint64_t* changed1, const uint64_t* changed2, int s1, int s2);
    template <int Mode>
    void MoveAllTwoWords(const uint64_t* changed1, const uint64_t* changed2, int s1, int s2);
    template <int W>
    void CountMovedLongRuns(Measure& m, const uint64_t* changed1, const uint64_t* changed2, int s1,
                            int s2);
    void ToggleAll(const uint64_t* changed1, const uint64_t* changed2, int slot);
    template <class Fn> void ForEachGap(std::size_t pattern, const Measure& m, Fn&& fn) const;

    int m_measures = 1;
    std::array<Measure, 2> m_measure;
    int m_words = 0;                      // words of a pattern's bit set over the slots
    int m_patternWords = 0;               // words of a column's set of patterns
    int m_endRank = 0;                    // measure 1: the coordinate of both ends above
    bool m_identity = false;              // measure 0 is the slot number itself
    std::vector<int> m_slot;              // column j at [j - 1] -> slot, or -1 beyond the length
    std::vector<int> m_first;             // column j at [j - 1] -> first column of its class
    std::vector<int> m_content;           // column j at [j - 1] -> original column it holds
    std::vector<uint64_t> m_patternsOf;   // original column c: patterns differing in it, words
                                          // from (c - 1) * m_patternWords
    std::vector<uint64_t> m_bits;         // pattern i: slots where it differs, from i * m_words
    std::vector<int64_t> m_weight;        // pattern i: the number of pairs with it
    std::vector<int> m_columnDifferences; // pattern i: columns inside 1..length it differs in,
                                          // at least, whatever the arrangement
    std::vector<bool> m_fixedDifference;  // pattern i: differs at the fixed last position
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
// trial to trial) and compares, for every measure, the sum and the longest fragment with the real
// data's (real[m] for measure m). After every kTrialsPerYield-th trial, yieldPoint(t) is called
// (it may throw to abandon the series).
std::vector<TrialCounts> RunTrials(FragmentEngine& engine, const std::vector<FragmentStats>& real,
                                   Random& random, int trials,
                                   const std::function<void(int)>& yieldPoint = {});

} // namespace Sawyers
