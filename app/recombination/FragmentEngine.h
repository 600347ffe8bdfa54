#pragma once

#include "recombination/FragmentLayout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class Random;

namespace Sawyers {

inline constexpr int kSwapsPerTrial = 10;

// The sum of squared fragment lengths over every pair of sequences, kept up to date while
// columns are swapped, and whether some fragment reaches a given length.
//
// A pair's fragments are the gaps between the coordinates at which it differs, with a difference
// imagined at 0 and at length + 1 (a gap of 0 adds nothing). With a and e the distances from a
// coordinate to the pair's nearest differences on either side, taking a difference away there
// joins two fragments and adds 2ae - 1 to the sum; putting one there takes it off again.
//
// Pairs that differ in exactly the same columns stay alike whatever the arrangement, so they are
// kept once with their number. Each such pattern keeps its differences as a bit set over the
// slots (the places the columns move between), which gives the nearest differences with one bit
// scan; each column's content keeps the set of patterns that differ in it.
//
// The statistics are only read once a trial's ten swaps are done, so the swaps of a trial only
// move contents, and the statistics then follow the slots whose content changed: a pattern's
// difference at a slot appears or goes exactly where the old and the new content's pattern sets
// differ (one exclusive or). A slot that a trial hands back its own content, or a content with
// the same pattern set, costs nothing. The work of a trial is proportional to the differences
// that really change, never to pairs x sites, and smaller than following every swap: a column
// that moves twice in a trial is only counted where it ends.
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
    // Exchanges each pair of columns in turn, the statistics brought up to date after the last:
    // the same arrangement and statistics as Swap one pair after another.
    void SwapAll(const std::vector<std::pair<int, int>>& swaps);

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

    // Whether the patterns are flipped on the processor's vector units, eight at a time
    // (WideFlips.h), or one after another; both give the same statistics. The vector units are
    // used where the processor has them and the patterns have at most two words.
    void UseVectorUnits(bool use);
    bool UsesVectorUnits() const { return m_wideFlips; }

private:
    struct Measure {
        std::vector<int> coordinate; // slot -> coordinate; slot 0 and the last are the ends
        int64_t sum = 0;
        int threshold = 0;
        int64_t longRuns = 0;
        std::vector<uint64_t> candidates; // patterns that can hold a fragment of the threshold
    };

    // Moves contents only, remembering what each column held before the trial.
    void Exchange(int j1, int j2);
    // Brings the statistics up to date with the contents moved since the last call.
    void Settle();
    // Every pattern in m_flips gains or loses its difference at the slot (FragmentFlips.cpp).
    // weights: the pairs that differ in the old content less those that differ in the new.
    void FlipSlot(int slot, int64_t weights);
    template <int W, int Mode, bool High> void FlipAll(int slot, int64_t weights);
    void CountLongRuns(int slot);
    void CountFlippedLongRuns(Measure& m, int slot);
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
    std::vector<int> m_kind;              // original column c at [c - 1] -> the first column
                                          // with the same set of patterns
    std::vector<int> m_before;            // column j at [j - 1]: its content before the moves
                                          // not yet settled, 0 when it has not moved
    std::vector<int> m_moved;             // the columns with an entry in m_before
    std::vector<int64_t> m_pairsOf;       // original column c at [c - 1]: pairs differing in it
    std::vector<uint64_t> m_patternsOf;   // original column c: patterns differing in it, words
                                          // from (c - 1) * m_patternWords
    std::vector<uint64_t> m_flips;        // the patterns changing at the slot being settled
    bool m_wideFlips = false;             // flips on the vector units
    std::vector<int32_t> m_flipIndex;     // their numbers, for the vector units
    std::vector<uint16_t> m_coordinate16; // measure 0's coordinates, for the vector units
    int m_heavyPatterns = 0;              // patterns 0 .. m_heavyPatterns - 1 have several pairs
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
