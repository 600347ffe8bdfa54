#pragma once

#include "DifferenceTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace Diagram {

// Groups with more members are not drawn. Far beyond what a readable page can show, and it
// keeps the work of one call (the founder search is quadratic in the members) to well under a
// second.
inline constexpr std::size_t kMaxMembers = 5000;

// Differences above two are kept as this value.
inline constexpr int kSatellite = 3;

struct Group {
    std::vector<std::int32_t> sts; // in the order of the distance file
    DifferenceTable differences;
    std::int32_t founderSt = 0; // 0: the group has no founder
};

// The engine writes the block of a group too large for a full table of differences as "sparse"
// (the line after the group's title) followed by only the pairs below three differences; such a
// group is not drawn.
inline constexpr const char* kSparseTitle = "sparse";

enum class ReadStatus { Found, NotFound, Malformed, TooLarge, Sparse, FileUnreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::NotFound;
    Group group;
};

// Reads the block of group groupNumber from a group distance file: the first line that is
// exactly "group: N" (after its line end, which may be LF, CR LF or CR, is removed; lines of
// any length), then blank-separated words up to "AT": each member's ST followed by its
// differences from all earlier members, then the founder's ST (only its leading number counts,
// so "0//" reads as 0). A block that breaks this layout, a founder that is not a member, or a
// number that does not fit is reported as Malformed; nothing is guessed.
ReadResult ReadGroup(std::FILE* file, std::int32_t groupNumber);

} // namespace Diagram
