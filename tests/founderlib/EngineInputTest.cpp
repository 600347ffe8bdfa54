/*
 * Checks the engine's input reading. ParseEngineNumber must accept a whole token the way strtol
 * does in automatic base: a leading 0 means octal, 0x or 0X means hex, and one optional sign is
 * allowed. It must refuse partial, malformed or out-of-int32 tokens. ReadEngineInput must fold
 * repeated records into one ST with a frequency.
 */
#include "founderlib/EngineInput.h"

#include <gtest/gtest.h>

namespace founderlib {
namespace {

TEST(EngineInput, ParsesWholeTokensInAutomaticBase) {
    struct Case {
        const char* token;
        std::optional<int32_t> value;
    };
    // 017 is octal, 1·8+7 = 15, and 08 fails because 8 is no octal digit; each int32 limit is
    // tried in each base, and one past it must fail.
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"17", 17},
        {"+17", 17},
        {"-17", -17},
        {"017", 15},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-0x10", -16},
        {"00", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"0x7FFFFFFF", 2147483647},
        {"-0x80000000", INT32_MIN},
        {"017777777777", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x80000000", std::nullopt},
        {"08", std::nullopt},
        {"0x", std::nullopt},
        {"0xg", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"1,000", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseEngineNumber(c.token), c.value) << c.token;
    }
}

TEST(EngineInput, KeepsStsInOrderOfFirstRecordWithFrequencies) {
    // With two loci each record is three numbers; the trailing 4 3 never completes one, so it is
    // dropped without a failure and ST 4 keeps frequency 1.
    const InputOutcome outcome = ReadEngineInput("9 1 2\n4 3 4\n9 1 2\n9 1 2\n7 5 6\n4 3", 2);
    ASSERT_EQ(outcome.failure, "");
    const StTable& table = outcome.table;
    ASSERT_EQ(table.Size(), 3);
    EXPECT_EQ(table.St(0), 9);
    EXPECT_EQ(table.Frequency(0), 3);
    EXPECT_EQ(table.St(1), 4);
    EXPECT_EQ(table.Frequency(1), 1);
    EXPECT_EQ(table.St(2), 7);
    EXPECT_EQ(table.Allele(2, 1), 6);
}

} // namespace
} // namespace founderlib
