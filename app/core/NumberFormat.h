#pragma once

#include <string>
#include <string_view>

// Numbers in the report and the messages.
//
// FormatNumber writes a value by a digit pattern such as "0", "0.0", "0.00", "0.000" or "#0.000":
// at least one integer digit and exactly as many decimals as the pattern has after its point.
// The value is first taken to 15 significant digits (so 1.005 stays 1.005 and is not seen as
// 1.00499999...), then rounded half away from zero: 3.125 with "0.00" gives 3.13.
std::string FormatNumber(double value, std::string_view pattern);

// Plain decimal of a single-precision value: the shortest text that reads back to the same
// float (0.143, 0.5, 1), with "E" notation only where that is shorter.
std::string PlainDecimal(float value);

// Plain decimal of a double: up to 15 significant digits, trailing zeros dropped (0.1 + 0.2 is
// written 0.3).
std::string PlainDecimal(double value);

// Plain decimal of a whole number.
inline std::string PlainDecimal(long value) {
    return std::to_string(value);
}
inline std::string PlainDecimal(int value) {
    return std::to_string(value);
}
