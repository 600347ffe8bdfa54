#include "explore/SpanningTree.h"

#include "MlstData.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/TextLines.h"
#include "platform/ChildProcess.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using SpanningTree::Link;
using SpanningTree::Node;

Node Make(int st, std::vector<int32_t> alleles, long frequency = 1) {
    return {st, frequency, std::move(alleles)};
}

// Each rule of the order of two links of one distance decides in one row: the variant counts level
// by level (larger count of the two STs, then smaller), then frequencies, then ST numbers.
TEST(SpanningTreeTest, EachTieBreakDecidesInItsTurn) {
    struct Case {
        const char* rule;
        std::vector<SpanningTree::VariantCounts> variants; // of nodes 0..3
        std::vector<long> frequency;
        std::vector<int> st;
        bool firstBefore; // link (0,1) before link (2,3)
    };
    const Case cases[] = {
        {"more single-locus variants",
         {{3, 0}, {0, 0}, {2, 9}, {2, 9}},
         {1, 1, 1, 1},
         {1, 2, 3, 4},
         true},
        {"then the smaller count",
         {{3, 0}, {1, 0}, {3, 0}, {2, 0}},
         {1, 1, 1, 1},
         {1, 2, 3, 4},
         false},
        {"then double-locus variants",
         {{1, 5}, {1, 0}, {1, 4}, {1, 4}},
         {1, 1, 1, 1},
         {1, 2, 3, 4},
         true},
        {"then more frequent STs",
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
         {2, 1, 5, 1},
         {1, 2, 3, 4},
         false},
        {"then the less frequent of the two",
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
         {5, 3, 5, 2},
         {1, 2, 3, 4},
         true},
        {"then the lower higher ST",
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
         {1, 1, 1, 1},
         {9, 2, 1, 8},
         false},
        {"then the higher lower ST",
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
         {1, 1, 1, 1},
         {1, 9, 2, 9},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        std::vector<Node> nodes;
        for (std::size_t i = 0; i < 4; ++i)
            nodes.push_back(Make(c.st[i], {0}, c.frequency[i]));
        const Link first{0, 1, 2};
        const Link second{2, 3, 2};
        EXPECT_EQ(SpanningTree::Before(first, second, nodes, c.variants), c.firstBefore);
        EXPECT_EQ(SpanningTree::Before(second, first, nodes, c.variants), !c.firstBefore);
        // A shorter link comes first whatever its rank.
        EXPECT_TRUE(SpanningTree::Before({2, 3, 1}, first, nodes, c.variants));
    }
}

// Three STs each a single-locus variant of the others, a double-locus variant of one of them and
// an ST that differs at every locus: the tree counts the variants at every level, takes the two
// links of the triangle the ST order gives and joins the far ST by a link of four.
TEST(SpanningTreeTest, TreeOfASmallPopulation) {
    const std::vector<Node> nodes = {Make(1, {1, 1, 1, 1}), Make(2, {1, 1, 1, 2}),
                                     Make(3, {1, 1, 1, 3}), Make(4, {1, 1, 5, 5}),
                                     Make(5, {7, 7, 7, 7})};
    const auto tree = SpanningTree::Build(nodes);
    EXPECT_EQ(tree.variants[0], (SpanningTree::VariantCounts{2, 1, 0, 1}));
    EXPECT_EQ(tree.variants[3], (SpanningTree::VariantCounts{0, 3, 0, 1}));
    EXPECT_EQ(tree.variants[4], (SpanningTree::VariantCounts{0, 0, 0, 4}));
    const std::vector<Link> expected = {{0, 1, 1}, {1, 2, 1}, {2, 3, 2}, {2, 4, 4}};
    EXPECT_EQ(tree.links, expected);
    EXPECT_EQ(tree.totalDistance, 8);
    // Up to single-locus variants only: the clonal complex of three and two STs alone.
    const auto forest = SpanningTree::Build(nodes, 1);
    EXPECT_EQ(forest.links, (std::vector<Link>{{0, 1, 1}, {1, 2, 1}}));
    EXPECT_TRUE(SpanningTree::Build({}).links.empty());
    EXPECT_TRUE(SpanningTree::Build({nodes[0]}).links.empty());
    EXPECT_THROW(SpanningTree::Build({nodes[0], Make(9, {1, 1})}), std::invalid_argument);
}

std::vector<Node> ReadProfiles(const std::vector<std::string>& lines, std::size_t rows) {
    std::vector<Node> nodes;
    for (std::size_t i = 1; i < lines.size() && nodes.size() < rows; ++i) {
        std::istringstream fields(lines[i]);
        Node node;
        fields >> node.st;
        node.frequency = 1;
        for (int l = 0; l < 7; ++l) {
            int32_t a = 0;
            fields >> a;
            node.alleles.push_back(a);
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

using LinkSet = std::set<std::tuple<int, int, int>>;

LinkSet OurLinks(const std::vector<Node>& nodes, long& total) {
    const auto tree = SpanningTree::Build(nodes);
    LinkSet links;
    total = tree.totalDistance;
    for (const Link& k : tree.links) {
        const int x = nodes[static_cast<std::size_t>(k.a)].st;
        const int y = nodes[static_cast<std::size_t>(k.b)].st;
        links.insert({std::min(x, y), std::max(x, y), k.distance});
    }
    return links;
}

std::optional<LinkSet> PackageLinks(const std::string& profiles, const char* algorithm,
                                    const TempDir& dir, long& total) {
    ChildProcess::Request request;
    request.arguments = {"node",
                         "--max-old-space-size=4096",
                         TAVRIN_GOEBURST_SCRIPT,
                         TAVRIN_NPM_FOLDER,
                         profiles,
                         "7",
                         algorithm};
    request.stdoutFile = dir.File("links.txt");
    if (!ChildProcess::Run(request).Succeeded())
        return std::nullopt;
    LinkSet links;
    total = 0;
    for (const auto& line : FileLines(dir.File("links.txt"))) {
        std::istringstream fields(line);
        int x = 0, y = 0, d = 0;
        fields >> x >> y >> d;
        links.insert({std::min(x, y), std::max(x, y), d});
        total += d;
    }
    return links;
}

// The published profile lists of the three schemes against the goeBURST npm package (Debian's
// node runs it; the project's installer puts the package in build-npm/). The package sorts every
// pair of STs in memory, so the links are compared on samples of 2,000 STs of each scheme: the
// first ones and every ninth (the high ST numbers, where new STs join old complexes). The
// package's Kruskal form is the one compared: its Prim form counts the variants one level off.
TEST(SpanningTreeTest, AgreesWithTheGoeburstPackageOnTheRealSchemes) {
    if (!ChildProcess::FindProgram("node") ||
        !std::filesystem::exists(std::string(TAVRIN_NPM_FOLDER) + "/node_modules/goeburst"))
        GTEST_SKIP() << "node or the goeburst npm package is missing (make test installs them "
                        "into build-npm/)";
    for (const char* scheme : {"neisseria", "saureus", "campylobacter"}) {
        const std::string file = std::string(TAVRIN_MLST_DATA) + "/" + scheme + "/profiles.txt";
        if (!std::filesystem::exists(file))
            GTEST_SKIP() << MlstDataMissing(file);
        const auto lines = FileLines(file);
        for (const std::size_t stride : {std::size_t{1}, std::size_t{9}}) {
            SCOPED_TRACE(std::string(scheme) + ", every " + std::to_string(stride) + " ST");
            std::vector<std::string> sample = {lines[0]};
            for (std::size_t i = 1; i < lines.size() && sample.size() <= 2000; i += stride)
                sample.push_back(lines[i]);
            TempDir dir;
            std::string text;
            for (const auto& line : sample)
                text += line + "\n";
            dir.Write("sample.txt", text);
            long ours = 0, theirs = 0;
            const auto links = OurLinks(ReadProfiles(sample, 2000), ours);
            const auto package = PackageLinks(dir.File("sample.txt"), "krustal", dir, theirs);
            ASSERT_TRUE(package);
            EXPECT_EQ(links.size(), sample.size() - 2);
            EXPECT_EQ(links, *package);
            EXPECT_EQ(ours, theirs);
        }
    }
}

} // namespace
