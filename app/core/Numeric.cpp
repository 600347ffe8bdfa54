/*
 * Reads numbers from user text at several levels of strictness. Numeric keeps only the digits.
 * ParseNumber needs the whole text, without its outer spaces, to be one number. ParseWholeNumber
 * checks a whole number against a WholeNumberForm. LeadingValue takes whatever number begins the
 * text. NumberPrefix is the decimal scanner that ParseNumber and LeadingValue share, and strtod
 * turns what it matched into a value.
 */
#include "core/Numeric.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest prefix of text (from pos) that forms a number; 0 when none.
std::size_t NumberPrefix(std::string_view text, std::size_t pos) {
    // A sign or a point alone is no number, as mantissaDigits stays 0. An 'e' without exponent
    // digits is left out of the prefix, so "2e" reads as 2 through LeadingValue and is refused by
    // ParseNumber.
    std::size_t i = pos;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < text.size() && IsDigit(text[j])) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    return i - pos;
}

double ToDouble(std::string_view number) {
    // The copy gives strtod the null-terminated string that a string_view cannot promise.
    return std::strtod(std::string(number).c_str(), nullptr);
}

} // namespace

std::string Numeric(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (IsDigit(c))
            digits += c;
    return digits;
}

std::optional<double> ParseNumber(std::string_view text) {
    std::size_t begin = 0;
    // Only spaces are trimmed here, not TABs, unlike LeadingValue and the blanksAround form of
    // ParseWholeNumber.
    while (begin < text.size() && text[begin] == ' ')
        ++begin;
    std::size_t end = text.size();
    while (end > begin && text[end - 1] == ' ')
        --end;
    const std::string_view core = text.substr(begin, end - begin);
    if (core.empty())
        return std::nullopt;
    if (NumberPrefix(core, 0) != core.size())
        return std::nullopt;
    return ToDouble(core);
}

std::optional<long> ParseWholeNumber(std::string_view text, WholeNumberForm form) {
    if (form.blanksAround) {
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        while (!text.empty() && blank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && blank(text.back()))
            text.remove_suffix(1);
    }
    // The sign is read only when form.sign allows it; otherwise a '+' or '-' fails the digit check
    // below.
    const bool negative = form.sign && !text.empty() && text.front() == '-';
    if (form.sign && !text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    // maxDigits counts the characters after blanks and sign are removed: with maxDigits 3 and sign
    // allowed, "-007" passes and "0007" fails.
    if (text.empty() || (form.maxDigits != 0 && text.size() > form.maxDigits))
        return std::nullopt;
    long value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        const int digit = c - '0';
        // Once the next step would pass LONG_MAX the value is held there, and each further digit
        // keeps it there; a leading '-' then gives -LONG_MAX. A later non-digit still makes the
        // result empty.
        value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
    }
    return negative ? -value : value;
}

double LeadingValue(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    const std::size_t n = NumberPrefix(text, begin);
    // Text without a number at its start, such as "abc" or "-", gives 0.0.
    return n == 0 ? 0.0 : ToDouble(text.substr(begin, n));
}

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is round to nearest with ties to even
    // unless the program changes it.
    return std::nearbyint(value);
}
