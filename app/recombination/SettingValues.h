#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reading the KEY=VALUE settings of the recombination tests, as the batch tool passes them.
namespace RecombinationSettings {

// A whole number written with digits only (no sign, no blanks) within low..high.
std::optional<int> WholeNumberIn(std::string_view text, int low, int high);

// The message for a value that is not one of the accepted ones: "\"key=value\": expected what".
std::string Expected(const std::string& key, const std::string& value, const std::string& what);

} // namespace RecombinationSettings
