/*
 * Tests FormatNumber, which renders a double through a pattern of digit places, and PlainDecimal,
 * which renders a float or double as the shortest text that reads back at that type's precision.
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatNumber, PatternsRoundHalfAwayFromZeroOnTheDecimalValue) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {100.0, "0.00", "100.00"},
        {1.0 / 3 * 100, "0.00", "33.33"},
        {3.125, "0.00", "3.13"},
        {-3.125, "0.00", "-3.13"},
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.05, "0.0", "0.1"},
        {0.0449, "0.0", "0.0"},
        {9.995, "0.00", "10.00"},
        {0.0, "0.000", "0.000"},
        {-0.0001, "0.00", "0.00"},
        {2.5, "0", "3"},
        {0.5, "0", "1"},
        {1234.5678, "#0.000", "1234.568"},
        {0.0005, "0.000", "0.001"},
        {1e-20, "0.00", "0.00"},
        {123456789.125, "0.00", "123456789.13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + c.pattern);
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected);
    }
}

TEST(PlainDecimal, SingleIsTheShortestTextThatReadsBack) {
    EXPECT_EQ(PlainDecimal(0.143f), "0.143");
    EXPECT_EQ(PlainDecimal(0.5f), "0.5");
    EXPECT_EQ(PlainDecimal(1.0f), "1");
    EXPECT_EQ(PlainDecimal(-2.25f), "-2.25");
    EXPECT_EQ(PlainDecimal(0.0f), "0");
    // Small or large values switch to an exponent with a sign and at least two digits.
    EXPECT_EQ(PlainDecimal(1e-7f), "1E-07");
}

TEST(PlainDecimal, DoubleHasFifteenSignificantDigits) {
    // At fifteen significant digits, 0.1 + 0.2 prints as 0.3 rather than showing the binary error.
    EXPECT_EQ(PlainDecimal(0.1 + 0.2), "0.3");
    EXPECT_EQ(PlainDecimal(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(PlainDecimal(2.0), "2");
    EXPECT_EQ(PlainDecimal(-0.5), "-0.5");
    EXPECT_EQ(PlainDecimal(1.5e20), "1.5E+20");
}

} // namespace
