/*
 * Builds trees by random greedy joining over characters with states 0, 1 and 2, and returns the
 * length of the shortest tree found. It also offers two simulations that use only the shared
 * Random: a per-column shuffle of states among rows, and a draw count for expected homoplasy. Tree
 * builds one Search, whose constructor turns the matrix into bit sets and computes the leaf
 * distances once. Each Run restores that leaf state, then joins the closest pair of clusters until
 * two remain, summing the distance of every join. A relaxed Run may also pick a pair one step
 * farther than the closest.
 */
#include "core/Random.h"
#include "platform/AppError.h"
#include "recombination/ExphMod.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace ExphMod {

namespace {

using Word = uint64_t;
// Declared long so that index arithmetic with the long row and character counts stays in long.
constexpr long kWordBits = 64;

// The clusters of one search. A cluster lives in a slot (its first leaf's slot, reused by each
// cluster it joins into); `order` lists the active slots oldest first, which is also the order in
// which the tied pairs are counted. Its states are two bit sets per slot: the characters at 0
// and those at 1 (state 2 is in neither). For every active slot, `rowCounts` holds how many
// younger active clusters lie at each distance, and `totals` the same over all active pairs, so
// the smallest distance and the k-th tied pair are found without looking at every pair.
class Search {
public:
    // m_width is chars + 2 because distances run from 0 to chars, and relaxed runs also read the
    // count at d + 1, which can be chars + 1.
    explicit Search(const CharacterMatrix& leaves)
        : m_n(leaves.rows), m_chars(leaves.chars),
          m_words((leaves.chars + kWordBits - 1) / kWordBits), m_width(leaves.chars + 2) {
        const auto n = static_cast<std::size_t>(m_n);
        const auto words = static_cast<std::size_t>(m_words);
        m_leafZero.assign(n * words, 0);
        m_leafOne.assign(n * words, 0);
        for (long r = 0; r < m_n; ++r)
            for (long k = 0; k < m_chars; ++k) {
                // Character k is bit k % 64 of word k / 64 in row r's block of m_words words: k =
                // 70 is bit 6 of word 1.
                const Word bit = Word{1} << (k % kWordBits);
                const auto w = static_cast<std::size_t>(r * m_words + k / kWordBits);
                // Any state other than 0 or 1 sets neither bit, and Distance and Join read that as
                // state 2.
                if (leaves.At(r, k) == 0)
                    m_leafZero[w] |= bit;
                else if (leaves.At(r, k) == 1)
                    m_leafOne[w] |= bit;
            }
        // Marks which bits of the last word are real characters. With 70 characters this is the
        // low 6 bits; with a multiple of 64 it is every bit.
        m_lastMask = m_chars % kWordBits == 0 ? ~Word{0} : (Word{1} << (m_chars % kWordBits)) - 1;

        // The leaves' distances are the same in every iteration: computed once.
        m_leafDistance.assign(n * n, 0);
        m_leafRowCounts.assign(n * static_cast<std::size_t>(m_width), 0);
        m_leafTotals.assign(static_cast<std::size_t>(m_width), 0);
        // Distance reads m_zero and m_one, so the leaf bits must be copied there before the
        // distances below are computed.
        m_zero = m_leafZero;
        m_one = m_leafOne;
        for (long a = 0; a < m_n; ++a)
            for (long b = a + 1; b < m_n; ++b) {
                const long d = Distance(a, b);
                m_leafDistance[Cell(a, b)] = m_leafDistance[Cell(b, a)] = static_cast<int32_t>(d);
                // Each pair is counted only in the row of its smaller slot, which is the older
                // cluster in Run's starting order.
                ++m_leafRowCounts[RowCell(a, d)];
                ++m_leafTotals[static_cast<std::size_t>(d)];
            }
    }

    long Run(Random& random, bool relaxed) {
        // With fewer than two leaves there is no pair. With exactly two, the loop below is skipped
        // and the result is their distance.
        if (m_n < 2)
            return 0;
        // Every run restarts from the leaf state, so runs share nothing except the random stream.
        m_zero = m_leafZero;
        m_one = m_leafOne;
        m_distance = m_leafDistance;
        m_rowCounts = m_leafRowCounts;
        m_totals = m_leafTotals;
        m_order.resize(static_cast<std::size_t>(m_n));
        for (long s = 0; s < m_n; ++s)
            m_order[static_cast<std::size_t>(s)] = s;

        long length = 0;
        while (m_order.size() > 2) {
            long d = 0;
            // This loop ends because, with more than two clusters, m_totals sums to a positive
            // number of active pairs.
            while (m_totals[static_cast<std::size_t>(d)] == 0)
                ++d;
            const long count = m_totals[static_cast<std::size_t>(d)] +
                               (relaxed ? m_totals[static_cast<std::size_t>(d + 1)] : 0);
            // Index's result, less 1, is the 0-based rank of the pair that FindPair looks for.
            // Three pairs tied at the smallest d give ranks 0..2. With a single candidate, no
            // random number is drawn.
            const long pick = count > 1 ? random.Index(count) - 1 : 0;
            const auto [a, b] = FindPair(d, relaxed, pick);
            // The distance is read before Join rewrites m_order and the joined slot's bits.
            length += m_distance[Cell(m_order[a], m_order[b])];
            Join(a, b, random);
        }
        return length + m_distance[Cell(m_order[0], m_order[1])];
    }

private:
    std::size_t Cell(long a, long b) const { return static_cast<std::size_t>(a * m_n + b); }
    std::size_t RowCell(long slot, long d) const {
        return static_cast<std::size_t>(slot * m_width + d);
    }
    std::size_t WordCell(long slot, long w) const {
        return static_cast<std::size_t>(slot * m_words + w);
    }

    // Counts the characters that are 0 in one cluster and 1 in the other. State 2 never adds to
    // the count, and the result is symmetric.
    long Distance(long a, long b) const {
        long d = 0;
        for (long w = 0; w < m_words; ++w)
            d += std::popcount(m_zero[WordCell(a, w)] & m_one[WordCell(b, w)]) +
                 std::popcount(m_one[WordCell(a, w)] & m_zero[WordCell(b, w)]);
        return d;
    }

    bool Candidate(long dist, long d, bool relaxed) const {
        return dist == d || (relaxed && dist == d + 1);
    }

    // Positions in m_order of the pick-th candidate pair (0-based), pairs in the order of the
    // older cluster, then the younger.
    std::pair<std::size_t, std::size_t> FindPair(long d, bool relaxed, long pick) const {
        // Whole rows are skipped by their counts, and only the row that holds the wanted rank is
        // scanned. Example: the pairs (0,1)=2, (0,2)=3 and (1,2)=1 with d=1 and pick 0. Row 0
        // holds none and is skipped, row 1 holds one, and the scan returns positions {1, 2}.
        for (std::size_t p = 0; p < m_order.size(); ++p) {
            const long slot = m_order[p];
            const long inRow =
                m_rowCounts[RowCell(slot, d)] + (relaxed ? m_rowCounts[RowCell(slot, d + 1)] : 0);
            if (pick >= inRow) {
                pick -= inRow;
                continue;
            }
            for (std::size_t q = p + 1; q < m_order.size(); ++q)
                if (Candidate(m_distance[Cell(slot, m_order[q])], d, relaxed) && pick-- == 0)
                    return {p, q};
            break;
        }
        // This is reached only if the counts disagree with m_distance.
        throw AppError(AppError::kInternal, "ExphMod.Tree: candidate pair not found");
    }

    // The older cluster must come first, because counts live in the older cluster's row.
    void DropPair(long older, long younger) {
        const long d = m_distance[Cell(older, younger)];
        --m_rowCounts[RowCell(older, d)];
        --m_totals[static_cast<std::size_t>(d)];
    }

    // Joins the clusters at positions a < b of the order into a new youngest cluster.
    void Join(std::size_t a, std::size_t b, Random& random) {
        const long sa = m_order[a], sb = m_order[b];
        // Every pair between a remaining cluster and sa or sb is removed from the row of whichever
        // cluster comes earlier in the order.
        for (std::size_t p = 0; p < m_order.size(); ++p) {
            const long x = m_order[p];
            if (p < a)
                DropPair(x, sa);
            else if (p > a)
                DropPair(sa, x);
            if (p < b)
                DropPair(x, sb);
            else if (p > b)
                DropPair(sb, x);
        }
        // a and b each counted their own pair: the pair (a, b) was dropped twice above.
        const long dab = m_distance[Cell(sa, sb)];
        ++m_rowCounts[RowCell(sa, dab)];
        ++m_totals[static_cast<std::size_t>(dab)];

        for (long w = 0; w < m_words; ++w) {
            const Word za = m_zero[WordCell(sa, w)], oa = m_one[WordCell(sa, w)];
            const Word zb = m_zero[WordCell(sb, w)], ob = m_one[WordCell(sb, w)];
            // 0 with 0, or 0 with 2, gives 0. 0 with 1 sets neither bit (state 2). 1 works the
            // same way, and 2 with 2 is resolved below.
            Word zero = (za & ~ob) | (zb & ~oa);
            Word one = (oa & ~zb) | (ob & ~za);
            // The mask stops the padding bits past the last character from being taken as state 2.
            Word both2 = ~(za | oa | zb | ob) & (w == m_words - 1 ? m_lastMask : ~Word{0});
            while (both2 != 0) {
                // x & (~x + 1) isolates the lowest set bit, so each both-2 character is visited
                // once.
                const Word bit = both2 & (~both2 + 1);
                both2 ^= bit;
                if (random.Next() <= 0.5f)
                    one |= bit;
                else
                    zero |= bit;
            }
            m_zero[WordCell(sa, w)] = zero;
            m_one[WordCell(sa, w)] = one;
        }
        // sa becomes the youngest cluster, so no younger cluster is counted in its row.
        std::fill_n(m_rowCounts.begin() + static_cast<std::ptrdiff_t>(RowCell(sa, 0)), m_width, 0);
        // b is erased first: since b > a, position a is still valid afterwards.
        m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(b));
        m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(a));
        // Every survivor is older than the joined cluster, so each new pair is counted in the
        // survivor's row.
        for (const long x : m_order) {
            const long d = Distance(x, sa);
            m_distance[Cell(x, sa)] = m_distance[Cell(sa, x)] = static_cast<int32_t>(d);
            ++m_rowCounts[RowCell(x, d)];
            ++m_totals[static_cast<std::size_t>(d)];
        }
        // The joined cluster is appended so m_order stays oldest first.
        m_order.push_back(sa);
    }

    long m_n, m_chars, m_words, m_width;
    Word m_lastMask = 0;
    std::vector<Word> m_leafZero, m_leafOne, m_zero, m_one;
    std::vector<int32_t> m_leafDistance, m_distance;
    std::vector<int32_t> m_leafRowCounts, m_rowCounts, m_leafTotals, m_totals;
    std::vector<long> m_order;
};

} // namespace

// Runs from iteration iterations / 2 onward are relaxed. With 10 iterations that is iterations 5
// to 10; with 1 iteration the only run is relaxed.
long Tree(const CharacterMatrix& leaves, Random& random, int iterations,
          const SearchProgress& progress, std::vector<long>* iterationLengths) {
    Search search(leaves);
    long best = std::numeric_limits<long>::max();
    for (int iteration = 1; iteration <= iterations; ++iteration) {
        if (progress.yield)
            progress.yield();
        const long length = search.Run(random, iteration >= iterations / 2);
        if (iterationLengths != nullptr)
            iterationLengths->push_back(length);
        best = std::min(best, length);
        if (progress.done)
            progress.done(iteration);
    }
    // With no iterations, best is still the maximum long, so 0 is returned instead.
    return iterations > 0 ? best : 0;
}

// Each column is permuted on its own by drawing rows without replacement, so every column keeps
// its count of each state.
CharacterMatrix Fillsh(const CharacterMatrix& pristine, Random& random) {
    CharacterMatrix shuffled = pristine;
    std::vector<long> left;
    for (long k = 0; k < pristine.chars; ++k) {
        left.resize(static_cast<std::size_t>(pristine.rows));
        for (long r = 0; r < pristine.rows; ++r)
            left[static_cast<std::size_t>(r)] = r;
        for (long i = 0; i < pristine.rows; ++i) {
            std::size_t at = 0;
            // When one row is left it is taken without a draw, so each column uses rows - 1 random
            // numbers.
            if (left.size() > 1)
                at = static_cast<std::size_t>(random.Index(static_cast<long>(left.size())) - 1);
            shuffled.states[static_cast<std::size_t>(i * pristine.chars + k)] =
                pristine.At(left[at], k);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    return shuffled;
}

// Each simulation draws from se slots until variable distinct ones are hit. The repeat draws play
// the part of homoplasies.
Expectation ph(long se, long variable, long trueHomoplasies, Random& random, int simulations,
               const std::function<void()>& yield) {
    if (se < variable)
        throw AppError(AppError::kInternal, "ExphMod.ph: Se below the number of variable sites");
    Expectation result;
    long long sum = 0;
    // Sized se + 1 so that Index(se)'s result can be used as the index directly.
    std::vector<uint8_t> hit(static_cast<std::size_t>(se) + 1);
    for (int t = 1; t <= simulations; ++t) {
        // Yields at simulations 1, 101, 201 and so on.
        if (yield && t % 100 == 1)
            yield();
        std::fill(hit.begin(), hit.end(), uint8_t{0});
        long distinct = 0, draws = 0;
        while (distinct < variable) {
            const long r = random.Index(se);
            ++draws;
            if (hit[static_cast<std::size_t>(r)] == 0) {
                hit[static_cast<std::size_t>(r)] = 1;
                ++distinct;
            }
        }
        // Example: variable = 3 reached after 5 draws gives 2 repeats, and the case counts when
        // trueHomoplasies is 2 or less.
        const long extra = draws - variable;
        if (extra >= trueHomoplasies)
            ++result.cases;
        sum += extra;
    }
    result.expected = static_cast<float>(static_cast<double>(sum) / simulations);
    return result;
}

} // namespace ExphMod
