/*
 * Checks the markup helpers for report tables and the Writer that writes a table into a Report.
 * The Writer's output is checked by pushing it to the report's file with UpdateWeb and comparing
 * the file text that follows its "<HTML>" line. The fixture ties the Report to a temporary folder,
 * a recording front end and a clock that always returns zero.
 */
#include "core/ReportTable.h"

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "core/Report.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

struct ReportTableFixture : ::testing::Test {
    TempDir dir;
    RecordingFrontend ui;
    Report report{ui, dir.Path(), [] { return 0L; }};

    // The report's lines after its "<HTML>", each ended by CR LF as the file has them.
    std::string Written() {
        // UpdateWeb closes the report's file, so the read that follows sees every line written so
        // far.
        report.UpdateWeb("");
        const std::string text = dir.Read(Report::kFileName);
        // Cutting the "<HTML>\r\n" line that begins the file leaves only what the test wrote.
        return text.substr(std::string("<HTML>\r\n").size());
    }
};

// Opening's argument is the border width, which is 2 when it is left out. Cells centre their text,
// and heading cells also make it bold. An empty text still gives the whole cell markup.
TEST(ReportTable, PiecesAreTheMarkupOfEveryTable) {
    EXPECT_EQ(ReportTable::Opening(), "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">");
    EXPECT_EQ(ReportTable::Opening(1), "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
    EXPECT_EQ(ReportTable::Cell("12"), "<td><center>12</center></td>");
    EXPECT_EQ(ReportTable::Cell(""), "<td><center></center></td>");
    EXPECT_EQ(ReportTable::HeadingCell("ST"), "<td><b><center>ST</center></b></td>");
}

TEST_F(ReportTableFixture, WritesEachLayoutLineByLine) {
    using ReportTable::Cell;
    using ReportTable::HeadingCell;
    struct Case {
        const char* name;
        std::function<void(ReportTable::Writer&)> write;
        std::string lines; // between the opening line and "</table>"
    };
    // AddRow puts each cell on its own line, with "<tr>" before the first cell and "</tr>" after
    // the last. AddRowLine keeps the whole row on one line. An empty row still gives "<tr></tr>".
    const Case cases[] = {
        {"nothing", [](ReportTable::Writer&) {}, ""},
        {"one cell a line",
         [](ReportTable::Writer& t) {
             t.AddRow({HeadingCell("A"), HeadingCell("B"), Cell("c")});
         },
         "<tr><td><b><center>A</center></b></td>\r\n"
         "<td><b><center>B</center></b></td>\r\n"
         "<td><center>c</center></td></tr>\r\n"},
        {"a row of one cell", [](ReportTable::Writer& t) { t.AddRow({Cell("1")}); },
         "<tr><td><center>1</center></td></tr>\r\n"},
        {"an empty row", [](ReportTable::Writer& t) { t.AddRow({}); }, "<tr></tr>\r\n"},
        {"rows on one line",
         [](ReportTable::Writer& t) {
             t.AddRowLine({HeadingCell("ST"), HeadingCell("Frequency")});
             t.AddRowLine({Cell("7"), Cell("2")});
         },
         "<tr><td><b><center>ST</center></b></td><td><b><center>Frequency</center></b></td>"
         "</tr>\r\n"
         "<tr><td><center>7</center></td><td><center>2</center></td></tr>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clear starts a new file, so Written sees only this case's table and not the one before
        // it.
        report.Clear();
        ReportTable::Writer table(report);
        c.write(table);
        table.Close();
        // The "nothing" case shows that the opening line and "</table>" are written even when no
        // row is added.
        EXPECT_EQ(Written(), "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">\r\n" +
                                 c.lines + "</table>\r\n");
    }
}

TEST_F(ReportTableFixture, CloseKeepsWhatFollowsOnItsLine) {
    ReportTable::Writer table(report, 1);
    // Text given to Close follows "</table>" on the same line. The Writer's second argument sets
    // the border as Opening(1) does.
    table.Close("<hr>");
    EXPECT_EQ(Written(), "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\r\n"
                         "</table><hr>\r\n");
}

} // namespace
