#pragma once

#include <functional>
#include <utility>
#include <vector>

// A radial drawing of a spanning forest, used until the force-directed layout is built in: each
// tree spreads from its most frequent node, every subtree in a wedge as wide as its share of the
// leaves, one ring further out per difference; the trees are packed in rows, largest first.
namespace ProvisionalLayout {

struct Point {
    double x = 0;
    double y = 0;
};

std::vector<Point> Layout(int nodeCount, const std::vector<std::pair<int, int>>& links,
                          const std::vector<double>& lengths, const std::function<bool()>& stop);

} // namespace ProvisionalLayout
