#pragma once

// A plain engine written step by step from the description of the engine's files and phases:
// fixed-size thinking (a full match matrix, a recursive search, a quadratic founder sweep). It is
// slow and only meant to judge the real engine on small inputs.

#include <cstddef>
#include <optional>
#include <string>

namespace founderlib::test {

struct ReferenceFiles {
    std::string result;
    std::optional<std::string> distance; // not written by a failed run
};

// groupDefinition in 1..locusCount, locusCount >= 1.
ReferenceFiles ReferenceBurst(const std::string& input, int groupDefinition, int locusCount);

// The reference's distance file as the engine writes it, every block of more than `limit` members
// in sparse form: the line "sparse" after the group line, then each member's ST followed only by
// "k:d" for the earlier members k (counted from 1) at d = 1 or 2 differences.
std::string WithSparseBlocks(const std::string& distance, std::size_t limit);

} // namespace founderlib::test
