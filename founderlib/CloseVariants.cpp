#include "founderlib/CloseVariants.h"

#include <algorithm>

namespace founderlib {

CloseVariants::CloseVariants(const std::vector<int32_t>& labels, const GroupMembers& groups,
                             int32_t locusCount)
    : m_labels(labels), m_sparse(static_cast<std::size_t>(groups.LabelCount()) + 1, 0) {
    if (locusCount < 3) {
        return;
    }
    for (int32_t label = 1; label <= groups.LabelCount(); ++label) {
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
    const int32_t earlier = std::min(pair.first, pair.second);
    const int32_t later = std::max(pair.first, pair.second);
    m_entries.push_back({later, {earlier, pair.differences}});
}

void CloseVariants::Finish() {
    // Two counting sorts, by the earlier member and then, keeping that order, by the later one:
    // a large group has millions of pairs, and sorting them by comparison would dominate the run.
    const std::size_t positions = m_labels.size();
    const auto countingSort = [positions](const std::vector<Entry>& from, std::vector<Entry>& to,
                                          auto key) {
        std::vector<std::size_t> next(positions + 1, 0);
        for (const Entry& e : from) {
            ++next[static_cast<std::size_t>(key(e)) + 1];
        }
        for (std::size_t i = 1; i < next.size(); ++i) {
            next[i] += next[i - 1];
        }
        to.resize(from.size());
        for (const Entry& e : from) {
            to[next[static_cast<std::size_t>(key(e))]++] = e;
        }
    };
    std::vector<Entry> byEarlier;
    countingSort(m_entries, byEarlier, [](const Entry& e) { return e.earlier.position; });
    countingSort(byEarlier, m_entries, [](const Entry& e) { return e.later; });
    byEarlier.clear();
    byEarlier.shrink_to_fit();

    m_offsets.assign(positions + 1, 0);
    for (const Entry& e : m_entries) {
        ++m_offsets[static_cast<std::size_t>(e.later) + 1];
    }
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        m_offsets[i] += m_offsets[i - 1];
    }
    m_partners.clear();
    m_partners.reserve(m_entries.size());
    for (const Entry& e : m_entries) {
        m_partners.push_back(e.earlier);
    }
    m_entries.clear();
    m_entries.shrink_to_fit();
}

std::span<const ClosePartner> CloseVariants::Earlier(int32_t position) const {
    const auto p = static_cast<std::size_t>(position);
    if (p + 1 >= m_offsets.size()) {
        return {};
    }
    return std::span<const ClosePartner>(m_partners)
        .subspan(m_offsets[p], m_offsets[p + 1] - m_offsets[p]);
}

} // namespace founderlib
