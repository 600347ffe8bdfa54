#pragma once

// Search for the pairs of STs whose profiles differ at few loci: the links that form groups and
// the single and double locus variants that are counted inside them.

#include "founderlib/StTable.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace founderlib {

struct VariantPair {
    int32_t first; // table position, first < second
    int32_t second;
    int32_t differences; // loci at which the two profiles differ
};

enum class PairSearch {
    Automatic,      // whichever of the two below is estimated to be cheaper for the table
    MaskedProfiles, // hash the profiles once per choice of loci to leave out; at most 64 loci
                    // and 100,000 such choices
    SharedAlleles,  // count shared loci through per-locus lists of STs with the same allele
};

using PairVisitor = std::function<void(const VariantPair&)>;

// Hands every unordered pair of table positions whose profiles differ at no more than
// maxDifferences loci (0 <= maxDifferences < locusCount) to `visit`, each pair once, in no
// particular order. Time grows with the table and the pairs found, never with the square of the
// table for sparse data; memory is proportional to STs x loci.
void ForEachVariantPair(const StTable& table, int32_t maxDifferences, PairSearch search,
                        const PairVisitor& visit);

// The same pairs collected in a list.
std::vector<VariantPair> FindVariantPairs(const StTable& table, int32_t maxDifferences,
                                          PairSearch search = PairSearch::Automatic);

} // namespace founderlib
