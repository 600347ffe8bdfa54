#pragma once

// Detection of two different STs with the same allele at every locus.

#include "founderlib/StTable.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace founderlib {

// The first pair (i, j) of table positions with identical profiles when i runs over the table in
// order and, for each i, j does too; that is the smallest i whose profile occurs again, paired with
// the next position carrying that profile. Found by hashing, in time linear in the table.
std::optional<std::pair<int32_t, int32_t>> FindFirstSameProfile(const StTable& table);

} // namespace founderlib
