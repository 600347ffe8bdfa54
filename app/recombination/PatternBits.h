#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Bit sets in 64-bit words, as Sawyer's fragment engine keeps them: a pattern's differences over
// the slots, and a column's patterns. The searches for the nearest set bit below or above a slot
// are one instruction per word where the compiler has one.
namespace Sawyers::PatternBits {

inline constexpr int kWordBits = 64;

inline std::size_t WordsFor(std::size_t bits) {
    return (bits + kWordBits - 1) / kWordBits;
}

inline void SetBit(uint64_t* words, std::size_t i) {
    words[i / kWordBits] |= uint64_t{1} << (i % kWordBits);
}

inline bool TestBit(const uint64_t* words, std::size_t i) {
    return (words[i / kWordBits] >> (i % kWordBits)) & 1U;
}

// The highest and lowest set bit of a word that is not 0.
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

// The nearest set bit below / above bit s of a set of any length; there must be one (a
// pattern's two ends are always set).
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

} // namespace Sawyers::PatternBits
