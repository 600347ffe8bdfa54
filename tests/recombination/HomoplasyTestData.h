#pragma once

#include "core/Random.h"
#include "recombination/ExphMod.h"

#include <cstdint>
#include <string>
#include <vector>

// Character matrices for the homoplasy tests: states drawn with a test generator of its own, so
// the matrices do not depend on the generator under test. Rows are copied now and then to give
// the many tied pairs that identical alleles give.
inline ExphMod::CharacterMatrix RandomMatrix(uint64_t seed, long rows, long chars,
                                             float twoShare = 0.1f, float copyShare = 0.2f) {
    Random r;
    r.Reseed(seed ^ 0x5DEECE66DULL);
    ExphMod::CharacterMatrix m{rows, chars,
                               std::vector<uint8_t>(static_cast<std::size_t>(rows * chars))};
    for (long i = 0; i < rows; ++i) {
        const bool copy = i > 0 && r.Next() < copyShare;
        const long from = copy ? static_cast<long>(r.Next() * static_cast<float>(i)) : 0;
        for (long k = 0; k < chars; ++k) {
            uint8_t s;
            if (copy)
                s = m.At(from, k);
            else if (r.Next() < twoShare)
                s = 2;
            else
                s = r.Next() < 0.35f ? 1 : 0;
            m.states[static_cast<std::size_t>(i * chars + k)] = s;
        }
    }
    return m;
}

// The real allele sequences of the first count alleles of a bundled scheme's locus, "" when the
// data are not there.
std::vector<std::string> SchemeAlleles(const std::string& scheme, const std::string& locus,
                                       std::size_t count);
