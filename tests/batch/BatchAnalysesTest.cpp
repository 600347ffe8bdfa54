// Every analysis of the tables runs from the batch tool on the bundled example, with the log and
// report lines the window gives, and the files written with out=FILE are what the viewer's Save
// would write.
#include "batch/BatchAnalyses.h"

#include "BurstTestSupport.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRunner.h"
#include "convert/ConvertFormat.h"
#include "core/Session.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <sstream>

namespace {

// Path to the bundled neisseria example, reached from the test data folder.
const std::string kExample = std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/";

// Before each test, the app folder gets the genetic code copied in and the burst libraries linked.
struct BatchAnalysesTest : ::testing::Test {
    TempDir app;
    TempDir temp;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override {
        CopyGeneticCode(app.Path());
        LinkBurstLibraries(app.Path());
    }
    // Profiles with ST from the example table and a fixed seed of 12345. The seven allele files
    // are added only when sequences is true.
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
    // True when any line of the report ~vextout.htm contains the text, not only when a whole line
    // equals it.
    bool ReportHas(const std::string& line) const {
        const auto lines = FileLines(temp.File("~vextout.htm"));
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(line) != std::string::npos; });
    }
};

// Every row of the analysis tables runs by its batch name on the bundled example and writes its
// section heading (and its log line, where it has one). A new analysis must be listed here.
TEST_F(BatchAnalysesTest, EveryAnalysisRunsByItsBatchNameAndWritesItsSection) {
    // What a case loads: the profile table, the table plus the allele files, or one locus's file
    // alone.
    enum class Data { Profiles, ProfilesAndSequences, SingleLocus };
    struct Case {
        KeyValues keys;
        Data data;
        const char* heading; // nullptr: the analysis writes a file, not a section
        const char* logLine; // nullptr: none
    };
    // One entry per batch name. Out values are relative names, made absolute in the case's own
    // folder below. Log lines that end in '(' or a partial count are prefixes, matched with find.
    const std::map<std::string, Case> cases{
        {"allele-freq",
         {{}, Data::Profiles, "<h3>Allele Frequencies</h3>", "Allele frequencies calculated."}},
        {"profile-freq",
         {{},
          Data::Profiles,
          "<h3>Allelic profile frequencies</h3>",
          "Allelic profile frequencies calculated."}},
        {"polymorphism",
         {{},
          Data::ProfilesAndSequences,
          "<h3>Polymorphic Sites</h3>",
          "Polymorphism frequencies calculated (60"}},
        {"codon-usage",
         {{},
          Data::ProfilesAndSequences,
          "<h3>Codon Usage</h3>",
          "Codon Usage analysis performed (60"}},
        {"gc",
         {{},
          Data::ProfilesAndSequences,
          "<h3>%GC Content</h3>",
          "GC content of dataset determined (60 isolates)."}},
        {"burst", {{{"group", "5"}}, Data::Profiles, "<h3>BURST analysis</h3>", nullptr}},
        {"distance-matrix",
         {{{"out", "d.nex"}},
          Data::Profiles,
          nullptr,
          "Distance matrix calculated (NEXUS file format)."}},
        {"upgma",
         {{},
          Data::Profiles,
          "<h3>UPGMA Tree</h3>",
          "UPGMA cluster analysis performed (60 isolates)."}},
        {"ia",
         {{},
          Data::Profiles,
          "<h3>Index of Association</h3>",
          "Index of Association calculated (60 isolates)."}},
        {"sawyers",
         {{{"trials", "1000"}, {"loci", "abcZ"}},
          Data::ProfilesAndSequences,
          "<h3>Sawyer's Test</h3>",
          "Sawyer's Test performed (60 isolates)."}},
        {"maxchi",
         {{{"locus", "abcZ"}, {"a", "1"}, {"b", "2"}, {"trials", "100"}},
          Data::ProfilesAndSequences,
          "<h3>Maximum Chi-Squared Test</h3>",
          "Max Chi Squared Test performed on alleles "}},
        {"homoplasy",
         {{{"se", "0.80"}},
          Data::ProfilesAndSequences,
          "<h3>Homoplasy Test</h3>",
          "Homplasy Test performed."}},
        {"dnds",
         {{},
          Data::ProfilesAndSequences,
          "<h3>Synonymous and Non-Synonymous Substitutions</h3>",
          "dS/dN calculations performed (60 isolates)."}},
        {"nexus",
         {{{"out", "c.nex"}},
          Data::SingleLocus,
          nullptr,
          "gdh.fas converted to NEXUS file format"}},
        {"mega",
         {{{"out", "c.meg"}}, Data::SingleLocus, nullptr, "gdh.fas converted to MEGA file format"}},
        {"mst",
         {{{"level", "3"}},
          Data::Profiles,
          "<h3>Spanning Tree (goeBURST)</h3>",
          "Spanning tree built (40 nodes, 12 links"}},
    };
    // Driven by BatchAnalysisTable. An analysis added there without a case here fails the ASSERT,
    // and the size check at the end catches a case left over here for a row that is gone.
    for (const Analysis& analysis : BatchAnalysisTable()) {
        SCOPED_TRACE(analysis.batchName);
        const auto found = cases.find(analysis.batchName);
        ASSERT_NE(found, cases.end()) << "a new analysis: add how it runs here";
        const Case& c = found->second;
        // A fresh folder per case keeps each report and written file apart, so a heading found
        // comes from this case.
        TempDir caseTemp;
        BatchOptions o;
        // The single-locus conversions load only gdh.fas, with no profile table.
        if (c.data == Data::SingleLocus) {
            o.appDir = app.Path();
            o.singleLocus = {"gdh", kExample + "gdh.fas"};
        } else {
            o = WithExample(c.data == Data::ProfilesAndSequences);
        }
        o.tempDir = caseTemp.Path();
        RunRequest run{analysis.batchName, c.keys};
        // Rewrites out=NAME to a path inside caseTemp; for example, d.nex becomes caseTemp's path
        // followed by d.nex.
        for (auto& [key, value] : run.keys)
            if (key == "out")
                value = caseTemp.File(value);
        o.runs = {run};
        out.str("");
        err.str("");
        // The ASSERT stops the loop at the first analysis that fails and shows its stderr.
        ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
        if (c.logLine != nullptr) {
            EXPECT_NE(out.str().find(c.logLine), std::string::npos) << out.str();
        }
        if (c.heading != nullptr) {
            const auto lines = FileLines(caseTemp.File("~vextout.htm"));
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(c.heading) != std::string::npos;
            }));
        }
    }
    EXPECT_EQ(cases.size(), BatchAnalysisTable().size());
}

// The batch tool runs the rows it is given: an analysis added in one row runs by its name.
TEST_F(BatchAnalysesTest, AnAddedRowRunsByItsName) {
    AnalysisTable table = BatchAnalysisTable();
    // The added row needs profiles and selected isolates, and logs the number of selected strains.
    table.push_back(
        {.batchName = "isolate-count",
         .qualifiedName = "Summary.IsolateCount",
         .menu = {"mnuAnalysisSummary", "mnuAnalysisIsolateCount", "&Isolate Count", 60},
         .needs = {.profiles = true, .selectedIsolates = true},
         .run = [](Session& s, const KeyValues&) {
             s.ui.Log(std::to_string(s.ws.CountStrainSelect()) + " isolates counted.");
             return true;
         }});
    auto o = WithExample(false);
    o.analyses = &table;
    o.deselect = {"NM0001"};
    o.runs = {{"isolate-count", {}}};
    ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
    // The example has 60 isolates, and NM0001 is deselected, which leaves 59.
    EXPECT_NE(out.str().find("59 isolates counted."), std::string::npos) << out.str();

    // Without the data it needs it is refused, as any analysis is.
    BatchOptions bare;
    bare.appDir = app.Path();
    bare.tempDir = temp.Path();
    bare.analyses = &table;
    bare.runs = {{"isolate-count", {}}};
    EXPECT_EQ(RunBatch(bare, out, err), kBatchRefused);
    EXPECT_NE(err.str().find("Cannot run isolate-count"), std::string::npos) << err.str();
}

TEST_F(BatchAnalysesTest, NewickCopyGoesWhereAsked) {
    auto o = WithExample(false);
    // newick=PATH asks upgma for a copy of the tree. The checks expect it to start with '(' and to
    // name the isolate NM0001.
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
    // The file must start with #NEXUS and CRLF, and turning it into the viewer's text and back
    // must give the same bytes.
    EXPECT_EQ(d.rfind("#NEXUS\r\n", 0), 0u);
    EXPECT_EQ(ConvertFormat::SavedFileText(ConvertFormat::ViewerText(d)), d);
    EXPECT_NE(out.str().find("Distance matrix calculated (NEXUS file format)."), std::string::npos);

    // Each format converts the gdh locus alone to its own out file.
    for (const char* format : {"nexus", "mega"}) {
        SCOPED_TRACE(format);
        BatchOptions o;
        o.appDir = app.Path();
        o.tempDir = temp.Path();
        o.singleLocus = {"gdh", kExample + "gdh.fas"};
        // Deselects one allele in lower case and one in upper case. The checks show both are left
        // out while their neighbours gdh3 and gdh5 are kept, so names match without regard to
        // case.
        o.deselect = {"gdh2", "GDH4"};
        const std::string file = temp.File(std::string("c.") + format);
        o.runs = {{format, {{"out", file}}}};
        ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
        const std::string written = temp.Read(std::string("c.") + format);
        EXPECT_EQ(ConvertFormat::SavedFileText(ConvertFormat::ViewerText(written)), written);
        EXPECT_EQ(written.find(">gdh2"), std::string::npos);
        if (std::string(format) == "nexus") {
            // ntax counts only the alleles left after the two deselections, 198 here.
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
    // distance-matrix is included because it too writes only a file.
    for (const char* args : {"nexus", "mega", "distance-matrix"}) {
        SCOPED_TRACE(args);
        std::vector<std::string> argv = {"tavrin-batch", "--run", args};
        std::vector<const char*> raw;
        for (const auto& a : argv)
            raw.push_back(a.c_str());
        std::ostringstream captured;
        // The parser writes its message to std::cerr, so the buffer is swapped for captured and
        // restored straight after the call, before any check can fail.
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
    // Two runs with the same seed, each in its own temp folder.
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
