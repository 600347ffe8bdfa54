/*
 * FormatNumber rounds a double to the decimal count of a pattern by working on its decimal digits
 * as text rather than on the binary value. DecimalsOf reads the pattern, a 15-digit scientific
 * print gives the digits and exponent, and FormatNumber cuts the digits at the wanted place and
 * carries a round-up by hand. The PlainDecimal overloads write floats and doubles without a
 * pattern.
 */
#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Counts every '0' or '#' after the first point and skips any other character there; a pattern
// without a point gives 0 decimals.
int DecimalsOf(std::string_view pattern) {
    const auto dot = pattern.find('.');
    if (dot == std::string_view::npos)
        return 0;
    int n = 0;
    for (std::size_t i = dot + 1; i < pattern.size(); ++i)
        if (pattern[i] == '0' || pattern[i] == '#')
            ++n;
    return n;
}

// "E-05" rather than "e-05", as the rest of the program's numbers are written.
std::string UpperExponent(std::string text) {
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    return text;
}

} // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    const int decimals = DecimalsOf(pattern);
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    if (value == 0.0)
        value = 0.0; // no "-0"

    // 15 significant digits: d.dddddddddddddde±XX
    char sci[64];
    // "%.14e" prints one digit before the point and 14 after, so digits gets 15 digits and
    // exponent is the power of ten of the first of them.
    std::snprintf(sci, sizeof sci, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = sci;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exponent = std::atoi(p + 1);

    // The value is 0.<digits> x 10^(exponent + 1); keep exponent + 1 + decimals digits.
    const long keep = exponent + 1L + decimals;
    // For 3.125 with "0.00": digits is 312500000000000, exponent 0 and keep 3. digits[3] is '5',
    // so "312" becomes "313", which is written "3.13".
    std::string kept;
    if (keep <= 0) {
        // With keep 0 the value is below 10^-decimals and rounds to one unit only from a half up:
        // 0.006 with "0.00" has exponent -3 and keep 0, and digits[0] '6' gives "1", written
        // "0.01". With keep below 0 it rounds to 0.
        kept = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    } else {
        if (keep < static_cast<long>(digits.size())) {
            const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
            kept = digits.substr(0, static_cast<std::size_t>(keep));
            if (roundUp) {
                long i = keep - 1;
                while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
                    kept[static_cast<std::size_t>(i--)] = '0';
                // A carry through all nines adds a digit: 9.996 with "0.00" turns "999" into "000"
                // and then into "1000", written "10.00".
                if (i < 0)
                    kept.insert(kept.begin(), '1');
                else
                    ++kept[static_cast<std::size_t>(i)];
            }
        } else {
            // Places beyond the 15 digits are filled with zeros: 1e20 with "0" gives the 15 digits
            // followed by six zeros.
            kept = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
        }
    }
    // kept is the value x 10^decimals as an integer.
    if (kept.size() <= static_cast<std::size_t>(decimals))
        kept.insert(0, static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
    std::string text = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    const auto firstNonZero = text.find_first_not_of('0');
    // Strips the zeros that padding put before the integer part, leaving one "0" when nothing else
    // is left.
    text = firstNonZero == std::string::npos ? "0" : text.substr(firstNonZero);
    if (decimals > 0)
        text += "." + kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    const bool allZero = kept.find_first_not_of('0') == std::string::npos;
    // A negative value that rounds to zero gets no sign: -0.004 with "0.00" gives kept "000" and
    // the text "0.00".
    if (value < 0 && !allZero)
        text.insert(text.begin(), '-');
    return text;
}

std::string PlainDecimal(float value) {
    // Zero of either sign gives "0". to_chars without a format picks the shortest text that reads
    // back to the same float.
    if (value == 0.0f)
        return "0";
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return UpperExponent(std::string(buf, result.ptr));
}

std::string PlainDecimal(double value) {
    if (value == 0.0)
        return "0";
    char buf[64];
    // "%.15G" keeps 15 significant digits and uses E notation only when the exponent is below -4
    // or at least 15: 1e20 gives "1E+20".
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::string text = buf;
    // Drop trailing zeros of the fraction (and a bare point), keeping any exponent.
    const auto e = text.find('E');
    std::string mantissa = text.substr(0, e);
    const std::string exponent = e == std::string::npos ? "" : text.substr(e);
    // Trimming only when a point is present keeps the zeros of a whole number such as 100.
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0')
            mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.')
            mantissa.pop_back();
    }
    return mantissa + exponent;
}
