#include "recombination/WideFlips.h"

#include <stdexcept>

#if defined(__x86_64__) && defined(__GNUC__)
#define TAVRIN_WIDE_FLIPS 1
// GCC 12's vector headers fill unused operands with deliberately undefined values, which its
// own uninitialised-value warnings then report inside the headers.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace Sawyers::WideFlips {

#if TAVRIN_WIDE_FLIPS

#define TAVRIN_WIDE __attribute__((target("avx512f,avx512cd,avx512dq,avx512bw")))

namespace {

// The highest and the lowest set bit of each lane; -1 for a lane of 0.
TAVRIN_WIDE inline __m512i Highest(__m512i x) {
    return _mm512_sub_epi64(_mm512_set1_epi64(63), _mm512_lzcnt_epi64(x));
}

TAVRIN_WIDE inline __m512i Lowest(__m512i x) {
    return Highest(_mm512_and_si512(x, _mm512_sub_epi64(_mm512_setzero_si512(), x)));
}

// The numbers of the patterns in flips, in increasing order, at index[0..count). The stores run
// up to 16 entries past the count and fill them with 0, so whatever lies past the count is
// always some pattern's number (of this call or an earlier one).
TAVRIN_WIDE int Gather(const uint64_t* flips, int words, int32_t* index) {
    const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    int count = 0;
    for (int k = 0; k < words; ++k) {
        const uint64_t f = flips[k];
        if (f == 0)
            continue;
        // Where each quarter's numbers go, from the bits below it, so that the four stores do
        // not wait for one another.
        for (int part = 0; part < 4; ++part) {
            const auto bits = static_cast<__mmask16>(f >> (16 * part));
            const int before =
                part == 0 ? 0 : __builtin_popcountll(f & ((uint64_t{1} << (16 * part)) - 1));
            const __m512i numbers = _mm512_add_epi32(iota, _mm512_set1_epi32(k * 64 + part * 16));
            _mm512_storeu_si512(index + count + before, _mm512_maskz_compress_epi32(bits, numbers));
        }
        count += __builtin_popcountll(f);
    }
    return count;
}

// The coordinates of two slots in each 64-bit lane: the slot in its lowest 16 bits and the one
// in the next 16 bits pick entries of the table in four registers (slots 0 .. 127).
struct CoordinateTable {
    TAVRIN_WIDE explicit CoordinateTable(const uint16_t* table)
        : t0(_mm512_loadu_si512(table)), t1(_mm512_loadu_si512(table + 32)),
          t2(_mm512_loadu_si512(table + 64)), t3(_mm512_loadu_si512(table + 96)) {}
    TAVRIN_WIDE void At(__m512i first, __m512i second, __m512i& atFirst, __m512i& atSecond) const {
        const __m512i slots = _mm512_or_si512(first, _mm512_slli_epi64(second, 16));
        const __m512i low = _mm512_permutex2var_epi16(t0, slots, t1);
        const __m512i high = _mm512_permutex2var_epi16(t2, slots, t3);
        const __mmask32 upper = _mm512_test_epi16_mask(slots, _mm512_set1_epi16(64));
        const __m512i both = _mm512_mask_blend_epi16(upper, low, high);
        const __m512i mask = _mm512_set1_epi64(0xFFFF);
        atFirst = _mm512_and_si512(both, mask);
        atSecond = _mm512_and_si512(_mm512_srli_epi64(both, 16), mask);
    }
    __m512i t0, t1, t2, t3;
};

// The sums of w ae over the lanes where the difference goes, minus those where it comes.
TAVRIN_WIDE inline __m512i Accumulate(__m512i sum, __mmask8 goes, __mmask8 comes, __m512i value) {
    const __m512i added = _mm512_mask_add_epi64(sum, goes, sum, value);
    return _mm512_mask_sub_epi64(added, comes, added, value);
}

// W: words per pattern; High: the slot lies in the second of two words.
template <int W, int Mode, bool High> TAVRIN_WIDE Sums Flip(const Input& in, int count) {
    const __m512i zero = _mm512_setzero_si512();
    const int shift = in.slot % 64;
    const uint64_t bitValue = uint64_t{1} << shift;
    const __m512i bit = _mm512_set1_epi64(static_cast<long long>(bitValue));
    const __m512i below = _mm512_set1_epi64(static_cast<long long>(bitValue - 1));
    const __m512i above = _mm512_set1_epi64(static_cast<long long>(~(bitValue | (bitValue - 1))));
    const __m512i x = _mm512_set1_epi64(Mode == 0 ? in.slot : in.coordinate[in.slot]);
    const CoordinateTable table(in.coordinate);
    const __m512i s = _mm512_set1_epi64(in.slot);
    const __m512i endRank = _mm512_set1_epi64(in.endRank);
    const __m512i wordBits = _mm512_set1_epi64(64);
    long long* bits = reinterpret_cast<long long*>(in.bits);
    const __m512i order = _mm512_setr_epi64(0, 4, 1, 5, 2, 6, 3, 7);
    // Copies, so that the compiler need not read them again after every store to the patterns.
    const int32_t* const index = in.index;
    const int heavyPatterns = in.heavyPatterns;
    const int64_t* const weight = in.weight;

    __m512i products = zero, rankProducts = zero;
    for (int i = 0; i < count; i += 8) {
        const int32_t* number = index + i;
        __m512i q =
            _mm512_cvtepi32_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(number)));
        // Two words from the start of each pattern in one load (with patterns of one word, the
        // second is the next pattern's, or the padding after the last), four patterns to a
        // register; the lanes then hold the patterns in the order 0, 4, 1, 5, 2, 6, 3, 7.
        // Numbers past the count name patterns too, so every load stays inside them.
        const auto pair = [&](int k) {
            return _mm_loadu_si128(
                reinterpret_cast<const __m128i*>(in.bits + W * std::size_t(number[k])));
        };
        __m512i a = _mm512_castsi128_si512(pair(0));
        a = _mm512_inserti64x2(a, pair(1), 1);
        a = _mm512_inserti64x2(a, pair(2), 2);
        a = _mm512_inserti64x2(a, pair(3), 3);
        __m512i b = _mm512_castsi128_si512(pair(4));
        b = _mm512_inserti64x2(b, pair(5), 1);
        b = _mm512_inserti64x2(b, pair(6), 2);
        b = _mm512_inserti64x2(b, pair(7), 3);
        const __m512i lo = _mm512_unpacklo_epi64(a, b);
        const __m512i hi = _mm512_unpackhi_epi64(a, b);
        q = _mm512_permutexvar_epi64(order, q);
        const __mmask8 live = _mm512_cmplt_epi64_mask(order, _mm512_set1_epi64(count - i));
        const __m512i at = W == 1 ? q : _mm512_slli_epi64(q, 1);
        __m512i own, prev, next;
        if constexpr (W == 1) {
            own = lo;
            prev = Highest(_mm512_and_si512(lo, below));
            next = Lowest(_mm512_and_si512(lo, above));
        } else {
            if constexpr (!High) {
                // The start lies in the first word, the end in the second: the next difference
                // is in the second word where the first has none above the slot.
                own = lo;
                prev = Highest(_mm512_and_si512(lo, below));
                const __m512i l = _mm512_and_si512(lo, above);
                const __mmask8 inSecond = _mm512_testn_epi64_mask(l, l);
                next = Lowest(_mm512_mask_blend_epi64(inSecond, l, hi));
                next = _mm512_mask_add_epi64(next, inSecond, next, wordBits);
            } else {
                own = hi;
                const __m512i h = _mm512_and_si512(hi, below);
                const __mmask8 inSecond = _mm512_test_epi64_mask(h, h);
                prev = Highest(_mm512_mask_blend_epi64(inSecond, lo, h));
                prev = _mm512_mask_add_epi64(prev, inSecond, prev, wordBits);
                next = _mm512_add_epi64(wordBits, Lowest(_mm512_and_si512(hi, above)));
            }
        }
        _mm512_mask_i64scatter_epi64(High ? bits + 1 : bits, live, at, _mm512_xor_si512(own, bit),
                                     8);
        const __mmask8 goes = _mm512_mask_test_epi64_mask(live, own, bit);
        const __mmask8 comes = static_cast<__mmask8>(live & ~goes);
        __m512i cp = prev, cn = next;
        if constexpr (Mode != 0)
            table.At(prev, next, cp, cn);
        // Coordinates of at most 16 bits: distances, their products (at most 2^30) and the
        // weights (below 2^31) fit the 32-bit multiply. Lanes hold increasing pattern numbers, so
        // a chunk that starts past the heavy patterns has weight 1 everywhere.
        const bool heavy = number[0] < heavyPatterns;
        const __m512i w = heavy ? _mm512_mask_i64gather_epi64(zero, live, q, weight, 8) : zero;
        __m512i product = _mm512_mul_epi32(_mm512_sub_epi64(x, cp), _mm512_sub_epi64(cn, x));
        if (heavy)
            product = _mm512_mul_epi32(product, w);
        products = Accumulate(products, goes, comes, product);
        if constexpr (Mode == 2) {
            __m512i rank = _mm512_mul_epi32(_mm512_sub_epi64(s, prev),
                                            _mm512_sub_epi64(_mm512_min_epi64(next, endRank), s));
            if (heavy)
                rank = _mm512_mul_epi32(rank, w);
            rankProducts = Accumulate(rankProducts, goes, comes, rank);
        }
    }
    return {_mm512_reduce_add_epi64(products), _mm512_reduce_add_epi64(rankProducts)};
}

template <int W, bool High> Sums FlipIn(const Input& in, int count) {
    if (in.mode == 0)
        return Flip<W, 0, High>(in, count);
    if (in.mode == 1)
        return Flip<W, 1, High>(in, count);
    return Flip<W, 2, High>(in, count);
}

} // namespace

bool Available() {
    // Asked once: engines are built on several threads at a time.
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd") &&
               __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
    }();
    return available;
}

Sums FlipAll(const Input& in) {
    const int count = Gather(in.flips, in.flipWords, in.index);
    if (count == 0)
        return {};
    if (in.words == 1)
        return FlipIn<1, false>(in, count);
    if (in.words == 2 && in.slot < 64)
        return FlipIn<2, false>(in, count);
    if (in.words == 2)
        return FlipIn<2, true>(in, count);
    throw std::logic_error("wide flips take patterns of one or two words");
}

#else

bool Available() {
    return false;
}

Sums FlipAll(const Input&) {
    throw std::logic_error("no vector units in this build");
}

#endif

} // namespace Sawyers::WideFlips
