#pragma once

// Variant counts of group members and the choice of a group's founder (ancestral type).

#include "founderlib/VariantPairs.h"

#include <cstdint>
#include <span>
#include <vector>

namespace founderlib {

struct MemberCounts {
    int32_t slv = 0; // members differing at one locus
    int32_t dlv = 0; // members differing at two loci
    int32_t sat = 0; // every other member (satellites)
};

// Counts, for every table position, the members of its own group that are single and double
// locus variants of it; the rest of the group are satellites. `pairs` must hold every pair at
// one and at two differences (pairs in different groups are ignored); `labels` and `groupSizes`
// are indexed by position. With two loci a pair sharing no allele is a double locus variant.
std::vector<MemberCounts> CountVariants(int32_t locusCount, const std::vector<VariantPair>& pairs,
                                        const std::vector<int32_t>& labels,
                                        const std::vector<int32_t>& groupSizes);

struct FounderCandidate {
    int32_t slv;
    int32_t dlv;
    int32_t frequency;
};

// The founder of a group of two or more members given in table order, as an index into
// `members`, or -1 when the group has none.
// The provisional founder is the first member with the most SLVs; no founder when that count is
// below 2. Otherwise every member i with the most SLVs that is not the founder when reached is
// compared with every such member j in order: j takes over when it has more DLVs than i; with
// equal DLVs (j not i) the one with more isolates takes over, and a tie in isolates too leaves the
// group without founder. Evaluated in time n log n by finding, for each i, the last j that would
// move the founder, since only the last move made while i is compared counts.
int32_t ChooseFounder(std::span<const FounderCandidate> members);

} // namespace founderlib
