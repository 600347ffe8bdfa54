#include "core/Numeric.h"

#include <gtest/gtest.h>

namespace {

TEST(Numeric, KeepsOnlyDigitsInOrder) {
    EXPECT_EQ(Numeric("12a3"), "123");
    EXPECT_EQ(Numeric("abc"), "");
    EXPECT_EQ(Numeric("-4.5"), "45");
    EXPECT_EQ(Numeric(""), "");
}

TEST(ParseNumber, AcceptsDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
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
    EXPECT_FALSE(ParseNumber(std::string("1\0", 2)).has_value());
}

TEST(LeadingValue, ReadsTheNumberAtTheStart) {
    EXPECT_EQ(LeadingValue("7"), 7);
    EXPECT_EQ(LeadingValue(" 12abc"), 12);
    EXPECT_EQ(LeadingValue("abc"), 0);
    EXPECT_EQ(LeadingValue(""), 0);
    EXPECT_EQ(LeadingValue("-3.5x"), -3.5);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(2.4), 2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
    EXPECT_EQ(RoundHalfEven(32766.5), 32766);
}

} // namespace
