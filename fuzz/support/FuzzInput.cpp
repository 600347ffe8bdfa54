/*
 * Cuts the unread input at each separator byte into views.
 */
#include "FuzzInput.h"

std::vector<std::string_view> FuzzInput::Parts(std::size_t maxParts) const {
    std::vector<std::string_view> parts;
    std::string_view rest = m_rest;
    while (parts.size() + 1 < maxParts) {
        const auto cut = rest.find(kFileSeparator);
        if (cut == std::string_view::npos)
            break;
        parts.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    // Always pushed, even when empty or when maxParts is zero, so at least one part comes back.
    parts.push_back(rest);
    return parts;
}
