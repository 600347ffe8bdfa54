/*
 * Tests allele counting and the allele frequency report. A fixture sets up two loci and four
 * isolates. CalcAlleleFreq fills per-locus, per-allele counts over the selected isolates, and
 * AlleleFreq writes the HTML table, the log line and the status lines, then shows the report at
 * the section's anchor. A fixed clock keeps that anchor the same on every run.
 */
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/Session.h"
#include "summary/Summary.h"

#include <gtest/gtest.h>

namespace {

// Noon: every section gets the anchor "500000".
long Noon() {
    // 43200 seconds is 12 hours after midnight.
    return 43200;
}

class AlleleFrequencies : public ::testing::Test {
protected:
    TempDir dir;
    RecordingFrontend ui;
    // Both session paths point into the temporary directory, and Noon serves as its clock.
    Session session{ui, dir.Path(), dir.Path(), Noon};
    Workspace& ws = session.ws;

    void SetUp() override {
        SetLoci(ws, {"abcZ", "adk"});
        SetProfiles(
            ws, {{"i1", 1, {1, 2}}, {"i2", 2, {3, 2}}, {"i3", 3, {1, 4}}, {"i4", 1, {1, 2}}}, true);
    }
};

// With i2 (alleles 3, 2) deselected, abcZ allele 1 is counted from i1, i3 and i4, giving 3; adk
// allele 2 comes from i1 and i4, giving 2, and adk allele 4 comes from i3, giving 1.
TEST_F(AlleleFrequencies, CountsSelectedIsolatesPerLocusAndAllele) {
    ws.StrainSelected(2) = false;
    Summary::CalcAlleleFreq(ws);
    ASSERT_EQ(ws.AlleleCounts.Rows(), 2);
    ASSERT_EQ(ws.AlleleCounts.Cols(), 4); // the highest allele over all isolates, selected or not
    EXPECT_EQ(ws.AlleleCounts(1, 1), 3);
    EXPECT_EQ(ws.AlleleCounts(1, 3), 0);
    EXPECT_EQ(ws.AlleleCounts(2, 2), 2);
    EXPECT_EQ(ws.AlleleCounts(2, 4), 1);
    EXPECT_EQ(ws.NumAllelesPresent(1), 1);
    EXPECT_EQ(ws.NumAllelesPresent(2), 2);
}

// A second count over no selected isolates clears the earlier counts and present-allele numbers
// instead of keeping them.
TEST_F(AlleleFrequencies, RecountingReplacesTheEarlierCounts) {
    Summary::CalcAlleleFreq(ws);
    ws.StrainSelected.Fill(false);
    Summary::CalcAlleleFreq(ws);
    for (int l = 1; l <= 2; ++l) {
        EXPECT_EQ(ws.NumAllelesPresent(l), 0);
        for (int a = 1; a <= 4; ++a)
            EXPECT_EQ(ws.AlleleCounts(l, a), 0);
    }
}

TEST_F(AlleleFrequencies, WritesTheTableLineByLine) {
    // With i4 deselected, abcZ has allele 1 twice (i1, i3) and allele 3 once; adk has allele 2
    // twice and allele 4 once. Each Total cell is the number of alleles present, 2, not the number
    // of isolates, 3.
    ws.StrainSelected(4) = false;
    Summary::AlleleFreq(session);
    const std::vector<std::string> expected = {
        "<HTML>",
        "<a name=\"500000\"></a><h3>Allele Frequencies</h3>",
        "<h4>3/4 strains selected </h4>",
        "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">",
        "<tr><td><b><center>Allele</center></b></td>",
        "<td><i><b>abcZ</b></i></td>",
        "<td><i><b>adk</b></i></td>",
        "</tr>",
        "<tr><td><b><center>1</center></b></td>",
        "<td><center>2</center></td>",
        "<td><center>-</center></td>",
        "</tr>",
        "<tr><td><b><center>2</center></b></td>",
        "<td><center>-</center></td>",
        "<td><center>2</center></td>",
        "</tr>",
        "<tr><td><b><center>3</center></b></td>",
        "<td><center>1</center></td>",
        "<td><center>-</center></td>",
        "</tr>",
        "<tr><td><b><center>4</center></b></td>",
        "<td><center>-</center></td>",
        "<td><center>1</center></td>",
        "</tr>",
        "<tr><td><b><center>Total</center></b></td>",
        "<td><b><center>2</center></b></td>",
        "<td><b><center>2</center></b></td>",
        "</tr></table>",
        "<hr>",
    };
    EXPECT_EQ(FileLines(session.report.Path()), expected);
    EXPECT_EQ(ui.log, std::vector<std::string>{"Allele frequencies calculated."});
    ASSERT_EQ(ui.reportsShown.size(), 1u);
    // The report is shown at the anchor of the section just written.
    EXPECT_EQ(ui.reportsShown[0].second, "500000");
    EXPECT_EQ(ui.statuses.front(), "Calculating allele frequencies ...");
    EXPECT_EQ(ui.statuses.back(), "");
}

TEST_F(AlleleFrequencies, WithNothingSelectedEveryCellIsADashAndTotalsAreZero) {
    ws.StrainSelected.Fill(false);
    Summary::AlleleFreq(session);
    const auto lines = FileLines(session.report.Path());
    EXPECT_EQ(lines[2], "<h4>0/4 strains selected </h4>");
    // The table has four allele rows times two loci, so 8 dashes.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<td><center>-</center></td>"), 8);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<td><b><center>0</center></b></td>"), 2);
}

TEST_F(AlleleFrequencies, LocusNamesAreEscapedInTheReport) {
    // Locus names containing HTML characters must show as text, not as markup.
    SetLoci(ws, {"<b>", "a&b"});
    SetProfiles(ws, {{"x", 1, {1, 1}}}, true);
    Summary::AlleleFreq(session);
    const auto lines = FileLines(session.report.Path());
    EXPECT_EQ(lines[5], "<td><i><b>&lt;b&gt;</b></i></td>");
    EXPECT_EQ(lines[6], "<td><i><b>a&amp;b</b></i></td>");
}

} // namespace
