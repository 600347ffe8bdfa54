/*
 * Checks that HtmlEscape turns the four markup characters into entity references and passes every
 * other byte through unchanged, including apostrophes, bytes above 127 and control bytes.
 */
#include "core/Html.h"

#include <gtest/gtest.h>

TEST(HtmlTest, HtmlEscapeReplacesMarkupAndKeepsEveryOtherByte) {
    struct Case {
        const char* name;
        std::string input;
        std::string output;
    };
    // The Latin-1 and UTF-8 cases show that no encoding is assumed. The empty case shows that
    // empty input yields empty output.
    const Case cases[] = {
        {"plain", "ST-12 (1,3,4)", "ST-12 (1,3,4)"},
        {"markup characters", "<&>\"", "&lt;&amp;&gt;&quot;"},
        {"apostrophe kept", "Sawyer's", "Sawyer's"},
        {"Latin-1 byte kept", "Caf\xE9", "Caf\xE9"},
        {"UTF-8 kept", "Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"control bytes kept", "a\tb\x01", "a\tb\x01"},
        {"script", "<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlEscape(c.input), c.output);
    }
}
