#include "explore/GraphLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

namespace {

struct Network {
    int nodes = 0;
    std::vector<std::pair<int, int>> links;
    std::vector<double> lengths;
};

// A random tree of n nodes (each joined to an earlier one) with links of 1 to 3 differences, and
// singletons beside it: a forest as a spanning tree at a level gives.
Network RandomForest(int treeNodes, int singletons, unsigned seed) {
    std::mt19937 random(seed);
    Network net;
    net.nodes = treeNodes + singletons;
    for (int v = 1; v < treeNodes; ++v) {
        net.links.emplace_back(static_cast<int>(random() % static_cast<unsigned>(v)), v);
        net.lengths.push_back(1.0 + static_cast<double>(random() % 3));
    }
    return net;
}

std::vector<GraphLayout::Point> Lay(const Network& net, uint64_t seed,
                                    std::function<bool()> stop = {},
                                    std::function<void(int, int)> progress = {}) {
    GraphLayout::Options options;
    options.seed = seed;
    options.stopRequested = std::move(stop);
    options.progress = std::move(progress);
    return GraphLayout::Layout(net.nodes, net.links, net.lengths, options);
}

bool Same(const std::vector<GraphLayout::Point>& a, const std::vector<GraphLayout::Point>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

// Small trees, and a tree of more than a thousand nodes, whose repulsion igraph finds on a grid.
struct Size {
    const char* name;
    int treeNodes;
    int singletons;
};
const Size kSizes[] = {{"small forest", 60, 5}, {"large tree", 1100, 0}};

TEST(GraphLayoutTest, TheSameSeedGivesTheSamePositionsAllFinite) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        const Network net = RandomForest(size.treeNodes, size.singletons, 7);
        const auto first = Lay(net, 42);
        ASSERT_EQ(first.size(), static_cast<std::size_t>(net.nodes));
        for (const auto& p : first)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_TRUE(Same(first, Lay(net, 42)));
        EXPECT_FALSE(Same(first, Lay(net, 43)));
    }
}

// Stop is heard once the first tree is laid out, not only before the layout starts: it ends the
// layout with no positions, and a layout after it runs as usual.
TEST(GraphLayoutTest, StopEndsTheLayoutWithNoPositions) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        const Network net = RandomForest(size.treeNodes, size.singletons, 3);
        int polls = 0;
        const auto stopped = Lay(net, 1, [&] { return ++polls > 1; });
        EXPECT_TRUE(stopped.empty());
        EXPECT_EQ(polls, 2);
        EXPECT_EQ(Lay(net, 1).size(), static_cast<std::size_t>(net.nodes));
    }
}

TEST(GraphLayoutTest, ProgressRisesToTheNodeCount) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        const Network net = RandomForest(size.treeNodes, size.singletons, 5);
        std::vector<int> done;
        Lay(net, 1, {}, [&](int d, int total) {
            EXPECT_EQ(total, net.nodes);
            done.push_back(d);
        });
        ASSERT_FALSE(done.empty());
        EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
        EXPECT_EQ(done.back(), net.nodes);
        // A large tree is one call of igraph: it reports within it, not only at its end.
        if (size.treeNodes > 1000) {
            EXPECT_GT(done.size(), 10u);
        }
    }
}

// A front end's stop may be an exception thrown from its progress call or its stop check: it
// reaches the caller, and the next layout runs as usual.
TEST(GraphLayoutTest, AnExceptionOfAProgressCallReachesTheCaller) {
    struct Stopped {};
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        const Network net = RandomForest(size.treeNodes, size.singletons, 9);
        EXPECT_THROW(Lay(net, 1, {}, [](int, int) { throw Stopped{}; }), Stopped);
        int polls = 0;
        EXPECT_THROW(Lay(net, 1,
                         [&]() -> bool {
                             if (++polls > 1)
                                 throw Stopped{};
                             return false;
                         }),
                     Stopped);
        EXPECT_EQ(Lay(net, 1).size(), static_cast<std::size_t>(net.nodes));
    }
}

// Longer links are drawn longer; unlinked nodes and separate trees do not overlap.
TEST(GraphLayoutTest, LinksAreDrawnToTheirLengthsAndTreesApart) {
    Network net;
    net.nodes = 8;
    // A star of three short and three long links, and a node on its own.
    for (int leaf = 1; leaf <= 6; ++leaf) {
        net.links.emplace_back(0, leaf);
        net.lengths.push_back(leaf <= 3 ? 1.0 : 4.0);
    }
    const auto p = Lay(net, 1);
    ASSERT_EQ(p.size(), 8u);
    auto distance = [&](int a, int b) { return std::hypot(p[a].x - p[b].x, p[a].y - p[b].y); };
    for (int shortLeaf = 1; shortLeaf <= 3; ++shortLeaf)
        for (int longLeaf = 4; longLeaf <= 6; ++longLeaf)
            EXPECT_LT(distance(0, shortLeaf), distance(0, longLeaf));
    for (int v = 0; v < 7; ++v)
        EXPECT_GT(distance(v, 7), 0.5);
}

TEST(GraphLayoutTest, RejectsLinksOutOfRange) {
    GraphLayout::Options options;
    EXPECT_THROW(GraphLayout::Layout(2, {{0, 2}}, {1.0}, options), std::out_of_range);
    EXPECT_THROW(GraphLayout::Layout(2, {{0, 1}}, {}, options), std::invalid_argument);
    EXPECT_TRUE(GraphLayout::Layout(0, {}, {}, options).empty());
}

} // namespace
