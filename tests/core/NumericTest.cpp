/*
 * Tests the text-to-number helpers. Numeric keeps only the digits. ParseNumber reads a whole
 * decimal string or nothing. ParseWholeNumber reads an integer under a WholeNumberForm that
 * switches on blanks, a sign and a digit limit. LeadingValue reads a number at the start of a
 * string and gives 0 otherwise. RoundHalfEven rounds halves to the even neighbour.
 */
#include "core/Numeric.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(Numeric, KeepsOnlyDigitsInOrder) {
    EXPECT_EQ(Numeric("12a3"), "123");
    EXPECT_EQ(Numeric("abc"), "");
    // The sign and the decimal point are dropped too, so "-4.5" keeps just "45".
    EXPECT_EQ(Numeric("-4.5"), "45");
    EXPECT_EQ(Numeric(""), "");
}

TEST(ParseNumber, AcceptsDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Spaces around the number are allowed, but a tab is not. An exponent is read, but thousands
    // separators, hexadecimal and an exponent with no digits are refused.
    const Case cases[] = {
        {"12", 12},    {" 7 ", 7},  {"2.5", 2.5}, {"-1", -1},    {"+3", 3},
        {"1e3", 1000}, {".5", 0.5}, {"5.", 5},    {"", {}},      {" ", {}},
        {"12a", {}},   {"a12", {}}, {".", {}},    {"1,000", {}}, {"0x10", {}},
        {"1e", {}},    {"--1", {}}, {"1 2", {}},  {"\t1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseNumber(c.text), c.value);
    }
    // A NUL inside the string fails the parse rather than ending the text early.
    EXPECT_FALSE(ParseNumber(std::string("1\0", 2)).has_value());
}

TEST(ParseWholeNumber, AcceptsWhatItsFormAllows) {
    // The default form accepts digits only, with no sign, no blanks and no digit limit.
    const WholeNumberForm digits;
    const WholeNumberForm nineDigits{.maxDigits = 9};
    const WholeNumberForm loose{.blanksAround = true, .sign = true};
    const WholeNumberForm signOnly{.sign = true};
    struct Case {
        const char* name;
        std::string text;
        WholeNumberForm form;
        std::optional<long> value;
    };
    const Case cases[] = {
        {"digits", "1000", digits, 1000},
        {"leading zeros", "007", digits, 7},
        {"many leading zeros", "0000000000001", digits, 1},
        {"held at the limit", "99999999999999999999999", digits, LONG_MAX},
        {"empty", "", digits, {}},
        {"sign refused", "+3", digits, {}},
        {"blank refused", " 3", digits, {}},
        {"decimal refused", "2.5", digits, {}},
        {"hexadecimal refused", "0x10", digits, {}},
        {"NUL refused", std::string("1\0", 2), digits, {}},
        {"nine digits", "000001000", nineDigits, 1000},
        {"ten digits refused", "0000001000", nineDigits, {}},
        {"blanks and sign", " \t-12\t ", loose, -12},
        {"plus sign", "+5", loose, 5},
        {"sign alone", "-", loose, {}},
        {"blanks alone", "  ", loose, {}},
        {"two signs", "+-5", loose, {}},
        {"blank between sign and digits", "- 5", loose, {}},
        {"negative held at the limit", "-99999999999999999999999", loose, -LONG_MAX},
        {"sign without blanks", "-7", signOnly, -7},
        {"blank refused without blanks", "-7 ", signOnly, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseWholeNumber(c.text, c.form), c.value);
    }
}

TEST(LeadingValue, ReadsTheNumberAtTheStart) {
    EXPECT_EQ(LeadingValue("7"), 7);
    EXPECT_EQ(LeadingValue(" 12abc"), 12);
    // Text with no leading number gives 0 rather than failing.
    EXPECT_EQ(LeadingValue("abc"), 0);
    EXPECT_EQ(LeadingValue(""), 0);
    EXPECT_EQ(LeadingValue("-3.5x"), -3.5);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(2.4), 2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
    // 32766.5 lies halfway between 32766 and 32767, so it goes to the even 32766.
    EXPECT_EQ(RoundHalfEven(32766.5), 32766);
}

} // namespace
