#pragma once

// Groups without the list of every link: two STs sharing at least groupDefinition loci share the
// alleles of some choice of groupDefinition loci, so the groups are the classes of "same alleles
// at the chosen loci", joined over every such choice. Each class is joined through its first
// member, which takes time in proportion to the STs for each choice, however densely they link.

#include "founderlib/StTable.h"
#include "founderlib/VariantPairs.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace founderlib {

// Above this many choices of loci the search over all linked pairs is cheaper.
inline constexpr uint64_t kMaxLocusChoices = 256;

// Links (each a real link: the two share at least groupDefinition loci) that connect exactly the
// STs of each group, one fewer than the group's members, as a spanning forest; nothing when there
// are too many choices of loci, or groupDefinition is not below the locus count.
std::optional<std::vector<VariantPair>> SpanningLinks(const StTable& table,
                                                      int32_t groupDefinition);

} // namespace founderlib
