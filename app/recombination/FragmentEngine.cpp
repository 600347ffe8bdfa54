#include "recombination/FragmentEngine.h"

#include "core/Random.h"

#include <bit>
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

// Calls fn(gap) for every gap between consecutive set slots of one pair's bit set.
template <class Fn>
void ForEachGap(const uint64_t* bits, int words, const std::vector<int>& coordinate, Fn&& fn) {
    int previous = 0;
    for (int w = 0; w < words; ++w)
        for (uint64_t x = bits[w]; x != 0; x &= x - 1) {
            const int slot = w * kWordBits + std::countr_zero(x);
            if (slot == 0)
                continue;
            fn(coordinate[std::size_t(slot)] - coordinate[std::size_t(previous)] - 1);
            previous = slot;
        }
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

FragmentEngine::FragmentEngine(const FragmentLayout& layout) {
    const int n = layout.sequences;
    const int columns = layout.Columns();
    m_pairs = n >= 2 ? std::size_t(n) * std::size_t(n - 1) / 2 : 0;
    m_pairWords = static_cast<int>(WordsFor(m_pairs));

    // Slots: the end at 0, the columns inside 1..length in coordinate order, the fixed last
    // position, the end at length + 1.
    m_coordinate.push_back(0);
    m_slot.assign(std::size_t(columns), -1);
    for (int j = 1; j <= columns; ++j) {
        const int x = layout.coordinates[std::size_t(j - 1)];
        if (x >= 1 && x <= layout.length) {
            m_slot[std::size_t(j - 1)] = static_cast<int>(m_coordinate.size());
            m_coordinate.push_back(x);
        }
    }
    int fixedSlot = -1;
    if (!layout.fixedEnd.empty() && layout.length >= 1 && m_coordinate.back() < layout.length) {
        fixedSlot = static_cast<int>(m_coordinate.size());
        m_coordinate.push_back(layout.length);
    }
    const int endSlot = static_cast<int>(m_coordinate.size());
    m_coordinate.push_back(layout.length + 1);
    m_words = static_cast<int>(WordsFor(m_coordinate.size()));

    m_first.resize(std::size_t(columns));
    m_content.resize(std::size_t(columns));
    for (int j = 1; j <= columns; ++j) {
        int first = 1;
        while (layout.columnClass[std::size_t(first - 1)] != layout.columnClass[std::size_t(j - 1)])
            ++first;
        m_first[std::size_t(j - 1)] = first;
        m_content[std::size_t(j - 1)] = j;
    }

    // The pairs that differ in each column, pair (a, b) with a < b numbered in the order
    // (1, 2), (1, 3), ..., (1, n), (2, 3), ...
    const auto code = [&](int k, int j) {
        return layout.codes[std::size_t(k - 1) * std::size_t(columns) + std::size_t(j - 1)];
    };
    m_pairsOf.assign(std::size_t(columns) * std::size_t(m_pairWords), 0);
    for (int j = 1; j <= columns; ++j) {
        uint64_t* pairs = m_pairsOf.data() + std::size_t(j - 1) * std::size_t(m_pairWords);
        std::size_t i = 0;
        for (int a = 1; a < n; ++a)
            for (int b = a + 1; b <= n; ++b, ++i)
                if (code(a, j) != code(b, j))
                    SetBit(pairs, i);
    }

    m_bits.assign(m_pairs * std::size_t(m_words), 0);
    std::size_t i = 0;
    for (int a = 1; a < n; ++a)
        for (int b = a + 1; b <= n; ++b, ++i) {
            uint64_t* bits = m_bits.data() + i * std::size_t(m_words);
            SetBit(bits, 0);
            SetBit(bits, std::size_t(endSlot));
            if (fixedSlot >= 0 &&
                layout.fixedEnd[std::size_t(a - 1)] != layout.fixedEnd[std::size_t(b - 1)])
                SetBit(bits, std::size_t(fixedSlot));
            for (int j = 1; j <= columns; ++j) {
                const int slot = m_slot[std::size_t(j - 1)];
                if (slot >= 0 &&
                    TestBit(m_pairsOf.data() + std::size_t(j - 1) * std::size_t(m_pairWords), i))
                    SetBit(bits, std::size_t(slot));
            }
            ForEachGap(bits, m_words, m_coordinate,
                       [&](int gap) { m_sum += static_cast<int64_t>(gap) * gap; });
        }
}

int FragmentEngine::Max() const {
    int longest = 0;
    for (std::size_t i = 0; i < m_pairs; ++i)
        ForEachGap(m_bits.data() + i * std::size_t(m_words), m_words, m_coordinate,
                   [&](int gap) { longest = gap > longest ? gap : longest; });
    return longest;
}

int64_t FragmentEngine::CountLongRuns() const {
    int64_t count = 0;
    for (std::size_t i = 0; i < m_pairs; ++i)
        ForEachGap(m_bits.data() + i * std::size_t(m_words), m_words, m_coordinate,
                   [&](int gap) { count += gap >= m_threshold ? 1 : 0; });
    return count;
}

void FragmentEngine::WatchLength(int threshold) {
    m_threshold = threshold;
    m_longRuns = CountLongRuns();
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
    const uint64_t* pairs1 = m_pairsOf.data() + std::size_t(c1 - 1) * std::size_t(m_pairWords);
    const uint64_t* pairs2 = m_pairsOf.data() + std::size_t(c2 - 1) * std::size_t(m_pairWords);
    std::swap(c1, c2);
    const int s1 = m_slot[std::size_t(j1 - 1)];
    const int s2 = m_slot[std::size_t(j2 - 1)];
    if (s1 < 0 && s2 < 0)
        return;
    for (int w = 0; w < m_pairWords; ++w)
        for (uint64_t x = pairs1[w] ^ pairs2[w]; x != 0; x &= x - 1) {
            const std::size_t pair = std::size_t(w) * kWordBits + std::size_t(std::countr_zero(x));
            if (s1 >= 0)
                Toggle(pair, s1);
            if (s2 >= 0)
                Toggle(pair, s2);
        }
}

// Adds or removes the difference of one pair at one slot. The slots at either end are always
// set, so both scans stop inside the pair's words.
void FragmentEngine::Toggle(std::size_t pair, int slot) {
    uint64_t* bits = m_bits.data() + pair * std::size_t(m_words);
    const int w = slot / kWordBits;
    const uint64_t bit = uint64_t{1} << (slot % kWordBits);
    const bool removing = (bits[w] & bit) != 0;
    bits[w] ^= bit;

    int lw = w;
    uint64_t below = bits[lw] & (bit - 1);
    while (below == 0)
        below = bits[--lw];
    const int previous = lw * kWordBits + (kWordBits - 1 - std::countl_zero(below));
    int hw = w;
    uint64_t above = bits[hw] & ~(bit | (bit - 1));
    while (above == 0)
        above = bits[++hw];
    const int next = hw * kWordBits + std::countr_zero(above);

    const int64_t at = m_coordinate[std::size_t(slot)];
    const int64_t from = m_coordinate[std::size_t(previous)];
    const int64_t to = m_coordinate[std::size_t(next)];
    const int64_t left = at - from - 1;
    const int64_t right = to - at - 1;
    const int64_t whole = to - from - 1;
    // Removing the difference joins left, the site itself and right into one fragment.
    const int64_t change = whole * whole - left * left - right * right;
    const int64_t longChange = int64_t{whole >= m_threshold} - int64_t{left >= m_threshold} -
                               int64_t{right >= m_threshold};
    if (removing) {
        m_sum += change;
        m_longRuns += longChange;
    } else {
        m_sum -= change;
        m_longRuns -= longChange;
    }
}

TrialCounts RunTrials(FragmentEngine& engine, const FragmentStats& real, Random& random, int trials,
                      const std::function<void(int)>& yieldPoint) {
    engine.WatchLength(real.max);
    TrialCounts counts;
    for (int t = 1; t <= trials; ++t) {
        engine.Shuffle(random);
        if (engine.Sum() >= real.sum)
            ++counts.sum;
        if (engine.ReachesWatchedLength())
            ++counts.max;
        if (t % kTrialsPerYield == 0 && yieldPoint)
            yieldPoint(t);
    }
    return counts;
}

} // namespace Sawyers
