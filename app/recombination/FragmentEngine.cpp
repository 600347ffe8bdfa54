#include "recombination/FragmentEngine.h"

#include "core/Random.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace Sawyers {

namespace {

constexpr int kWordBits = 64;

std::size_t WordsFor(std::size_t bits) {
    return (bits + kWordBits - 1) / kWordBits;
}

void SetBit(uint64_t* words, std::size_t i) {
    words[i / kWordBits] |= uint64_t{1} << (i % kWordBits);
}

bool TestBit(const uint64_t* words, std::size_t i) {
    return (words[i / kWordBits] >> (i % kWordBits)) & 1U;
}

// The highest and lowest set bit of a word that is not 0 (the end slots of every pattern are
// set, so the words searched are never empty): one instruction each where the compiler has one.
inline int HighestBit(uint64_t x) {
#if defined(__GNUC__)
    return kWordBits - 1 - __builtin_clzll(x);
#else
    return kWordBits - 1 - std::countl_zero(x);
#endif
}

inline int LowestBit(uint64_t x) {
#if defined(__GNUC__)
    return __builtin_ctzll(x);
#else
    return std::countr_zero(x);
#endif
}

// The nearest set slot below / above slot s.
inline int Below(const uint64_t* bits, int s) {
    int w = s / kWordBits;
    uint64_t m = bits[w] & ((uint64_t{1} << (s % kWordBits)) - 1);
    while (m == 0)
        m = bits[--w];
    return w * kWordBits + HighestBit(m);
}

inline int Above(const uint64_t* bits, int s) {
    int w = s / kWordBits;
    const uint64_t bit = uint64_t{1} << (s % kWordBits);
    uint64_t m = bits[w] & ~(bit | (bit - 1));
    while (m == 0)
        m = bits[++w];
    return w * kWordBits + LowestBit(m);
}

// The same for patterns of one and of two words, without loops.
inline int Below1(uint64_t bits, int s) {
    return HighestBit(bits & ((uint64_t{1} << s) - 1));
}

inline int Above1(uint64_t bits, int s) {
    const uint64_t bit = uint64_t{1} << s;
    return LowestBit(bits & ~(bit | (bit - 1)));
}

inline int Below2(uint64_t lo, uint64_t hi, int s) {
    const uint64_t m = s < kWordBits ? lo & ((uint64_t{1} << s) - 1) : lo;
    const uint64_t h = s < kWordBits ? 0 : hi & ((uint64_t{1} << (s - kWordBits)) - 1);
    return h != 0 ? kWordBits + HighestBit(h) : HighestBit(m);
}

inline int Above2(uint64_t lo, uint64_t hi, int s) {
    const uint64_t bit = uint64_t{1} << (s % kWordBits);
    const uint64_t m = s < kWordBits ? lo & ~(bit | (bit - 1)) : 0;
    const uint64_t h = s < kWordBits ? hi : hi & ~(bit | (bit - 1));
    return m != 0 ? LowestBit(m) : kWordBits + LowestBit(h);
}

// The nearest differences of a pattern on either side of two slots, the differences at both
// slots left out.
struct Neighbours {
    int p1, n1, p2, n2;
};

template <int W>
inline Neighbours NeighboursOf(uint64_t* bits, uint64_t clear1, uint64_t clear2, int w1, int w2,
                               int s1, int s2) {
    if constexpr (W == 1) {
        const uint64_t d = bits[0] & ~(clear1 | clear2);
        return {Below1(d, s1), Above1(d, s1), Below1(d, s2), Above1(d, s2)};
    } else if constexpr (W == 2) {
        uint64_t d[2] = {bits[0], bits[1]};
        d[w1] &= ~clear1;
        d[w2] &= ~clear2;
        return {Below2(d[0], d[1], s1), Above2(d[0], d[1], s1), Below2(d[0], d[1], s2),
                Above2(d[0], d[1], s2)};
    } else {
        // Longer patterns: both slots are cleared in place for the scans, then restored.
        const uint64_t keep1 = bits[w1] & clear1, keep2 = bits[w2] & clear2;
        bits[w1] &= ~clear1;
        bits[w2] &= ~clear2;
        const Neighbours n{Below(bits, s1), Above(bits, s1), Below(bits, s2), Above(bits, s2)};
        bits[w1] |= keep1;
        bits[w2] |= keep2;
        return n;
    }
}

// The nearest differences around one slot of a two-word pattern, with the masks set up once per
// swap. The first word always holds the start (slot 0) and the second the end, so each search
// looks at one word, or at a second one only when the first has nothing.
struct TwoWordSlot {
    explicit TwoWordSlot(int slot) : s(slot), low(slot < kWordBits) {
        const uint64_t bit = uint64_t{1} << (slot % kWordBits);
        below = bit - 1;
        above = ~(bit | (bit - 1));
    }
    int Below(uint64_t lo, uint64_t hi) const {
        if (low)
            return HighestBit(lo & below);
        const uint64_t h = hi & below;
        return h != 0 ? kWordBits + HighestBit(h) : HighestBit(lo);
    }
    int Above(uint64_t lo, uint64_t hi) const {
        if (!low)
            return kWordBits + LowestBit(hi & above);
        const uint64_t m = lo & above;
        return m != 0 ? LowestBit(m) : kWordBits + LowestBit(hi);
    }
    int s;
    bool low;
    uint64_t below;
    uint64_t above;
};

// How the number of fragments of at least t changes when a difference moves from x1 to x2, with
// (a, e) the distances to the neighbouring differences at each.
inline int64_t LongRunsGained(int64_t a1, int64_t e1, int64_t a2, int64_t e2, int64_t t) {
    return int64_t{a1 + e1 - 1 >= t} - int64_t{a1 - 1 >= t} - int64_t{e1 - 1 >= t} -
           int64_t{a2 + e2 - 1 >= t} + int64_t{a2 - 1 >= t} + int64_t{e2 - 1 >= t};
}

} // namespace

FragmentLayout CondensedLayout(const CondensedArray& array) {
    FragmentLayout layout;
    const int n = array.Sequences();
    const int s = array.SiteCount();
    layout.sequences = n;
    layout.length = s;
    for (int j = 1; j <= s; ++j) {
        layout.coordinates.push_back(j);
        layout.columnClass.push_back(array.siteClass[std::size_t(j - 1)]);
    }
    layout.codes.reserve(std::size_t(n) * std::size_t(s));
    for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= s; ++j)
            layout.codes.push_back(static_cast<uint8_t>(array.Code(k, j)));
    return layout;
}

FragmentLayout UncondensedLayout(const UncondensedArray& array) {
    FragmentLayout layout;
    const int n = array.Sequences();
    const int length = array.Length();
    layout.sequences = n;
    layout.length = length;
    layout.coordinates = array.silentPositions;
    for (const int q : array.silentPositions)
        layout.columnClass.push_back(array.positionClass[std::size_t(q - 1)]);
    layout.codes.reserve(std::size_t(n) * array.silentPositions.size());
    for (int k = 1; k <= n; ++k)
        for (const int q : array.silentPositions)
            layout.codes.push_back(static_cast<uint8_t>(array.Code(k, q)));
    if (length >= 1 && !array.isSilent[std::size_t(length - 1)])
        for (int k = 1; k <= n; ++k)
            layout.fixedEnd.push_back(static_cast<uint8_t>(array.Code(k, length)));
    return layout;
}

bool SameColumns(const FragmentLayout& condensed, const FragmentLayout& uncondensed) {
    if (condensed.sequences != uncondensed.sequences ||
        condensed.Columns() != uncondensed.Columns() ||
        condensed.columnClass != uncondensed.columnClass || condensed.codes != uncondensed.codes)
        return false;
    for (const int x : uncondensed.coordinates)
        if (x < 1 || x > uncondensed.length)
            return false;
    return true;
}

FragmentEngine::FragmentEngine(const FragmentLayout& layout, bool withRanks) {
    const int n = layout.sequences;
    const int columns = layout.Columns();
    m_measures = withRanks ? 2 : 1;
    std::vector<int>& coordinate = m_measure[0].coordinate;

    // Slots: the end at 0, the columns inside 1..length in coordinate order, the fixed last
    // position, the end at length + 1.
    coordinate.push_back(0);
    m_slot.assign(std::size_t(columns), -1);
    for (int j = 1; j <= columns; ++j) {
        const int x = layout.coordinates[std::size_t(j - 1)];
        if (x >= 1 && x <= layout.length) {
            if (x <= coordinate.back())
                throw std::invalid_argument("fragment columns must be in increasing order");
            m_slot[std::size_t(j - 1)] = static_cast<int>(coordinate.size());
            coordinate.push_back(x);
        }
    }
    const int inside = static_cast<int>(coordinate.size()) - 1;
    int fixedSlot = -1;
    if (!layout.fixedEnd.empty() && layout.length >= 1 && coordinate.back() < layout.length) {
        fixedSlot = static_cast<int>(coordinate.size());
        coordinate.push_back(layout.length);
    }
    const int endSlot = static_cast<int>(coordinate.size());
    coordinate.push_back(layout.length + 1);
    m_words = static_cast<int>(WordsFor(coordinate.size()));
    m_identity = true;
    for (std::size_t k = 0; k < coordinate.size(); ++k)
        m_identity = m_identity && coordinate[k] == static_cast<int>(k);
    // Ranks: the columns inside count 1, 2, ...; the fixed last position is not a column and
    // sits with the end.
    m_endRank = inside + 1;
    if (withRanks)
        for (std::size_t k = 0; k < coordinate.size(); ++k)
            m_measure[1].coordinate.push_back(std::min(static_cast<int>(k), m_endRank));

    m_first.resize(std::size_t(columns));
    m_content.resize(std::size_t(columns));
    for (int j = 1; j <= columns; ++j) {
        int first = 1;
        while (layout.columnClass[std::size_t(first - 1)] != layout.columnClass[std::size_t(j - 1)])
            ++first;
        m_first[std::size_t(j - 1)] = first;
        m_content[std::size_t(j - 1)] = j;
    }

    // Every pair's signature: bit j - 1 when it differs in column j, bit C at the fixed last
    // position. Pairs (a, b), a < b, in the order (1, 2), (1, 3), ..., (2, 3), ...
    const std::size_t pairs = n >= 2 ? std::size_t(n) * std::size_t(n - 1) / 2 : 0;
    const std::size_t sigWords = WordsFor(std::size_t(columns) + 1);
    std::vector<uint64_t> signature(pairs * sigWords, 0);
    const auto code = [&](int k, int j) {
        return layout.codes[std::size_t(k - 1) * std::size_t(columns) + std::size_t(j - 1)];
    };
    std::size_t i = 0;
    for (int a = 1; a < n; ++a)
        for (int b = a + 1; b <= n; ++b, ++i) {
            uint64_t* sig = signature.data() + i * sigWords;
            for (int j = 1; j <= columns; ++j)
                if (code(a, j) != code(b, j))
                    SetBit(sig, std::size_t(j - 1));
            if (fixedSlot >= 0 &&
                layout.fixedEnd[std::size_t(a - 1)] != layout.fixedEnd[std::size_t(b - 1)])
                SetBit(sig, std::size_t(columns));
        }

    // Alike pairs become one pattern.
    std::vector<std::size_t> order(pairs);
    for (std::size_t k = 0; k < pairs; ++k)
        order[k] = k;
    const auto sigOf = [&](std::size_t k) { return signature.data() + k * sigWords; };
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return std::lexicographical_compare(sigOf(x), sigOf(x) + sigWords, sigOf(y),
                                            sigOf(y) + sigWords);
    });
    std::vector<std::size_t> representative;
    for (std::size_t k = 0; k < pairs; ++k) {
        if (k > 0 && std::equal(sigOf(order[k]), sigOf(order[k]) + sigWords, sigOf(order[k - 1]))) {
            ++m_weight.back();
        } else {
            representative.push_back(order[k]);
            m_weight.push_back(1);
        }
    }
    const std::size_t patterns = m_weight.size();
    m_patternWords = static_cast<int>(WordsFor(patterns));

    const int outside = columns - inside;
    m_patternsOf.assign(std::size_t(columns) * std::size_t(m_patternWords), 0);
    m_bits.assign(patterns * std::size_t(m_words), 0);
    for (std::size_t q = 0; q < patterns; ++q) {
        const uint64_t* sig = sigOf(representative[q]);
        uint64_t* bits = m_bits.data() + q * std::size_t(m_words);
        SetBit(bits, 0);
        SetBit(bits, std::size_t(endSlot));
        const bool fixedDifference = fixedSlot >= 0 && TestBit(sig, std::size_t(columns));
        if (fixedDifference)
            SetBit(bits, std::size_t(fixedSlot));
        int differences = 0;
        for (int j = 1; j <= columns; ++j) {
            if (!TestBit(sig, std::size_t(j - 1)))
                continue;
            ++differences;
            SetBit(m_patternsOf.data() + std::size_t(j - 1) * std::size_t(m_patternWords), q);
            if (const int slot = m_slot[std::size_t(j - 1)]; slot >= 0)
                SetBit(bits, std::size_t(slot));
        }
        m_columnDifferences.push_back(std::max(0, differences - outside));
        m_fixedDifference.push_back(fixedDifference);
        for (int k = 0; k < m_measures; ++k) {
            Measure& m = m_measure[std::size_t(k)];
            ForEachGap(q, m, [&](int gap) { m.sum += m_weight[q] * gap * int64_t{gap}; });
        }
    }
}

// Calls fn(gap) for every fragment of one pattern in a measure's coordinates. In ranks the fixed
// last position and the end coincide; the empty "fragment" between them is not one.
template <class Fn>
void FragmentEngine::ForEachGap(std::size_t pattern, const Measure& m, Fn&& fn) const {
    const uint64_t* bits = m_bits.data() + pattern * std::size_t(m_words);
    int previous = 0;
    for (int w = 0; w < m_words; ++w)
        for (uint64_t x = bits[w]; x != 0; x &= x - 1) {
            const int slot = w * kWordBits + std::countr_zero(x);
            if (slot == 0)
                continue;
            const int gap =
                m.coordinate[std::size_t(slot)] - m.coordinate[std::size_t(previous)] - 1;
            if (gap >= 0)
                fn(gap);
            previous = slot;
        }
}

int FragmentEngine::Max(int measure) const {
    int longest = 0;
    for (std::size_t q = 0; q < m_weight.size(); ++q)
        ForEachGap(q, m_measure[std::size_t(measure)],
                   [&](int gap) { longest = gap > longest ? gap : longest; });
    return longest;
}

// Only patterns with few differences can hold a long fragment: with f slots free of differences,
// no fragment is longer than the widest span of f consecutive slots. The others are left out of
// the count, which keeps them out of the trials' inner loop.
void FragmentEngine::WatchLength(int threshold, int measure) {
    Measure& m = m_measure[std::size_t(measure)];
    m.threshold = threshold;
    // The ends and the slots between them that can hold a difference in this measure.
    std::vector<int> ends;
    for (std::size_t k = 0; k < m.coordinate.size(); ++k)
        if (k == 0 || k + 1 == m.coordinate.size() || m.coordinate[k] < m.coordinate.back())
            ends.push_back(m.coordinate[k]);
    const int real = static_cast<int>(ends.size()) - 2;
    constexpr int kLargestBounded = 4096;
    std::vector<int> widest(std::size_t(real) + 1, ends.back());
    if (real <= kLargestBounded)
        for (int f = 0; f <= real; ++f) {
            widest[std::size_t(f)] = 0;
            for (int k = 0; k + f + 1 <= real + 1; ++k)
                widest[std::size_t(f)] =
                    std::max(widest[std::size_t(f)],
                             ends[std::size_t(k + f + 1)] - ends[std::size_t(k)] - 1);
        }
    m.candidates.assign(std::size_t(m_patternWords), 0);
    m.longRuns = 0;
    for (std::size_t q = 0; q < m_weight.size(); ++q) {
        const int occupied =
            m_columnDifferences[q] + (measure == 0 && m_fixedDifference[q] ? 1 : 0);
        if (widest[std::size_t(std::max(0, real - occupied))] < threshold)
            continue;
        SetBit(m.candidates.data(), q);
        ForEachGap(q, m, [&](int gap) { m.longRuns += gap >= threshold ? 1 : 0; });
    }
}

void FragmentEngine::Shuffle(Random& random) {
    const long columns = static_cast<long>(m_content.size());
    if (columns < 1)
        return;
    for (int i = 0; i < kSwapsPerTrial; ++i) {
        const long r = random.Index(columns);
        Swap(static_cast<int>(r), m_first[std::size_t(r - 1)]);
    }
}

void FragmentEngine::Swap(int j1, int j2) {
    if (j1 == j2)
        return;
    int& c1 = m_content.at(std::size_t(j1 - 1));
    int& c2 = m_content.at(std::size_t(j2 - 1));
    const uint64_t* changed1 =
        m_patternsOf.data() + std::size_t(c1 - 1) * std::size_t(m_patternWords);
    const uint64_t* changed2 =
        m_patternsOf.data() + std::size_t(c2 - 1) * std::size_t(m_patternWords);
    std::swap(c1, c2);
    const int s1 = m_slot[std::size_t(j1 - 1)];
    const int s2 = m_slot[std::size_t(j2 - 1)];
    if (s1 < 0 && s2 < 0)
        return;
    if (s1 < 0 || s2 < 0) {
        ToggleAll(changed1, changed2, s1 >= 0 ? s1 : s2);
        return;
    }
    // Mode 0: one measure, the slot numbers; 1: one measure in coordinates; 2: coordinates and
    // ranks.
    if (m_measures == 2) {
        if (m_words == 1)
            MoveAll<1, 2>(changed1, changed2, s1, s2);
        else if (m_words == 2)
            MoveAllTwoWords<2>(changed1, changed2, s1, s2);
        else
            MoveAll<0, 2>(changed1, changed2, s1, s2);
    } else if (m_identity) {
        if (m_words == 1)
            MoveAll<1, 0>(changed1, changed2, s1, s2);
        else if (m_words == 2)
            MoveAllTwoWords<0>(changed1, changed2, s1, s2);
        else
            MoveAll<0, 0>(changed1, changed2, s1, s2);
    } else {
        if (m_words == 1)
            MoveAll<1, 1>(changed1, changed2, s1, s2);
        else if (m_words == 2)
            MoveAllTwoWords<1>(changed1, changed2, s1, s2);
        else
            MoveAll<0, 1>(changed1, changed2, s1, s2);
    }
    for (int k = 0; k < m_measures; ++k) {
        Measure& m = m_measure[std::size_t(k)];
        if (m.candidates.empty())
            continue;
        if (m_words == 1)
            CountMovedLongRuns<1>(m, changed1, changed2, s1, s2);
        else if (m_words == 2)
            CountMovedLongRuns<2>(m, changed1, changed2, s1, s2);
        else
            CountMovedLongRuns<0>(m, changed1, changed2, s1, s2);
    }
}

// Every changed pattern differs in exactly one of the two slots, so flipping both moves its
// difference; the sum changes by 2(a1 e1 - a2 e2) for a move from slot 1 to slot 2.
template <int W, int Mode>
void FragmentEngine::MoveAll(const uint64_t* changed1, const uint64_t* changed2, int s1, int s2) {
    const std::size_t words = W > 0 ? std::size_t(W) : std::size_t(m_words);
    const int* coordinate = m_measure[0].coordinate.data();
    const auto at = [coordinate](int slot) -> int64_t {
        return Mode == 0 ? slot : coordinate[slot];
    };
    const int64_t endRank = m_endRank;
    const auto rank = [endRank](int slot) -> int64_t { return std::min<int64_t>(slot, endRank); };
    const int64_t x1 = at(s1);
    const int64_t x2 = at(s2);
    const int w1 = s1 / kWordBits;
    const int w2 = s2 / kWordBits;
    const uint64_t bit1 = uint64_t{1} << (s1 % kWordBits);
    const uint64_t bit2 = uint64_t{1} << (s2 % kWordBits);
    uint64_t* allBits = m_bits.data();
    const int64_t* weight = m_weight.data();

    int64_t sum = 0;
    int64_t rankSum = 0;
    for (int w = 0; w < m_patternWords; ++w)
        for (uint64_t x = changed1[w] ^ changed2[w]; x != 0; x &= x - 1) {
            const std::size_t q = std::size_t(w) * kWordBits + std::size_t(LowestBit(x));
            uint64_t* bits = allBits + q * words;
            const int64_t sign = int64_t((bits[w1] >> (s1 % kWordBits)) & 1U) * 2 - 1;
            const Neighbours nb = NeighboursOf<W>(bits, bit1, bit2, w1, w2, s1, s2);
            bits[w1] ^= bit1;
            bits[w2] ^= bit2;
            const int64_t signedWeight = sign * weight[q];
            sum += signedWeight *
                   ((x1 - at(nb.p1)) * (at(nb.n1) - x1) - (x2 - at(nb.p2)) * (at(nb.n2) - x2));
            if constexpr (Mode == 2)
                rankSum += signedWeight *
                           ((s1 - nb.p1) * (rank(nb.n1) - s1) - (s2 - nb.p2) * (rank(nb.n2) - s2));
        }
    m_measure[0].sum += 2 * sum;
    if constexpr (Mode == 2)
        m_measure[1].sum += 2 * rankSum;
}

// MoveAll for patterns of two words (65 to 128 slots, the common size of a real locus), with
// the two words in registers and every mask set up once per swap.
template <int Mode>
void FragmentEngine::MoveAllTwoWords(const uint64_t* changed1, const uint64_t* changed2, int s1,
                                     int s2) {
    const int* coordinate = m_measure[0].coordinate.data();
    const auto at = [coordinate](int slot) -> int64_t {
        return Mode == 0 ? slot : coordinate[slot];
    };
    const int64_t endRank = m_endRank;
    const auto rank = [endRank](int slot) -> int64_t { return std::min<int64_t>(slot, endRank); };
    const TwoWordSlot first(s1), second(s2);
    const int64_t x1 = at(s1);
    const int64_t x2 = at(s2);
    // Both slots' bits in each word: cleared for the searches, flipped for the move.
    uint64_t bothLo = 0, bothHi = 0;
    (first.low ? bothLo : bothHi) |= uint64_t{1} << (s1 % kWordBits);
    (second.low ? bothLo : bothHi) |= uint64_t{1} << (s2 % kWordBits);
    const int shift1 = s1 % kWordBits;
    uint64_t* allBits = m_bits.data();
    const int64_t* weight = m_weight.data();

    int64_t sum = 0;
    int64_t rankSum = 0;
    for (int w = 0; w < m_patternWords; ++w)
        for (uint64_t x = changed1[w] ^ changed2[w]; x != 0; x &= x - 1) {
            const std::size_t q = std::size_t(w) * kWordBits + std::size_t(LowestBit(x));
            uint64_t* bits = allBits + 2 * q;
            const uint64_t lo = bits[0];
            const uint64_t hi = bits[1];
            const int64_t sign = int64_t(((first.low ? lo : hi) >> shift1) & 1U) * 2 - 1;
            const uint64_t dlo = lo & ~bothLo;
            const uint64_t dhi = hi & ~bothHi;
            const int p1 = first.Below(dlo, dhi), n1 = first.Above(dlo, dhi);
            const int p2 = second.Below(dlo, dhi), n2 = second.Above(dlo, dhi);
            bits[0] = lo ^ bothLo;
            bits[1] = hi ^ bothHi;
            const int64_t signedWeight = sign * weight[q];
            sum += signedWeight * ((x1 - at(p1)) * (at(n1) - x1) - (x2 - at(p2)) * (at(n2) - x2));
            if constexpr (Mode == 2)
                rankSum +=
                    signedWeight * ((s1 - p1) * (rank(n1) - s1) - (s2 - p2) * (rank(n2) - s2));
        }
    m_measure[0].sum += 2 * sum;
    if constexpr (Mode == 2)
        m_measure[1].sum += 2 * rankSum;
}

// The long fragments of the few candidate patterns, after their move.
template <int W>
void FragmentEngine::CountMovedLongRuns(Measure& m, const uint64_t* changed1,
                                        const uint64_t* changed2, int s1, int s2) {
    const std::size_t words = W > 0 ? std::size_t(W) : std::size_t(m_words);
    const int* coordinate = m.coordinate.data();
    const int64_t x1 = coordinate[s1];
    const int64_t x2 = coordinate[s2];
    const int w1 = s1 / kWordBits;
    const int w2 = s2 / kWordBits;
    const uint64_t bit1 = uint64_t{1} << (s1 % kWordBits);
    const uint64_t bit2 = uint64_t{1} << (s2 % kWordBits);
    int64_t longRuns = 0;
    for (int w = 0; w < m_patternWords; ++w)
        for (uint64_t x = (changed1[w] ^ changed2[w]) & m.candidates[std::size_t(w)]; x != 0;
             x &= x - 1) {
            const std::size_t q = std::size_t(w) * kWordBits + std::size_t(LowestBit(x));
            uint64_t* bits = m_bits.data() + q * words;
            // The difference now lies at slot 2 when it came from slot 1.
            const bool fromSlot1 = (bits[w2] & bit2) != 0;
            const Neighbours nb = NeighboursOf<W>(bits, bit1, bit2, w1, w2, s1, s2);
            const int64_t gained =
                LongRunsGained(x1 - coordinate[nb.p1], coordinate[nb.n1] - x1,
                               x2 - coordinate[nb.p2], coordinate[nb.n2] - x2, m.threshold);
            longRuns += fromSlot1 ? gained : -gained;
        }
    m.longRuns += longRuns;
}

// One slot takes a content from beyond the length (or gives one to it): every changed pattern
// gains or loses its difference there.
void FragmentEngine::ToggleAll(const uint64_t* changed1, const uint64_t* changed2, int slot) {
    const int w = slot / kWordBits;
    const uint64_t bit = uint64_t{1} << (slot % kWordBits);
    for (int k = 0; k < m_patternWords; ++k)
        for (uint64_t c = changed1[k] ^ changed2[k]; c != 0; c &= c - 1) {
            const std::size_t q = std::size_t(k) * kWordBits + std::size_t(LowestBit(c));
            uint64_t* bits = m_bits.data() + q * std::size_t(m_words);
            const bool removing = (bits[w] & bit) != 0;
            bits[w] ^= bit;
            const int below = Below(bits, slot);
            const int above = Above(bits, slot);
            for (int i = 0; i < m_measures; ++i) {
                Measure& m = m_measure[std::size_t(i)];
                const int64_t x = m.coordinate[std::size_t(slot)];
                const int64_t a = x - m.coordinate[std::size_t(below)];
                const int64_t e = m.coordinate[std::size_t(above)] - x;
                // Taking the difference away joins the fragments on either side.
                const int64_t gain = 2 * a * e - 1;
                m.sum += (removing ? gain : -gain) * m_weight[q];
                if (!m.candidates.empty() && TestBit(m.candidates.data(), q)) {
                    const int64_t t = m.threshold;
                    const int64_t longGain =
                        int64_t{a + e - 1 >= t} - int64_t{a - 1 >= t} - int64_t{e - 1 >= t};
                    m.longRuns += removing ? longGain : -longGain;
                }
            }
        }
}

std::vector<TrialCounts> RunTrials(FragmentEngine& engine, const std::vector<FragmentStats>& real,
                                   Random& random, int trials,
                                   const std::function<void(int)>& yieldPoint) {
    const int measures = std::min<int>(engine.Measures(), static_cast<int>(real.size()));
    for (int k = 0; k < measures; ++k)
        engine.WatchLength(real[std::size_t(k)].max, k);
    std::vector<TrialCounts> counts(static_cast<std::size_t>(measures));
    for (int t = 1; t <= trials; ++t) {
        engine.Shuffle(random);
        for (int k = 0; k < measures; ++k) {
            counts[std::size_t(k)].sum += engine.Sum(k) >= real[std::size_t(k)].sum ? 1 : 0;
            counts[std::size_t(k)].max += engine.ReachesWatchedLength(k) ? 1 : 0;
        }
        if (t % kTrialsPerYield == 0 && yieldPoint)
            yieldPoint(t);
    }
    return counts;
}

} // namespace Sawyers
