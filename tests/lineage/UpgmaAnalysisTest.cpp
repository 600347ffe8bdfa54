/*
 * Tests of the whole UPGMA analysis run through a Session. The fixture builds a seven-locus
 * workspace of four isolates with the second deselected. Each test runs CalcUPGMA or the settings
 * form and checks the report section, the linked picture and Newick files, and the messages, log
 * and statuses recorded by the front end. The session's temporary folder has an ampersand in its
 * name, so report links are escaped, and Link undoes that to reach the files.
 */
#include "BurstTestSupport.h"
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/TextLines.h"
#include "lineage/UPGMA.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Seven loci; isolate X is not selected. A and B join at 0.143, C joins them at 0.6425.
const std::vector<ProfileRow> kIsolates = {{"A", 1, {1, 1, 1, 1, 1, 1, 1}},
                                           {"X", 9, {9, 9, 9, 9, 9, 9, 9}},
                                           {"B", 2, {1, 1, 1, 1, 1, 1, 2}},
                                           {"C", 3, {2, 2, 2, 2, 1, 1, 1}}};

class UpgmaAnalysis : public ::testing::Test {
protected:
    // Members are built in declaration order, so app, temp, folder and ui exist before session;
    // TempFolder fills folder as a side effect of this initializer.
    UpgmaAnalysis() : session(ui, app.Path(), TempFolder(), [] { return 43200L; }) {
        SetLoci(ws, {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"});
        SetProfiles(ws, kIsolates, true);
        ws.StrainSelected(2) = false;
    }

    // The temporary folder has a "&" in its name, which the report must escape in its links.
    std::string TempFolder() {
        folder = temp.Path() + "r&d/";
        std::filesystem::create_directory(folder);
        return folder;
    }

    std::vector<std::string> Section() const {
        return SectionLines(session.report.Path(), "500000");
    }

    // The path a report line links to, unescaped.
    static std::string Link(const std::string& line) {
        // Takes the text between the first two double quotes and turns the first &amp; back into
        // &; one replacement is enough because the folder name holds a single ampersand.
        const auto start = line.find('"');
        std::string path = line.substr(start + 1, line.find('"', start + 1) - start - 1);
        const auto amp = path.find("&amp;");
        return amp == std::string::npos ? path : path.replace(amp, 5, "&");
    }

    static void ExpectLinesMatch(const std::vector<std::string>& expected,
                                 const std::vector<std::string>& actual) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(Matches(expected[i], actual[i]))
                << "line " << i << "\n  expected: " << expected[i] << "\n  actual:   " << actual[i];
    }

    std::vector<std::string> ExpectedSection(const std::string& selected) const {
        // The links carry the folder with & escaped as &amp;, unlike the path the fixture created.
        const std::string escaped = temp.Path() + "r&amp;d/";
        return {"<a name=\"500000\"></a><h3>UPGMA Tree</h3>",
                "<h4>" + selected + " strains selected </h4>",
                "<img src=\"" + escaped + "~vext????.svg\">",
                "<br><a href=\"" + escaped + "~vext????.nwk\">Newick file of this tree</a>",
                "<br>",
                "<hr>"};
    }

    static std::string Read(const std::string& path) {
        std::string text;
        ReadWholeFile(path, text);
        return text;
    }

    TempDir app;
    TempDir temp;
    std::string folder;
    RecordingFrontend ui;
    Session session;
    Workspace& ws = session.ws;
};

TEST_F(UpgmaAnalysis, ReportSectionLineByLine) {
    ASSERT_TRUE(UPGMA::CalcUPGMA(session, UPGMA::DefaultOptions(ws)));
    EXPECT_TRUE(ui.messages.empty());
    const auto lines = Section();
    ExpectLinesMatch(ExpectedSection("3/4"), lines);
    // The last report shown must be opened at this section's anchor.
    EXPECT_EQ(ui.reportsShown.back().second, "500000");
    EXPECT_EQ(ui.log, std::vector<std::string>{"UPGMA cluster analysis performed (3 isolates)."});
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{
                               "Calculating distance matrix ...", "", "Clustering profiles ...", "",
                               "Drawing tree ...", "Updating display ...", "", ""}));
    // Progress must be back at zero once the run ends.
    EXPECT_EQ(ui.progress, 0);
}

TEST_F(UpgmaAnalysis, PictureAndNewickFileShareOneTemporaryName) {
    ASSERT_TRUE(UPGMA::CalcUPGMA(session, UPGMA::DefaultOptions(ws)));
    const auto lines = Section();
    const std::string svg = Link(lines[2]);
    const std::string newick = Link(lines[3]);
    // Dropping the four characters of ".svg" gives the shared base name, which the Newick link
    // must also use.
    const std::string base = svg.substr(0, svg.size() - 4);
    EXPECT_EQ(newick, base + ".nwk");
    EXPECT_FALSE(std::filesystem::exists(base + ".tmp")); // the reservation went with the files
    const std::string picture = Read(svg);
    EXPECT_NE(picture.find(">C ST-3 (2,2,2,2,1,1,1)<"), std::string::npos);
    EXPECT_NE(picture.find(">Linkage Distance<"), std::string::npos);
    EXPECT_NE(picture.find("width=\"720\" height=\"139.2\" viewBox=\"0 0 800 145\""),
              std::string::npos);
    // A metafile with the same base is written too; it must hold more than 22 bytes before its
    // header fields are checked.
    const std::string wmf = Read(base + ".wmf");
    ASSERT_GT(wmf.size(), 22u);
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    // Bounding box 0, 0, 750, 145 at 100 units per inch.
    EXPECT_EQ(wmf.substr(6, 10), std::string("\0\0\0\0\xEE\x02\x91\0\x64\0", 10));
    // Each leaf hangs at its join height, and the A-B cluster's branch is 0.6425 - 0.143 = 0.4995.
    EXPECT_EQ(Read(newick), "(C:0.6425,(B:0.143,A:0.143):0.4995);\r\n");
}

TEST_F(UpgmaAnalysis, NoSelectedIsolateIsRefused) {
    // With nobody selected, the run must stop before anything is made: no report, no log line and
    // an empty temporary folder.
    ws.StrainSelected.Fill(false);
    EXPECT_FALSE(UPGMA::CalcUPGMA(session, UPGMA::DefaultOptions(ws)));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::NoStrainsSelected()});
    EXPECT_FALSE(std::filesystem::exists(session.report.Path()));
    EXPECT_TRUE(ui.log.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// One isolate has nothing to join: the tree is its label over the axis, and the Newick file the
// one leaf.
TEST_F(UpgmaAnalysis, OneSelectedIsolateIsATreeOfOneLeaf) {
    ws.StrainSelected.Fill(false);
    // Isolate 4 is C, the only one left selected.
    ws.StrainSelected(4) = true;
    ASSERT_TRUE(UPGMA::CalcUPGMA(session, UPGMA::DefaultOptions(ws)));
    const auto lines = Section();
    ExpectLinesMatch(ExpectedSection("1/4"), lines);
    EXPECT_EQ(Read(Link(lines[3])), "C;\r\n");
    const std::string picture = Read(Link(lines[2]));
    EXPECT_NE(picture.find(">C ST-3 (2,2,2,2,1,1,1)<"), std::string::npos);
    // With nothing joined, the picture has no polyline.
    EXPECT_EQ(picture.find("<polyline"), std::string::npos);
    EXPECT_EQ(ui.log, std::vector<std::string>{"UPGMA cluster analysis performed (1 isolates)."});
}

TEST_F(UpgmaAnalysis, WithoutAnStColumnNoLabelCarriesAnSt) {
    // The workspace has no ST column while the options ask for STs, so labels fall back to the
    // name and profile.
    ws.IncludeST = false;
    UPGMA::UpgmaOptions options;
    options.includeST = true;
    ASSERT_TRUE(UPGMA::CalcUPGMA(session, options));
    const std::string picture = Read(Link(Section()[2]));
    EXPECT_EQ(picture.find(" ST-"), std::string::npos);
    EXPECT_NE(picture.find(">C (2,2,2,2,1,1,1)<"), std::string::npos);
}

TEST_F(UpgmaAnalysis, MetafileThatCannotBeCreatedLeavesNoSection) {
    // A temporary path in a folder that does not exist makes the metafile fail. The log line still
    // appears, as clustering is logged before the failure, but no report is written.
    ws.TempPath = temp.Path() + "missing/";
    EXPECT_FALSE(UPGMA::CalcUPGMA(session, UPGMA::DefaultOptions(ws)));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::ErrorCreatingMetafile()});
    EXPECT_FALSE(std::filesystem::exists(session.report.Path()));
    EXPECT_EQ(ui.log, std::vector<std::string>{"UPGMA cluster analysis performed (3 isolates)."});
}

TEST_F(UpgmaAnalysis, NewickIsCopiedWhereAsked) {
    UPGMA::UpgmaOptions options = UPGMA::DefaultOptions(ws);
    options.newick = temp.File("tree.nwk");
    ASSERT_TRUE(UPGMA::CalcUPGMA(session, options));
    EXPECT_EQ(temp.Read("tree.nwk"), Read(Link(Section()[3])));

    options.newick = temp.File("no/such/folder/tree.nwk");
    // A Newick target in a folder that does not exist makes the run return false with FileNotSaved
    // naming that path.
    EXPECT_FALSE(UPGMA::CalcUPGMA(session, options));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::FileNotSaved(*options.newick)});
    // The section is written all the same.
    EXPECT_EQ(Section().size(), 6u);
}

TEST_F(UpgmaAnalysis, SettingKeys) {
    EXPECT_EQ(UPGMA::SettingKeys(), (std::vector<std::string>{"st", "profiles", "newick"}));
    struct Case {
        const char* name;
        KeyValues keys;
        std::string problem;
        UPGMA::UpgmaOptions out;
    };
    const std::vector<Case> cases = {
        {"none", {}, "", {true, true, {}}},
        {"all", {{"st", "0"}, {"profiles", "0"}, {"newick", "t.nwk"}}, "", {false, false, "t.nwk"}},
        {"ones", {{"st", "1"}, {"profiles", "1"}}, "", {true, true, {}}},
        {"st 2", {{"st", "2"}}, "\"st=2\": expected 0 or 1", {}},
        {"empty profiles", {{"profiles", ""}}, "\"profiles=\": expected 0 or 1", {}},
        {"word", {{"profiles", "yes"}}, "\"profiles=yes\": expected 0 or 1", {}},
        {"no file", {{"newick", ""}}, "\"newick=\": expected a file name", {}},
        {"unknown", {{"colour", "1"}}, "unknown setting \"colour\"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UPGMA::UpgmaOptions options;
        EXPECT_EQ(UPGMA::ApplySettingKeys(c.keys, options), c.problem);
        // Failing cases check only the message; their expected options are not compared.
        if (c.problem.empty()) {
            EXPECT_EQ(options, c.out);
        }
    }
}

TEST_F(UpgmaAnalysis, BatchFormStartsFromTheDialogsDefaults) {
    // Only profiles is given, so st keeps its default of on and the label shows the ST without the
    // allele list.
    ASSERT_TRUE(UPGMA::RunWithSettingKeys(session, {{"profiles", "0"}}));
    const std::string picture = Read(Link(Section()[2]));
    EXPECT_NE(picture.find(">C ST-3<"), std::string::npos);

    ws.IncludeST = false;
    // DefaultOptions follows the workspace's IncludeST but keeps profiles on.
    EXPECT_EQ(UPGMA::DefaultOptions(ws).includeST, false);
    EXPECT_EQ(UPGMA::DefaultOptions(ws).includeProfiles, true);
    // An invalid value in the settings form throws AppError instead of returning false.
    EXPECT_THROW(UPGMA::RunWithSettingKeys(session, {{"st", "x"}}), AppError);
}

} // namespace
