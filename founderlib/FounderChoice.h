#pragma once

// The choice of a group's founder (ancestral type).

#include <cstdint>
#include <span>

namespace founderlib {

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
