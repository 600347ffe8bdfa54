/*
 * Checks the UPGMA tree code from start to finish. It covers distances and clustering of profiles
 * into a list of joins, the top-to-bottom order of leaves, layout coordinates, drawing commands
 * recorded in a metafile, isolate labels, the picture's frame and width, and SVG sizing for a very
 * large tree. It also checks the Newick text, which DendroPy reads back when it is installed. A
 * join list numbers the leaves 1 to n, and the k-th join makes node n + k, so a later join names
 * an earlier cluster by that number.
 */
#include "DrawingCalls.h"
#include "LineageTestSupport.h"
#include "MlstData.h"
#include "PythonRunner.h"
#include "RecordingFrontend.h"
#include "core/NumberFormat.h"
#include "lineage/SelectedProfiles.h"
#include "lineage/UPGMA.h"
#include "platform/Metafile.h"
#include "platform/SvgWriter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using UPGMA::Join;

// Seven loci. B differs from A at one locus (0.143), C from A at four (0.571) and from B at
// five (0.714): A and B join first at 0.143, C joins them at (0.571 + 0.714) / 2 = 0.6425.
const std::vector<ProfileRow> kThree = {{"A", 1, {1, 1, 1, 1, 1, 1, 1}},
                                        {"B", 2, {1, 1, 1, 1, 1, 1, 2}},
                                        {"C", 3, {2, 2, 2, 2, 1, 1, 1}}};
// Leaves are 1 to 3 and the first join makes node 4, so {3, 4} joins C with the A-B cluster. The
// distances are floats, and Cluster must produce exactly these values.
const std::vector<Join> kThreeJoins = {{2, 1, 0.143f}, {3, 4, 0.6425f}};

// includeST decides whether the profile table has an ST column, which is what the label test
// relies on.
Workspace ThreeIsolates(bool includeST) {
    Workspace ws;
    SetLoci(ws, {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"});
    SetProfiles(ws, kThree, includeST);
    return ws;
}

TEST(UpgmaTree, JoinsOfTheThreeIsolates) {
    const Workspace ws = ThreeIsolates(true);
    RecordingFrontend ui;
    // DisMat builds the pairwise distances of the selected profiles, and Cluster reduces them to n
    // - 1 joins that are compared field by field.
    UPGMA::DistanceTriangle d = UPGMA::DisMat(ws, SelectProfiles(ws), ui);
    EXPECT_EQ(UPGMA::Cluster(d, ui), kThreeJoins);
}

TEST(UpgmaTree, LeafOrderPutsNodeAAboveNodeB) {
    // The last join puts its nodeA above its nodeB, and this applies recursively. {3, 4} puts C
    // above node 4, and node 4's join {2, 1} puts 2 above 1, which gives 3, 2, 1.
    EXPECT_EQ(UPGMA::OrderOTUs(3, kThreeJoins), (std::vector<int>{3, 2, 1}));
    // ((1,2),(3,4)) joined as 2-1, 4-3, then the second cluster with the first.
    EXPECT_EQ(UPGMA::OrderOTUs(4, {{2, 1, 0.1f}, {4, 3, 0.2f}, {6, 5, 0.3f}}),
              (std::vector<int>{4, 3, 2, 1}));
    // Swapping the last join to {5, 6} puts cluster 5 (leaves 2, 1) above cluster 6 (leaves 4, 3).
    EXPECT_EQ(UPGMA::OrderOTUs(4, {{2, 1, 0.1f}, {4, 3, 0.2f}, {5, 6, 0.3f}}),
              (std::vector<int>{2, 1, 4, 3}));
}

TEST(UpgmaTree, JoinsThatMakeNoTreeAreAProgrammingError) {
    // Three leaves need two joins, so a single join leaves the tree unfinished.
    EXPECT_THROW(UPGMA::OrderOTUs(3, {{2, 1, 0.1f}}), AppError);
    // Node 5 would be made by this very join, so it cannot be one of its members yet.
    EXPECT_THROW(UPGMA::OrderOTUs(3, {{2, 1, 0.1f}, {5, 3, 0.2f}}), AppError);
    // Node 2 is joined a second time, and leaf 3 is never used.
    EXPECT_THROW(UPGMA::OrderOTUs(3, {{2, 1, 0.1f}, {2, 4, 0.2f}}), AppError);
}

// XPos maps a distance to 500 - 500 * distance and rounds half to even in float. For example,
// 0.143 gives 428.5, which becomes 428. 0.005 gives 497.5, which becomes 498. 0.429 gives 285.5,
// which becomes 286.
TEST(UpgmaTree, HorizontalPositionsInSinglePrecisionHalvesToEven) {
    struct Case {
        float distance;
        int x;
    };
    const Case cases[] = {
        {0.0f, 500},   {1.0f, 0},      {0.5f, 250},
        {0.143f, 428}, {0.001f, 500}, // 500 - 0.5: in double 499.49999998 would give 499
        {0.571f, 214},                // 500 - 285.5: in double 214.50001 would give 215
        {0.429f, 286}, {0.6425f, 179}, {0.005f, 498},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UPGMA::XPos(c.distance), c.x) << c.distance;
}

TEST(UpgmaTree, DrawingTableOfThreeIsolates) {
    // Both vectors are indexed by node number, with index 0 unused. Leaves sit at x = 500, 15
    // units apart. An internal node's x is XPos of its join distance (for example 0.6425 gives
    // 179), and its y is the midpoint of its two children, rounded half to even.
    const UPGMA::TreeLayout t = UPGMA::LayoutTree(3, kThreeJoins);
    // Isolates C, B, A from the top at 23, 38, 53; Node#1 halfway between B and A (45.5 to 46),
    // Node#2 between C and Node#1 (34.5 to 34).
    EXPECT_EQ(t.leafOrder, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(t.y, (std::vector<int>{0, 53, 38, 23, 46, 34}));
    EXPECT_EQ(t.x, (std::vector<int>{0, 500, 500, 500, 428, 179}));
}

// Builds the expected axis commands. The baseline runs at base + 50 from x 0 to 500. Eleven ticks,
// 50 units apart, drop to base + 60, and their labels sit at base + 65, reading from 1 on the left
// to 0 on the right. The caption sits at base + 80. Tests pass base as 15 per isolate.
std::vector<std::string> Axis(int base) {
    std::vector<std::string> lines = {"move 0 " + std::to_string(base + 50),
                                      "line 500 " + std::to_string(base + 50)};
    const char* labels[] = {"1",   "0.9", "0.8", "0.7", "0.6", "0.5",
                            "0.4", "0.3", "0.2", "0.1", "0"};
    for (int t = 0; t <= 100; t += 10) {
        lines.push_back("move " + std::to_string(t * 5) + " " + std::to_string(base + 50));
        lines.push_back("line " + std::to_string(t * 5) + " " + std::to_string(base + 60));
        // Inner labels start 10 units left of their tick so they sit roughly centred, for example
        // t = 50 gives x = 240. The end labels stay at 0 and 500.
        const int x = t == 0 || t == 100 ? t * 5 : (t - 2) * 5;
        lines.push_back("text " + std::to_string(x) + " " + std::to_string(base + 65) + " " +
                        labels[t / 10]);
    }
    lines.push_back("text 185 " + std::to_string(base + 80) + " Linkage Distance");
    return lines;
}

// The picture is 800 by 15n + 100 units, so 145 for three isolates. Labels are drawn top to bottom
// at x 510, each 6 units above its leaf line. Each join is then drawn as a bracket from nodeA's
// end out to the join's x, across to nodeB's y, and back to nodeB's end. The axis and the pen and
// font cleanup come last.
TEST(UpgmaTree, DrawingOfThreeIsolates) {
    Gdi::Metafile mf;
    UPGMA::DrawTree(mf,
                    {"A ST-1 (1,1,1,1,1,1,1)", "B ST-2 (1,1,1,1,1,1,2)", "C ST-3 (2,2,2,2,1,1,1)"},
                    kThreeJoins);
    std::vector<std::string> expected = {
        "map mode 8",
        "origin 0 0",
        "extent 800 145",
        "select font Arial 12 400",
        "select pen 0 1 #000000",
        "text 510 17 C ST-3 (2,2,2,2,1,1,1)",
        "text 510 32 B ST-2 (1,1,1,1,1,1,2)",
        "text 510 47 A ST-1 (1,1,1,1,1,1,1)",
        // Node#1: B (500, 38) and A (500, 53) from x = 428.
        "move 500 38",
        "line 428 38",
        "line 428 53",
        "line 500 53",
        // Node#2: C (500, 23) and Node#1 (428, 46) from x = 179.
        "move 500 23",
        "line 179 23",
        "line 179 46",
        "line 428 46",
    };
    for (const auto& line : Axis(45))
        expected.push_back(line);
    for (const char* line : {"select default pen", "delete pen 0 1 #000000", "select system font",
                             "delete font Arial 12 400"})
        expected.push_back(line);
    EXPECT_EQ(Describe(mf), expected);
}

TEST(UpgmaTree, OneIsolateIsALabelOverTheAxis) {
    Gdi::Metafile mf;
    // With no joins, only the label and the axis are drawn, and the height is 15 + 100.
    UPGMA::DrawTree(mf, {"A (1,1)"}, {});
    std::vector<std::string> expected = {"map mode 8",
                                         "origin 0 0",
                                         "extent 800 115",
                                         "select font Arial 12 400",
                                         "select pen 0 1 #000000",
                                         "text 510 17 A (1,1)"};
    for (const auto& line : Axis(15))
        expected.push_back(line);
    for (const char* line : {"select default pen", "delete pen 0 1 #000000", "select system font",
                             "delete font Arial 12 400"})
        expected.push_back(line);
    EXPECT_EQ(Describe(mf), expected);
}

TEST(UpgmaTree, LabelsWithAndWithoutStAndProfile) {
    struct Case {
        bool tableHasSts;
        bool includeST;
        bool includeProfiles;
        const char* label;
    };
    const Case cases[] = {
        {true, true, true, "C ST-3 (2,2,2,2,1,1,1)"},
        {true, false, true, "C (2,2,2,2,1,1,1)"},
        {true, true, false, "C ST-3"},
        {true, false, false, "C"},
        // Without an ST column there is no ST, whatever the option says.
        {false, true, true, "C (2,2,2,2,1,1,1)"},
        {false, true, false, "C"},
    };
    for (const auto& c : cases) {
        const Workspace ws = ThreeIsolates(c.tableHasSts);
        UPGMA::UpgmaOptions options;
        options.includeST = c.includeST;
        options.includeProfiles = c.includeProfiles;
        // TreeLabel builds isolate 3's label from its name, an optional " ST-n" and an optional
        // profile in parentheses.
        EXPECT_EQ(UPGMA::TreeLabel(ws, 3, options), c.label);
    }
}

TEST(UpgmaTree, FrameIsThePictureOfTheTree) {
    // The frame is the 800-wide picture scaled by 750 / 800, and it keeps the picture's 145-unit
    // height at 100 units per inch.
    const Gdi::PictureFrame frame = UPGMA::TreeFrame(3);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right, 750);
    EXPECT_EQ(frame.bottom, 145);
    EXPECT_EQ(frame.unitsPerInch, 100);
}

TEST(UpgmaTree, LongLabelsWidenThePictureInsteadOfBeingCut) {
    // Labels of the usual length keep the window of 800.
    EXPECT_EQ(UPGMA::TreeWidth({"ST11 ST-11 (2,3,4,3,8,4,6)", "Z2491 ST-4 (4,10,5,4,6,3,8)",
                                "M01-240149 ST-1234 (123,45,67,8,90,123,45)"}),
              800);
    // Five-digit STs and four-digit alleles: in DejaVu Sans, which stands in for Arial, this label
    // is about 300 units long and would run past 800 from 510.
    const std::string longLabel = "N17098 ST-17098 (972,735,1006,1066,1027,975,1046)";
    // TreeWidth measures the labels with a font, so only bounds are checked: the label ends past
    // 810 but well short of 870.
    const int width = UPGMA::TreeWidth({"A", longLabel});
    EXPECT_GE(width, 510 + 300);
    EXPECT_LE(width, 510 + 360);
    Gdi::Metafile mf;
    UPGMA::DrawTree(mf, {"A", longLabel}, {{2, 1, 0.5f}});
    // Record 2 of the metafile is the extent: the measured width by 15 * 2 + 100.
    EXPECT_EQ(Describe(mf)[2], "extent " + std::to_string(width) + " 130");
    const Gdi::PictureFrame frame = UPGMA::TreeFrame(2, width);
    // A wider picture widens the frame in the same 750 / 800 ratio, rounded to the nearest unit.
    EXPECT_EQ(frame.right, std::lround(width * 750.0 / 800));
    EXPECT_EQ(frame.bottom, 130);
}

// How the report shows a tree of 10,000 isolates: the picture as the SVG sizes it, and the
// labels in it. Every label must be readable and clear of its neighbours.
TEST(UpgmaTree, LabelsOfTenThousandIsolatesStayReadableInTheReport) {
    const int n = 10000;
    std::vector<std::string> labels;
    std::vector<Join> joins;
    for (int m = 1; m <= n; ++m)
        labels.push_back("ST" + std::to_string(m) + " (1,2,3,4,5,6,7)");
    // Join k attaches leaf k + 1 to node n + k - 1, the cluster made by the previous join, or to
    // leaf 1 when k is 1. The distances k / n rise from 0.0001 to 0.9999.
    for (int k = 1; k < n; ++k) // a ladder: each isolate joins the cluster of all before it
        joins.push_back({k + 1, k == 1 ? 1 : n + k - 1, static_cast<float>(k) / n});
    Gdi::Metafile mf;
    UPGMA::DrawTree(mf, labels, joins);
    const std::string svg = Gdi::EncodeSvg(mf, UPGMA::TreeFrame(n));

    std::smatch size;
    ASSERT_TRUE(std::regex_search(
        svg, size,
        std::regex(
            R"re(width="([0-9.]+)" height="([0-9.]+)" viewBox="0 0 ([0-9.]+) ([0-9.]+)")re")));
    // The ratio of the rendered height to the viewBox height gives the scale from picture units to
    // pixels.
    const double pixelsPerUnit = std::stod(size[2]) / std::stod(size[4]);
    // Whatever the number of isolates, the width stays 720 pixels, while the viewBox height grows
    // by 15 units per isolate.
    EXPECT_EQ(std::stod(size[1]), 720);
    EXPECT_EQ(std::stod(size[4]), 15 * n + 100);
    std::smatch font;
    const auto label = svg.find(">ST5000 (1,2,3,4,5,6,7)<");
    ASSERT_NE(label, std::string::npos);
    // This takes the opening of the <text> element that holds the ST5000 label, up to the label
    // itself, so the font-size searched is that label's own.
    const std::string text =
        svg.substr(svg.rfind("<text", label), label - svg.rfind("<text", label));
    ASSERT_TRUE(std::regex_search(text, font, std::regex(R"re(font-size="([0-9.]+)")re")));
    const double labelPixels = std::stod(font[1]) * pixelsPerUnit;
    const double linePixels = 15 * pixelsPerUnit;
    // The label must be at least 10 pixels high and leave more than 3 pixels of the 15-unit line
    // spacing free.
    EXPECT_GE(labelPixels, 10.0);
    EXPECT_LT(labelPixels, linePixels - 3.0);
}

TEST(UpgmaTree, NewickOfThreeIsolates) {
    // Leaves appear in picture order. A leaf's branch is its join distance, and a cluster's branch
    // is its parent's distance minus its own: 0.6425 - 0.143 = 0.4995.
    EXPECT_EQ(UPGMA::NewickTree({"A", "B", "C"}, kThreeJoins),
              "(C:0.6425,(B:0.143,A:0.143):0.4995);\r\n");
    EXPECT_EQ(UPGMA::NewickTree({"A"}, {}), "A;\r\n");
    // A name with a space, quote or underscore is wrapped in single quotes, with any inner quote
    // doubled. The third isolate joins node 4 at 1, so node 4's branch is 1 - 0.5.
    EXPECT_EQ(UPGMA::NewickTree({"it's", "a b", "x_y"}, {{2, 1, 0.5f}, {4, 3, 1.0f}}),
              "(('a b':0.5,'it''s':0.5):0.5,'x_y':1);\r\n");
}

// Each branch length is the shortest text that reads back as the length: the decimal difference
// of the join distances where that is short, else the length in single precision, without the
// digits single precision does not hold.
TEST(UpgmaTree, NewickLengthsAreShortest) {
    struct Case {
        const char* name;
        float low;
        float high;
        std::string length;
    };
    const Case cases[] = {
        {"short decimals stay as they were", 0.143f, 0.6425f, "0.4995"},
        {"a whole number", 0.85714287f, 9.857142f, "9"},
        {"nine digits in decimal, eight in single", 0.071428575f, 0.96428573f, "0.89285713"},
        {"a third", 0.33333334f, 2.0f, "1.6666666"},
        {"sevenths", 0.071428575f, 0.85714287f, "0.78571427"},
        {"equal distances", 0.5f, 0.5f, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The leaves' lengths are PlainDecimal of the join distances, and only the inner branch,
        // high minus low, is given per case.
        EXPECT_EQ(UPGMA::NewickTree({"A", "B", "C"}, {{2, 1, c.low}, {3, 4, c.high}}),
                  "(C:" + PlainDecimal(c.high) + ",(B:" + PlainDecimal(c.low) +
                      ",A:" + PlainDecimal(c.low) + "):" + c.length + ");\r\n");
    }
}

// Newick read back by DendroPy: names as they were (underscores too), the leaves in the order of
// the picture, and each cluster as high above its leaves, along either branch, as its join.
TEST(UpgmaTree, NewickReadBackByDendroPy) {
    if (!PythonHas({"dendropy"}))
        GTEST_SKIP() << "Debian's python3-dendropy is not installed";
    auto rows = RealIsolates("campylobacter", 200, 5);
    if (rows.empty())
        GTEST_SKIP() << MlstDataMissing(RealDataPath("campylobacter"));
    // A quote, underscore, space, comma, brackets, colon and semicolon all need quoting in Newick,
    // and the names must survive the round trip unchanged.
    rows[0].name = "it's_odd";
    rows[1].name = "a b,c";
    rows[2].name = "[x]:y;";
    Workspace ws;
    SetLoci(ws, {"l1", "l2", "l3", "l4", "l5", "l6", "l7"});
    SetProfiles(ws, rows, true);
    RecordingFrontend ui;
    UPGMA::DistanceTriangle d = UPGMA::DisMat(ws, SelectProfiles(ws), ui);
    const auto joins = UPGMA::Cluster(d, ui);
    const int n = static_cast<int>(rows.size());
    std::vector<std::string> names;
    for (const auto& r : rows)
        names.push_back(r.name);

    // The script prints the leaf order on the first line. For each internal node it then prints
    // the heights reached through its first two children, followed by its sorted leaf names.
    const auto result = RunPython(R"(
import sys, dendropy
tree = dendropy.Tree.get(data=sys.argv[1], schema="newick")
print("\t".join(leaf.taxon.label for leaf in tree.leaf_node_iter()))
height = {}
for node in tree.postorder_node_iter():
    if node.is_leaf():
        height[node] = 0.0
        continue
    h = [height[c] + c.edge.length for c in node.child_nodes()]
    height[node] = h[0]
    leaves = sorted(l.taxon.label for l in node.leaf_iter())
    print("%.9f\t%.9f\t%s" % (h[0], h[1], "\t".join(leaves)))
)",
                                  {UPGMA::NewickTree(names, joins)});
    ASSERT_EQ(result.status, 0) << result.out;
    std::istringstream in(result.out);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    std::vector<std::string> order;
    // OrderOTUs gives the picture order as 1-based leaf numbers, which are mapped here to names.
    for (int leaf : UPGMA::OrderOTUs(n, joins))
        order.push_back(names[static_cast<std::size_t>(leaf - 1)]);
    std::string expectedOrder;
    for (const auto& name : order)
        expectedOrder += (expectedOrder.empty() ? "" : "\t") + name;
    EXPECT_EQ(line, expectedOrder);

    // Each cluster's leaves and join distance.
    std::vector<std::set<std::string>> leaves(static_cast<std::size_t>(2 * n));
    std::map<std::set<std::string>, float> heights;
    for (int i = 1; i <= n; ++i)
        leaves[static_cast<std::size_t>(i)] = {names[static_cast<std::size_t>(i - 1)]};
    for (int k = 1; k < n; ++k) {
        auto& set = leaves[static_cast<std::size_t>(n + k)];
        for (int node : {joins[static_cast<std::size_t>(k - 1)].nodeA,
                         joins[static_cast<std::size_t>(k - 1)].nodeB})
            set.insert(leaves[static_cast<std::size_t>(node)].begin(),
                       leaves[static_cast<std::size_t>(node)].end());
        // Each cluster is keyed by its set of leaf names, which makes the lookup independent of
        // DendroPy's child order.
        heights[set] = joins[static_cast<std::size_t>(k - 1)].nodeDist;
    }
    int clusters = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string h1;
        std::string h2;
        std::getline(fields, h1, '\t');
        std::getline(fields, h2, '\t');
        std::set<std::string> set;
        for (std::string name; std::getline(fields, name, '\t');)
            set.insert(name);
        // Every cluster DendroPy finds must be a join's leaf set, and the heights through both
        // children must equal the join distance.
        ASSERT_TRUE(heights.count(set)) << line;
        EXPECT_NEAR(std::stod(h1), heights[set], 1e-6) << line;
        EXPECT_NEAR(std::stod(h2), heights[set], 1e-6) << line;
        ++clusters;
    }
    // A tree of n leaves built by binary joins has exactly n - 1 internal nodes.
    EXPECT_EQ(clusters, n - 1);
}

} // namespace
