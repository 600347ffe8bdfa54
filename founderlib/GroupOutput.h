#pragma once

// Writing of the groups of a completed run: the engine result file and the group distance file.

#include "founderlib/CloseVariants.h"
#include "founderlib/FounderChoice.h"
#include "founderlib/GroupLabels.h"
#include "founderlib/OutputFile.h"
#include "founderlib/StTable.h"
#include "founderlib/VariantCounts.h"

#include <string>
#include <vector>

namespace founderlib {

// Groups with two or more members are numbered 1, 2, ... in label order and written to both
// files, members in table order; then the result text lists the singletons in table order.
// Result file, per group: "group: N", the member header, one line "ST<marker> FREQ SLV DLV SAT"
// per member with "*" marking the founder. Distance file, per group: "group: N", one line per
// member with its ST and its differences from every earlier member, each followed by three
// blanks, then "AT   " with the founder's ST, or "AT   0" without line end when there is none,
// and "//".
// A group that `close` marks sparse has the line "sparse" after its title, and each member line
// holds, after the ST, only the earlier members at one or two differences, as "k:d" (k the
// member's number in the group counting from 1, d the differences), each followed by three blanks.
void WriteGroups(const StTable& table, const std::vector<int32_t>& labels,
                 const GroupMembers& groups, const std::vector<MemberCounts>& counts,
                 const CloseVariants& close, std::string& result, OutputFile& distance);

} // namespace founderlib
