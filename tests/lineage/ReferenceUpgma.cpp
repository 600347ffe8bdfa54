/*
 * Reference UPGMA written as plain loops. Cluster scans all live pairs for the smallest distance,
 * records a Join with text labels and merges the pair. OrderOTUs expands the last cluster's label
 * back down into leaf labels. DrawingTable places the leaves and then the clusters. Each function
 * consumes the previous one's output. Labels double as state: an empty label marks a retired
 * entry.
 */
#include "ReferenceUpgma.h"

#include <cmath>

namespace ReferenceUpgma {

std::vector<Join> Cluster(std::vector<std::vector<float>> d, std::vector<std::string> labels) {
    const int n = static_cast<int>(labels.size());
    auto D = [&](int a, int b) -> float& {
        return d[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b - 1)];
    };
    auto label = [&](int a) -> std::string& { return labels[static_cast<std::size_t>(a - 1)]; };
    std::vector<Join> joins;
    for (int k = 1; k <= n - 1; ++k) {
        // Only distances below 2 can be chosen; the strict < keeps the first pair scanned on ties,
        // which is the smallest a, then the smallest b.
        float min = 2.0f;
        int ma = 0;
        int mb = 0;
        for (int a = 2; a <= n; ++a) {
            if (label(a).empty())
                continue;
            for (int b = 1; b <= a - 1; ++b) {
                if (label(b).empty())
                    continue;
                if (D(a, b) < min) {
                    min = D(a, b);
                    ma = a;
                    mb = b;
                }
            }
        }
        joins.push_back({label(ma), label(mb), min});
        // Entry ma becomes the merged cluster and mb retires. The row and column of both get the
        // plain average, so each side weighs the same whatever its size; for example, 0.8 and 0.4
        // give 0.6.
        label(mb) = "";
        label(ma) = "Node#" + std::to_string(k);
        for (int c = 1; c <= n; ++c) {
            const float v = (D(ma, c) + D(mb, c)) / 2.0f;
            D(ma, c) = v;
            D(c, ma) = v;
            D(mb, c) = v;
            D(c, mb) = v;
        }
    }
    return joins;
}

std::vector<std::string> OrderOTUs(const std::vector<Join>& joins, int n) {
    // The list starts from the last cluster's label, or a single empty label when n ≤ 1. Each step
    // from k = n - 1 down replaces Node#k with its two members and shifts the later labels right
    // by one.
    std::vector<std::string> list = {n > 1 ? "Node#" + std::to_string(n - 1) : std::string()};
    for (int k = n - 1; k >= 1; --k) {
        const std::string wanted = "Node#" + std::to_string(k);
        std::size_t p = 0;
        while (list[p] != wanted)
            ++p;
        list.push_back("");
        for (std::size_t i = list.size() - 1; i > p + 1; --i)
            list[i] = list[i - 1];
        list[p] = joins[static_cast<std::size_t>(k - 1)].nodeA;
        list[p + 1] = joins[static_cast<std::size_t>(k - 1)].nodeB;
    }
    return list;
}

namespace {

int Round(double value) {
    return static_cast<int>(std::nearbyint(value)); // the default rounding: halves to even
}

const Entry* Find(const std::vector<Entry>& table, const std::string& label) {
    for (const auto& e : table)
        if (e.label == label)
            return &e;
    return nullptr;
}

} // namespace

std::vector<Entry> DrawingTable(const std::vector<Join>& joins,
                                const std::vector<std::string>& leafOrder) {
    std::vector<Entry> table;
    const int n = static_cast<int>(leafOrder.size());
    for (int m = 1; m <= n; ++m) {
        // Leaves sit at distance zero, so x is 500; rows are 15 apart, starting at 23 for m = 1.
        const float distance = 0.0f;
        table.push_back({leafOrder[static_cast<std::size_t>(m - 1)],
                         Round(500.0f - 500.0f * distance), 15 * m + 8});
    }
    for (int k = 1; k <= n - 1; ++k) {
        const Join& j = joins[static_cast<std::size_t>(k - 1)];
        // A cluster's x comes from its join distance, so 0.25 gives 375. Its y is the mean of its
        // members' y, rounded half to even: leaves at 23 and 38 give 30.5, which becomes 30. Both
        // members are already in the table because a join names only earlier nodes.
        const float x = 500.0f - 500.0f * j.nodeDist;
        const Entry* a = Find(table, j.nodeA);
        const Entry* b = Find(table, j.nodeB);
        table.push_back({"Node#" + std::to_string(k), Round(x), Round((a->y + b->y) / 2.0)});
    }
    return table;
}

} // namespace ReferenceUpgma
