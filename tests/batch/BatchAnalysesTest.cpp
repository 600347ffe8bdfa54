// Every analysis of the menus runs from the batch tool on the bundled example, with the log and
// report lines the window gives, and the files written with out=FILE are what the viewer's Save
// would write.
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRunner.h"
#include "convert/ConvertFormat.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

const std::string kExample = std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/";

struct BatchAnalysesTest : ::testing::Test {
    TempDir app;
    TempDir temp;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override { CopyGeneticCode(app.Path()); }
    BatchOptions WithExample(bool sequences) {
        BatchOptions o;
        o.appDir = app.Path();
        o.tempDir = temp.Path();
        o.seed = 12345;
        o.profiles = kExample + "isolates_small.txt";
        o.includeST = true;
        if (sequences)
            for (const char* locus : {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"})
                o.sequences.push_back(kExample + locus + ".fas");
        return o;
    }
    bool ReportHas(const std::string& line) const {
        const auto lines = FileLines(temp.File("~vextout.htm"));
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(line) != std::string::npos; });
    }
};

TEST_F(BatchAnalysesTest, EachAnalysisWritesItsSectionAndLogLine) {
    struct Case {
        const char* name;
        RunRequest run;
        bool sequences;
        const char* logLine;
        const char* reportLine;
    };
    const Case cases[] = {
        {"Upgma",
         {"upgma", {}},
         false,
         "UPGMA cluster analysis performed (60 isolates).",
         "<h3>UPGMA Tree</h3>"},
        {"UpgmaPlainLabels",
         {"upgma", {{"st", "0"}, {"profiles", "0"}}},
         false,
         "UPGMA cluster analysis performed (60 isolates).",
         "Newick file of this tree"},
        {"IndexOfAssociation",
         {"ia", {}},
         false,
         "Index of Association calculated (60 isolates).",
         "<h3>Index of Association</h3>"},
        {"DsDn",
         {"dnds", {}},
         true,
         "dS/dN calculations performed (60 isolates).",
         "<h3>Synonymous and Non-Synonymous Substitutions</h3>"},
        // Both passes: the heading is the first pass's, the log line (spelled as the program
        // writes it) comes at the end of the second.
        {"Homoplasy",
         {"homoplasy", {{"se", "0.80"}}},
         true,
         "Homplasy Test performed.",
         "<h3>Homoplasy Test</h3>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseTemp;
        auto o = WithExample(c.sequences);
        o.tempDir = caseTemp.Path();
        o.runs = {c.run};
        out.str("");
        err.str("");
        ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
        if (c.logLine != nullptr) {
            EXPECT_NE(out.str().find(c.logLine), std::string::npos) << out.str();
        }
        const auto lines = FileLines(caseTemp.File("~vextout.htm"));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(c.reportLine) != std::string::npos;
        }));
    }
}

TEST_F(BatchAnalysesTest, NewickCopyGoesWhereAsked) {
    auto o = WithExample(false);
    o.runs = {{"upgma", {{"newick", temp.File("tree.nwk")}}}};
    ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
    const std::string tree = temp.Read("tree.nwk");
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree.find('('), 0u);
    EXPECT_NE(tree.find("NM0001"), std::string::npos);
}

// out=FILE holds exactly the bytes the viewer's Save writes of the unchanged text.
TEST_F(BatchAnalysesTest, FilesWrittenWithOutAreWhatTheViewerSaves) {
    auto distances = WithExample(false);
    distances.runs = {{"distance-matrix", {{"out", temp.File("d.nex")}}}};
    ASSERT_EQ(RunBatch(distances, out, err), kBatchDone) << err.str();
    const std::string d = temp.Read("d.nex");
    EXPECT_EQ(d.rfind("#NEXUS\r\n", 0), 0u);
    EXPECT_EQ(ConvertFormat::SavedFileText(ConvertFormat::ViewerText(d)), d);
    EXPECT_NE(out.str().find("Distance matrix calculated (NEXUS file format)."), std::string::npos);

    for (const char* format : {"nexus", "mega"}) {
        SCOPED_TRACE(format);
        BatchOptions o;
        o.appDir = app.Path();
        o.tempDir = temp.Path();
        o.singleLocus = {"gdh", kExample + "gdh.fas"};
        o.deselect = {"gdh2", "GDH4"};
        const std::string file = temp.File(std::string("c.") + format);
        o.runs = {{format, {{"out", file}}}};
        ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
        const std::string written = temp.Read(std::string("c.") + format);
        EXPECT_EQ(ConvertFormat::SavedFileText(ConvertFormat::ViewerText(written)), written);
        EXPECT_EQ(written.find(">gdh2"), std::string::npos);
        if (std::string(format) == "nexus") {
            EXPECT_NE(written.find("DIMENSIONS ntax=198;"), std::string::npos);
            EXPECT_EQ(written.find("    gdh2\r\n"), std::string::npos);
            EXPECT_NE(written.find("    gdh3\r\n"), std::string::npos);
        } else {
            EXPECT_EQ(written.find("#gdh4\r\n"), std::string::npos);
            EXPECT_NE(written.find("#gdh5\r\n"), std::string::npos);
        }
    }
}

// Without a viewer the converted files have nowhere to go but out=FILE.
TEST_F(BatchAnalysesTest, ConversionsWithoutOutAreBadUsage) {
    for (const char* args : {"nexus", "mega", "distance-matrix"}) {
        SCOPED_TRACE(args);
        std::vector<std::string> argv = {"tavrin-batch", "--run", args};
        std::vector<const char*> raw;
        for (const auto& a : argv)
            raw.push_back(a.c_str());
        std::ostringstream captured;
        auto* old = std::cerr.rdbuf(captured.rdbuf());
        const ParsedCommandLine parsed =
            ParseBatchCommandLine(static_cast<int>(raw.size()), raw.data());
        std::cerr.rdbuf(old);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitStatus, kBatchUsage);
        EXPECT_NE(captured.str().find(std::string(args) + " needs out=FILE"), std::string::npos)
            << captured.str();
    }
}

// A seeded randomised run gives the same report twice.
TEST_F(BatchAnalysesTest, SeededHomoplasyRunsAreIdentical) {
    std::string reports[2];
    for (auto& report : reports) {
        TempDir runTemp;
        auto o = WithExample(true);
        o.tempDir = runTemp.Path();
        o.runs = {{"homoplasy", {}}};
        ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
        // Section anchors come from the time of day; everything else must agree.
        for (const auto& line : FileLines(runTemp.File("~vextout.htm")))
            report +=
                line.substr(line.find("</a>") == std::string::npos ? 0 : line.find("</a>") + 4) +
                "\n";
    }
    EXPECT_EQ(reports[0], reports[1]);
}

} // namespace
