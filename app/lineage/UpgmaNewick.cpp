#include "core/NexusText.h"
#include "core/NumberFormat.h"
#include "lineage/UPGMA.h"

#include <charconv>

namespace UPGMA {

namespace {

// A join distance as its shortest decimal text reads.
double DecimalOf(float distance) {
    const std::string text = PlainDecimal(distance);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The length of a branch from a cluster (or isolate) at distance `low` up to the join at `high`,
// as the shorter of two texts that both read back as that length: the difference of the two
// distances' shortest texts, exact in decimal (0.6425 less 0.143 is 0.4995, so a leaf's path adds
// up to the distance the picture shows); and the shortest text of the length as the tree's own
// single precision holds it, which is shorter where the decimal difference runs past what single
// precision holds (9.857142 less 0.85714287 is 8.99999913 in decimal, 9 in single precision).
std::string BranchLength(float high, float low) {
    const std::string decimal = PlainDecimal(DecimalOf(high) - DecimalOf(low));
    const std::string single =
        PlainDecimal(static_cast<float>(static_cast<double>(high) - static_cast<double>(low)));
    return single.size() < decimal.size() ? single : decimal;
}

} // namespace

std::string NewickTree(const std::vector<std::string>& names, const std::vector<Join>& joins) {
    const int n = static_cast<int>(names.size());
    if (n == 0)
        return ";\r\n";
    // Fails on joins that do not make one tree of these isolates.
    OrderOTUs(n, joins);

    std::vector<float> height(2 * static_cast<std::size_t>(n), 0.0f);
    for (std::size_t k = 1; k <= joins.size(); ++k)
        height[static_cast<std::size_t>(n) + k] = joins[k - 1].nodeDist;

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
            text += ":" + BranchLength(height[static_cast<std::size_t>(v.parent)],
                                       height[static_cast<std::size_t>(v.node)]);
        pending.pop_back();
    }
    return text + ";\r\n";
}

} // namespace UPGMA
