#include "recombination/FragmentEngine.h"

#include "core/Random.h"
#include "recombination/PatternBits.h"
#include "recombination/WideFlips.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace Sawyers {

using namespace PatternBits;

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
    m_before.assign(std::size_t(columns), 0);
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
    // Patterns of several pairs first: most patterns are a single pair, and a run of those needs
    // no weights on the vector units.
    {
        std::vector<std::size_t> byWeight(patterns);
        for (std::size_t q = 0; q < patterns; ++q)
            byWeight[q] = q;
        std::stable_sort(byWeight.begin(), byWeight.end(),
                         [&](std::size_t x, std::size_t y) { return m_weight[x] > m_weight[y]; });
        std::vector<std::size_t> representatives(patterns);
        std::vector<int64_t> weights(patterns);
        for (std::size_t q = 0; q < patterns; ++q) {
            representatives[q] = representative[byWeight[q]];
            weights[q] = m_weight[byWeight[q]];
        }
        representative.swap(representatives);
        m_weight.swap(weights);
        m_heavyPatterns = static_cast<int>(
            std::count_if(m_weight.begin(), m_weight.end(), [](int64_t w) { return w > 1; }));
    }

    const int outside = columns - inside;
    m_patternsOf.assign(std::size_t(columns) * std::size_t(m_patternWords), 0);
    m_pairsOf.assign(std::size_t(columns), 0);
    // One word of padding: the vector units read two words of every pattern.
    m_bits.assign(patterns * std::size_t(m_words) + 1, 0);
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
            m_pairsOf[std::size_t(j - 1)] += m_weight[q];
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

    // Columns with the same patterns are the same to every pair: moving one in place of the
    // other changes nothing.
    m_kind.resize(std::size_t(columns));
    const auto patternsOf = [&](int c) {
        return m_patternsOf.data() + std::size_t(c - 1) * std::size_t(m_patternWords);
    };
    for (int c = 1; c <= columns; ++c) {
        int kind = 1;
        while (kind < c &&
               !std::equal(patternsOf(kind), patternsOf(kind) + m_patternWords, patternsOf(c)))
            ++kind;
        m_kind[std::size_t(c - 1)] = kind;
    }
    m_flips.assign(std::size_t(m_patternWords), 0);
    UseVectorUnits(true);
}

void FragmentEngine::UseVectorUnits(bool use) {
    const std::vector<int>& coordinate = m_measure[0].coordinate;
    m_wideFlips = use && m_words <= 2 && coordinate.back() <= WideFlips::kLargestCoordinate &&
                  (m_weight.empty() || m_weight.front() <= WideFlips::kLargestWeight) &&
                  WideFlips::Available();
    m_flipIndex.assign(m_wideFlips ? std::size_t(m_patternWords) * kWordBits + 16 : 0, 0);
    m_coordinate16.assign(m_wideFlips ? WideFlips::kSlots : 0, 0);
    if (m_wideFlips)
        for (std::size_t k = 0; k < coordinate.size(); ++k)
            m_coordinate16[k] = static_cast<uint16_t>(coordinate[k]);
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
        Exchange(static_cast<int>(r), m_first[std::size_t(r - 1)]);
    }
    Settle();
}

void FragmentEngine::Swap(int j1, int j2) {
    Exchange(j1, j2);
    Settle();
}

void FragmentEngine::SwapAll(const std::vector<std::pair<int, int>>& swaps) {
    for (const auto& [j1, j2] : swaps)
        Exchange(j1, j2);
    Settle();
}

void FragmentEngine::Exchange(int j1, int j2) {
    int& c1 = m_content.at(std::size_t(j1 - 1));
    int& c2 = m_content.at(std::size_t(j2 - 1));
    for (const int j : {j1, j2})
        if (m_before[std::size_t(j - 1)] == 0) {
            m_before[std::size_t(j - 1)] = m_content[std::size_t(j - 1)];
            m_moved.push_back(j);
        }
    std::swap(c1, c2);
}

// A column's slot differs, after the moves, in the patterns of its new content and not the old,
// or the other way round; each of them gains or loses its difference there. Slots are settled
// one after another, each against the differences the others have so far, which ends with the
// statistics of the final arrangement whatever the order.
void FragmentEngine::Settle() {
    for (const int j : m_moved) {
        const int before = std::exchange(m_before[std::size_t(j - 1)], 0);
        const int after = m_content[std::size_t(j - 1)];
        const int slot = m_slot[std::size_t(j - 1)];
        if (slot < 0 || m_kind[std::size_t(before - 1)] == m_kind[std::size_t(after - 1)])
            continue;
        const uint64_t* was =
            m_patternsOf.data() + std::size_t(before - 1) * std::size_t(m_patternWords);
        const uint64_t* now =
            m_patternsOf.data() + std::size_t(after - 1) * std::size_t(m_patternWords);
        for (int w = 0; w < m_patternWords; ++w)
            m_flips[std::size_t(w)] = was[w] ^ now[w];
        FlipSlot(slot, m_pairsOf[std::size_t(before - 1)] - m_pairsOf[std::size_t(after - 1)]);
    }
    m_moved.clear();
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
