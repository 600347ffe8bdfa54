// --replay: a saved report is got again from the commands under its sections' headings, on the
// same input files, which are checked first.
#include "batch/Replay.h"

#include "BurstTestSupport.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchRunner.h"
#include "core/TextLines.h"
#include "platform/Sha256.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const std::string kExample = std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/";
const std::vector<std::string> kLoci{"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};

// The four folders keep the settings, the scratch files, the copied inputs and the saved report
// apart, so a replay reads only what SaveReport left in data and target.
struct Replay : ::testing::Test {
    TempDir app;
    TempDir temp;
    TempDir data; // the input files, a copy that a test may change
    TempDir target;
    std::ostringstream out;
    std::ostringstream err;

    // Must run before SaveReport. isolates_small.txt is copied under the name isolates.txt, which
    // InputLines and the tests expect.
    void SetUp() override {
        CopyGeneticCode(app.Path());
        LinkBurstLibraries(app.Path());
        std::filesystem::copy_file(kExample + "isolates_small.txt", data.File("isolates.txt"));
        for (const auto& locus : kLoci)
            std::filesystem::copy_file(kExample + locus + ".fas", data.File(locus + ".fas"));
    }

    // Sawyer's test, the homoplasy test, a UPGMA tree and BURST groups of the example, with two
    // isolates left out and the reading frames detected, saved as report.htm.
    void SaveReport() {
        BatchOptions o;
        o.appDir = app.Path();
        o.tempDir = temp.Path();
        o.seed = 20261213;
        o.profiles = data.File("isolates.txt");
        o.includeST = true;
        for (const auto& locus : kLoci)
            o.sequences.push_back(data.File(locus + ".fas"));
        // Two deselected isolates out of 60 give the "58/60 strains selected" line that the UPGMA
        // test alters.
        o.deselect = {"NM0001", "NM0002"};
        o.frames = FramesOption{true, {}};
        o.runs = {{"sawyers", {{"trials", "1000"}}},
                  {"homoplasy", {}},
                  {"upgma", {}},
                  {"burst", {{"group", "5"}}}};
        // ReplayLines reads the report back from this path.
        o.reportCopy = target.File("report.htm");
        ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
    }

    // Replays the saved report with the same application folder and checks the status. Both
    // streams are printed on a mismatch, and only the standard output is returned, split into
    // lines.
    std::vector<std::string> ReplayLines(int expectedStatus) {
        std::ostringstream replayOut;
        std::ostringstream replayErr;
        EXPECT_EQ(ReplayReport(target.File("report.htm"), app.Path(), replayOut, replayErr),
                  expectedStatus)
            << replayOut.str() << replayErr.str();
        return SplitLines(replayOut.str());
    }

    // Gives one line for the isolate table and one for each of the seven loci, in that order,
    // eight in all. For the changed file only the "CHANGED: " prefix is built, since its sizes and
    // digests are compared by the caller.
    std::vector<std::string> InputLines(const std::string& changed = "") const {
        std::vector<std::string> lines;
        auto line = [&](const std::string& name) {
            const std::string path = data.File(name);
            lines.push_back("Input " + path + ": " + (name == changed ? "CHANGED: " : "unchanged"));
        };
        line("isolates.txt");
        for (const auto& locus : kLoci)
            line(locus + ".fas");
        return lines;
    }
};

// Expected: the eight input lines, then one line per run in SaveReport's order, then the summary.
TEST_F(Replay, EverySectionOfASavedReportComesOutTheSame) {
    SaveReport();
    std::vector<std::string> expected = InputLines();
    for (const char* section :
         {"Section 1 (Sawyer's Test): same numbers", "Section 2 (Homoplasy Test): same numbers",
          "Section 3 (UPGMA Tree): same numbers", "Section 4 (BURST analysis): same numbers",
          "The replay gave the same numbers in every section."})
        expected.push_back(section);
    EXPECT_EQ(ReplayLines(kBatchDone), expected);
}

TEST_F(Replay, SaysWhichInputFileChanged) {
    SaveReport();
    // One isolate's adk allele changes: the file keeps its size, not its digest.
    std::string table = data.Read("isolates.txt");
    // Changing the 6 to a 7 keeps the byte count, so the old and new sizes on the CHANGED line are
    // both table.size().
    const std::string row = "NM0003\t2253\t2\t6\t";
    const std::size_t at = table.find(row);
    ASSERT_NE(at, std::string::npos);
    table.replace(at, row.size(), "NM0003\t2253\t2\t7\t");
    data.Write("isolates.txt", table);
    const auto lines = ReplayLines(kBatchRefused);
    ASSERT_GE(lines.size(), 8u);
    // Only the start of the line is checked, up to the old digest, which the test does not know.
    // rfind(..., 0) == 0 means the line begins with that text.
    const auto digest = Sha256::OfFile(data.File("isolates.txt"));
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(lines[0].rfind("Input " + data.File("isolates.txt") + ": CHANGED: " +
                                 std::to_string(table.size()) + " bytes, SHA-256 " + digest->hex +
                                 " (was " + std::to_string(table.size()) + " bytes, SHA-256 ",
                             0),
              0u)
        << lines[0];
    const auto unchanged = InputLines("isolates.txt");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 8),
              std::vector<std::string>(unchanged.begin() + 1, unchanged.end()));
    EXPECT_EQ(lines.back(), "The replay did not give the same results.");
}

TEST_F(Replay, ASectionWhoseNumbersDifferIsNamed) {
    SaveReport();
    // The saved UPGMA section is altered as if another run had given another tree.
    std::string page = target.Read("report.htm");
    const std::size_t upgma = page.find("<h3>UPGMA Tree</h3>");
    ASSERT_NE(upgma, std::string::npos);
    // The search starts at the UPGMA heading so that another section's count is not hit. Offset 4
    // skips "<h4>", so "58" becomes "57".
    const std::size_t selected = page.find("<h4>58/60 strains selected </h4>", upgma);
    ASSERT_NE(selected, std::string::npos);
    page.replace(selected + 4, 2, "57");
    target.Write("report.htm", page);
    const auto lines = ReplayLines(kBatchRefused);
    // 8 input lines, 4 section lines and 1 summary make 13, so the third section is at index 8 + 2
    // = 10.
    ASSERT_EQ(lines.size(), 8u + 5u);
    EXPECT_EQ(lines[10], "Section 3 (UPGMA Tree): DIFFERENT: line 2 of the section: saved "
                         "\"<h4>57/60 strains selected </h4>\", replayed \"<h4>58/60 strains "
                         "selected </h4>\"");
    EXPECT_EQ(lines[11], "Section 4 (BURST analysis): same numbers");
}

// a and b differ only in anchor number, the Reproduce block, image source, temporary path,
// timestamp and line ends. Their equal results show that ComparableSection drops or evens out each
// of these. The last check shows the heading alone does not make two sections equal.
TEST(ReplayComparison, LeavesOutAnchorsTemporaryNamesLinksAndDates) {
    const std::string a =
        "<a name=\"1234\"></a><h3>UPGMA Tree</h3>\r\n"
        "<details class=\"reproduce\"><summary>Reproduce</summary><code>x"
        "</code></details>\r\n"
        "<img src=\"report_files/upgma.svg\">\r\n"
        "written to /tmp/tavrin-batch-x1/~vext1A2B.tmp on 2026-12-13 01:02:03\r\n";
    const std::string b = "<a name=\"98765\"></a><h3>UPGMA Tree</h3>\n"
                          "<img src=\"/tmp/t/~vext0001.svg\">\n"
                          "written to /tmp/other/~vext9999.tmp on 2025-01-01 23:59:59\n";
    EXPECT_EQ(ComparableSection(a), ComparableSection(b));
    EXPECT_NE(ComparableSection(a), ComparableSection("<h3>UPGMA Tree</h3>\n<p>1</p>\n"));
}

} // namespace
