/*
 * Checks the three escaping helpers on single strings. NexusLabel leaves a plain word alone and
 * otherwise quotes the whole label. NexusComment brackets text and turns unpaired brackets into
 * parentheses. MegaLabel swaps blanks for underscores and brackets for parentheses.
 */
#include "convert/ConvertLabels.h"

#include "core/NexusText.h"

#include <gtest/gtest.h>
#include <string>

using ConvertFormat::MegaLabel;
using ConvertFormat::NexusComment;

TEST(ConvertLabelsTest, PlainNexusLabelsStandAsTheyAre) {
    // Letters, digits, dots, '#' and other bytes outside the listed punctuation need no quotes.
    for (const std::string name : {"gdh12", "abcZ1", "A.b1", "x#y1", "n\xE9\x31", "12"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(NexusLabel(name), name);
    }
}

TEST(ConvertLabelsTest, NexusLabelsThatReadersWouldChangeAreQuoted) {
    struct Case {
        const char* name;
        std::string label;
        std::string written;
    };
    // Any blank, control character, underscore, quote or listed punctuation quotes the whole
    // label, and each single quote inside is doubled. For example, "''1" becomes four quotes then
    // "1", wrapped in quotes: '''''1'.
    const Case cases[] = {
        {"blank", "gd h1", "'gd h1'"},
        {"tab", "gd\th1", "'gd\th1'"},
        {"other control character", "gd\x01h1", "'gd\x01h1'"},
        {"underscore, read as a blank outside quotes", "gd_h1", "'gd_h1'"},
        {"single quote doubled inside the quotes", "g'd1", "'g''d1'"},
        {"two single quotes", "''1", "'''''1'"},
        {"empty name is still a word", "", "''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NexusLabel(c.label), c.written);
    }
    for (const char punctuation : std::string("()[]{}/\\,;:=*\"`+-<>")) {
        const std::string name = std::string("a") + punctuation + "b1";
        SCOPED_TRACE(name);
        EXPECT_EQ(NexusLabel(name), "'" + name + "'");
    }
}

TEST(ConvertLabelsTest, NexusCommentsKeepPairedBracketsOnly) {
    struct Case {
        std::string text;
        std::string comment;
    };
    // Paired brackets stay, an unmatched "]" becomes ")" and an unmatched "[" becomes "(". In
    // "[[a]" the first "[" has no partner, giving "([a]" inside the outer brackets.
    const Case cases[] = {
        {"gdh", "[gdh]"},           {"", "[]"},         {"/x/[run1]/y.fas", "[/x/[run1]/y.fas]"},
        {"a[b[c]]d", "[a[b[c]]d]"}, {"a]b", "[a)b]"},   {"a[b", "[a(b]"},
        {"]a[", "[)a(]"},           {"[[a]", "[([a]]"}, {"O'Brien \"x\"", "[O'Brien \"x\"]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NexusComment(c.text), c.comment);
    }
}

// Blanks would end the label; brackets would open a comment.
TEST(ConvertLabelsTest, MegaLabelsWriteBlanksAsUnderscoresAndBracketsAsParentheses) {
    struct Case {
        std::string label;
        std::string written;
    };
    // Each blank or tab becomes its own underscore, so " a  b " keeps four positions as "_a__b_".
    // Brackets become parentheses whether paired or not, and other punctuation stays.
    const Case cases[] = {
        {"gdh12", "gdh12"}, {"gd h1", "gd_h1"},     {"gd\th1", "gd_h1"}, {" a  b ", "_a__b_"},
        {"gd_h1", "gd_h1"}, {"a;b(c)1", "a;b(c)1"}, {"a[b]1", "a(b)1"},  {"]a[1", ")a(1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(MegaLabel(c.label), c.written);
    }
}
