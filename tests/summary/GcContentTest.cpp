/*
 * Tests the %GC section of the summary report. First it checks the percentage function on single
 * sequences. Then it checks the HTML table that Summary::GC builds for the selected isolates, with
 * their STs, per-locus values, row and column means and optional metadata, and its refusal when a
 * profile allele lacks a sequence. The fixture has five isolates on two loci, with only the third
 * and fifth selected. Each test runs the summary on the session and reads the section back with
 * Section().
 */
#include "SummaryFixture.h"
#include "core/Messages.h"
#include "summary/Summary.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Case does not matter and N is left out of the count, so "GANN" is 1 of 2 = 50, while "NNNN" and
// the empty string, with no bases, both give 0.
TEST(PercentGC, ShareOfGAndCAmongTheBases) {
    struct Case {
        const char* sequence;
        float percent;
    };
    const Case cases[] = {
        {"GGCCAATT", 50.0f}, {"ggccaatt", 50.0f}, {"GGGGGGGA", 87.5f}, {"CCC", 100.0f},
        {"ATAT", 0.0f},      {"", 0.0f},          {"NNNN", 0.0f},      {"GANN", 50.0f},
    };
    for (const auto& c : cases) {
        // Tags a failure with its sequence, since every iteration otherwise reports the same
        // expression.
        SCOPED_TRACE(c.sequence);
        EXPECT_EQ(Summary::PercentGC(c.sequence), c.percent);
    }
}

class GcContentTest : public SummaryFixture {
protected:
    // Five isolates of which only the third and fifth are selected.
    GcContentTest() {
        SetLoci(ws, {"abcZ", "adk"});
        // The name s<3> holds HTML specials so the expected table shows it escaped as s&lt;3&gt;.
        SetProfiles(ws,
                    {{"s1", 10, {1, 1}},
                     {"s2", 11, {2, 2}},
                     {"s<3>", 12, {2, 3}},
                     {"s4", 13, {3, 1}},
                     {"s5", 14, {3, 1}}},
                    true);
        // Strain indices are 1-based: isolates 1, 2 and 4 are deselected, leaving s<3> and s5.
        for (int s : {1, 2, 4})
            ws.StrainSelected(s) = false;
        // One list per locus, alleles in order: s<3> with {2,3} reads abcZ "GGGGGGGA" (7 of 8 =
        // 87.5) and adk "GAAATTTA" (1 of 8 = 12.5), mean 50; s5 with {3,1} reads 50 and 75, mean
        // 62.5.
        SetSequences(ws,
                     {{"GGCCAATT", "GGGGGGGA", "ggccaatt"}, {"GCGCGCAT", "ATATATAT", "GAAATTTA"}});
    }
};

TEST_F(GcContentTest, SelectedIsolatesWithTheirStsAndMeans) {
    ASSERT_TRUE(Summary::GC(session));
    // The Mean row averages each column over the selected isolates only: abcZ (87.5 + 50) / 2 =
    // 68.75, adk (12.5 + 75) / 2 = 43.75, overall (50 + 62.5) / 2 = 56.25; the ST column has no
    // mean and shows " - ".
    EXPECT_EQ(Section(), (Lines{
                             "<a name=\"500000\"></a><h3>%GC Content</h3>",
                             "<h4>2/5 strains selected </h4>",
                             "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">",
                             "<tr><td><b><center>Strain</center></b></td>",
                             "<td><b><center>ST</center></b></td>",
                             "<td><b><i><center>abcZ</center></i></b></td>",
                             "<td><b><i><center>adk</center></i></b></td>",
                             "<td><b><center>Mean %GC</center></b></td></tr>",
                             "<tr><td><center>s&lt;3&gt;</center></td>",
                             "<td><center>12</center></td>",
                             "<td><center>87.50</center></td>",
                             "<td><center>12.50</center></td>",
                             "<td><b><center>50.00</center></b></td></tr>",
                             "<tr><td><center>s5</center></td>",
                             "<td><center>14</center></td>",
                             "<td><center>50.00</center></td>",
                             "<td><center>75.00</center></td>",
                             "<td><b><center>62.50</center></b></td></tr>",
                             "<tr><td><b><center>Mean</center></b></td>",
                             "<td><b><center> - </center></b></td>",
                             "<td><b><center>68.75</center></b></td>",
                             "<td><b><center>43.75</center></b></td>",
                             "<td><b><center>56.25</center></b></td></tr>",
                             "</table>",
                         }));
    // The log counts the two selected isolates, not all five.
    EXPECT_EQ(ui.log, Lines{"GC content of dataset determined (2 isolates)."});
    EXPECT_EQ(ui.yields, 5);
}

TEST_F(GcContentTest, WithoutStColumn) {
    ws.IncludeST = false;
    ASSERT_TRUE(Summary::GC(session));
    const Lines lines = Section();
    // The full table's 24 lines less the four ST cells: heading, one per isolate row and the Mean
    // row's " - ".
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[4], "<td><b><i><center>abcZ</center></i></b></td>");
    EXPECT_EQ(lines[7], "<tr><td><center>s&lt;3&gt;</center></td>");
    EXPECT_EQ(lines[8], "<td><center>87.50</center></td>");
    EXPECT_EQ(lines[15], "<tr><td><b><center>Mean</center></b></td>");
    EXPECT_EQ(lines[16], "<td><b><center>68.75</center></b></td>");
}

// Metadata close each row, escaped; the means leave their columns open.
TEST_F(GcContentTest, MetadataColumnsCloseTheRows) {
    SetMetadata(ws, {"country", "<year>"},
                {{"UK", "1999"}, {"FR", "2000"}, {"R&D", "2001"}, {"UK", ""}, {"", ""}});
    ASSERT_TRUE(Summary::GC(session));
    const Lines lines = Section();
    // The full 24 lines plus two metadata cells on each of the four rows.
    ASSERT_EQ(lines.size(), 32u);
    // Rows in order: heading, s<3> with its escaped "R&D", s5 whose empty values give empty cells,
    // and Mean with " - " under each metadata column.
    const Lines expected[] = {
        {"<td><b><center>Mean %GC</center></b></td>", "<td><b><center>country</center></b></td>",
         "<td><b><center>&lt;year&gt;</center></b></td></tr>"},
        {"<td><b><center>50.00</center></b></td>", "<td><center>R&amp;D</center></td>",
         "<td><center>2001</center></td></tr>"},
        {"<td><b><center>62.50</center></b></td>", "<td><center></center></td>",
         "<td><center></center></td></tr>"},
        {"<td><b><center>56.25</center></b></td>", "<td><b><center> - </center></b></td>",
         "<td><b><center> - </center></b></td></tr>"},
    };
    for (std::size_t row = 0; row < std::size(expected); ++row) {
        // Each row is found by its bold mean cell, whose text appears once in the section (the
        // plain 50.00 of s5 does not match), and the two cells after it must close that row.
        const auto at = std::find(lines.begin(), lines.end(), expected[row][0]);
        ASSERT_NE(at, lines.end()) << expected[row][0];
        ASSERT_GE(lines.end() - at, 3);
        EXPECT_EQ(Lines(at, at + 3), expected[row]);
    }
}

TEST_F(GcContentTest, ProfileAllelesWithoutSequenceWriteNothing) {
    // Allele 3 of adk belongs to the selected s<3>; with its sequence empty GC fails, names the
    // locus in one message box and leaves no report file.
    ws.Seq(2, 3) = "";
    EXPECT_FALSE(Summary::GC(session));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequenceMissing("adk")});
    EXPECT_FALSE(dir.Exists("~vextout.htm"));
}

} // namespace
