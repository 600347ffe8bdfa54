#pragma once

// A plain engine written step by step from the description of the engine's files and phases:
// fixed-size thinking (a full match matrix, a recursive search, a quadratic founder sweep). It is
// slow and only meant to judge the real engine on small inputs.

#include <optional>
#include <string>

namespace founderlib::test {

struct ReferenceFiles {
    std::string result;
    std::optional<std::string> distance; // not written by a failed run
};

// groupDefinition in 1..locusCount, locusCount >= 1.
ReferenceFiles ReferenceBurst(const std::string& input, int groupDefinition, int locusCount);

} // namespace founderlib::test
