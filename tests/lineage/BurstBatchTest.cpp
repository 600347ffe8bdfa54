/*
 * Runs the burst analysis through the batch runner on profile tables and checks the HTML report
 * and the files it leaves behind. Each test gets a fresh application folder, set up with the
 * genetic code and the burst libraries, and a temp folder where the run writes "~vextout.htm".
 * Options builds a batch with a single burst run from the given keys. ExpectGroupsOfTheProfiles
 * compares the groups parsed from the report with connected components computed by union-find over
 * the same profiles. Other tests cover run-only drawing keys, malformed keys, the GraphML copy,
 * refusals, and how large the temporary files grow on a full scheme.
 */
#include "BurstTestSupport.h"
#include "MlstData.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchRunner.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/TextLines.h"
#include "lineage/BURST.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// A profile table from the test data; the larger schemes under kRealData are optional, and tests
// needing them skip when they are absent.
const std::string kSubset = std::string(TAVRIN_TEST_DATA) + "/lineage/neisseria_first1500.txt";
const std::string kRealData = TAVRIN_MLST_DATA;

// Every test gets its own pair of TempDirs, so one test's report never shows up in another; err is
// printed whenever a run fails.
struct BurstBatch : ::testing::Test {
    TempDir app;
    TempDir temp;
    std::ostringstream out;
    std::ostringstream err;

    // Every run uses this folder as its application directory, so it must be filled before any
    // test starts.
    void SetUp() override {
        CopyGeneticCode(app.Path());
        LinkBurstLibraries(app.Path());
    }

    // includeST is on because the analysis refuses tables without the ST column, as
    // NeedsTheStColumn shows.
    BatchOptions Options(const std::string& profiles, KeyValues keys) {
        BatchOptions o;
        o.appDir = app.Path();
        o.tempDir = temp.Path();
        o.profiles = profiles;
        o.includeST = true;
        o.maxIsolates = 32766;
        o.runs = {{"burst", std::move(keys)}};
        return o;
    }

    // The report is always read back from the temp folder, not the application folder.
    std::vector<std::string> Report() const { return FileLines(temp.File("~vextout.htm")); }

    // Runs the analysis on a profile table and checks its groups against connected components
    // computed here from the profiles.
    void ExpectGroupsOfTheProfiles(const std::string& profiles, int groupDefinition,
                                   KeyValues keys) {
        // A failing ASSERT here returns from this helper only; the calling test carries on.
        ASSERT_EQ(RunBatch(Options(profiles, std::move(keys)), out, err), kBatchDone) << err.str();
        const auto reported = GroupsInReport(Report());
        const auto expected = ComponentsByUnionFind(ReadProfileTable(profiles), groupDefinition);
        // Guards against an empty expectation, which would make the equality checks below pass
        // without testing anything.
        ASSERT_FALSE(expected.groups.empty());
        // Comparing counts first gives a short message on mismatch before the full group lists are
        // diffed.
        EXPECT_EQ(reported.groups.size(), expected.groups.size());
        EXPECT_EQ(reported.groups, expected.groups);
        EXPECT_EQ(reported.singletons, expected.singletons);
    }
};

TEST_F(BurstBatch, GroupsOfRealProfilesAreTheConnectedComponents) {
    ExpectGroupsOfTheProfiles(kSubset, 6, {{"group", "6"}});
    // Every group with a founder has its pictures.
    const auto lines = Report();
    const auto views = std::count(lines.begin(), lines.end(), "<h4>Summary view:</h4>");
    const auto pictures = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        // rfind with position 0 is a starts-with test.
        return l.rfind("<img src=\"", 0) == 0;
    });
    const auto pages = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("<h4>Click for <a href=\"", 0) == 0;
    });
    // Each summary view should come with exactly one picture and one link to its page; more than
    // ten views shows the count is not trivially small.
    EXPECT_GT(views, 10);
    EXPECT_EQ(pictures, views);
    EXPECT_EQ(pages, views);
}

TEST_F(BurstBatch, WithoutAGroupKeyTheDialogsStartingValueIsUsed) {
    // Seven loci: the dialog starts at 5.
    ExpectGroupsOfTheProfiles(kSubset, 5, {});
}

TEST_F(BurstBatch, LargerRealSchemesWhenPresent) {
    if (!std::filesystem::exists(kRealData + "/saureus/isolates_all_sts.txt"))
        GTEST_SKIP() << MlstDataMissing(kRealData);
    // The first few thousand STs of a scheme: all pairs are compared here.
    for (const char* scheme : {"saureus", "campylobacter"}) {
        SCOPED_TRACE(scheme);
        const std::string table = temp.File(std::string(scheme) + ".txt");
        {
            std::ifstream in(kRealData + "/" + scheme + "/isolates_all_sts.txt", std::ios::binary);
            std::ofstream outFile(table, std::ios::binary);
            std::string line;
            // Only the first 4000 lines are copied, which keeps the all-pairs comparison in the
            // test fast.
            for (int i = 0; i < 4000 && std::getline(in, line); ++i)
                outFile << line << '\n';
        }
        ExpectGroupsOfTheProfiles(table, 4, {{"group", "4"}});
        // Removing the report means the next scheme's checks read that scheme's report, not a
        // leftover.
        std::filesystem::remove(temp.File("~vextout.htm"));
    }
}

TEST_F(BurstBatch, DrawingKeysHoldForTheRunOnly) {
    Settings::CreateWithDefaults(app.File("vext.ini"));
    // The stored SLVLink differs from the run's slvlink of 255, so the drawn stroke shows which
    // value the run used.
    IniFile::INISetValue(app.File("vext.ini"), "BURST", "SLVLink", "65280");
    ASSERT_EQ(
        RunBatch(
            Options(kSubset,
                    {{"group", "6"}, {"slvlink", "255"}, {"slvstyle", "0"}, {"displaydlv", "0"}}),
            out, err),
        kBatchDone)
        << err.str();
    const auto lines = Report();
    const auto picture = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("<img src=\"", 0) == 0;
    });
    ASSERT_NE(picture, lines.end());
    std::string svg;
    // Strips the 10 characters of the `<img src="` prefix and the 2 closing characters, leaving
    // the SVG path.
    ASSERT_TRUE(ReadWholeFile(picture->substr(10, picture->size() - 12), svg));
    EXPECT_NE(svg.find("stroke=\"#ff0000\""), std::string::npos);
    // With displaydlv=0, the legend has no DLV Link entry.
    EXPECT_EQ(svg.find(">DLV Link<"), std::string::npos);
    // The stored settings are those of the dialog, untouched by the run.
    EXPECT_EQ(IniFile::IniGetValue(app.File("vext.ini"), "BURST", "SLVLink", ""), "65280");
    // DisplayDLV is never written, so the "none" default comes back.
    EXPECT_EQ(IniFile::IniGetValue(app.File("vext.ini"), "BURST", "DisplayDLV", "none"), "none");
}

TEST_F(BurstBatch, MalformedKeysAreUsageErrors) {
    // Each spec has one bad key or value and must fail at parsing; the valid spec below, with
    // three keys, parses with status 0.
    for (const char* run : {"burst:group=six", "burst:slvlink=-1", "burst:slvstyle=5",
                            "burst:displayslv=yes", "burst:colour=1", "burst:graphml="}) {
        SCOPED_TRACE(run);
        const char* argv[] = {"tavrin-batch", "--run", run};
        EXPECT_EQ(ParseBatchCommandLine(3, argv).exitStatus, kBatchUsage);
    }
    const char* argv[] = {"tavrin-batch", "--run", "burst:group=6,dlvst=13107200,displayslv=0"};
    EXPECT_EQ(ParseBatchCommandLine(3, argv).exitStatus, 0);
}

// "graphml=FILE" copies the run's network there as well; a file that cannot be written is told,
// after the report is complete.
TEST_F(BurstBatch, GraphmlKeyCopiesTheNetwork) {
    const std::string copy = temp.File("network.graphml");
    ASSERT_EQ(RunBatch(Options(kSubset, {{"group", "6"}, {"graphml", copy}}), out, err), kBatchDone)
        << err.str();
    std::string text;
    ASSERT_TRUE(ReadWholeFile(copy, text));
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graphml ", 0), 0u);
    EXPECT_TRUE(text.ends_with("</graph>\n</graphml>\n"));

    std::filesystem::remove(temp.File("~vextout.htm"));
    // The folder does not exist, so writing the copy fails.
    const std::string unwritable = temp.File("no such folder/network.graphml");
    EXPECT_EQ(RunBatch(Options(kSubset, {{"group", "6"}, {"graphml", unwritable}}), out, err),
              kBatchRefused);
    // The run is refused, but the error names the path and the report is still complete.
    EXPECT_NE(err.str().find(unwritable), std::string::npos) << err.str();
    EXPECT_TRUE(temp.Exists("~vextout.htm"));
}

TEST_F(BurstBatch, GroupDefinitionBeyondTheLociIsRefused) {
    // A group definition of 8 exceeds the table's seven loci; the run is refused before any report
    // is written.
    EXPECT_EQ(RunBatch(Options(kSubset, {{"group", "8"}}), out, err), kBatchRefused);
    EXPECT_NE(err.str().find("Invalid group definition"), std::string::npos);
    EXPECT_FALSE(temp.Exists("~vextout.htm"));
}

TEST_F(BurstBatch, NeedsTheStColumn) {
    auto o = Options(kSubset, {{"group", "6"}});
    o.profiles =
        std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/isolates_small_nost.txt";
    // The table has no ST column, and includeST is off to match.
    o.includeST = false;
    EXPECT_EQ(RunBatch(o, out, err), kBatchRefused);
    EXPECT_NE(err.str().find("Cannot run burst"), std::string::npos);
}

// The run that once left 800 MB behind: every Neisseria ST at the dialog's starting group
// definition, with its group of 13,000 STs. The GraphML network grows with the pairs of variants
// (900,000 here) and is bounded per element; everything else stays within a fixed bound.
TEST_F(BurstBatch, TemporaryFilesOfEveryNeisseriaStStaySmall) {
    const std::string table = kRealData + "/neisseria/isolates_all_sts.txt";
    if (!std::filesystem::exists(table))
        GTEST_SKIP() << MlstDataMissing(kRealData);
    {
        ASSERT_EQ(RunBatch(Options(table, {{"group", "5"}}), out, err), kBatchDone) << err.str();
        std::uintmax_t others = 0;
        std::uintmax_t graph = 0;
        std::string graphPath;
        // Sizes are summed by extension; graphPath keeps the last .graphml found.
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
            if (entry.path().extension() == ".graphml") {
                graph += entry.file_size();
                graphPath = entry.path().string();
            } else {
                others += entry.file_size();
            }
        }
        // 64u << 20 is 64 MiB for all non-GraphML files together.
        EXPECT_LT(others, 64u << 20);
        std::string text;
        ASSERT_TRUE(ReadWholeFile(graphPath, text));
        std::size_t elements = 0;
        for (const char* tag : {"<node ", "<edge "})
            for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
                ++elements;
        EXPECT_GT(elements, 19242u);
        // At most 80 bytes per node or edge on average, so the GraphML size follows the element
        // count.
        EXPECT_LT(graph, 80 * elements);
    }
}

} // namespace
