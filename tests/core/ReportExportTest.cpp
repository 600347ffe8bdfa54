/*
 * Tests ReportExport, which saves the temporary report page to a chosen file. It copies every
 * local file the page links to into a folder named after the file with "_files" added, under names
 * readable from the report's sections, and rewrites those links to point into that folder.
 * FindLocalLinks finds the links and gives each one's file, suffix and place in the page.
 * SaveReport does the save and returns an Outcome listing copied and missing files, or the path
 * that failed and why. TopOfSavedReport builds the provenance block put after the page's first
 * line. ReadableName derives a copy's name from the heading and reproduce line before its link.
 */
#include "core/ReportExport.h"

#include "TempDir.h"
#include "TestData.h"
#include "core/Reproduce.h"
#include "core/TextLines.h"
#include "core/Version.h"
#include "platform/Sha256.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A minimal but well-formed SVG, so copies can be compared byte for byte.
const std::string kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"/>)";

// A temporary folder holding the report and what it links to, and a folder to save into.
struct ReportExportFixture : ::testing::Test {
    TempDir temp;
    TempDir target;
    TempDir elsewhere;

    // The page is always written as ~vextout.htm in temp, which also serves as the temporary
    // folder SaveReport is given.
    ReportExport::Outcome Save(const std::string& page, const std::string& name) {
        temp.Write("~vextout.htm", page);
        return ReportExport::SaveReport(temp.File("~vextout.htm"), target.File(name), temp.Path());
    }
};

TEST_F(ReportExportFixture, FindsTheLinksToLocalFilesAsABrowserReadsThem) {
    // These files must exist for their links to count. The "gone.svg" case below shows a missing
    // picture is still reported.
    for (const char* name : {"~vext0001.svg", "~vext0002.svg", "~vext0003.ps", "~vext0004.nwk",
                             "my picture.svg", "a&b.svg", "notes.txt", "50%.svg", "u.svg"})
        temp.Write(name, "x");
    elsewhere.Write("tree.graphml", "x");
    elsewhere.Write("notes.txt", "x");
    // Path() ends with a separator, so a file name can be appended directly.
    const std::string t = temp.Path();
    const std::string e = elsewhere.Path();
    struct Case {
        const char* name;
        std::string page;
        std::string file; // "" = no link found
        std::string suffix;
        std::string value; // the value's text in the page
    };
    const Case cases[] = {
        {"absolute picture", "<img src=\"" + t + "~vext0001.svg\">", t + "~vext0001.svg", "",
         t + "~vext0001.svg"},
        {"relative, upper case, single quotes", "<IMG SRC='~vext0002.svg' ALT=x>",
         t + "~vext0002.svg", "", "~vext0002.svg"},
        {"unquoted", "<img border=0 src=u.svg>", t + "u.svg", "", "u.svg"},
        {"expanded view with a fragment", "<a href=\"~vext0003.ps#page2\">expanded view</a>",
         t + "~vext0003.ps", "#page2", "~vext0003.ps#page2"},
        {"file address with a query", "<a href=\"file://" + t + "~vext0004.nwk?v=1#x\">",
         t + "~vext0004.nwk", "?v=1#x", "file://" + t + "~vext0004.nwk?v=1#x"},
        {"file address on localhost", "<a href=\"file://localhost" + t + "~vext0004.nwk\">",
         t + "~vext0004.nwk", "", "file://localhost" + t + "~vext0004.nwk"},
        {"space as it stands", "<img src=\"" + t + "my picture.svg\">", t + "my picture.svg", "",
         t + "my picture.svg"},
        {"space escaped", "<img src=\"my%20picture.svg\">", t + "my picture.svg", "",
         "my%20picture.svg"},
        {"character reference", "<img src=\"a&amp;b.svg\">", t + "a&b.svg", "", "a&amp;b.svg"},
        {"percent sign in the name", "<img src=\"50%.svg\">", t + "50%.svg", "", "50%.svg"},
        {"any file in the temporary folder", "<a href=\"notes.txt\">", t + "notes.txt", "",
         "notes.txt"},
        {"a view outside the temporary folder", "<a href=\"" + e + "tree.graphml\">",
         e + "tree.graphml", "", e + "tree.graphml"},
        {"a missing picture", "<img src=\"" + e + "gone.svg\">", e + "gone.svg", "",
         e + "gone.svg"},
        {"other files elsewhere stay", "<a href=\"" + e + "notes.txt\">", "", "", ""},
        {"web address", "<a href=\"http://pubmlst.org/x.svg\">", "", "", ""},
        {"server-relative address", "<img src=\"//host/x.svg\">", "", "", ""},
        {"anchor in the page", "<a href=\"#500000\">", "", "", ""},
        {"embedded picture", "<img src=\"data:image/svg+xml,%3Csvg/%3E\">", "", "", ""},
        {"anchor without address", "<a name=\"500000\"></a>", "", "", ""},
        {"other tags", "<abbr href=\"u.svg\"><area href=\"u.svg\"><image src=\"u.svg\">", "", "",
         ""},
        {"file address on another host", "<a href=\"file://server/share/x.svg\">", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the cases: src of img and href of a are read in any letter case and with any
        // quoting, and names are decoded from %XX escapes and character references. A stray % is
        // kept as it is. Outside the temporary folder, a picture counts even when missing, and so
        // does a .graphml view, but other files do not. Web, server-relative, data and in-page
        // addresses and other tags give nothing.
        const auto links = ReportExport::FindLocalLinks(c.page, t, t);
        if (c.file.empty()) {
            EXPECT_TRUE(links.empty());
            continue;
        }
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].file, c.file);
        EXPECT_EQ(links[0].suffix, c.suffix);
        // begin and end bound the attribute value as written in the page, without its quotes, so a
        // save can replace exactly that span.
        EXPECT_EQ(c.page.substr(links[0].begin, links[0].end - links[0].begin), c.value);
    }
}

TEST_F(ReportExportFixture, SavedPageCarriesEveryLinkedFileInItsFolder) {
    temp.Write("~vext00AA.svg", kSvg);
    temp.Write("~vext00AA.wmf", "metafile");
    temp.Write("~vext00AB.ps", "%!PS");
    temp.Write("~vext00AC.nwk", "(a,b);");
    temp.Write("group 1.graphml", "<graphml/>");
    const std::string t = temp.Path();
    const std::string page =
        "<HTML>\r\n"
        "<a name=\"1\"></a><h3>BURST analysis</h3>\r\n"
        "<img src=\"" +
        t +
        "~vext00AA.svg\">\r\n"
        "<h4>Click for <a href=\"" +
        t +
        "~vext00AB.ps\">expanded view</a>"
        " (Postscript file).</h4>\r\n"
        "<a href=\"~vext00AC.nwk#tree\">tree</a> and "
        "<a href=\"file://" +
        t +
        "group%201.graphml?v=2\">graph</a>\r\n"
        "<IMG SRC='" +
        t +
        "~vext00AA.svg'>\r\n"
        "<a href=\"#1\">top</a> <a href=\"https://pubmlst.org/\">PubMLST</a>\r\n";
    const auto outcome = Save(page, "saved report.htm");
    // The failed path and error are printed only if the save fails.
    ASSERT_TRUE(outcome.saved) << outcome.failedPath << ": " << outcome.error;
    // A section without a reproduce line names its files after its heading.
    EXPECT_EQ(WithoutSavedTop(target.Read("saved report.htm")),
              "<HTML>\r\n"
              "<a name=\"1\"></a><h3>BURST analysis</h3>\r\n"
              "<img src=\"saved%20report_files/burst-analysis.svg\">\r\n"
              "<h4>Click for <a href=\"saved%20report_files/burst-analysis.ps\">expanded view</a>"
              " (Postscript file).</h4>\r\n"
              "<a href=\"saved%20report_files/burst-analysis.nwk#tree\">tree</a> and "
              "<a href=\"saved%20report_files/burst-analysis.graphml?v=2\">graph</a>\r\n"
              "<IMG SRC='saved%20report_files/burst-analysis.svg'>\r\n"
              "<a href=\"#1\">top</a> <a href=\"https://pubmlst.org/\">PubMLST</a>\r\n");
    // The .wmf is never linked, yet it is copied beside the .svg of the same name. The picture
    // linked twice is copied once. The section's heading gives every copy the name burst-analysis,
    // and the space in the target name is escaped as %20 in the rewritten links.
    EXPECT_EQ(outcome.copied, (std::vector<std::string>{"burst-analysis.svg", "burst-analysis.wmf",
                                                        "burst-analysis.ps", "burst-analysis.nwk",
                                                        "burst-analysis.graphml"}));
    EXPECT_TRUE(outcome.missing.empty());
    EXPECT_EQ(target.Read("saved report_files/burst-analysis.svg"), kSvg);
    EXPECT_EQ(target.Read("saved report_files/burst-analysis.wmf"), "metafile");
    EXPECT_EQ(target.Read("saved report_files/burst-analysis.ps"), "%!PS");
    EXPECT_EQ(target.Read("saved report_files/burst-analysis.nwk"), "(a,b);");
    EXPECT_EQ(target.Read("saved report_files/burst-analysis.graphml"), "<graphml/>");
    // No link into the temporary folder survives in the saved page.
    EXPECT_EQ(target.Read("saved report.htm").find(t), std::string::npos);

    // Saved again under another name, the copies are taken from the first save's folder; the
    // progress counts the links (five, one picture twice) from none to all.
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    // This time the source is the first saved page, so its relative links resolve against the
    // target folder. The five links are the picture (twice), the .ps, the .nwk and the .graphml.
    // The progress callback reports 0 of 5 before the first link and then once per link, six calls
    // in all.
    const auto again = ReportExport::SaveReport(
        target.File("saved report.htm"), target.File("second.html"), temp.Path(), {},
        [&](std::size_t done, std::size_t total) { progress.emplace_back(done, total); });
    ASSERT_TRUE(again.saved);
    EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::size_t>>{
                            {0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(target.Read("second_files/burst-analysis.ps"), "%!PS");
    EXPECT_NE(target.Read("second.html").find("<img src=\"second_files/burst-analysis.svg\">"),
              std::string::npos);
    // And over itself, nothing changes.
    const std::string saved = target.Read("second.html");
    // Saving a page over itself must keep its copies and not grow a second top block.
    ASSERT_TRUE(ReportExport::SaveReport(target.File("second.html"), target.File("second.html"),
                                         temp.Path())
                    .saved);
    EXPECT_EQ(target.Read("second.html"), saved);
    EXPECT_EQ(target.Read("second_files/burst-analysis.svg"), kSvg);
    // The top block is there once.
    EXPECT_EQ(saved.find("<head>"), saved.rfind("<head>"));
}

// A missing file in the temporary folder keeps its own name and still points into r_files. A
// missing file elsewhere keeps its original address. Both are listed as missing, and with nothing
// copied no folder is made.
TEST_F(ReportExportFixture, MissingFilesInTheTemporaryFolderStillPointIntoTheNewFolder) {
    const std::string t = temp.Path();
    const std::string e = elsewhere.Path();
    const auto outcome = Save("<HTML>\r\n<img src=\"" + t +
                                  "~vext0009.svg\">\r\n"
                                  "<img src=\"" +
                                  e + "x.svg\">\r\n",
                              "r.htm");
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(WithoutSavedTop(target.Read("r.htm")),
              "<HTML>\r\n<img src=\"r_files/~vext0009.svg\">\r\n<img src=\"" + e + "x.svg\">\r\n");
    EXPECT_EQ(outcome.missing, (std::vector<std::string>{t + "~vext0009.svg", e + "x.svg"}));
    EXPECT_TRUE(outcome.copied.empty());
    EXPECT_FALSE(target.Exists("r_files"));
}

TEST_F(ReportExportFixture, FilesOfOneNameFromTwoFoldersAreKeptApart) {
    fs::create_directory(temp.File("sub"));
    temp.Write("tree.svg", kSvg);
    temp.Write("sub/tree.svg", "other");
    temp.Write("sub/Tree_2.svg", "third");
    const auto outcome =
        Save("<img src=\"tree.svg\"><img src=\"sub/tree.svg\"><img src=\"tree.svg\">"
             "<img src=\"sub/Tree_2.svg\">",
             "r.htm");
    ASSERT_TRUE(outcome.saved);
    // tree.svg is linked twice and reuses one copy. sub/tree.svg becomes tree_2. Then
    // sub/Tree_2.svg clashes with tree_2 when letter case is ignored, so it becomes Tree_2_2.
    EXPECT_EQ(WithoutSavedTop(target.Read("r.htm")),
              "<img src=\"r_files/tree.svg\"><img src=\"r_files/tree_2.svg\">"
              "<img src=\"r_files/tree.svg\"><img src=\"r_files/Tree_2_2.svg\">");
    EXPECT_EQ(outcome.copied, (std::vector<std::string>{"tree.svg", "tree_2.svg", "Tree_2_2.svg"}));
    EXPECT_EQ(target.Read("r_files/tree_2.svg"), "other");
    EXPECT_EQ(target.Read("r_files/Tree_2_2.svg"), "third");
}

TEST_F(ReportExportFixture, APageWithoutLinksMakesNoFolder) {
    const std::string page = "<HTML>\r\n<a name=\"5\"></a><h3>%GC Content</h3>\r\n";
    ASSERT_TRUE(Save(page, "plain.htm").saved);
    EXPECT_EQ(WithoutSavedTop(target.Read("plain.htm")), page);
    EXPECT_FALSE(target.Exists("plain_files"));
    // The extension is dropped before "_files" is added, and a name with no extension gets
    // "_files" straight on.
    EXPECT_EQ(ReportExport::FilesFolderName("/x/y/report.html"), "report_files");
    EXPECT_EQ(ReportExport::FilesFolderName("report"), "report_files");
}

TEST_F(ReportExportFixture, FailuresNameWhatCouldNotBeWritten) {
    // A full disk.
    temp.Write("~vextout.htm", "<HTML>\r\n");
    // /dev/full accepts the open but fails the write, so the failure shows up when the data is
    // written.
    auto outcome = ReportExport::SaveReport(temp.File("~vextout.htm"), "/dev/full", temp.Path());
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.failedPath, "/dev/full");
    EXPECT_FALSE(outcome.error.empty());

    // A folder that does not exist.
    outcome = ReportExport::SaveReport(temp.File("~vextout.htm"), target.File("no/such.htm"),
                                       temp.Path());
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.failedPath, target.File("no/such.htm"));

    // A file where the pictures' folder would go.
    temp.Write("~vext0001.svg", kSvg);
    target.Write("r_files", "in the way");
    outcome = Save("<img src=\"~vext0001.svg\">", "r.htm");
    EXPECT_FALSE(outcome.saved);
    // A plain file named r_files blocks the folder. The save reports that path and leaves the
    // file's content alone.
    EXPECT_EQ(outcome.failedPath, target.File("r_files"));
    EXPECT_EQ(target.Read("r_files"), "in the way");

    // A report that is not there.
    outcome = ReportExport::SaveReport(temp.File("nothing.htm"), target.File("x.htm"), temp.Path());
    EXPECT_FALSE(outcome.saved);
    // With no source page, the failed path is the source and nothing is written at the target.
    EXPECT_EQ(outcome.failedPath, temp.File("nothing.htm"));
    EXPECT_FALSE(target.Exists("x.htm"));
}

// Saving over an earlier report: the page and its pictures are replaced whole, and nothing of the
// writing (no half-written or temporary file) stays beside them.
TEST_F(ReportExportFixture, SavingAgainReplacesThePageAndItsFilesWhole) {
    temp.Write("~vext0001.svg", kSvg);
    ASSERT_TRUE(Save("<h3>Tree</h3>First<img src=\"~vext0001.svg\">", "r.htm").saved);
    temp.Write("~vext0001.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    ASSERT_TRUE(Save("<h3>Tree</h3>Second<img src=\"~vext0001.svg\">", "r.htm").saved);
    EXPECT_EQ(WithoutSavedTop(target.Read("r.htm")),
              "<h3>Tree</h3>Second<img src=\"r_files/tree.svg\">");
    // The second save replaces both the page and the copy.
    EXPECT_EQ(target.Read("r_files/tree.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(target.Path()))
        names.push_back(fs::relative(entry.path(), target.Path()).string());
    std::sort(names.begin(), names.end());
    // Walking the target folder shows only the page, the folder and the one copy, with no leftover
    // temporary or part-written file.
    EXPECT_EQ(names, (std::vector<std::string>{"r.htm", "r_files", "r_files/tree.svg"}));
}

// The top of a saved report: its head, the program, the date, the species with its loci and every
// file the sections' commands read, with its size and digest (or that it was not found).
TEST_F(ReportExportFixture, TheTopBlockListsProgramSpeciesAndInputFiles) {
    temp.Write("isolates.txt", "NM1\t1\t1\t2\r\n");
    const std::string table = temp.File("isolates.txt");
    const std::string gone = temp.File("gone.fas");
    const std::string page =
        "<HTML>\r\n<a name=\"1\"></a><h3>UPGMA Tree</h3>\r\n" +
        Reproduce::NoteLine("tavrin-batch --profiles " + table + " --sequences " + gone +
                            " --run upgma") +
        "\r\n<a name=\"2\"></a><h3>BURST analysis</h3>\r\n" +
        Reproduce::NoteLine("tavrin-batch --profiles " + table + " --run burst") + "\r\n";
    // The species has markup characters so the block's escaping can be seen. The date is passed in
    // rather than read from the clock, which keeps the expected text fixed.
    const ReportExport::Provenance provenance{
        "Neisseria <meningitidis>", {"abcZ", "adk"}, "2026-12-13 01:00 UTC"};
    EXPECT_EQ(
        SplitLines(ReportExport::TopOfSavedReport(page, provenance)),
        (std::vector<std::string>{
            "<head><meta charset=\"utf-8\"><title>Tavrin report: Neisseria "
            "&lt;meningitidis&gt;</title></head>",
            "<div class=\"provenance\"><h2>Tavrin report: Neisseria &lt;meningitidis&gt;</h2>",
            "<p>Tavrin " + Program::VersionText() +
                ", saved 2026-12-13 01:00 UTC.<br>Species: <i>Neisseria "
                "&lt;meningitidis&gt;</i>; loci: abcZ, adk.</p>",
            "<table class=\"inputs\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
            "<tr><th>Input file</th><th>Bytes</th><th>SHA-256</th></tr>",
            "<tr class=\"input\"><td>" + table + "</td><td>11</td><td><code>" +
                Sha256::OfText("NM1\t1\t1\t2\r\n") + "</code></td></tr>",
            "<tr class=\"input\"><td>" + gone + "</td><td colspan=\"2\">not found</td></tr>",
            "</table><hr></div>"}));
    // A save puts it after the page's first line.
    temp.Write("~vextout.htm", page);
    ASSERT_TRUE(ReportExport::SaveReport(temp.File("~vextout.htm"), target.File("r.htm"),
                                         temp.Path(), provenance)
                    .saved);
    EXPECT_EQ(target.Read("r.htm"),
              "<HTML>\r\n" + ReportExport::TopOfSavedReport(page, provenance) + page.substr(8));
}

TEST(ReadableNames, NameTheAnalysisGroupAndView) {
    const std::string burst = "<a name=\"1\"></a><h3>BURST analysis</h3>\r\n" +
                              Reproduce::NoteLine("tavrin-batch --run burst:group=6") +
                              "\r\n<h4>Group: 12 (3 isolates)</h4>";
    const std::string defaultBurst = "<h3>BURST analysis</h3>\r\n" +
                                     Reproduce::NoteLine("tavrin-batch --run burst") +
                                     "\r\n<h4>Group: 3 (3 isolates)</h4>";
    const std::string upgma = "<h3>BURST analysis</h3><h4>Group: 2 (2 isolates)</h4>\r\n"
                              "<h3>UPGMA Tree</h3>\r\n" +
                              Reproduce::NoteLine("tavrin-batch --run upgma:st=1") + "\r\n";
    struct Case {
        const char* name;
        std::string before;
        bool picture;
        std::string file;
        std::string readable;
    };
    const Case cases[] = {
        {"group picture", burst, true, "/t/~vext1A2B.svg", "burst-gd6-group-12.svg"},
        {"expanded view", burst, false, "/t/~vext1A2C.PS", "burst-gd6-group-12-expanded.ps"},
        {"network", burst.substr(0, burst.find("<h4>")), false, "/t/~vext0001.graphml",
         "burst-gd6.graphml"},
        {"default group definition from the loci", defaultBurst, true, "/t/~vext1.svg",
         "burst-gd5-group-3.svg"},
        {"tree, after another section's group", upgma, true, "/t/~vext2.svg", "upgma.svg"},
        {"newick", upgma, false, "/t/~vext2.nwk", "upgma.nwk"},
        {"heading without a reproduce line", "<h3>Max Chi-squared</h3>", true, "/t/~vext3.svg",
         "max-chi-squared.svg"},
        {"outside any section", "<HTML>", true, "/t/picture.svg", "picture.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is 7. With it, a BURST line without group= gives gd5, while group=6
        // gives gd6. The group number comes from the latest h4 under the current h3, so a group
        // heading from an earlier section is ignored. A non-picture with a group adds "-expanded",
        // extensions are lowered, and options such as st=1 are not named. A heading alone gives
        // its slug, and outside any section the file keeps its own name.
        EXPECT_EQ(ReportExport::ReadableName(c.before, c.picture, c.file, 7), c.readable);
    }
}

} // namespace
