/*
 * Checks NexusLabel and NewickLabel on the same names. Both wrap a label in single quotes and
 * double any quote inside it when it holds a blank, an underscore, punctuation or nothing at all.
 * NEXUS also quotes a set of further marks that Newick leaves bare.
 */
#include "core/NexusText.h"

#include <gtest/gtest.h>

namespace {

TEST(NexusText, LabelsQuotedOnlyWhereTheFormatsNeedIt) {
    struct Case {
        const char* name;
        const char* nexus;
        const char* newick;
    };
    const Case cases[] = {
        {"ST11", "ST11", "ST11"},
        {"Z2491", "Z2491", "Z2491"},
        {"ab.c", "ab.c", "ab.c"},
        {"a b", "'a b'", "'a b'"},
        {"a\tb", "'a\tb'", "'a\tb'"},
        {"x_y", "'x_y'", "'x_y'"}, // an unquoted underscore reads as a blank
        {"O'Brien", "'O''Brien'", "'O''Brien'"},
        {"''", "''''''", "''''''"},
        {"", "''", "''"},
        {"p(q)", "'p(q)'", "'p(q)'"},
        {"r;s", "'r;s'", "'r;s'"},
        {"t[u]", "'t[u]'", "'t[u]'"},
        {"c,d", "'c,d'", "'c,d'"},
        {"e:f", "'e:f'", "'e:f'"},
        // Marks only NEXUS gives a meaning.
        {"NG-E12", "'NG-E12'", "NG-E12"},
        {"v=w", "'v=w'", "v=w"},
        {"z*", "'z*'", "z*"},
        {"a/b", "'a/b'", "a/b"},
        {"{g}", "'{g}'", "{g}"},
        {"\"q\"", "'\"q\"'", "\"q\""},
        {"x+y", "'x+y'", "x+y"},
        {"<h>", "'<h>'", "<h>"},
        {"a\\b", "'a\\b'", "a\\b"},
        {"`k", "'`k'", "`k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NexusLabel(c.name), c.nexus);
        EXPECT_EQ(NewickLabel(c.name), c.newick);
    }
}

} // namespace
