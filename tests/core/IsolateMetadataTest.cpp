/*
 * Tests IsolateMetadata, which gathers the extra per-isolate columns of a workspace for reports.
 * DistinctValues collects each column's distinct non-empty values in the order they are added, and
 * Joined joins them with "; ". SelectedBySt builds one DistinctValues per ST from the selected
 * isolates only. HeadingCells and Cells render HTML table cells with their text escaped.
 */
#include "core/IsolateMetadata.h"

#include "TestData.h"
#include "core/Workspace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Values = std::vector<std::string>;

// The rows a report row stands for, added in table order, and what the row shows.
TEST(IsolateMetadata, DistinctValuesInTheOrderMetJoined) {
    struct Case {
        const char* name;
        std::vector<Values> isolates;
        Values joined;
    };
    const Case cases[] = {
        {"one isolate", {{"UK", "1999"}}, {"UK", "1999"}},
        {"repeats once",
         {{"UK", "1999"}, {"FR", "1999"}, {"UK", "2001"}},
         {"UK; FR", "1999; 2001"}},
        {"letter case counts", {{"UK", ""}, {"uk", ""}}, {"UK; uk", ""}},
        {"empty cells add nothing", {{"", "1999"}, {"FR", ""}, {"", "1999"}}, {"FR", "1999"}},
        {"no isolate", {}, {"", ""}},
        {"short row", {{"UK"}}, {"UK", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 2 is the column count: Joined always returns two entries, even for no isolate or a
        // row that is too short.
        IsolateMetadata::DistinctValues values(2);
        for (const Values& isolate : c.isolates)
            values.Add(isolate);
        EXPECT_EQ(values.Joined(), c.joined);
    }
}

TEST(IsolateMetadata, SelectedIsolatesOfEachSt) {
    Workspace ws;
    SetLoci(ws, {"abcZ"});
    // Four isolates with STs 1, 1, 2 and 1, before any metadata is set, so Present is false.
    SetProfiles(ws, {{"a", 1, {1}}, {"b", 1, {1}}, {"c", 2, {2}}, {"d", 1, {1}}}, true);
    EXPECT_FALSE(IsolateMetadata::Present(ws));
    EXPECT_TRUE(IsolateMetadata::SelectedBySt(ws).empty());

    SetMetadata(ws, {"country"}, {{"UK"}, {"FR"}, {"DE"}, {"NL"}});
    // StrainSelected counts from 1, so this deselects "b" (FR). That leaves ST 1 with a and d,
    // joined as "UK; NL", and ST 2 with c alone.
    ws.StrainSelected(2) = false;
    EXPECT_TRUE(IsolateMetadata::Present(ws));
    const auto bySt = IsolateMetadata::SelectedBySt(ws);
    ASSERT_EQ(bySt.size(), 2u);
    EXPECT_EQ(bySt.at(1).Joined(), Values{"UK; NL"});
    EXPECT_EQ(bySt.at(2).Joined(), Values{"DE"});

    EXPECT_EQ(IsolateMetadata::HeadingCells(ws),
              Values{"<td><b><center>country</center></b></td>"});
    // Cell text is escaped: "&" becomes "&amp;" and the tag becomes "&lt;b&gt;".
    EXPECT_EQ(IsolateMetadata::Cells({"R&D", "<b>"}),
              (Values{"<td><center>R&amp;D</center></td>", "<td><center>&lt;b&gt;</center></td>"}));
}

} // namespace
