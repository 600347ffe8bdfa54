#include "core/NexusText.h"
#include "core/NumberFormat.h"
#include "lineage/UPGMA.h"

#include <charconv>

namespace UPGMA {

namespace {

// A join distance as its shortest decimal text reads, so that lengths taken from it add up to
// the decimal distances the picture shows.
double DecimalOf(float distance) {
    const std::string text = PlainDecimal(distance);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::string NewickTree(const std::vector<std::string>& names, const std::vector<Join>& joins) {
    const int n = static_cast<int>(names.size());
    if (n == 0)
        return ";\r\n";
    // Fails on joins that do not make one tree of these isolates.
    OrderOTUs(n, joins);

    std::vector<double> height(2 * static_cast<std::size_t>(n), 0.0);
    for (std::size_t k = 1; k <= joins.size(); ++k)
        height[static_cast<std::size_t>(n) + k] = DecimalOf(joins[k - 1].nodeDist);

    // A walk without recursion (a tree of thousands of isolates can be as deep): each cluster is
    // visited three times, to open it, between its two nodes and to close it.
    struct Visit {
        int node;
        int parent; // 0 for the root
        int stage;
    };
    std::string text;
    std::vector<Visit> pending = {{2 * n - 1, 0, 0}};
    while (!pending.empty()) {
        Visit& v = pending.back();
        if (v.node > n && v.stage < 2) {
            const Join& join = joins[static_cast<std::size_t>(v.node - n - 1)];
            text += v.stage == 0 ? "(" : ",";
            const int child = v.stage == 0 ? join.nodeA : join.nodeB;
            const int parent = v.node;
            ++v.stage;
            pending.push_back({child, parent, 0});
            continue;
        }
        if (v.node > n)
            text += ")";
        else
            text += NewickLabel(names[static_cast<std::size_t>(v.node - 1)]);
        if (v.parent != 0)
            text += ":" + PlainDecimal(height[static_cast<std::size_t>(v.parent)] -
                                       height[static_cast<std::size_t>(v.node)]);
        pending.pop_back();
    }
    return text + ";\r\n";
}

} // namespace UPGMA
