// The inner loop of Sawyer's trials: every pattern of a set gains or loses its difference at one
// slot, and the statistics follow.

#include "recombination/FragmentEngine.h"
#include "recombination/PatternBits.h"
#include "recombination/WideFlips.h"

#include <algorithm>

namespace Sawyers {

using namespace PatternBits;

namespace {

// Which of two values, without a branch: the searches below go one way or the other at random,
// which a branch would mispredict half the time.
inline int Choose(bool first, int a, int b) {
    return b ^ ((a ^ b) & -static_cast<int>(first));
}

} // namespace

void FragmentEngine::FlipSlot(int slot, int64_t weights) {
    // Mode 0: one measure, the slot numbers; 1: one measure in coordinates; 2: coordinates and
    // ranks.
    const int mode = m_measures == 2 ? 2 : m_identity ? 0 : 1;
    if (m_wideFlips) {
        WideFlips::Input in;
        in.bits = m_bits.data();
        in.weight = m_weight.data();
        in.coordinate = m_coordinate16.data();
        in.heavyPatterns = m_heavyPatterns;
        in.flips = m_flips.data();
        in.flipWords = m_patternWords;
        in.index = m_flipIndex.data();
        in.words = m_words;
        in.slot = slot;
        in.mode = mode;
        in.endRank = m_endRank;
        const WideFlips::Sums sums = WideFlips::FlipAll(in);
        m_measure[0].sum += 2 * sums.products - weights;
        if (mode == 2)
            m_measure[1].sum += 2 * sums.rankProducts - weights;
        CountLongRuns(slot);
        return;
    }
    const auto flip = [&]<int W, bool High>() {
        if (mode == 0)
            FlipAll<W, 0, High>(slot, weights);
        else if (mode == 1)
            FlipAll<W, 1, High>(slot, weights);
        else
            FlipAll<W, 2, High>(slot, weights);
    };
    if (m_words == 1)
        flip.template operator()<1, false>();
    else if (m_words == 2 && slot < kWordBits)
        flip.template operator()<2, false>();
    else if (m_words == 2)
        flip.template operator()<2, true>();
    else
        flip.template operator()<0, false>();
    CountLongRuns(slot);
}

void FragmentEngine::CountLongRuns(int slot) {
    for (int k = 0; k < m_measures; ++k)
        if (!m_measure[std::size_t(k)].candidates.empty())
            CountFlippedLongRuns(m_measure[std::size_t(k)], slot);
}

// Removing a difference with neighbours at distances a and e adds 2ae - 1; adding one takes it
// off. The pairs' weights and the products are summed apart: sum += 2 * sum(w ae) - sum(w),
// where sum(w), the weights going less those coming, is the caller's `weights`.
// W: words per pattern (0: any number); High: the slot lies in the second of two words.
template <int W, int Mode, bool High> void FragmentEngine::FlipAll(int slot, int64_t weights) {
    const std::size_t words = W > 0 ? std::size_t(W) : std::size_t(m_words);
    const int* coordinate = m_measure[0].coordinate.data();
    const auto at = [coordinate](int k) -> int64_t { return Mode == 0 ? k : coordinate[k]; };
    const int64_t endRank = m_endRank;
    const int64_t x = at(slot);
    const int64_t s = slot;
    const std::size_t w = std::size_t(slot / kWordBits);
    const int shift = slot % kWordBits;
    const uint64_t bit = uint64_t{1} << shift;
    const uint64_t below = bit - 1;
    const uint64_t above = ~(bit | below);
    constexpr uint64_t kTop = uint64_t{1} << (kWordBits - 1);
    uint64_t* allBits = m_bits.data();
    const int64_t* weight = m_weight.data();
    const uint64_t* flips = m_flips.data();

    int64_t products = 0, rankProducts = 0;
    for (int k = 0; k < m_patternWords; ++k)
        for (uint64_t f = flips[k]; f != 0; f &= f - 1) {
            const std::size_t q = std::size_t(k) * kWordBits + std::size_t(LowestBit(f));
            uint64_t* bits = allBits + q * words;
            int previous, next;
            uint64_t own;
            if constexpr (W == 1) {
                own = bits[0];
                previous = HighestBit(own & below);
                next = LowestBit(own & above);
                bits[0] = own ^ bit;
            } else if constexpr (W == 2 && !High) {
                // The start is in the first word, the end in the second.
                own = bits[0];
                const uint64_t hi = bits[1];
                previous = HighestBit(own & below);
                const uint64_t l = own & above;
                next = Choose(l != 0, LowestBit(l | kTop), kWordBits + LowestBit(hi));
                bits[0] = own ^ bit;
            } else if constexpr (W == 2) {
                const uint64_t lo = bits[0];
                own = bits[1];
                const uint64_t h = own & below;
                previous = Choose(h != 0, kWordBits + HighestBit(h | 1), HighestBit(lo));
                next = kWordBits + LowestBit(own & above);
                bits[1] = own ^ bit;
            } else {
                own = bits[w];
                previous = Below(bits, slot);
                next = Above(bits, slot);
                bits[w] = own ^ bit;
            }
            // +1 when the difference goes, -1 when it comes.
            const int64_t sign = int64_t((own >> shift) & 1U) * 2 - 1;
            const int64_t signedWeight = sign * weight[q];
            products += signedWeight * ((x - at(previous)) * (at(next) - x));
            if constexpr (Mode == 2)
                rankProducts +=
                    signedWeight * ((s - previous) * (std::min<int64_t>(next, endRank) - s));
        }
    m_measure[0].sum += 2 * products - weights;
    if constexpr (Mode == 2)
        m_measure[1].sum += 2 * rankProducts - weights;
}

// The long fragments of the few candidate patterns among those just flipped: taking a
// difference away joins the fragments on either side of it.
void FragmentEngine::CountFlippedLongRuns(Measure& m, int slot) {
    const int* coordinate = m.coordinate.data();
    const int64_t x = coordinate[slot];
    const int64_t t = m.threshold;
    int64_t longRuns = 0;
    for (int k = 0; k < m_patternWords; ++k)
        for (uint64_t f = m_flips[std::size_t(k)] & m.candidates[std::size_t(k)]; f != 0;
             f &= f - 1) {
            const std::size_t q = std::size_t(k) * kWordBits + std::size_t(LowestBit(f));
            const uint64_t* bits = m_bits.data() + q * std::size_t(m_words);
            const bool removed = !TestBit(bits, std::size_t(slot));
            const int64_t a = x - coordinate[Below(bits, slot)];
            const int64_t e = coordinate[Above(bits, slot)] - x;
            const int64_t gained =
                int64_t{a + e - 1 >= t} - int64_t{a - 1 >= t} - int64_t{e - 1 >= t};
            longRuns += removed ? gained : -gained;
        }
    m.longRuns += longRuns;
}

} // namespace Sawyers
