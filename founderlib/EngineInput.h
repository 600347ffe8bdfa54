#pragma once

// Reader of the engine input file: whitespace-separated integers, read as consecutive records of
// an ST number followed by one allele number per locus.

#include "founderlib/StTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace founderlib {

struct InputOutcome {
    StTable table;
    std::string failure; // the failure text of the result file; empty when reading succeeded
};

// A number is an optionally signed integer in automatic base: "0x" or "0X" starts a hexadecimal
// number, another leading 0 an octal one, anything else is decimal. The whole token must be the
// number ("12abc", "08" and "0x" are not numbers), and it must fit a signed 32-bit integer.
std::optional<int32_t> ParseEngineNumber(std::string_view token);

// Tokens are separated by blanks, tabs, line breaks, vertical tabs and form feeds. A token that is
// not a number fails the run with "Error in input"; an ST that recurs with a different allele
// fails it with "Inconsistency in ST"; an incomplete last record is dropped without error.
// Records are checked in file order, so the first fault met is the one reported.
InputOutcome ReadEngineInput(std::string_view text, int32_t locusCount);

} // namespace founderlib
