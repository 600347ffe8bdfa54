/*
 * Lays out a forest given as links between numbered nodes as radial trees, packed in rows, and
 * returns one point per node. Adjacency lists are built from the links, and the unvisited node
 * with the most links roots each breadth-first walk. Subtrees get angular wedges sized by leaf
 * count, at a radius equal to their summed link lengths. Each tree is then moved into its own
 * square on a row. stop is polled once per tree.
 */
#include "explore/ui/ProvisionalLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ProvisionalLayout {

// Links hold indices in 0..nodeCount-1, and lengths holds one value per link; a stop request
// returns an empty vector.
std::vector<Point> Layout(int nodeCount, const std::vector<std::pair<int, int>>& links,
                          const std::vector<double>& lengths, const std::function<bool()>& stop) {
    const auto n = static_cast<std::size_t>(nodeCount);
    std::vector<std::vector<std::pair<int, double>>> next(n);
    for (std::size_t k = 0; k < links.size(); ++k) {
        next[static_cast<std::size_t>(links[k].first)].push_back({links[k].second, lengths[k]});
        next[static_cast<std::size_t>(links[k].second)].push_back({links[k].first, lengths[k]});
    }
    // Roots: the best connected node of each tree.
    std::vector<int> byDegree(n);
    for (std::size_t i = 0; i < n; ++i)
        byDegree[i] = static_cast<int>(i);
    // Stable, so among nodes with as many links the lower index roots a tree first.
    std::stable_sort(byDegree.begin(), byDegree.end(), [&](int a, int b) {
        return next[static_cast<std::size_t>(a)].size() > next[static_cast<std::size_t>(b)].size();
    });

    std::vector<Point> points(n);
    // -2 marks a node no walk has reached yet and -1 a root; depth sums link lengths from the
    // root.
    std::vector<int> parent(n, -2);
    std::vector<double> depth(n, 0);
    struct Tree {
        std::vector<int> order; // breadth first
        double extent = 0;
    };
    std::vector<Tree> trees;
    for (int root : byDegree) {
        if (parent[static_cast<std::size_t>(root)] != -2)
            continue;
        if (stop && stop())
            return {};
        Tree tree;
        parent[static_cast<std::size_t>(root)] = -1;
        tree.order.push_back(root);
        for (std::size_t q = 0; q < tree.order.size(); ++q) {
            const int u = tree.order[q];
            for (const auto& [v, length] : next[static_cast<std::size_t>(u)])
                if (parent[static_cast<std::size_t>(v)] == -2) {
                    parent[static_cast<std::size_t>(v)] = u;
                    depth[static_cast<std::size_t>(v)] =
                        depth[static_cast<std::size_t>(u)] + length;
                    tree.order.push_back(v);
                }
        }
        // Nodes under each node, then wedges from the root outwards.
        std::vector<double> weight(n, 0);
        // Walked backwards, every child is done before its parent: a leaf weighs 1 and any other
        // node the sum of its children, i.e. its leaf count.
        for (auto it = tree.order.rbegin(); it != tree.order.rend(); ++it) {
            const auto u = static_cast<std::size_t>(*it);
            weight[u] = std::max(weight[u], 1.0);
            if (parent[u] >= 0)
                weight[static_cast<std::size_t>(parent[u])] += weight[u];
        }
        std::vector<double> from(n, 0), span(n, 0);
        span[static_cast<std::size_t>(root)] = 2 * std::numbers::pi;
        for (const int u : tree.order) {
            const auto ui = static_cast<std::size_t>(u);
            double start = from[ui];
            double children = 0;
            for (const auto& [v, length] : next[ui])
                if (parent[static_cast<std::size_t>(v)] == u)
                    children += weight[static_cast<std::size_t>(v)];
            for (const auto& [v, length] : next[ui]) {
                const auto vi = static_cast<std::size_t>(v);
                if (parent[vi] != u)
                    continue;
                from[vi] = start;
                // Example: children weighing 1 and 3 under the root share 2π as π/2 and 3π/2, and
                // the first is drawn at angle π/4 on the circle of its depth; the root stays at
                // (0, 0).
                span[vi] = span[ui] * weight[vi] / children;
                start += span[vi];
                const double angle = from[vi] + span[vi] / 2;
                points[vi] = {depth[vi] * std::cos(angle), depth[vi] * std::sin(angle)};
            }
            tree.extent = std::max(tree.extent, depth[ui]);
        }
        trees.push_back(std::move(tree));
    }

    // Shelves of trees, largest first, in a square-ish block.
    std::stable_sort(trees.begin(), trees.end(),
                     [](const Tree& a, const Tree& b) { return a.extent > b.extent; });
    double area = 0;
    for (const Tree& t : trees)
        area += (2 * t.extent + 2) * (2 * t.extent + 2);
    // Rows are 1.1 times the side of a square as large as all trees' squares together, but never
    // narrower than the largest square.
    const double rowWidth =
        std::max(std::sqrt(area) * 1.1, trees.empty() ? 1 : 2 * trees[0].extent + 2);
    double x = 0, y = 0, rowHeight = 0;
    for (const Tree& t : trees) {
        // Side is twice the deepest depth plus 2, a margin of 1 around the circle; e.g. four trees
        // of extent 1 give sides 4, area 64, row width 8.8, so two per row.
        const double size = 2 * t.extent + 2;
        // The x > 0 test lets a square wider than the row sit alone at the start of a new one.
        if (x > 0 && x + size > rowWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        for (const int u : t.order) {
            auto& p = points[static_cast<std::size_t>(u)];
            p = {p.x + x + size / 2, p.y + y + size / 2};
        }
        x += size;
        rowHeight = std::max(rowHeight, size);
    }
    return points;
}

} // namespace ProvisionalLayout
