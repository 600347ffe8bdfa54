#include "recombination/SettingValues.h"

namespace RecombinationSettings {

std::optional<int> WholeNumberIn(std::string_view text, int low, int high) {
    // Nine digits cannot overflow an int; anything longer is out of every range used here.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

std::string Expected(const std::string& key, const std::string& value, const std::string& what) {
    return "\"" + key + "=" + value + "\": expected " + what;
}

} // namespace RecombinationSettings
