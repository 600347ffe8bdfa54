#pragma once

// The single and double locus variants among the members of groups too large for a full block of
// differences in the group distance file.

#include "founderlib/GroupLabels.h"
#include "founderlib/VariantPairs.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace founderlib {

// A group of more members than this gets a sparse block: a full block grows with the square of the
// group (a group of 13,000 STs would take 350 MB), while the program's drawing of such a group
// needs no more than the pairs below three differences. The program has the diagram library draw
// expanded views of full blocks only; a page of more members could not be read anyway.
inline constexpr std::size_t kFullBlockLimit = 500;

struct ClosePartner {
    int32_t position;    // table position of the earlier member
    int32_t differences; // 1 or 2
};

class CloseVariants {
public:
    // `labels` is indexed by table position. With fewer than three loci every pair of a group is
    // within two differences, so every block stays full.
    CloseVariants(const std::vector<int32_t>& labels, const GroupMembers& groups,
                  int32_t locusCount);

    // Whether the group of this label is written as a sparse block.
    bool IsSparse(int32_t label) const;

    // Keeps the pair when both lie in the same sparse group and differ at one or two loci; every
    // such pair must be added once.
    void Add(const VariantPair& pair);

    // Call once after the last Add: orders every member's partners by table position.
    void Finish();

    // The partners of a member at earlier table positions, in table order.
    std::span<const ClosePartner> Earlier(int32_t position) const;

private:
    struct Entry {
        int32_t later;
        ClosePartner earlier;
    };

    const std::vector<int32_t>& m_labels;
    std::vector<char> m_sparse; // by label
    std::vector<Entry> m_entries;
    std::vector<ClosePartner> m_partners;
    std::vector<std::size_t> m_offsets; // by table position, after Finish
};

} // namespace founderlib
