/*
 * Builds the links into compressed adjacency rows, labels the connected STs with a depth-first
 * search that keeps its own stack, then sorts positions into buckets by label. GroupLabeller reads
 * the LinkGraph through a reference member, so the graph must outlive the labeller. Labels() and
 * LabelCount() from the labeller are what GroupMembers takes.
 */
#include "founderlib/GroupLabels.h"

#include <algorithm>

namespace founderlib {

LinkGraph::LinkGraph(int32_t positions, const std::vector<VariantPair>& links)
    : m_offsets(static_cast<std::size_t>(positions) + 1, 0) {
    // Each link is counted in the rows of both its ends, one slot higher, so the prefix sum below
    // turns counts into row starts. For example, 3 positions with links (0,1) and (1,2) give
    // counts [0,1,2,1] and offsets [0,1,3,4].
    for (const VariantPair& link : links) {
        ++m_offsets[static_cast<std::size_t>(link.first) + 1];
        ++m_offsets[static_cast<std::size_t>(link.second) + 1];
    }
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        m_offsets[i] += m_offsets[i - 1];
    }
    m_neighbours.resize(m_offsets.back());
    // These are the next free slots of each row; after the fill, fill[i] equals m_offsets[i + 1].
    std::vector<std::size_t> fill(m_offsets.begin(), m_offsets.end() - 1);
    for (const VariantPair& link : links) {
        m_neighbours[fill[static_cast<std::size_t>(link.first)]++] = link.second;
        m_neighbours[fill[static_cast<std::size_t>(link.second)]++] = link.first;
    }
    // Sorted rows let Open find a position's own place by binary search, and let the scan visit
    // neighbours in table order.
    for (std::size_t i = 0; i + 1 < m_offsets.size(); ++i) {
        std::sort(m_neighbours.begin() + static_cast<std::ptrdiff_t>(m_offsets[i]),
                  m_neighbours.begin() + static_cast<std::ptrdiff_t>(m_offsets[i + 1]));
    }
}

std::span<const int32_t> LinkGraph::Neighbours(int32_t position) const {
    const auto i = static_cast<std::size_t>(position);
    return {m_neighbours.data() + m_offsets[i], m_offsets[i + 1] - m_offsets[i]};
}

GroupLabeller::GroupLabeller(const LinkGraph& links)
    : m_links(links), m_labels(static_cast<std::size_t>(links.Size()), 0) {
    m_order.reserve(m_labels.size());
}

void GroupLabeller::LabelAll() {
    for (int32_t position = 0; position < m_links.Size(); ++position) {
        // Each ST still at 0 here starts a new label, so labels rise with the table position of a
        // group's first member.
        if (m_labels[static_cast<std::size_t>(position)] == 0) {
            ++m_currentLabel;
            Spread(position);
        }
    }
}

GroupLabeller::Frame GroupLabeller::Open(int32_t position) const {
    const auto neighbours = m_links.Neighbours(position);
    // self is the number of neighbours below the position. For example, it is 1 for position 1
    // with neighbours {0,2}.
    const auto self = std::lower_bound(neighbours.begin(), neighbours.end(), position);
    return {position, 0, static_cast<std::size_t>(self - neighbours.begin())};
}

void GroupLabeller::Give(int32_t position) {
    m_labels[static_cast<std::size_t>(position)] = m_currentLabel;
    m_order.push_back(position);
}

bool GroupLabeller::Spread(int32_t start) {
    // Label 0 means "unlabelled"; spreading it would never end.
    if (start < 0 || start >= m_links.Size() || m_currentLabel == 0) {
        return false;
    }
    m_stack.clear();
    // The start is not given the label here. It is met like any other candidate, at index self of
    // its own merged list, so its unlabelled neighbours at smaller positions take the label before
    // it.
    m_stack.push_back(Open(start));
    while (!m_stack.empty()) {
        // This is a reference into m_stack, and it is not touched after the push below, which may
        // reallocate.
        Frame& frame = m_stack.back();
        const auto neighbours = m_links.Neighbours(frame.position);
        int32_t next = -1;
        // The merged list has neighbours.size() + 1 entries, hence <=. The cursor advances before
        // the label test, so a frame that is resumed continues after the entry that sent the
        // search deeper.
        while (next < 0 && frame.cursor <= neighbours.size()) {
            const std::size_t k = frame.cursor++;
            // Maps merged index k to an entry. For example, neighbours {0,2} with self 1 yield 0,
            // then the position itself, then 2.
            const int32_t candidate = k < frame.self    ? neighbours[k]
                                      : k == frame.self ? frame.position
                                                        : neighbours[k - 1];
            if (m_labels[static_cast<std::size_t>(candidate)] == 0) {
                next = candidate;
            }
        }
        if (next < 0) {
            m_stack.pop_back();
            continue;
        }
        // Labelling before the push stops the same ST from being taken again by another frame.
        Give(next);
        m_stack.push_back(Open(next));
    }
    return true;
}

// Every label must lie in 1..labelCount. Counts go to m_offsets[label], so after the prefix sum a
// label's range runs from m_offsets[label - 1] to m_offsets[label].
GroupMembers::GroupMembers(const std::vector<int32_t>& labels, int32_t labelCount)
    : m_offsets(static_cast<std::size_t>(labelCount) + 1, 0), m_positions(labels.size()) {
    for (const int32_t label : labels) {
        ++m_offsets[static_cast<std::size_t>(label)];
    }
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        m_offsets[i] += m_offsets[i - 1];
    }
    std::vector<std::size_t> fill(m_offsets.begin(), m_offsets.end() - 1);
    // Positions are placed in rising order, so each label's members stay in table order. For
    // example, labels {1,2,1} give offsets {0,2,3} and m_positions {0,2,1}.
    for (std::size_t position = 0; position < labels.size(); ++position) {
        m_positions[fill[static_cast<std::size_t>(labels[position]) - 1]++] =
            static_cast<int32_t>(position);
    }
}

std::span<const int32_t> GroupMembers::Members(int32_t label) const {
    const auto i = static_cast<std::size_t>(label) - 1;
    return {m_positions.data() + m_offsets[i], m_offsets[i + 1] - m_offsets[i]};
}

std::vector<int32_t> GroupMembers::GroupSizes(const std::vector<int32_t>& labels) const {
    std::vector<int32_t> sizes(labels.size());
    for (std::size_t position = 0; position < labels.size(); ++position) {
        // Each position's entry is the size of its whole label's bucket, read from the offsets
        // without any counting.
        sizes[position] = static_cast<int32_t>(Members(labels[position]).size());
    }
    return sizes;
}

} // namespace founderlib
