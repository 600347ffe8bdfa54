/*
 * Checks XmlText, which turns any byte string into text that can be placed in an XML document, and
 * MarkupEntity, which names the entity for a single character.
 */
#include "platform/XmlText.h"

#include <gtest/gtest.h>

TEST(XmlTextTest, AnyByteSequenceBecomesValidXmlText) {
    struct Case {
        const char* name;
        std::string input;
        std::string output;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    // Valid UTF-8 passes unchanged and markup characters become entities. Control bytes, including
    // tab, CR, LF and zero, become the replacement sequence. A byte that does not begin a valid
    // UTF-8 sequence, including overlong, cut and surrogate forms, is taken as a single-byte
    // character and re-encoded, so a cut two-byte sequence yields two characters.
    const Case cases[] = {
        {"plain", "ST-12 (1,3,4)", "ST-12 (1,3,4)"},
        {"markup characters", "<&>\"'", "&lt;&amp;&gt;&quot;&apos;"},
        {"control byte",
         "a\x01"
         "b",
         "a" + replacement + "b"},
        {"zero byte", std::string("a\0b", 3), "a" + replacement + "b"},
        {"tab and line breaks", "a\tb\r\nc",
         "a" + replacement + "b" + replacement + replacement + "c"},
        {"UTF-8 kept", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"four-byte UTF-8 kept", "\xF0\x9F\xA6\xA0", "\xF0\x9F\xA6\xA0"},
        {"Latin-1 byte", "Caf\xE9", "Caf\xC3\xA9"},
        {"byte FF", "\xFF", "\xC3\xBF"},
        {"Windows code page high byte", "\x80", "\xE2\x82\xAC"},
        {"unused code page byte", "\x81", replacement},
        {"overlong form is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"cut sequence is not UTF-8", "\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},
        {"surrogate is not UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"noncharacter", "\xEF\xBF\xBF", replacement},
        {"mixed hostile", "\x01\xFF<&>\"", replacement + "\xC3\xBF&lt;&amp;&gt;&quot;"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlText(c.input), c.output);
    }
}

TEST(XmlTextTest, MarkupEntityNamesTheFiveMarkupCharacters) {
    struct Case {
        const char* name;
        char32_t c;
        bool apostrophe;
        std::string_view entity;
    };
    // The flag decides whether the apostrophe is escaped; characters outside the five markup ones
    // give an empty view whatever the flag.
    const Case cases[] = {
        {"ampersand", '&', false, "&amp;"},
        {"less than", '<', false, "&lt;"},
        {"greater than", '>', true, "&gt;"},
        {"double quote", '"', false, "&quot;"},
        {"apostrophe escaped", '\'', true, "&apos;"},
        {"apostrophe kept", '\'', false, ""},
        {"letter", 'a', true, ""},
        {"8-bit byte", 0xE9, true, ""},
        {"control character", 0x01, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MarkupEntity(c.c, c.apostrophe), c.entity);
    }
}
