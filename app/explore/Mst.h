#pragma once

#include "core/Analysis.h"
#include "explore/GraphLayout.h"
#include "explore/SpanningTree.h"

#include <optional>
#include <string>
#include <vector>

struct Session;
struct Workspace;

// The goeBURST spanning tree of the selected isolates as a report section: its size, its links by
// distance, its trees at the chosen level, and a picture of it laid out, with a GraphML network of
// the same tree for Cytoscape, Gephi or networkx.
namespace Mst {

struct MstOptions {
    int level = 0;                // links of up to this many differences; 0: every locus
    std::string colour = "group"; // a metadata column, or "group" (the tree at the level)
    std::optional<std::string> graphml;
    std::optional<std::string> svg;
};

const std::vector<std::string>& SettingKeys();
// "" when the settings are well formed, otherwise what is wrong.
std::string ApplySettingKeys(const KeyValues& keys, MstOptions& options);
bool RunWithSettingKeys(Session& session, const KeyValues& keys);

bool SpanningTreeAnalysis(Session& session, const MstOptions& options);

// The nodes of the selected isolates: one per distinct profile, in the order of its first
// isolate; with an ST column its number is that isolate's ST, and without one its place in that
// order (so the first isolate's profile breaks the last tie). metadata[k] holds the metadata
// columns' distinct values among the node's isolates, "; "-joined; dominant[k] the most frequent
// value of each column (the first seen of equals).
struct Population {
    std::vector<SpanningTree::Node> nodes;
    std::vector<std::string> names; // "ST 11", or the first isolate's name
    std::vector<std::vector<std::string>> metadata;
    std::vector<std::vector<std::string>> dominant;
    long isolates = 0;
};
Population SelectedPopulation(const Workspace& ws);

// The tree each node belongs to at the tree's level, numbered 1, 2, ... from the largest tree
// (most nodes; of equal ones, the one whose first node comes first).
std::vector<int> TreeOfNode(int nodeCount, const SpanningTree::Tree& tree);

// What a picture and a network show of a tree: a node's category (its colour field's value) and
// the colour drawn for it: the kColoured most common categories get colours of their own, the
// others share grey, as do nodes without a value ("", listed last in the legend).
inline constexpr int kColoured = 20;
struct Colouring {
    std::vector<std::string> category; // of each node
    std::vector<std::string> colour;   // "#rrggbb", of each node
    struct Entry {
        std::string category;
        std::string colour;
        long nodes = 0;
    };
    // The coloured categories, most nodes first, then "other" and "" where there are any.
    std::vector<Entry> legend;
};
Colouring ColourNodes(const std::vector<std::string>& category);

// The picture as a self-contained SVG: links styled by distance, nodes sized by isolates and
// filled by colour, the legend on the right. False when it cannot be written.
bool WritePicture(const std::string& path, const Population& population,
                  const SpanningTree::Tree& tree, const std::vector<GraphLayout::Point>& points,
                  const Colouring& colouring, const std::string& colourField);

// The network as GraphML: node attributes name, st, frequency, x, y, colour, group and one per
// metadata column; edge attribute distance. False when it cannot be written.
bool WriteGraphml(const std::string& path, const Population& population,
                  const std::vector<std::string>& metadataNames, const SpanningTree::Tree& tree,
                  const std::vector<GraphLayout::Point>& points, const Colouring& colouring,
                  const std::vector<int>& treeOfNode);

} // namespace Mst
