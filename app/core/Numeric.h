#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reading numbers typed or pasted by the user.

// The decimal digits of text, in their order, every other character dropped: "12a3" gives
// "123", a text without digits gives "". Used by fields that only take whole numbers.
std::string Numeric(std::string_view text);

// A cell or field read as a number: optional spaces around, an optional sign, digits with an
// optional decimal point and an optional exponent ("12", " 2.5 ", "-1", "1e3", ".5"). Anything
// else, the empty text included, is not a number. Thousands separators and hexadecimal are not
// accepted: in a profile they are far more likely a typing slip than an intended number.
std::optional<double> ParseNumber(std::string_view text);
inline bool IsNumeric(std::string_view text) {
    return ParseNumber(text).has_value();
}

// What may stand around the digits of a whole number. The default is digits only: a setting
// written "2.5", "0x10", "+3" or " 3" is a mistake worth pointing out, not a number to guess at.
struct WholeNumberForm {
    bool blanksAround = false; // spaces and TABs before and after the number
    bool sign = false;         // a leading '+' or '-'
    std::size_t maxDigits = 0; // at most this many digits, leading zeros included; 0: any number
};

// A whole number written in the given form, or nothing when text is anything else (the empty
// text included). A value beyond the range of a long is held at +-LONG_MAX.
std::optional<long> ParseWholeNumber(std::string_view text, WholeNumberForm form = {});

// The value of the leading number of text (spaces skipped), 0 when there is none; as settings
// values and list entries are read.
double LeadingValue(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4),
// as numbers are turned into allele and ST numbers.
double RoundHalfEven(double value);
