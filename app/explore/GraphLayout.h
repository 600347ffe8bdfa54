#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Positions of the nodes of a network for drawing it, by igraph's force-directed layout of
// Fruchterman and Reingold (with a grid for the repulsion on large networks): each connected part
// on its own, drawn to one scale (a link of one difference about one unit long), the parts packed
// in rows, the largest first. The same seed gives the same positions, so a picture can be drawn
// again as it was.
namespace GraphLayout {

struct Point {
    double x = 0;
    double y = 0;
};

struct Options {
    uint64_t seed = 1;
    // Polled now and then; true ends the layout (the caller then throws its own stop).
    std::function<bool()> stopRequested;
    // done of total steps, for a progress bar.
    std::function<void(int done, int total)> progress;
};

// Positions for nodes 0..nodeCount-1 joined by links (pairs of node indices) of the given lengths
// (allele differences: longer links are drawn longer). Empty when stopped.
std::vector<Point> Layout(int nodeCount, const std::vector<std::pair<int, int>>& links,
                          const std::vector<double>& lengths, const Options& options);

} // namespace GraphLayout
