#pragma once

#include <string>
#include <vector>

// The clustering, leaf order and drawing table exactly as the classic loops do them, kept in
// the tests to hold the fast clustering against: a full table of distances, labels as texts
// ("Node#k" for the cluster of step k, "" for an entry that left), a scan of every pair per step
// and a list shifted by hand.
namespace ReferenceUpgma {

struct Join {
    std::string nodeA;
    std::string nodeB;
    float nodeDist = 0.0f;
    bool operator==(const Join&) const = default;
};

// d[a - 1][b - 1] = D(a, b), a full symmetric table; labels[m - 1] the label of entry m.
std::vector<Join> Cluster(std::vector<std::vector<float>> d, std::vector<std::string> labels);

// The labels of the isolates from the top of the tree down.
std::vector<std::string> OrderOTUs(const std::vector<Join>& joins, int n);

// The drawing table: every label with its horizontal and vertical position.
struct Entry {
    std::string label;
    int x = 0;
    int y = 0;
};
std::vector<Entry> DrawingTable(const std::vector<Join>& joins,
                                const std::vector<std::string>& leafOrder);

} // namespace ReferenceUpgma
