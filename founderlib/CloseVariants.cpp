/*
 * Gathers same-group pairs at one or two differences inside groups flagged sparse and turns them
 * into a list of earlier partners for each member. Add only buffers entries; Finish groups them by
 * a counting sort on the later member and frees the buffer, and until it runs Earlier returns
 * nothing.
 */
#include "founderlib/CloseVariants.h"

#include <algorithm>

namespace founderlib {

CloseVariants::CloseVariants(const std::vector<int32_t>& labels, const GroupMembers& groups,
                             int32_t locusCount)
    : m_labels(labels), m_sparse(static_cast<std::size_t>(groups.LabelCount()) + 1, 0) {
    // With fewer than three loci every flag stays 0, so Add keeps nothing and every group keeps a
    // full block.
    if (locusCount < 3) {
        return;
    }
    for (int32_t label = 1; label <= groups.LabelCount(); ++label) {
        // Slot 0 is never set, so IsSparse is false for label 0 as well as for labels past the
        // count.
        m_sparse[static_cast<std::size_t>(label)] = groups.Members(label).size() > kFullBlockLimit;
    }
}

bool CloseVariants::IsSparse(int32_t label) const {
    return label > 0 && static_cast<std::size_t>(label) < m_sparse.size() &&
           m_sparse[static_cast<std::size_t>(label)] != 0;
}

void CloseVariants::Add(const VariantPair& pair) {
    const int32_t label = m_labels[static_cast<std::size_t>(pair.first)];
    if (pair.differences < 1 || pair.differences > 2 || !IsSparse(label) ||
        m_labels[static_cast<std::size_t>(pair.second)] != label) {
        return;
    }
    // Filed under the later position so that Earlier(later) lists it; the pair (7, 3) becomes
    // entry later 7, partner 3.
    const int32_t earlier = std::min(pair.first, pair.second);
    const int32_t later = std::max(pair.first, pair.second);
    m_entries.push_back({later, {earlier, pair.differences}});
}

void CloseVariants::Finish() {
    // One counting sort by the later member, then each member's partners in table order: a large
    // group has millions of pairs, and every pass that scatters them over memory costs more than
    // sorting each member's few hundred partners where they lie.
    m_offsets.assign(m_labels.size() + 1, 0);
    for (const Entry& e : m_entries) {
        ++m_offsets[static_cast<std::size_t>(e.later) + 1];
    }
    // After the prefix sum, m_offsets[p] to m_offsets[p + 1] bounds member p's partners; counts 0,
    // 2, 1 at positions 0 to 2 give offsets 0, 0, 2, 3.
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        m_offsets[i] += m_offsets[i - 1];
    }
    m_partners.resize(m_entries.size());
    std::vector<std::size_t> next(m_offsets.begin(), m_offsets.end() - 1);
    for (const Entry& e : m_entries) {
        m_partners[next[static_cast<std::size_t>(e.later)]++] = e.earlier;
    }
    m_entries.clear();
    m_entries.shrink_to_fit();
    for (std::size_t p = 0; p + 1 < m_offsets.size(); ++p) {
        std::sort(
            m_partners.begin() + static_cast<std::ptrdiff_t>(m_offsets[p]),
            m_partners.begin() + static_cast<std::ptrdiff_t>(m_offsets[p + 1]),
            [](const ClosePartner& a, const ClosePartner& b) { return a.position < b.position; });
    }
}

std::span<const ClosePartner> CloseVariants::Earlier(int32_t position) const {
    const auto p = static_cast<std::size_t>(position);
    // Before Finish m_offsets is empty, so every position gives an empty span.
    if (p + 1 >= m_offsets.size()) {
        return {};
    }
    return std::span<const ClosePartner>(m_partners)
        .subspan(m_offsets[p], m_offsets[p + 1] - m_offsets[p]);
}

} // namespace founderlib
