#pragma once

// Hashing of allele numbers, shared by the duplicate-profile check and the pair search.

#include <cstdint>

namespace founderlib {

// SplitMix64 finaliser: spreads every input bit over the whole result.
inline uint64_t MixBits(uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// Hash of one allele at one locus; profiles hash to the sum of their loci's values, so that the
// hash of a profile with some loci left out is that sum minus the left-out values.
inline uint64_t LocusAlleleHash(int32_t locus, int32_t allele) {
    return MixBits((static_cast<uint64_t>(static_cast<uint32_t>(locus)) << 32) |
                   static_cast<uint32_t>(allele));
}

} // namespace founderlib
