/*
 * Counts, per table position, the members of its own group that differ from it at one or two loci,
 * from pairs fed in one by one through Add. Finish then derives the satellites from the group
 * sizes.
 */
#include "founderlib/VariantCounts.h"

#include <utility>

namespace founderlib {

VariantCounter::VariantCounter(const std::vector<int32_t>& labels)
    : m_labels(labels), m_counts(labels.size()) {}

void VariantCounter::Add(const VariantPair& pair) {
    const auto a = static_cast<std::size_t>(pair.first);
    const auto b = static_cast<std::size_t>(pair.second);
    if (m_labels[a] != m_labels[b]) {
        return;
    }
    if (pair.differences == 1) {
        ++m_counts[a].slv;
        ++m_counts[b].slv;
    } else if (pair.differences == 2) {
        ++m_counts[a].dlv;
        ++m_counts[b].dlv;
    }
}

std::vector<MemberCounts> VariantCounter::Finish(int32_t locusCount,
                                                 const std::vector<int32_t>& groupSizes) {
    for (std::size_t position = 0; position < m_counts.size(); ++position) {
        MemberCounts& c = m_counts[position];
        // Others leaves out the member itself. For example, group size 5 with 1 SLV and 2 DLVs
        // gives 4 - 1 - 2 = 1 satellite.
        const int32_t others = groupSizes[position] - 1;
        if (locusCount == 2) {
            c.dlv = others - c.slv;
        }
        c.sat = others - c.slv - c.dlv;
    }
    // Moving out leaves m_counts moved from, so Finish belongs after the last Add.
    return std::move(m_counts);
}

} // namespace founderlib
