/*
 * Checks case-insensitive comparison and lowercasing that treat only ASCII letters specially:
 * other bytes, including those above 127, must match exactly and are left as they are.
 */
#include "core/TextCase.h"

#include <gtest/gtest.h>

TEST(TextCaseTest, ComparisonsIgnoreLetterCaseOnly) {
    struct Case {
        const char* name;
        std::string a;
        std::string b;
        bool same;
        bool startsWith; // whether a starts with b
    };
    // An empty prefix starts any text, even where the texts differ, and a prefix longer than the
    // text never matches.
    const Case cases[] = {
        {"equal", "abcZ", "abcZ", true, true},
        {"case differs", "Group:", "group:", true, true},
        {"longer text", "Singletons (3)", "SINGLETONS", false, true},
        {"prefix longer than text", "AT", "ATG", false, false},
        {"different letter", "aroC", "aroE", false, false},
        {"8-bit bytes compared as they are", "Caf\xE9", "CAF\xE9", true, true},
        {"empty prefix", "file:", "", false, true},
        {"both empty", "", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SameText(c.a, c.b), c.same);
        EXPECT_EQ(StartsWithText(c.a, c.b), c.startsWith);
    }
}

// LowerChar maps only 'A' to 'Z'; the digit and byte 0xC9 come back unchanged.
TEST(TextCaseTest, LowercaseChangesOnlyAsciiCapitals) {
    EXPECT_EQ(Lowercase("GapA-12 .SVG"), "gapa-12 .svg");
    EXPECT_EQ(Lowercase("\xC9"), "\xC9");
    EXPECT_EQ(LowerChar('Q'), 'q');
    EXPECT_EQ(LowerChar('7'), '7');
    EXPECT_EQ(LowerChar('\xC9'), '\xC9');
}
