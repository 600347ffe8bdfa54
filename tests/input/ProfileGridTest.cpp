/*
 * Checks ProfileGrid, a table with 1-based data rows and 0-based columns taken from its headings.
 * The tests cover loading tab-separated text in any line-end style, the messages for too many
 * fields or lines, saving and reading back, and clipboard copy, delete and paste at the current
 * cell. They also cover changing headings and the row maximum, and the EditMaxStrains rules for
 * the typed maximum. The second group loads tables whose first line is a heading: the columns are
 * reordered into the grid's own, ST and isolate names are derived, and unknown columns are kept as
 * metadata.
 */
#include "input/ProfileGrid.h"

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "core/Messages.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

namespace {

// Isolate, ST and three loci; five data rows.
ProfileGrid SmallGrid(int rows = 5) {
    // Column 0 holds the isolate, column 1 the ST, and columns 2 to 4 the loci.
    return ProfileGrid(rows, {"Isolate", "ST", "a", "b", "c"});
}

std::vector<std::string> Row(const ProfileGrid& g, int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < g.Columns(); ++c)
        cells.push_back(g.At(r, c));
    return cells;
}

using Cells = std::vector<std::string>;

TEST(ProfileGridLoad, EveryLineEndStyleLoads) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        RecordingFrontend ui;
        auto g = SmallGrid();
        const std::string e = end;
        // The text has four lines: a full one, a short one padded with empty cells, an empty one
        // that still takes row 3, and one with a single field. The final line end adds no row.
        ASSERT_TRUE(g.LoadText("x\t1\t2\t3\t4" + e + "y\t5" + e + e + "z" + e, ui));
        EXPECT_EQ(Row(g, 1), (Cells{"x", "1", "2", "3", "4"}));
        EXPECT_EQ(Row(g, 2), (Cells{"y", "5", "", "", ""}));
        EXPECT_FALSE(g.RowHasData(3));
        EXPECT_EQ(Row(g, 4), (Cells{"z", "", "", "", ""}));
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Loading data ...", ""}));
    }
}

TEST(ProfileGridLoad, AFieldBeyondTheLastColumnEmptiesWhatWasReadAndStops) {
    RecordingFrontend ui;
    auto g = SmallGrid();
    g.Set(5, 0, "left over");
    // The second line ends with a tab, which makes a sixth field for five columns; the grid ends
    // up empty, including row 5 set before, rather than half loaded.
    EXPECT_FALSE(g.LoadText("x\t1\t2\t3\t4\r\ny\t1\t2\t3\t4\t\r\nz\t1\t2\t3\t4\r\n", ui));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::InvalidDataFile()});
    for (int r = 1; r <= 5; ++r)
        EXPECT_FALSE(g.RowHasData(r)) << r;
    EXPECT_EQ(ui.statuses.back(), "");
}

// A line with one field more than a grid without ST column has, and text in that field, is most
// likely a table with an ST column: the message keeps its own lines and adds one that points to
// the ST option. A trailing tab, two fields more, or a grid that already has the ST column get
// the message alone.
TEST(ProfileGridLoad, OneFieldTooManyPointsToTheStOption) {
    const std::vector<std::string> noSt = {"Isolate", "a", "b", "c"};
    const std::vector<std::string> withSt = {"Isolate", "ST", "a", "b", "c"};
    struct Case {
        const char* name;
        std::vector<std::string> headings;
        std::string text;
        bool hint;
    };
    // A grid without ST has four columns, so five fields with text in the fifth give the hint. An
    // empty fifth field, six fields, or six fields in a five-column grid do not.
    const Case cases[] = {
        {"ST column", noSt, "x\t11\t1\t2\t3\r\ny\t12\t1\t2\t4\r\n", true},
        {"on a later line", noSt, "x\t1\t2\t3\ny\t12\t1\t2\t4", true},
        {"lone CR line ends", noSt, "x\t11\t1\t2\t3\ry\t12\t1\t2\t3\r", true},
        {"trailing tab", noSt, "x\t1\t2\t3\t\r\n", false},
        {"two fields more", noSt, "x\t11\t1\t2\t3\tcc\r\n", false},
        {"grid with ST column", withSt, "x\t11\t1\t2\t3\t4\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrontend ui;
        ProfileGrid g(5, c.headings);
        EXPECT_FALSE(g.LoadText(c.text, ui));
        MessageBox expected = Messages::InvalidDataFile();
        if (c.hint)
            expected.lines.push_back(
                "This file has one column more than expected: if its second column holds "
                "sequence types (ST), tick \"Include Sequence Types\" and open it again.");
        EXPECT_EQ(ui.messages, std::vector<MessageBox>{expected});
        EXPECT_EQ(g.stColumnHint, c.hint ? ProfileGrid::StColumnHint::TickIncludeST
                                         : ProfileGrid::StColumnHint::None);
    }
    // A later load that works clears the hint.
    RecordingFrontend ui;
    ProfileGrid g(5, noSt);
    EXPECT_FALSE(g.LoadText("x\t11\t1\t2\t3", ui));
    EXPECT_TRUE(g.LoadText("x\t1\t2\t3", ui));
    EXPECT_EQ(g.stColumnHint, ProfileGrid::StColumnHint::None);
}

TEST(ProfileGridLoad, MoreLinesThanRowsKeepsTheRowsRead) {
    RecordingFrontend ui;
    auto g = SmallGrid(2);
    // Rows 1 and 2 take "a" and "b"; the third line is reported as a partial load rather than
    // invalid data, and the rows already read stay.
    EXPECT_FALSE(g.LoadText("a\r\nb\r\nc\r\n", ui));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::FilePartiallyLoaded()});
    EXPECT_EQ(g.At(1, 0), "a");
    EXPECT_EQ(g.At(2, 0), "b");

    // Trailing empty lines count as lines, a final line end does not.
    RecordingFrontend ui2;
    EXPECT_TRUE(g.LoadText("a\r\nb\r\n", ui2));
    // The empty line between the last two line ends is a third line, one more than the two rows.
    EXPECT_FALSE(g.LoadText("a\r\nb\r\n\r\n", ui2));
    EXPECT_EQ(ui2.Titles(), std::vector<std::string>{"File partially loaded!"});
}

TEST(ProfileGridLoad, BinaryJunkAndHugeLinesNeverCrash) {
    std::string junk;
    for (int i = 0; i < 5000; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    RecordingFrontend ui;
    auto g = SmallGrid(3);
    g.LoadText(junk, ui);
    g.LoadText(std::string(1 << 20, 'x'), ui);
    // A single 1 MiB line without tabs lands whole in the isolate cell of row 1.
    EXPECT_EQ(g.At(1, 0).size(), 1u << 20);
}

TEST(ProfileGridSave, WritesRowsWithTextAndReadsBackCompacted) {
    RecordingFrontend ui;
    auto g = SmallGrid();
    g.Set(1, 0, "x");
    g.Set(1, 2, "7");
    g.Set(3, 0, "y");
    g.Set(5, 4, "9");
    const std::string text = g.SaveText();
    // Only rows 1, 3 and 5 hold text. Each saved line joins all five cells with tabs and ends in
    // CR LF, and rows 2 and 4 are left out, so loading puts the rows into rows 1 to 3.
    EXPECT_EQ(text, "x\t\t7\t\t\r\ny\t\t\t\t\r\n\t\t\t\t9\r\n");

    auto back = SmallGrid();
    ASSERT_TRUE(back.LoadText(text, ui));
    EXPECT_EQ(Row(back, 1), Row(g, 1));
    EXPECT_EQ(Row(back, 2), Row(g, 3));
    EXPECT_EQ(Row(back, 3), Row(g, 5));

    TempDir dir;
    ASSERT_TRUE(g.SaveFile(dir.File("p.txt"), ui));
    EXPECT_EQ(dir.Read("p.txt"), text);
    auto fromFile = SmallGrid();
    ASSERT_TRUE(fromFile.LoadFile(dir.File("p.txt"), ui));
    EXPECT_EQ(fromFile.SaveText(), text);
}

TEST(ProfileGridSave, UnwritableAndUnreadableFilesGetAMessage) {
    RecordingFrontend ui;
    auto g = SmallGrid();
    g.Set(1, 0, "keep me");
    EXPECT_FALSE(g.SaveFile("/nonexistent-folder/p.txt", ui));
    EXPECT_FALSE(g.LoadFile("/nonexistent-folder/p.txt", ui));
    EXPECT_EQ(ui.Titles(), (std::vector<std::string>{"File not saved!", "File not loaded!"}));
    // A file that cannot be opened leaves the grid unchanged, whereas invalid data empties it.
    EXPECT_EQ(g.At(1, 0), "keep me");
}

TEST(ProfileGridClipboard, CopyCutDeleteWorkOnTheRectangle) {
    auto g = SmallGrid();
    g.Set(1, 0, "x");
    g.Set(1, 1, "1");
    g.Set(2, 0, "y");
    g.Set(2, 1, "2");
    // The rectangle is first row, first column, last row, last column; cells are joined by tabs
    // and rows by CR LF, with no final line end.
    EXPECT_EQ(g.CopyText({1, 0, 2, 1}), "x\t1\r\ny\t2");
    g.Delete({1, 1, 2, 1});
    EXPECT_EQ(g.CopyText({1, 0, 2, 1}), "x\t\r\ny\t");
}

TEST(ProfileGridClipboard, PasteAtTheCurrentCell) {
    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c : {Case{"crlf", "1\t2\r\n3\t4\r\n"}, Case{"lf", "1\t2\n3\t4\n"},
                          Case{"no end", "1\t2\r\n3\t4"}, Case{"cr", "1\t2\r3\t4\r"}}) {
        SCOPED_TRACE(c.name);
        RecordingFrontend ui;
        auto g = SmallGrid();
        // Pasting fills rightwards and downwards from row 2, column 2; all four line-end styles
        // give the same cells, and a final line end adds no row.
        g.current = {2, 2};
        ASSERT_TRUE(g.Paste(c.text, ui));
        EXPECT_EQ(Row(g, 2), (Cells{"", "", "1", "2", ""}));
        EXPECT_EQ(Row(g, 3), (Cells{"", "", "3", "4", ""}));
        EXPECT_FALSE(g.RowHasData(4));
        EXPECT_TRUE(ui.messages.empty());
    }
}

// A paste that runs off the grid is refused and leaves the grid as it was, including cells it had
// already overwritten.
TEST(ProfileGridClipboard, PasteBeyondTheGridIsUndone) {
    struct Case {
        const char* name;
        ProfileGrid::Cell at;
        std::string text;
    };
    // From column 3, three fields would need column 5 of columns 0 to 4; from row 4, three lines
    // would need row 6. The last case writes row 1 before its second row runs off, so the refusal
    // has to restore cells it already changed.
    for (const Case& c :
         {Case{"too wide", {1, 3}, "1\t2\t3"}, Case{"too long", {4, 0}, "a\r\nb\r\nc\r\n"},
          Case{"wide on a later row", {1, 2}, "1\t2\r\n3\t4\t5\t6"}}) {
        SCOPED_TRACE(c.name);
        RecordingFrontend ui;
        auto g = SmallGrid();
        for (int r = 1; r <= 5; ++r)
            for (int col = 0; col < 5; ++col)
                g.Set(r, col, "old" + std::to_string(r) + std::to_string(col));
        const std::string before = g.SaveText();
        g.current = c.at;
        EXPECT_FALSE(g.Paste(c.text, ui));
        EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::InvalidPaste()});
        EXPECT_EQ(g.SaveText(), before);
    }
}

TEST(ProfileGridLayout, TogglingTheStColumnKeepsCellsInTheirColumns) {
    auto g = ProfileGrid(3, {"Isolate", "a", "b"});
    g.Set(1, 0, "x");
    g.Set(1, 1, "1");
    g.Set(1, 2, "2");
    // Adding the ST column moves no text: cells keep their column index and the new last column is
    // empty. Removing a heading drops the last column's cells.
    g.SetHeadings({"Isolate", "ST", "a", "b"});
    EXPECT_EQ(Row(g, 1), (Cells{"x", "1", "2", ""}));
    g.SetHeadings({"Isolate", "a", "b"});
    EXPECT_EQ(Row(g, 1), (Cells{"x", "1", "2"}));
    g.SetHeadings({"Isolate", "a"});
    EXPECT_EQ(Row(g, 1), (Cells{"x", "1"}));
}

TEST(ProfileGridLayout, LoweringTheMaximumDropsRows) {
    auto g = SmallGrid(5);
    g.Set(5, 0, "last");
    // Rows above the new maximum are discarded, so raising it again gives row 5 back empty, while
    // row 6 is still out of range and throws.
    g.SetMaxRows(3);
    EXPECT_EQ(g.MaxRows(), 3);
    g.SetMaxRows(5);
    EXPECT_FALSE(g.RowHasData(5));
    EXPECT_THROW(g.At(6, 0), AppError);
}

TEST(MaxStrainsField, TypedTextRules) {
    struct Case {
        const char* typed;
        const char* field;
        std::optional<int> max;
    };
    // The field keeps at most five leading digits. The maximum is capped at 32766 and stays unset
    // below 2, for an empty field, or with no digits: "99999" shows and sets 32766, "123456" keeps
    // "12345", and "12a" keeps 12.
    const Case cases[] = {
        {"1000", "1000", 1000},
        {"1", "1", std::nullopt},
        {"99999", "32766", 32766},
        {"12a", "12", 12},
        {"123456", "12345", 12345},
        {"", "", std::nullopt},
        {"2", "2", 2},
        {"32766", "32766", 32766},
        {"32767", "32766", 32766},
        {"abc", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto edit = EditMaxStrains(c.typed);
        EXPECT_EQ(edit.fieldText, c.field);
        EXPECT_EQ(edit.newMax, c.max);
    }
}

} // namespace

namespace {

// A grid for three loci, without ST column.
ProfileGrid LociGrid(int rows = 5) {
    return ProfileGrid(rows, {"Isolate", "abcZ", "adk", "aroE"});
}

std::vector<std::string> MetadataRow(const ProfileGrid& g, int r) {
    std::vector<std::string> texts;
    // Metadata are the heading's columns that match no grid column, indexed per row from 0.
    for (int k = 0; k < g.MetadataColumns(); ++k)
        texts.push_back(g.Metadata(r, k));
    return texts;
}

// A table with a heading fills the grid in its own order, whatever the file's order, and keeps
// the other columns beside it.
TEST(ProfileGridHeading, FillsTheGridInItsOwnOrderAndKeepsTheMetadata) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Cells> rows;
        Cells metadataNames;
        std::vector<Cells> metadata;
    };
    // Loci are matched by name whatever their position, and ST by an "ST" or "st" heading. The
    // isolate name comes from an "isolate" column, or else is built as "ST" plus the ST value. A
    // short line leaves its missing loci and metadata empty, and an empty line takes an empty row.
    const Case cases[] = {
        {"database profile list",
         "ST\tabcZ\tadk\taroE\tclonal_complex\n11\t2\t3\t4\tST-11 complex\n8\t2\t3\t5\t\n",
         {{"ST11", "11", "2", "3", "4"}, {"ST8", "8", "2", "3", "5"}},
         {"clonal_complex"},
         {{"ST-11 complex"}, {""}}},
        {"isolate export, other order, CR LF",
         "id\tisolate\taroE\tadk\tabcZ\tst\tyear\r\n7\tM1\t4\t3\t2\t11\t2001\r\n",
         {{"M1", "11", "2", "3", "4"}},
         {"id", "year"},
         {{"7", "2001"}}},
        {"fewer fields on a line, an empty line",
         "ST\tabcZ\tadk\taroE\tcc\r\n11\t2\r\n\r\n12\t1\t1\t1\tx\r\n",
         {{"ST11", "11", "2", "", ""}, {"", "", "", "", ""}, {"ST12", "12", "1", "1", "1"}},
         {"cc"},
         {{""}, {""}, {"x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrontend ui;
        auto g = LociGrid();
        ASSERT_TRUE(g.LoadText(c.text, ui));
        EXPECT_TRUE(ui.messages.empty());
        // Loading a heading adds the ST column to a grid that had none.
        EXPECT_TRUE(g.HasHeading());
        EXPECT_TRUE(g.HasStColumn());
        EXPECT_EQ(g.Heading(1), "ST");
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(Row(g, static_cast<int>(r) + 1), c.rows[r]) << r;
            EXPECT_EQ(MetadataRow(g, static_cast<int>(r) + 1), c.metadata[r]) << r;
        }
        EXPECT_FALSE(g.RowHasData(static_cast<int>(c.rows.size()) + 1));
        EXPECT_EQ(g.MetadataNames(), c.metadataNames);
        EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Loading data ...", ""}));
    }
}

TEST(ProfileGridHeading, AHeadingWithoutSTDropsTheSTColumn) {
    RecordingFrontend ui;
    ProfileGrid g(5, {"Isolate", "ST", "abcZ", "adk", "aroE"});
    // A heading without ST removes the grid's ST column.
    ASSERT_TRUE(g.LoadText("Isolate\tabcZ\tadk\taroE\r\nx\t1\t2\t3\r\n", ui));
    EXPECT_FALSE(g.HasStColumn());
    EXPECT_EQ(Row(g, 1), (Cells{"x", "1", "2", "3"}));
    EXPECT_EQ(g.MetadataColumns(), 0);
}

TEST(ProfileGridHeading, TooManyFieldsAndTooManyLinesFailAsWithoutHeading) {
    RecordingFrontend ui;
    auto g = LociGrid();
    // The third line has five fields under a four-field heading, so the load fails and the grid is
    // emptied, just as for a table without heading.
    EXPECT_FALSE(g.LoadText("ST\tabcZ\tadk\taroE\n1\t1\t1\t1\n2\t1\t1\t2\tcc\n", ui));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::InvalidDataFile()});
    EXPECT_FALSE(g.RowHasData(1));

    // The heading is not a row: two rows hold two data lines, a third is one too many.
    RecordingFrontend ui2;
    auto small = LociGrid(2);
    EXPECT_TRUE(small.LoadText("ST\tabcZ\tadk\taroE\n1\t1\t1\t1\n2\t1\t1\t2\n", ui2));
    EXPECT_FALSE(small.LoadText("ST\tabcZ\tadk\taroE\n1\t1\t1\t1\n2\t1\t1\t2\n3\t1\t1\t3\n", ui2));
    EXPECT_EQ(ui2.messages, std::vector<MessageBox>{Messages::FilePartiallyLoaded()});
    // The isolate name ST2 is built from the ST value of the second data line.
    EXPECT_EQ(small.At(2, 0), "ST2");
    EXPECT_EQ(ui2.statuses.back(), "");
}

TEST(ProfileGridHeading, SavesItsHeadingAndReadsBackTheSame) {
    RecordingFrontend ui;
    auto g = LociGrid();
    ASSERT_TRUE(g.LoadText("ST\tabcZ\tadk\taroE\tclonal_complex\n11\t2\t3\t4\tST-11 complex\n"
                           "8\t2\t3\t5\t\n",
                           ui));
    const std::string text = g.SaveText();
    // Saving writes the heading first, with Isolate and ST, puts the metadata column last, and
    // keeps ST8's empty metadata field.
    EXPECT_EQ(text, "Isolate\tST\tabcZ\tadk\taroE\tclonal_complex\r\n"
                    "ST11\t11\t2\t3\t4\tST-11 complex\r\n"
                    "ST8\t8\t2\t3\t5\t\r\n");
    TempDir dir;
    ASSERT_TRUE(g.SaveFile(dir.File("p.txt"), ui));
    auto back = LociGrid();
    ASSERT_TRUE(back.LoadFile(dir.File("p.txt"), ui));
    EXPECT_EQ(back.SaveText(), text);
    EXPECT_EQ(Row(back, 1), Row(g, 1));
    EXPECT_EQ(back.MetadataNames(), g.MetadataNames());
    EXPECT_EQ(MetadataRow(back, 1), (Cells{"ST-11 complex"}));

    // A table read without heading afterwards has no metadata and saves as it always did.
    ASSERT_TRUE(back.LoadText("x\t11\t1\t2\t3\r\n", ui));
    EXPECT_FALSE(back.HasHeading());
    EXPECT_EQ(back.MetadataColumns(), 0);
    EXPECT_EQ(back.SaveText(), "x\t11\t1\t2\t3\r\n");
}

TEST(ProfileGridHeading, APastedTableWithHeadingReplacesTheGrid) {
    RecordingFrontend ui;
    auto g = LociGrid();
    g.Set(4, 0, "typed");
    g.current = {3, 2};
    // A heading in the pasted text ignores the current cell: the table is loaded from row 1, and
    // the typed text in row 4 is cleared.
    ASSERT_TRUE(g.Paste("aroE\tadk\tabcZ\tST\r\n4\t3\t2\t11\r\n", ui));
    EXPECT_EQ(Row(g, 1), (Cells{"ST11", "11", "2", "3", "4"}));
    EXPECT_FALSE(g.RowHasData(4));
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
