#pragma once

// Single and double locus variants of every ST among the members of its own group.

#include "founderlib/VariantPairs.h"

#include <cstdint>
#include <vector>

namespace founderlib {

struct MemberCounts {
    int32_t slv = 0; // members differing at one locus
    int32_t dlv = 0; // members differing at two loci
    int32_t sat = 0; // every other member (satellites)
};

// Counts are of distinct STs, not of isolates. Every pair at one and at two differences must be
// added once; pairs across groups and pairs at other differences are ignored.
class VariantCounter {
public:
    // `labels` is indexed by table position and must outlive the counter.
    explicit VariantCounter(const std::vector<int32_t>& labels);

    void Add(const VariantPair& pair);

    // The counts of every position; the members that are neither SLVs nor DLVs are satellites.
    // With two loci a member that is no SLV shares no allele, which makes it a DLV.
    std::vector<MemberCounts> Finish(int32_t locusCount, const std::vector<int32_t>& groupSizes);

private:
    const std::vector<int32_t>& m_labels;
    std::vector<MemberCounts> m_counts;
};

} // namespace founderlib
