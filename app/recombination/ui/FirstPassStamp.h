#pragma once

#include <cstdint>

struct Workspace;

// A fingerprint of what the homoplasy test's first pass reads from the data set: the loci, the
// profiles and which isolates are selected, the allele sequences and the reading frames. The
// homoplasy dialog outlives the command that opened it, so it holds the stamp of its first pass
// and compares it with the data set as it is before it runs a second pass on that first pass.
std::uint64_t FirstPassStamp(const Workspace& ws);
