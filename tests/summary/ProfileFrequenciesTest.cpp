/*
 * Tests the allelic profile frequencies report that Summary::ProfileFreq writes to the session's
 * report file. Identical allele profiles among the selected isolates are counted and ordered, each
 * with its share of the selected isolates. The report carries an optional ST column and optional
 * metadata columns. Each test loads loci and profiles into the workspace, runs the summary and
 * reads the file back with FileLines.
 */
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/Session.h"
#include "summary/Summary.h"

#include <gtest/gtest.h>

namespace {

// Handed to the session as its fourth argument so each run gets the same fixed value.
long Noon() {
    return 43200;
}

class ProfileFrequencies : public ::testing::Test {
protected:
    // Declared before session so that dir and ui exist when the session takes their paths and
    // reference; ws can bind only after session is built.
    TempDir dir;
    RecordingFrontend ui;
    Session session{ui, dir.Path(), dir.Path(), Noon};
    Workspace& ws = session.ws;

    // Three loci for every test except the single-locus one, which replaces them.
    void SetUp() override { SetLoci(ws, {"abcZ", "adk", "aroE"}); }
};

// Profiles with frequencies 2, 5, 2 in order of first occurrence are listed 5, 2, 2, the two 2s
// in their order of first occurrence; each keeps the ST of its first isolate.
TEST_F(ProfileFrequencies, SortsByFrequencyKeepingTiesInOrderOfFirstOccurrence) {
    // The trailing true gives the table its ST column, which the false used below leaves out.
    SetProfiles(ws,
                {{"a1", 10, {1, 1, 1}},
                 {"b1", 20, {2, 2, 2}},
                 {"c1", 30, {3, 3, 3}},
                 {"b2", 20, {2, 2, 2}},
                 {"a2", 10, {1, 1, 1}},
                 {"b3", 20, {2, 2, 2}},
                 {"c2", 30, {3, 3, 3}},
                 {"b4", 20, {2, 2, 2}},
                 {"b5", 20, {2, 2, 2}}},
                true);
    Summary::ProfileFreq(session);
    // 5 of 9 is 55.555...%, shown as 55.56, and 2 of 9 is 22.22; the heading puts each locus on
    // its own line, all but the last with "<b>" and a trailing comma.
    const std::vector<std::string> expected = {
        "<HTML>",
        "<a name=\"500000\"></a><h3>Allelic profile frequencies</h3>",
        "<h4>9/9 strains selected </h4>",
        "<h4>3 different profile(s) in dataset (displayed in descending order of frequency)</h4>",
        "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\"><tr>",
        "<td><b><center>ST</center></b></td>",
        "<td><b><center>Profile (</b>",
        "<b>abcZ, ",
        "<b>adk, ",
        "aroE)</center></b>",
        "</td><td><b><center>Frequency</center></b></td><td>",
        "<b><center>% of dataset</center></b></td></tr>",
        "<tr>",
        "<td><center>20</center></td>",
        "<td>2,2,2</td><td><center>5</center></td><td><center>55.56</center></td></tr>",
        "<tr>",
        "<td><center>10</center></td>",
        "<td>1,1,1</td><td><center>2</center></td><td><center>22.22</center></td></tr>",
        "<tr>",
        "<td><center>30</center></td>",
        "<td>3,3,3</td><td><center>2</center></td><td><center>22.22</center></td></tr>",
        "</table><hr>",
    };
    EXPECT_EQ(FileLines(session.report.Path()), expected);
    EXPECT_EQ(ui.log, std::vector<std::string>{"Allelic profile frequencies calculated."});
}

// A profile's row names the distinct values of its selected isolates, in the order met.
TEST_F(ProfileFrequencies, MetadataOfTheSelectedIsolatesCloseEachRow) {
    SetProfiles(ws,
                {{"a1", 10, {1, 1, 1}},
                 {"b1", 20, {2, 2, 2}},
                 {"b2", 20, {2, 2, 2}},
                 {"a2", 10, {1, 1, 1}},
                 {"b3", 20, {2, 2, 2}},
                 {"b4", 20, {2, 2, 2}}},
                true);
    SetMetadata(ws, {"country", "cc"},
                {{"UK", "ST-1"},
                 {"FR", "ST-2"},
                 {"UK", "ST-2"},
                 {"UK", ""},
                 {"DE", "ST-2"},
                 {"R&D", "ST-2"}});
    // Isolate 5, b3 with country DE, is deselected, leaving three 2,2,2 isolates among five
    // selected: 60.00%.
    ws.StrainSelected(5) = false;
    Summary::ProfileFreq(session);
    const std::vector<std::string> lines = FileLines(session.report.Path());
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[11], "<b><center>% of dataset</center></b></td><td><b><center>country</center>"
                         "</b></td><td><b><center>cc</center></b></td></tr>");
    // FR, UK and R&D in the order met, with DE left out and R&D escaped; cc shows ST-2 once
    // although three isolates have it.
    EXPECT_EQ(lines[14], "<td>2,2,2</td><td><center>3</center></td><td><center>60.00</center></td>"
                         "<td><center>FR; UK; R&amp;D</center></td><td><center>ST-2</center></td>"
                         "</tr>");
    // a1 and a2 both say UK, listed once; a2's empty cc adds nothing to ST-1.
    EXPECT_EQ(lines[17], "<td>1,1,1</td><td><center>2</center></td><td><center>40.00</center></td>"
                         "<td><center>UK</center></td><td><center>ST-1</center></td></tr>");
}

TEST_F(ProfileFrequencies, CountsOnlySelectedIsolatesAndPercentOfSelected) {
    std::vector<ProfileRow> rows;
    for (int i = 1; i <= 10; ++i)
        rows.push_back({"i" + std::to_string(i), i, {i, 1, 1}});
    // Zero-based rows 2, 5 and 8 are isolates i3, i6 and i9, the 1-based strains selected below.
    rows[2].alleles = rows[5].alleles = rows[8].alleles = {7, 7, 7};
    SetProfiles(ws, rows, false);
    ws.StrainSelected.Fill(false);
    // Only the three 7,7,7 isolates stay selected, so 3 of 3 is 100.00 and the other seven
    // profiles are not listed.
    ws.StrainSelected(3) = ws.StrainSelected(6) = ws.StrainSelected(9) = true;
    Summary::ProfileFreq(session);
    const std::vector<std::string> expected = {
        "<HTML>",
        "<a name=\"500000\"></a><h3>Allelic profile frequencies</h3>",
        "<h4>3/10 strains selected </h4>",
        "<h4>1 different profile(s) in dataset (displayed in descending order of frequency)</h4>",
        "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\"><tr>",
        "<td><b><center>Profile (</b>",
        "<b>abcZ, ",
        "<b>adk, ",
        "aroE)</center></b>",
        "</td><td><b><center>Frequency</center></b></td><td>",
        "<b><center>% of dataset</center></b></td></tr>",
        "<tr>",
        "<td>7,7,7</td><td><center>3</center></td><td><center>100.00</center></td></tr>",
        "</table><hr>",
    };
    EXPECT_EQ(FileLines(session.report.Path()), expected);
}

TEST_F(ProfileFrequencies, OneLocusHasNoSeparatorLines) {
    SetLoci(ws, {"gdh"});
    // With false there is no ST column, so the locus lines start at index 5.
    SetProfiles(ws, {{"x", 1, {4}}, {"y", 2, {5}}, {"z", 3, {5}}}, false);
    Summary::ProfileFreq(session);
    const auto lines = FileLines(session.report.Path());
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[5], "<td><b><center>Profile (</b>");
    // The only locus goes straight onto the closing line, with no "<b>name, " line.
    EXPECT_EQ(lines[6], "gdh)</center></b>");
    // y and z share profile 5, 2 of 3 = 66.67, listed before x's profile 4 at 33.33.
    EXPECT_EQ(lines[10],
              "<td>5</td><td><center>2</center></td><td><center>66.67</center></td></tr>");
    EXPECT_EQ(lines[12],
              "<td>4</td><td><center>1</center></td><td><center>33.33</center></td></tr>");
}

// 1 of 8 is 12.5 %, 1 of 32 is 3.125 % (rounded up to 3.13), 1 of 3 is 33.33 %.
TEST_F(ProfileFrequencies, PercentagesRoundHalfAwayFromZero) {
    std::vector<ProfileRow> rows;
    // Every isolate has its own profile, each 1 of 32; all tie, so i1's profile comes first as the
    // first one met.
    for (int i = 1; i <= 32; ++i)
        rows.push_back({"i" + std::to_string(i), i, {i, 1, 1}});
    SetProfiles(ws, rows, false);
    Summary::ProfileFreq(session);
    const auto lines = FileLines(session.report.Path());
    EXPECT_EQ(lines[12],
              "<td>1,1,1</td><td><center>1</center></td><td><center>3.13</center></td></tr>");
}

} // namespace
