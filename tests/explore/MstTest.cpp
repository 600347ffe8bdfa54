// The spanning tree analysis as the batch tool runs it: its report section line by line, its
// GraphML network read back by networkx and its picture by Python's XML parser.
#include "explore/Mst.h"

#include "PythonRunner.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Two clonal groups of single-locus variants, seven differences apart; metadata with markup and
// a non-ASCII letter, and an isolate without a value.
const char* const kProfiles = "ST\tabcZ\tadk\taroE\tfumC\tgdh\tpdhC\tpgm\tclonal_complex\n"
                              "1\t1\t1\t1\t1\t1\t1\t1\tA & <B>\n"
                              "2\t1\t1\t1\t1\t1\t1\t2\tA & <B>\n"
                              "3\t1\t1\t1\t1\t1\t2\t2\t\n"
                              "4\t5\t5\t5\t5\t5\t5\t5\tCaf\xc3\xa9\n"
                              "5\t5\t5\t5\t5\t5\t5\t6\tCaf\xc3\xa9\n";

// Each test gets a fresh application folder with the genetic code copied in, and a temp folder
// holding the five-profile table; out and err collect the batch run's messages and are reused
// across the cases of one test.
struct MstTest : ::testing::Test {
    TempDir app;
    TempDir temp;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override {
        CopyGeneticCode(app.Path());
        temp.Write("profiles.txt", kProfiles);
    }
    // Runs a single "mst" analysis with the given keys on the fixture's table, with the seed fixed
    // at 7, and returns the batch status that the tests compare with kBatchDone or kBatchRefused.
    int Run(const KeyValues& keys) {
        BatchOptions o;
        o.appDir = app.Path();
        o.tempDir = temp.Path();
        o.seed = 7;
        o.profiles = temp.File("profiles.txt");
        o.runs = {{"mst", keys}};
        return RunBatch(o, out, err);
    }
    // Takes the report's lines from the goeBURST heading to the end of the file; if the heading is
    // absent, find_if yields end and the result is empty, so the callers' size assertions fail
    // instead of reading past it.
    std::vector<std::string> Section() const {
        const auto lines = FileLines(temp.File("~vextout.htm"));
        const auto start = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("<h3>Spanning Tree (goeBURST)</h3>") != std::string::npos;
        });
        return {start, lines.end()};
    }
};

TEST_F(MstTest, ReportGivesTheTreeByLevel) {
    struct Case {
        const char* name;
        KeyValues keys;
        std::vector<std::string> expected; // from the line after the heading, up to the picture
    };
    // Without a level key, links reach all 7 loci: ST 1-2 and 2-3 (and likewise 4-5) differ at one
    // locus each, ST 3 and ST 4 differ at all seven, so the total is 1+1+1+7 = 10 in one tree; at
    // level 1 the link of 7 is dropped, leaving two trees of total 3, and the colour falls back to
    // "group".
    const Case cases[] = {
        {"every locus",
         {{"colour", "clonal_complex"}},
         {"<h4>5/5 strains selected </h4>",
          "<p>5 STs of 5 isolates; links of up to 7 differences.</p>",
          "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">",
          "<tr><td><b><center>Differences</center></b></td>",
          "<td><b><center>Links</center></b></td></tr>", "<tr><td><center>1</center></td>",
          "<td><center>3</center></td></tr>", "<tr><td><center>7</center></td>",
          "<td><center>1</center></td></tr>", "</table>",
          "<p>Total length: 10<br>Trees at level 7: 1<br>Coloured by: clonal_complex</p>"}},
        {"single-locus variants",
         {{"level", "1"}},
         {"<h4>5/5 strains selected </h4>",
          "<p>5 STs of 5 isolates; links of up to 1 difference.</p>",
          "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">",
          "<tr><td><b><center>Differences</center></b></td>",
          "<td><b><center>Links</center></b></td></tr>", "<tr><td><center>1</center></td>",
          "<td><center>3</center></td></tr>", "</table>",
          "<p>Total length: 3<br>Trees at level 1: 2<br>Coloured by: group</p>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying both streams so that a failing case reports only its own errors.
        out.str("");
        err.str("");
        ASSERT_EQ(Run(c.keys), kBatchDone) << err.str();
        // The reproduce line under the heading is the report's, tested with it.
        auto section = Section();
        // The reproduce block is removed so the expected lines can start directly after the
        // heading at index 0.
        std::erase_if(section, [](const std::string& line) {
            return line.starts_with("<details class=\"reproduce\">");
        });
        ASSERT_GT(section.size(), c.expected.size());
        // Skips index 0, the heading itself, and compares the following lines one for one with the
        // case.
        EXPECT_EQ(std::vector<std::string>(section.begin() + 1,
                                           section.begin() + 1 +
                                               static_cast<std::ptrdiff_t>(c.expected.size())),
                  c.expected);
        // rfind at position 0 only tests a prefix: the line right after the expected ones must
        // open the picture's img tag.
        EXPECT_EQ(section[c.expected.size() + 1].rfind("<img src=\"", 0), 0u);
    }
}

// networkx must find 5 nodes and 4 edges (one tree), distances 1, 1, 1 and 7, float coordinates, a
// '#' colour, and the values with &, < and the two-byte UTF-8 letter unchanged; ST 3 with no value
// reads back as '' through get's default.
TEST_F(MstTest, GraphmlAndPictureAreReadBackByIndependentReaders) {
    if (!PythonHas({"networkx"}))
        GTEST_SKIP() << "Debian's python3-networkx is not installed";
    ASSERT_EQ(Run({{"colour", "clonal_complex"},
                   {"graphml", temp.File("tree.graphml")},
                   {"svg", temp.File("tree.svg")}}),
              kBatchDone)
        << err.str();
    const PythonResult graph = RunPython(R"(
import sys, networkx
g = networkx.read_graphml(sys.argv[1])
print(g.number_of_nodes(), g.number_of_edges())
print(sorted(d['distance'] for _, _, d in g.edges(data=True)))
for n in sorted(g.nodes, key=lambda n: g.nodes[n]['st']):
    a = g.nodes[n]
    assert isinstance(a['x'], float) and isinstance(a['y'], float)
    print(a['st'], a['frequency'], a['colour'].startswith('#'), repr(a.get('clonal_complex', '')))
)",
                                         {temp.File("tree.graphml")});
    ASSERT_EQ(graph.status, 0) << graph.out;
    EXPECT_EQ(graph.out, "5 4\n"
                         "[1, 1, 1, 7]\n"
                         "1 1 True 'A & <B>'\n"
                         "2 1 True 'A & <B>'\n"
                         "3 1 True ''\n"
                         "4 1 True 'Caf\xc3\xa9'\n"
                         "5 1 True 'Caf\xc3\xa9'\n");

    // findall looks only at the root's direct children while iter walks the whole document, so the
    // counts cover the tree's own lines and circles and the text list also takes in the legend's.
    const PythonResult picture = RunPython(R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
ns = '{http://www.w3.org/2000/svg}'
print(len(root.findall(ns + 'line')), len(root.findall(ns + 'circle')))
print([t.text for t in root.iter(ns + 'text')])
)",
                                           {temp.File("tree.svg")});
    ASSERT_EQ(picture.status, 0) << picture.out;
    // 4 links and 5 nodes, then the legend (in a group of its own): 2 categories, the empty one,
    // and the 4 link styles.
    EXPECT_EQ(picture.out,
              "4 5\n"
              "['clonal_complex (STs)', 'A & <B> (2)', 'Caf\xc3\xa9 (2)', '(none) (1)', "
              "'Differences', '1', '2', '3', '4 or more']\n");
}

// Without an ST column each distinct profile is a node, named by its first isolate.
TEST_F(MstTest, WithoutStsEachProfileIsANodeNamedByItsFirstIsolate) {
    // The profiles come from the example data with includeST off, so the node's 'st' attribute
    // only orders nodes to pick the first; the frequencies must add up to all 60 isolates.
    if (!PythonHas({"networkx"}))
        GTEST_SKIP() << "Debian's python3-networkx is not installed";
    BatchOptions o;
    o.appDir = app.Path();
    o.tempDir = temp.Path();
    o.profiles = std::string(TAVRIN_EXAMPLE_DATA) + "/neisseria/isolates_small_nost.txt";
    o.includeST = false;
    o.runs = {{"mst", {{"graphml", temp.File("tree.graphml")}}}};
    ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
    const auto section = Section();
    ASSERT_GT(section.size(), 3u);
    // After the heading and its reproduce line.
    EXPECT_EQ(section[3], "<p>40 profiles of 60 isolates; links of up to 7 differences.</p>");
    const PythonResult graph = RunPython(R"(
import sys, networkx
g = networkx.read_graphml(sys.argv[1])
first = min(g.nodes, key=lambda n: g.nodes[n]['st'])
print(g.number_of_nodes(), g.nodes[first]['name'], sum(g.nodes[n]['frequency'] for n in g.nodes))
)",
                                         {temp.File("tree.graphml")});
    EXPECT_EQ(graph.out, "40 NM0001 60\n");
}

// A colour field that is not a column of the table stops the run with an error naming the column.
TEST_F(MstTest, AnUnknownColourFieldIsRefused) {
    EXPECT_EQ(Run({{"colour", "country"}}), kBatchRefused);
    EXPECT_NE(err.str().find("Unknown field!: The profile table has no column named country."),
              std::string::npos)
        << err.str();
}

// Value vN occurs 30-N times, so v1 has 29 nodes down to v25 with 5; v1 to v20 take the twenty
// colours, v21 to v25 (9+8+7+6+5 = 35 nodes) fall into "other", and the one empty value gets a
// legend entry of its own, 22 in all.
TEST(MstColouring, TheTwentyMostCommonValuesGetColoursTheRestGrey) {
    std::vector<std::string> category;
    for (int value = 1; value <= 25; ++value)
        for (int k = 0; k < 30 - value; ++k)
            category.push_back("v" + std::to_string(value));
    category.push_back("");
    const Mst::Colouring c = Mst::ColourNodes(category);
    ASSERT_EQ(c.legend.size(), 22u);
    EXPECT_EQ(c.legend[0].category, "v1");
    EXPECT_EQ(c.legend[0].nodes, 29);
    EXPECT_EQ(c.legend[19].category, "v20");
    EXPECT_EQ(c.legend[20].category, "other");
    EXPECT_EQ(c.legend[20].nodes, 9 + 8 + 7 + 6 + 5);
    EXPECT_EQ(c.legend[21].category, "");
    EXPECT_EQ(c.colour.front(), c.legend[0].colour);
    // The last node is the empty one, and it is drawn in the same colour as "other".
    EXPECT_EQ(c.colour.back(), c.legend[20].colour);
    std::set<std::string> colours;
    for (int i = 0; i < 20; ++i)
        colours.insert(c.legend[static_cast<std::size_t>(i)].colour);
    EXPECT_EQ(colours.size(), 20u);
    // The twenty colours are distinct, and the "other" colour is none of them.
    EXPECT_EQ(colours.count(c.legend[20].colour), 0u);
}

} // namespace
