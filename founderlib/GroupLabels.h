#pragma once

// Group labels: a group is a connected set of linked STs, numbered in the order of its first
// member in the ST table.

#include "founderlib/VariantPairs.h"

#include <cstdint>
#include <span>
#include <vector>

namespace founderlib {

// The links of a run as adjacency lists in ascending position order (compressed rows).
class LinkGraph {
public:
    // Every pair in `links` is a link.
    LinkGraph(int32_t positions, const std::vector<VariantPair>& links);

    int32_t Size() const { return static_cast<int32_t>(m_offsets.size()) - 1; }
    std::span<const int32_t> Neighbours(int32_t position) const;

private:
    std::vector<std::size_t> m_offsets;
    std::vector<int32_t> m_neighbours;
};

// Labels STs exactly as a depth-first search that scans all positions in table order from every
// ST it reaches would, the ST's own position included, but with an explicit stack: a group of any
// size costs heap memory, not call depth.
class GroupLabeller {
public:
    explicit GroupLabeller(const LinkGraph& links);

    // Labels every ST: each position still unlabelled in table order opens the next label.
    void LabelAll();

    // Gives the current label to every unlabelled ST reachable from `start` (the start ST itself
    // included when it is unlabelled). False when `start` is not a table position or no label
    // has been opened yet.
    bool Spread(int32_t start);

    // 0 = unlabelled, otherwise 1..LabelCount().
    const std::vector<int32_t>& Labels() const { return m_labels; }
    int32_t LabelCount() const { return m_currentLabel; }
    // Positions in the order in which they received their labels.
    const std::vector<int32_t>& LabelOrder() const { return m_order; }

private:
    // One scan in progress: `cursor` counts the entries of the position's neighbour list merged
    // with the position itself, `self` is where the position itself falls in that merged list.
    struct Frame {
        int32_t position;
        std::size_t cursor;
        std::size_t self;
    };

    Frame Open(int32_t position) const;
    void Give(int32_t position);

    const LinkGraph& m_links;
    std::vector<int32_t> m_labels;
    std::vector<int32_t> m_order;
    std::vector<Frame> m_stack;
    int32_t m_currentLabel = 0;
};

// The members of every label, each label's members in table order.
class GroupMembers {
public:
    GroupMembers(const std::vector<int32_t>& labels, int32_t labelCount);

    int32_t LabelCount() const { return static_cast<int32_t>(m_offsets.size()) - 1; }
    // Labels count from 1.
    std::span<const int32_t> Members(int32_t label) const;
    // Size of the group of every position.
    std::vector<int32_t> GroupSizes(const std::vector<int32_t>& labels) const;

private:
    std::vector<std::size_t> m_offsets; // m_offsets[label - 1] .. m_offsets[label]
    std::vector<int32_t> m_positions;
};

} // namespace founderlib
