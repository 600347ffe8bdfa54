#pragma once

// Random ST tables for the tests of the engine's parts.

#include "founderlib/StTable.h"

#include <random>

namespace founderlib::test {

// `size` STs numbered 1.. with alleles drawn from 1..alleleRange; small ranges give many shared
// alleles and, unless excluded, repeated profiles.
inline StTable RandomTable(std::mt19937& random, int32_t size, int32_t loci, int32_t alleleRange) {
    StTable table(loci);
    std::vector<int32_t> profile(static_cast<std::size_t>(loci));
    std::uniform_int_distribution<int32_t> allele(1, alleleRange);
    for (int32_t st = 1; st <= size; ++st) {
        for (int32_t& value : profile) {
            value = allele(random);
        }
        table.Append(st, profile);
    }
    return table;
}

} // namespace founderlib::test
