/*
 * Runs the BURST lineage analysis on small hand-made profile sets. It checks the HTML report
 * section, the GraphML, SVG, WMF and Postscript files the section links, and the message given for
 * each failure. The BurstAnalysis fixture sets seven loci and twelve isolates, deselects two, and
 * puts the temporary folder under a name with an ampersand. Run feeds BURSTInput into
 * PerformAnalysis, Section reads the report back, and Expected builds the lines a run should give.
 * Picture names differ per run, so lines are compared with wildcards and links are followed
 * through Link. Other tests remove or swap libraries, or write the engine's files directly and
 * call ParseOutput or CallBurst.
 */
#include "BurstTestSupport.h"
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/Session.h"
#include "core/TextLines.h"
#include "lineage/BURST.h"
#include "platform/DynamicLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using BURST::BurstOptions;

// Seven loci. Group 1: founder ST 1 (two isolates) with its single locus variants 2, 3 and 5 and
// the double locus variant 4. Group 2: STs 10 and 11, one SLV each, so no founder. Singletons:
// ST 20, carried by three isolates of which only one stays selected, and ST 21.
const std::vector<ProfileRow> kIsolates = {
    {"A1", 1, {1, 1, 1, 1, 1, 1, 1}},  {"A2", 2, {2, 1, 1, 1, 1, 1, 1}},
    {"A3", 3, {1, 2, 1, 1, 1, 1, 1}},  {"A4", 4, {2, 2, 1, 1, 1, 1, 1}},
    {"A5", 5, {1, 1, 2, 1, 1, 1, 1}},  {"A6", 1, {1, 1, 1, 1, 1, 1, 1}},
    {"B1", 10, {5, 5, 5, 5, 5, 5, 5}}, {"B2", 11, {6, 5, 5, 5, 5, 5, 5}},
    {"S1", 20, {7, 7, 7, 7, 7, 7, 7}}, {"S2", 20, {7, 7, 7, 7, 7, 7, 7}},
    {"S3", 20, {7, 7, 7, 7, 7, 7, 7}}, {"S4", 21, {8, 8, 8, 8, 8, 8, 8}},
};

// Opens each table of the report; group and singleton tables share it.
const char* const kTable = "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">";
// Header row of a group table; the metadata test inserts its extra heading cells before the
// closing </tr>.
const char* const kGroupHeader =
    "<tr><td><center><b>ST</b></center></td><td><center><b>Frequency</b></center></td><td><center>"
    "<b>Single locus variants</b></center></td><td><center><b>Double locus variants</b></center>"
    "</td><td><center><b>Satellites</b></center></td></tr>";

// Wraps each cell in the report's centred cell markup; the metadata test strips the <tr> and </tr>
// to reuse only the cells.
std::string Row(const std::vector<std::string>& cells) {
    std::string row = "<tr>";
    for (const auto& c : cells)
        row += "<td><center>" + c + "</center></td>";
    return row + "</tr>";
}

class BurstAnalysis : public ::testing::Test {
protected:
    // session is declared after app, temp and ui, so all three exist when this initializer calls
    // app.Path() and TempFolder().
    BurstAnalysis() : session(ui, app.Path(), TempFolder(), [] { return 43200L; }) {
        // Puts the libraries in the app folder, where some tests remove or replace
        // libfounderlib.so and libdiagramlib.so.
        LinkBurstLibraries(app.Path());
        SetLoci(ws, {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"});
        SetProfiles(ws, kIsolates, true);
        // Deselects two of ST 20's three isolates, leaving 10 of the 12 selected, as the report's
        // "10/12" heading states.
        ws.StrainSelected(10) = false;
        ws.StrainSelected(11) = false;
    }

    // The temporary folder has a "&" in its name, which the report must escape in its links.
    std::string TempFolder() {
        // create_directory leaves an existing folder alone, so calling this again from a test
        // returns the same path.
        const std::string folder = temp.Path() + "r&d/";
        std::filesystem::create_directory(folder);
        return folder;
    }

    bool Run(int groupDefinition) {
        // BURSTInput writes the engine's input file; the && skips the analysis when it fails.
        options.groupDefinition = groupDefinition;
        return BURST::BURSTInput(ws) && BURST::PerformAnalysis(session, options);
    }

    std::vector<std::string> Section() const {
        // The report lines under the section's anchor "500000", the name that the first expected
        // line carries.
        return SectionLines(session.report.Path(), "500000");
    }

    // The report lines with every picture name replaced by "~vext????" for comparison.
    std::vector<std::string> Expected(int groupDefinition) const {
        // Links carry the folder with its "&" escaped as "&amp;".
        const std::string escaped = temp.Path() + "r&amp;d/";
        std::vector<std::string> lines = {
            "<a name=\"500000\"></a><h3>BURST analysis</h3>",
            "<h4>10/12 strains selected </h4>",
            "The isolates are grouped into 2 lineage(s), with 2 singleton sequence type(s).<br>",
            "Founder sequence types are marked with an asterisk (*).",
            "<br>Groups as a network for Cytoscape or Gephi: <a href=\"" + escaped +
                "~vext????.graphml\">GraphML file</a>.",
            "<h4>Group: 1 (6 isolates)</h4>",
            kTable,
            kGroupHeader,
            Row({"1*", "2", "3", "1", "0"}),
            Row({"2", "1", "2", "2", "0"}),
            Row({"3", "1", "2", "2", "0"}),
            Row({"4", "1", "2", "1", "1"}),
            Row({"5", "1", "1", "2", "1"}),
            "</table>",
            "<h4>Summary view:</h4>",
            "<img src=\"" + escaped + "~vext????.svg\">",
            // The heading is closed, so that the tables after it are not bold.
            groupDefinition > 4 ? "<h4>Click for <a href=\"" + escaped +
                                      "~vext????.svg\">expanded view</a> (<a href=\"" + escaped +
                                      "~vext????.ps\">Postscript file</a>).</h4>"
                                : "<br>Expanded view not available.",
            "<h4>Group: 2 (2 isolates)</h4>",
            kTable,
            kGroupHeader,
            Row({"10", "1", "1", "0", "0"}),
            Row({"11", "1", "1", "0", "0"}),
            "</table>",
            // Two selected isolates are singletons, but ST 20 counts all three of its isolates.
            "<h4>Singleton sequence types (2 isolates)</h4>",
            kTable,
            "<tr><td><b><center>ST</center></b></td><td><b><center>Frequency</center></b></td>"
            "</tr>",
            Row({"20", "3"}),
            Row({"21", "1"}),
            "</table><hr>",
        };
        // Rows read ST, frequency, single locus variants, double locus variants, satellites. ST 4
        // {2,2,1,…} differs from STs 2 and 3 at one locus, from ST 1 at two and from ST 5 at
        // three, which gives 2, 1, 1 after its frequency.
        return lines;
    }

    static void ExpectLinesMatch(const std::vector<std::string>& expected,
                                 const std::vector<std::string>& actual) {
        // ASSERT_EQ ends this helper on a size mismatch, so the loop never indexes past either
        // list. Each pair goes through Matches, letting the placeholder picture names match the
        // real ones.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(Matches(expected[i], actual[i]))
                << "line " << i << "\n  expected: " << expected[i] << "\n  actual:   " << actual[i];
    }

    // The path of the file the n-th link of a report line points to ("" when none).
    static std::string Link(const std::string& line, int n = 1) {
        // Example: for <a href="x">, find stops at '=', end lands on the closing quote, and
        // ++start moves onto the opening quote, so substr yields x. The n-th link searches on from
        // the previous end. Only the first "&amp;" turns back into "&", matching the one ampersand
        // in the temp folder.
        std::size_t start = 0;
        std::size_t end = 0;
        for (int k = 0; k < n; ++k) {
            start = line.find("=\"", k == 0 ? 0 : end);
            end = start == std::string::npos ? start : line.find('"', start + 2);
            if (start == std::string::npos || end == std::string::npos)
                return "";
            ++start;
        }
        std::string path = line.substr(start + 1, end - start - 1);
        const auto amp = path.find("&amp;");
        return amp == std::string::npos ? path : path.replace(amp, 5, "&");
    }

    TempDir app;
    TempDir temp;
    RecordingFrontend ui;
    Session session;
    Workspace& ws = session.ws;
    BurstOptions options;
};

TEST_F(BurstAnalysis, InputFileHoldsTheSelectedIsolatesWithCrLf) {
    // Each line is the ST followed by its seven alleles, tab-separated and ended by CR LF.
    // "1\t1\t1\t1\t1\t1\t1\t1\r\n" is 17 characters, so 34 cover the first two isolates, A1 and
    // A2.
    ASSERT_TRUE(BURST::BURSTInput(ws));
    TempDir& t = temp;
    const std::string text = t.Read("r&d/~vextburst.tmp");
    EXPECT_EQ(text.substr(0, 34), "1\t1\t1\t1\t1\t1\t1\t1\r\n2\t2\t1\t1\t1\t1\t1\t1\r\n");
    EXPECT_NE(text.find("20\t7\t7\t7\t7\t7\t7\t7\r\n21\t8"), std::string::npos);
    // Ten line ends, one per selected isolate.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);

    // Without the ST column the input is refused and no file is left. The old file is removed
    // first, so its absence proves this.
    ws.IncludeST = false;
    std::filesystem::remove(t.File("r&d/~vextburst.tmp"));
    EXPECT_FALSE(BURST::BURSTInput(ws));
    EXPECT_FALSE(t.Exists("r&d/~vextburst.tmp"));
}

TEST_F(BurstAnalysis, ReportSectionLineByLine) {
    // Definition 6 gets the expanded view, which Expected offers only above 4.
    ASSERT_TRUE(Run(6));
    EXPECT_TRUE(ui.messages.empty());
    ExpectLinesMatch(Expected(6), Section());
    // The report is shown at the section's anchor.
    EXPECT_EQ(ui.reportsShown.back().second, "500000");
    EXPECT_EQ(ui.statuses.front(), "Performing BURST analysis.  Please wait ...");
    EXPECT_NE(std::find(ui.statuses.begin(), ui.statuses.end(),
                        "Parsing data and generating postscript files ..."),
              ui.statuses.end());
    // The status line is cleared at the end.
    EXPECT_EQ(ui.statuses.back(), "");
}

TEST_F(BurstAnalysis, LowGroupDefinitionOffersNoExpandedView) {
    // At 4 the report says the expanded view is not available.
    ASSERT_TRUE(Run(4));
    ExpectLinesMatch(Expected(4), Section());
}

// With metadata each ST's row, and its node of the network, names the distinct values of its
// selected isolates (the deselected isolates of ST 20 add nothing); everything else stays.
TEST_F(BurstAnalysis, MetadataOfTheStsIsolatesCloseItsRowAndNode) {
    // Metadata rows follow kIsolates in order. A1 and A6, both ST 1, give "UK; DE". ST 20 keeps
    // only the selected S1's "NL" and empty value.
    SetMetadata(ws, {"country", "<cc>"},
                {{"UK", "cc1"},
                 {"FR", "cc1"},
                 {"UK", "cc1"},
                 {"", "cc1"},
                 {"R&D", "cc1"},
                 {"DE", "cc1"},
                 {"UK", "cc10"},
                 {"UK", "cc10"},
                 {"NL", ""},
                 {"XX", "cc20"},
                 {"YY", "cc20"},
                 {"NL", "cc<21>"}});
    ASSERT_TRUE(Run(6));
    const std::string headings =
        "<td><b><center>country</center></b></td><td><b><center>&lt;cc&gt;</center></b></td>";
    // Inserts cells before the row's last five characters, its closing </tr>.
    const auto closed = [](std::string row, const std::string& cells) {
        return row.insert(row.size() - 5, cells);
    };
    std::vector<std::string> expected = Expected(6);
    // Indices 7 and 19 are the two group headers and 25 the singleton header; the other indices
    // are data rows in Expected's order.
    expected[7] = expected[19] = closed(kGroupHeader, headings);
    const std::pair<int, std::vector<std::string>> rows[] = {
        {8, {"UK; DE", "cc1"}}, {9, {"FR", "cc1"}},       {10, {"UK", "cc1"}},
        {11, {"", "cc1"}},      {12, {"R&amp;D", "cc1"}}, {20, {"UK", "cc10"}},
        {21, {"UK", "cc10"}},   {26, {"NL", ""}},         {27, {"NL", "cc&lt;21&gt;"}},
    };
    // substr(4, size - 9) drops Row's "<tr>" and "</tr>", leaving only the cells to add.
    for (const auto& [line, values] : rows)
        expected[static_cast<std::size_t>(line)] =
            closed(expected[static_cast<std::size_t>(line)],
                   Row(values).substr(4, Row(values).size() - 9));
    expected[25] = closed(expected[25], headings);
    ExpectLinesMatch(expected, Section());

    std::string graph;
    // Index 4 is the GraphML link. Its file gets one key per metadata column, m1 and m2. Each node
    // carries the values of its report row, with singleton ST 21 in group 0.
    ASSERT_TRUE(ReadWholeFile(Link(Section()[4]), graph));
    for (const char* text :
         {"<key id=\"m1\" for=\"node\" attr.name=\"country\" attr.type=\"string\"/>\n"
          "<key id=\"m2\" for=\"node\" attr.name=\"&lt;cc&gt;\" attr.type=\"string\"/>\n"
          "<key id=\"k\"",
          "<data key=\"st\">1</data><data key=\"frequency\">2</data><data key=\"founder\">true"
          "</data><data key=\"group\">1</data><data key=\"m1\">UK; DE</data><data key=\"m2\">"
          "cc1</data></node>",
          "<data key=\"st\">5</data><data key=\"frequency\">1</data><data key=\"founder\">false"
          "</data><data key=\"group\">1</data><data key=\"m1\">R&amp;D</data>",
          "<data key=\"st\">21</data><data key=\"frequency\">1</data><data key=\"founder\">"
          "false</data><data key=\"group\">0</data><data key=\"m1\">NL</data><data key=\"m2\">"
          "cc&lt;21&gt;</data></node>"})
        EXPECT_NE(graph.find(text), std::string::npos) << text;
}

TEST_F(BurstAnalysis, PicturesAreWrittenAndLinked) {
    ASSERT_TRUE(Run(6));
    // Index 15 holds the summary picture; index 16 holds the expanded view and its Postscript file
    // as first and second links.
    const auto lines = Section();
    const std::string svg = Link(lines[15]);
    const std::string expandedSvg = Link(lines[16]);
    const std::string ps = Link(lines[16], 2);
    ASSERT_TRUE(std::filesystem::exists(svg)) << svg;
    // The metafile lies beside the summary SVG, under the same name with .wmf.
    EXPECT_TRUE(std::filesystem::exists(svg.substr(0, svg.size() - 4) + ".wmf"));
    std::string picture;
    ReadWholeFile(svg, picture);
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_NE(picture.find(">SLV Link<"), std::string::npos);
    std::string wmf;
    ReadWholeFile(svg.substr(0, svg.size() - 4) + ".wmf", wmf);
    // The size check guards the reading of the header below.
    ASSERT_GT(wmf.size(), 22u);
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)); // placeable header key
    std::string page;
    ASSERT_TRUE(ReadWholeFile(ps, page)) << ps;
    EXPECT_EQ(page.substr(0, 2), "%!");
    EXPECT_NE(page.find("(1) show"), std::string::npos);
    // The expanded view opens as the picture of the same page, beside it.
    EXPECT_EQ(expandedSvg, ps.substr(0, ps.size() - 3) + ".svg");
    std::string expanded;
    ASSERT_TRUE(ReadWholeFile(expandedSvg, expanded)) << expandedSvg;
    for (const char* label : {">1<", ">2<", ">3<", ">4<", ">5<"})
        EXPECT_NE(expanded.find(label), std::string::npos) << label;
    // The names of the pictures were reserved while they were drawn; no reservation stays.
    for (const auto& entry : std::filesystem::directory_iterator(TempFolder()))
        EXPECT_FALSE(entry.path().extension() == ".tmp" && entry.file_size() == 0) << entry.path();
}

// Each group reaches the diagram library in a file of its own; the page must be the one the
// library draws from the whole distance file.
TEST_F(BurstAnalysis, ExpandedViewIsTheGroupsPageOfTheWholeDistanceFile) {
    ASSERT_TRUE(Run(6));
    const std::string ps = Link(Section()[16], 2);
    std::string page;
    ASSERT_TRUE(ReadWholeFile(ps, page)) << ps;

    // Binds compact from the diagram library in the app folder and draws the whole distance file
    // into whole.ps for comparison.
    const auto binding = DynamicLibrary::Bind(app.Path() + "libdiagramlib.so", "compact");
    ASSERT_TRUE(binding.Bound()) << binding.detail;
    const auto compact =
        DynamicLibrary::As<int32_t (*)(int32_t, const char*, const char*)>(binding);
    const std::string whole = temp.Path() + "whole.ps";
    compact(1, (TempFolder() + "~vextburstdismat.tmp").c_str(), whole.c_str());
    std::string reference;
    ASSERT_TRUE(ReadWholeFile(whole, reference));
    EXPECT_EQ(page, reference);
}

TEST_F(BurstAnalysis, AllSingletonsIsAFailedGrouping) {
    // Three STs differing at every locus form no group at all.
    SetProfiles(ws,
                {{"X", 1, {1, 1, 1, 1, 1, 1, 1}},
                 {"Y", 2, {2, 2, 2, 2, 2, 2, 2}},
                 {"Z", 3, {3, 3, 3, 3, 3, 3, 3}}},
                true);
    EXPECT_FALSE(Run(6));
    EXPECT_EQ(ui.Titles(), (std::vector<std::string>{"BURST grouping failed"}));
    EXPECT_EQ(ui.messages[0].lines,
              (std::vector<std::string>{"BURST analysis is unable to", "assign STs to groups."}));
    // A failed grouping writes no report.
    EXPECT_FALSE(std::filesystem::exists(session.report.Path()));
    EXPECT_EQ(ui.statuses.back(), "");
}

TEST_F(BurstAnalysis, NoSelectedIsolateIsAFailedGrouping) {
    // Deselecting every isolate ends the same way.
    ws.StrainSelected.Fill(false);
    EXPECT_FALSE(Run(6));
    EXPECT_EQ(ui.Titles(), (std::vector<std::string>{"BURST grouping failed"}));
}

TEST_F(BurstAnalysis, EngineFailureTextsAndResultsWithoutGroupsFail) {
    // Writes each engine result straight into the result file and parses it. Error texts, a result
    // with only singletons and an empty file all fail alike.
    const BURST::BurstFiles files = BURST::BurstFiles::For(ws);
    for (const std::string result :
         {"Error in input\r\nProgram exited", "Inconsistency in ST 5\r\nProgram exited",
          "STs 3 ,4 have the same profileProgram exited", "Singletons\r\n1\r\n", ""}) {
        SCOPED_TRACE(result);
        ui.messages.clear();
        std::ofstream(files.result, std::ios::binary) << result;
        options.groupDefinition = 6;
        EXPECT_FALSE(BURST::ParseOutput(session, options, files));
        EXPECT_EQ(ui.Titles(), (std::vector<std::string>{"BURST grouping failed"}));
    }
    // A missing result file fails too and writes no report.
    std::filesystem::remove(files.result);
    EXPECT_FALSE(BURST::ParseOutput(session, options, files));
    EXPECT_FALSE(std::filesystem::exists(session.report.Path()));
}

TEST_F(BurstAnalysis, OutputsOfAnEarlierRunDoNotOutliveAFailedOne) {
    // A good run leaves a distance file first. An input the engine cannot read still runs, but
    // gives a result without groups and leaves no distance file behind.
    ASSERT_TRUE(Run(6));
    const BURST::BurstFiles files = BURST::BurstFiles::For(ws);
    ASSERT_TRUE(std::filesystem::exists(files.distance));
    std::ofstream(files.input, std::ios::binary) << "1\tx\r\n";
    ASSERT_TRUE(BURST::CallBurst(ui, files, 6, 7));
    std::string result;
    ASSERT_TRUE(ReadWholeFile(files.result, result));
    EXPECT_EQ(result.find("group:"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(files.distance));
}

TEST_F(BurstAnalysis, MissingEngineLibraryIsToldNotCrashed) {
    // Without the engine library the run stops with a message rather than a runtime error. It
    // writes no report and clears the status.
    std::filesystem::remove(app.File("libfounderlib.so"));
    EXPECT_FALSE(Run(6));
    ASSERT_EQ(ui.Titles(), (std::vector<std::string>{"Library missing!"}));
    EXPECT_EQ(ui.messages[0].lines.front(),
              "The library " + app.File("libfounderlib.so") + " could not be loaded.");
    EXPECT_TRUE(ui.runtimeErrors.empty());
    EXPECT_FALSE(std::filesystem::exists(session.report.Path()));
    EXPECT_EQ(ui.statuses.back(), "");
}

TEST_F(BurstAnalysis, LibraryWithoutTheFunctionIsToldNotCrashed) {
    std::filesystem::remove(app.File("libfounderlib.so"));
    // The diagram library under the engine's name has no burst function and is reported as
    // damaged.
    std::filesystem::copy_file(std::string(TAVRIN_BIN_DIR) + "/libdiagramlib.so",
                               app.File("libfounderlib.so"));
    EXPECT_FALSE(Run(6));
    ASSERT_EQ(ui.Titles(), (std::vector<std::string>{"Library damaged!"}));
    EXPECT_EQ(ui.messages[0].lines.front(),
              "The library " + app.File("libfounderlib.so") + " has no function burst.");
}

TEST_F(BurstAnalysis, MissingDiagramLibraryLeavesTheSummaryView) {
    // Only the drawing needs the diagram library. The run still succeeds, reports the missing
    // library, and index 16 falls back to the unavailable line.
    std::filesystem::remove(app.File("libdiagramlib.so"));
    ASSERT_TRUE(Run(6));
    EXPECT_EQ(ui.Titles(), (std::vector<std::string>{"Library missing!"}));
    auto expected = Expected(6);
    expected[16] = "<br>Expanded view not available.";
    ExpectLinesMatch(expected, Section());
}

TEST_F(BurstAnalysis, PictureThatCannotBeSavedLeavesTheTable) {
    BURST::BurstFiles files = BURST::BurstFiles::For(ws);
    // A folder that does not exist makes saving the pictures fail, with exactly one message.
    files.pictureFolder = temp.Path() + "no such folder/";
    options.groupDefinition = 6;
    ASSERT_TRUE(BURST::BURSTInput(ws));
    ASSERT_TRUE(BURST::PerformAnalysis(session, options, files));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (MessageBox{"Tavrin", {"Error creating metafile."}, MessageBox::Icon::None}));
    // Removing index 4 shifts the picture from 15 to 14. Once the picture is removed, the expanded
    // view line, first at 16, is at 14 as well.
    auto expected = Expected(6);
    expected.erase(expected.begin() + 4);              // no network file
    expected.erase(expected.begin() + 14);             // no picture
    expected[14] = "<br>Expanded view not available."; // nor a page
    ExpectLinesMatch(expected, Section());
}

TEST_F(BurstAnalysis, GroupDefinitionOutsideTheLociIsRefused) {
    // With seven loci, 0 and 8 fall outside the group definitions the analysis accepts.
    for (int group : {0, 8}) {
        ui.messages.clear();
        EXPECT_FALSE(Run(group));
        EXPECT_EQ(ui.Titles(), (std::vector<std::string>{"Invalid group definition"}));
    }
    EXPECT_FALSE(std::filesystem::exists(session.report.Path()));
}

} // namespace

namespace {

// A founder with 59 single locus variants: a group too large for a summary view whose labels
// keep apart.
class LargeGroupAnalysis : public BurstAnalysis {
protected:
    // k % 7 picks the locus and 100 + k a unique allele, so each variant differs from the founder
    // at one locus. For example, V9 has 109 at index 2. Sixty STs exceed the 50 the report warns
    // about.
    LargeGroupAnalysis() {
        std::vector<ProfileRow> rows = {{"F", 1, {1, 1, 1, 1, 1, 1, 1}}};
        for (int k = 2; k <= 60; ++k) {
            std::vector<int> alleles(7, 1);
            alleles[static_cast<std::size_t>(k % 7)] = 100 + k;
            rows.push_back({"V" + std::to_string(k), k, alleles});
        }
        SetProfiles(ws, rows, true);
    }

    // The report line after the summary view's picture.
    std::string LineAfterPicture() {
        const auto lines = Section();
        // rfind with position 0 tests whether the line starts with the image tag.
        const auto picture = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("<img src=\"", 0) == 0;
        });
        // Empty when there is no picture or when the picture is the last line.
        return picture == lines.end() || picture + 1 == lines.end() ? "" : *(picture + 1);
    }
};

TEST_F(LargeGroupAnalysis, ReportSaysWhereTheDetailIs) {
    ASSERT_TRUE(Run(6));
    EXPECT_EQ(LineAfterPicture(), "<br>Labels overlap in the summary view of a group of more than "
                                  "50 STs: the expanded view and the GraphML file carry the "
                                  "detail.");
    // The report is cleared so that the section read next is the second run's.
    session.report.Clear();
    // At 4, without an expanded view, the note names only the GraphML file.
    ASSERT_TRUE(Run(4));
    EXPECT_EQ(LineAfterPicture(), "<br>Labels overlap in the summary view of a group of more than "
                                  "50 STs: the GraphML file carries the detail.");
}

} // namespace

// Found by fuzzing (tests/data/fuzz/burst_result/): a damaged result file whose frequencies sum
// beyond a long still gives its report section, with the sums held at the limits.
TEST_F(BurstAnalysis, DamagedResultWithHugeFrequenciesStillGivesTheSection) {
    std::string text;
    ASSERT_TRUE(ReadWholeFile(TAVRIN_TEST_DATA "/fuzz/burst_result/frequencies-beyond-long", text));
    const BURST::BurstFiles files = BURST::BurstFiles::For(ws);
    std::ofstream(files.result, std::ios::binary) << text.substr(1); // after the option byte
    // Writes an empty distance file beside the result.
    std::ofstream(files.distance, std::ios::binary) << "";
    options.groupDefinition = 4;
    ASSERT_TRUE(BURST::ParseOutput(session, options, files));
    const auto section = Section();
    // The group sizes are the largest and smallest signed 64-bit values, 2^63 − 1 and −2^63.
    EXPECT_NE(std::find(section.begin(), section.end(),
                        "<h4>Group: 1 (9223372036854775807 isolates)</h4>"),
              section.end());
    EXPECT_NE(std::find(section.begin(), section.end(),
                        "<h4>Group: 2 (-9223372036854775808 isolates)</h4>"),
              section.end());
}
