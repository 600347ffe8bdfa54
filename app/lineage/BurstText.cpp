/*
 * Splits the engine's text lines into blank-separated words and reads numbers from them, holding
 * any count that overflows at the limits of a long.
 */
#include "lineage/BurstText.h"

#include "core/Numeric.h"

#include <climits>
#include <cmath>

namespace BURST {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// When pos is already at or past the end, pos is left unchanged and an empty view is returned.
std::string_view ReturnWord(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !IsBlank(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

long WordValue(std::string_view word) {
    // The engine writes plain whole numbers; they take the quick way.
    if (const auto whole = ParseWholeNumber(word, {.sign = true}))
        return *whole;
    // For example "2.5" gives 2, "3.5" gives 4 and "abc" gives 0, because NaN is mapped to 0
    // below.
    const double value = RoundHalfEven(LeadingValue(word));
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(LONG_MAX))
        return LONG_MAX;
    if (value <= static_cast<double>(LONG_MIN))
        return LONG_MIN;
    return static_cast<long>(value);
}

long AddHeld(long a, long b) {
    long sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // An overflow needs a and b to have the same sign, so the sign of b tells which limit was
    // passed.
    return b > 0 ? LONG_MAX : LONG_MIN;
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace BURST
