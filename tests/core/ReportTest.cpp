#include "core/Report.h"

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"

#include <gtest/gtest.h>

namespace {

struct ReportFixture : ::testing::Test {
    TempDir dir;
    RecordingFrontend ui;
    long seconds = 43200;
    Report report{ui, dir.Path(), [this] { return seconds; }};
};

TEST_F(ReportFixture, AnchorIsTheFractionOfTheDayTimesAMillion) {
    struct Case {
        long seconds;
        const char* anchor;
    };
    for (const Case c : {Case{43200, "500000"}, Case{0, "0"}, Case{1, "11"}, Case{86399, "999988"},
                         Case{3600, "41666"}}) {
        seconds = c.seconds;
        EXPECT_EQ(report.NewAnchor(), c.anchor) << c.seconds;
    }
}

TEST_F(ReportFixture, TwoSectionsShareOneFileEachWithItsAnchor) {
    report.AddHTML("<h3>One</h3>", "111");
    report.AddHTML("line");
    EXPECT_TRUE(report.IsOpen());
    report.UpdateWeb("111");
    EXPECT_FALSE(report.IsOpen());
    report.AddHTML("<h3>Two</h3>", "222");
    report.UpdateWeb("222");

    EXPECT_EQ(dir.Read("~vextout.htm"), "<HTML>\r\n<a name=\"111\"></a><h3>One</h3>\r\nline\r\n"
                                        "<a name=\"222\"></a><h3>Two</h3>\r\n");
    ASSERT_EQ(ui.reportsShown.size(), 2u);
    EXPECT_EQ(ui.reportsShown[1], std::make_pair(dir.File("~vextout.htm"), std::string("222")));
    EXPECT_EQ(ui.statuses,
              (std::vector<std::string>{"Updating display ...", "", "Updating display ...", ""}));
}

TEST_F(ReportFixture, ClearDisplayStartsANewFile) {
    report.AddHTML("old");
    report.UpdateWeb("");
    report.Clear();
    EXPECT_FALSE(dir.Exists("~vextout.htm"));
    report.AddHTML("new");
    report.UpdateWeb("");
    EXPECT_EQ(dir.Read("~vextout.htm"), "<HTML>\r\nnew\r\n");
}

// A stop ends the section under way with what it left open closed, and a note that says what
// was written: the one the analysis gave, else the general one; a stop before any section writes
// a short one of its own. A section shown in the view mid-way (its file closed) is still the
// section under way.
TEST_F(ReportFixture, AStopClosesWhatTheSectionOpenedAndSaysWhatWasWritten) {
    struct Case {
        const char* name;
        bool sectionBegun;
        bool shownMidway;
        const char* note;
        std::string tail;
    };
    const std::string head =
        "<HTML>\r\n<a name=\"111\"></a><h3>One</h3>\r\n<table>\r\n<tr><td>a</td>\r\n";
    const Case cases[] = {
        {"InSection", true, false, "",
         "</tr></table>\r\n" + std::string(Report::kStoppedInSection) + "\r\n"},
        {"AfterAShownPart", true, true, "",
         "</tr></table>\r\n" + std::string(Report::kStoppedInSection) + "\r\n"},
        {"WithTheAnalysisNote", true, true, "Stopped by the user after 1 of 7 loci.",
         "</tr></table>\r\n<p><b>Stopped by the user after 1 of 7 loci.</b></p><hr>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report.Clear();
        report.AddHTML("<h3>One</h3>", "111");
        report.AddHTML("<table>");
        report.Opened("</table>");
        report.AddHTML("<tr><td>a</td>");
        report.Opened("</tr>");
        if (*c.note != '\0')
            report.SetStopNote(c.note);
        if (c.shownMidway)
            report.UpdateWeb("111");
        report.NoteStopped(c.sectionBegun);
        EXPECT_EQ(dir.Read("~vextout.htm"), head + c.tail);
        EXPECT_EQ(ui.reportsShown.back().second, "111");
    }

    // Before any section of the command: a section of its own, under a new anchor.
    report.Clear();
    seconds = 0;
    report.NoteStopped(false);
    EXPECT_EQ(dir.Read("~vextout.htm"),
              "<HTML>\r\n<a name=\"0\"></a>" + std::string(Report::kStoppedBeforeSection) + "\r\n");
}

// A section that ended without closing what it opened (a runtime error in a batch run) has it
// closed before the next section begins, and the next one starts without the other's note.
TEST_F(ReportFixture, TheNextSectionClosesWhatTheLastLeftOpen) {
    report.AddHTML("<h3>One</h3>", "111");
    report.AddHTML("<table>");
    report.Opened("</table>");
    report.AddHTML("<tr><td>a</td></tr>");
    report.SetStopNote("Stopped by the user after 1 of 2 loci.");
    report.AddHTML("<h3>Two</h3>", "222");
    report.NoteStopped(true);
    EXPECT_EQ(dir.Read("~vextout.htm"),
              "<HTML>\r\n<a name=\"111\"></a><h3>One</h3>\r\n<table>\r\n<tr><td>a</td></tr>\r\n"
              "</table>\r\n"
              "<a name=\"222\"></a><h3>Two</h3>\r\n" +
                  std::string(Report::kStoppedInSection) + "\r\n");
}

// A save covers the sections written when it began: one that ends while a later command writes
// (a PDF is written by the page, long after the click) leaves the new section unsaved.
TEST_F(ReportFixture, ASaveCoversTheSectionsWrittenWhenItBegan) {
    EXPECT_FALSE(report.HasUnsavedSections());
    report.AddHTML("<h3>One</h3>", "111");
    report.UpdateWeb("111");
    EXPECT_TRUE(report.HasUnsavedSections());
    const long atSave = report.SectionsWritten();
    report.AddHTML("<h3>Two</h3>", "222");
    report.AddHTML("a line of the section, no new section");
    report.MarkSaved(atSave);
    EXPECT_TRUE(report.HasUnsavedSections());
    // An older save finishing later takes nothing back.
    report.MarkSaved(report.SectionsWritten());
    report.MarkSaved(atSave);
    EXPECT_FALSE(report.HasUnsavedSections());
    report.AddHTML("<h3>Three</h3>", "333");
    EXPECT_TRUE(report.HasUnsavedSections());
    report.Clear();
    EXPECT_FALSE(report.HasUnsavedSections());
}

TEST_F(ReportFixture, UpdateWebWithoutAReportShowsNothing) {
    report.UpdateWeb("123");
    EXPECT_TRUE(ui.reportsShown.empty());
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Updating display ...", ""}));
}

TEST_F(ReportFixture, AnExistingFileIsAppendedTo) {
    dir.Write("~vextout.htm", "<HTML>\r\nearlier\r\n");
    report.AddHTML("later");
    report.UpdateWeb("");
    EXPECT_EQ(dir.Read("~vextout.htm"), "<HTML>\r\nearlier\r\nlater\r\n");
}

TEST(Report, AnUnwritableFolderIsARuntimeError) {
    RecordingFrontend ui;
    Report report(ui, "/nonexistent-folder/", [] { return 0L; });
    EXPECT_THROW(report.AddHTML("x"), AppError);
}

TEST(Report, StrainsSelectedHeading) {
    Workspace ws;
    SetLoci(ws, {"a"});
    std::vector<ProfileRow> rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back({"i" + std::to_string(i), 0, {1}});
    SetProfiles(ws, rows, false);
    for (int s = 13; s <= 50; ++s)
        ws.StrainSelected(s) = false;
    EXPECT_EQ(Report::StrainsSelectedHeading(ws), "<h4>12/50 strains selected </h4>");
}

} // namespace
