#pragma once

#include "core/Analysis.h"
#include "platform/LargeTable.h"
#include "platform/MetafileTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Frontend;
struct SelectedProfiles;
struct Session;
struct Workspace;

namespace Gdi {
class Metafile;
}

// Clustering of the selected isolates by their allelic profiles: the closest pair is joined
// again and again, and the new cluster's distance to every other is the plain average of the two
// old distances (each cluster weighs the same, however many isolates it holds). The tree is drawn
// with the isolates' names, optionally their STs and profiles, on a "Linkage Distance" axis, and
// written as a Newick file of the same tree.
namespace UPGMA {

// ---- Options -----------------------------------------------------------------------------------

// The two check boxes of the options dialog, and where to copy the Newick file (the batch tool's
// "newick=FILE"; the report links the temporary copy in any case).
struct UpgmaOptions {
    bool includeST = true;       // " ST-" and the ST after each name (only for tables with STs)
    bool includeProfiles = true; // " (" the profile ")" after each name
    std::optional<std::string> newick;

    bool operator==(const UpgmaOptions&) const = default;
};

// The options the dialog starts with: STs when the table has them, profiles.
UpgmaOptions DefaultOptions(const Workspace& ws);

// The options as KEY=VALUE texts (the batch tool's "--run upgma:st=0|1,profiles=0|1,newick=FILE").
const std::vector<std::string>& SettingKeys();
// Applies the keys to options; "" when every value is well formed, otherwise what is wrong.
std::string ApplySettingKeys(const KeyValues& keys, UpgmaOptions& options);

// ---- The analysis ------------------------------------------------------------------------------

// The whole analysis as the dialog's OK runs it: "No strains selected!" when no isolate is
// selected; otherwise the distances, the clustering, the tree picture (.wmf and .svg) and Newick
// file (.nwk) under one fresh temporary name, the report section and the log line. False when it
// was refused or a file could not be written (the user has been told).
bool CalcUPGMA(Session& session, const UpgmaOptions& options);

// The batch form: DefaultOptions with the keys on top, then CalcUPGMA.
bool RunWithSettingKeys(Session& session, const KeyValues& keys);

// ---- Distances and clustering ------------------------------------------------------------------

// The distances of the working set, D(a, b) for 1 <= b < a <= n, kept once (the lower triangle,
// row a holding D(a, 1..a - 1)): 32,766 isolates take about 2 GB. Distances are finite and not
// negative (profile distances lie in 0..1).
class DistanceTriangle {
public:
    explicit DistanceTriangle(int n);

    int Size() const { return m_n; }
    float& operator()(int a, int b) { return m_values[Offset(a, b)]; }
    float operator()(int a, int b) const { return m_values[Offset(a, b)]; }
    // D(a, 1..a - 1) as Row(a)[0..a - 2].
    float* Row(int a) { return m_values.data() + Offset(a, 1); }
    const float* Row(int a) const { return m_values.data() + Offset(a, 1); }

private:
    std::size_t Offset(int a, int b) const;

    int m_n;
    std::vector<float, LargeTable::Allocator<float>> m_values;
};

// The working set: the distances of the selected isolates, in table order (isolate m of the
// profiles is entry m). Shows the distance status and moves the progress bar over the table.
DistanceTriangle DisMat(const Workspace& ws, const SelectedProfiles& profiles, Frontend& ui);

// The nodes of a tree of n isolates: 1..n are the isolates (entries of the working set), n + k is
// the cluster made at step k; the root is n + n - 1.
//
// Step k joins nodeA, the node at the later entry a of the closest pair, with nodeB, the node at
// the earlier entry b, at the distance nodeDist. The cluster takes entry a; entry b leaves.
struct Join {
    int nodeA = 0;
    int nodeB = 0;
    float nodeDist = 0.0f;

    bool operator==(const Join&) const = default;
};

// Clusters the working set (whose distances it overwrites): n - 1 joins. Each step joins the
// pair with the smallest distance; among equal distances the pair with the smallest later entry
// a, then the smallest earlier entry b, as a scan of a = 2..n, b = 1..a - 1 taking only a strictly
// smaller distance finds it. The new distance to every other entry c is
// (D(a, c) + D(b, c)) / 2 in single precision. Shows the clustering status and moves the progress
// bar over the steps.
std::vector<Join> Cluster(DistanceTriangle& distances, Frontend& ui);

// ---- The tree ----------------------------------------------------------------------------------

// The isolates (nodes 1..n) from the top of the tree to the bottom: the root replaced by its two
// nodes, nodeA above nodeB, and so on down to the isolates. One isolate is the whole tree.
std::vector<int> OrderOTUs(int n, const std::vector<Join>& joins);

// Where each node of the tree is drawn, indexed by node (index 0 unused). The m-th isolate from
// the top stands at y = 15 m + 8; a cluster halfway between its two nodes (halves to even); every
// node at x = 500 - 500 * its distance (0 for isolates), rounded halves to even.
struct TreeLayout {
    std::vector<int> leafOrder; // isolates top to bottom
    std::vector<int> x;
    std::vector<int> y;
};
TreeLayout LayoutTree(int n, const std::vector<Join>& joins);

// The horizontal position of a node at the given distance.
int XPos(float distance);

// The text beside isolate strain: its name, " ST-" and the ST when asked for and the table has
// STs, " (" its alleles joined by "," ")" when profiles are asked for.
std::string TreeLabel(const Workspace& ws, int strain, const UpgmaOptions& options);

// The width of the tree's window: 800, or wider when the longest label, drawn from 510 on in
// Arial of height 12, would run past that (long names, four-digit STs and alleles), so that no
// label is cut at the picture's edge. The tree itself keeps its place and scale.
int TreeWidth(const std::vector<std::string>& labels);

// Draws the tree of the labelled isolates (labels[m - 1] for node m): the labels from the top
// down, the branches of each join, the "Linkage Distance" axis from 1 on the left to 0 under
// the isolates. The window is TreeWidth wide and 15 n + 100 high, in Arial of height 12.
void DrawTree(Gdi::Metafile& mf, const std::vector<std::string>& labels,
              const std::vector<Join>& joins);

// The frame of the tree picture of n isolates in a window of the given width: 750 by 15 n + 100
// units at 100 units per inch for the usual 800 (wider in proportion). The report shows the
// picture at 96 pixels to the inch, so each isolate's line is 14.4 pixels high and its label
// about 10 pixels, however many isolates the tree has: a tree of 10,000 isolates is a tall
// picture, never a crowded one.
Gdi::PictureFrame TreeFrame(int n, int width = 800);

// The same tree in Newick form, one line ended by CR LF: each cluster "(nodeA,nodeB)", nodeA
// first as in the picture; names quoted where Newick needs it; each branch as long as its parent's
// distance less its own (isolates at 0), so a leaf's path up to a cluster is that cluster's join
// distance. Distances are taken at their shortest decimal text (0.429, not 0.42899999), so the
// lengths add up in decimal; where that difference has more digits than single precision holds
// (8.99999913), the length is written at the shortest text of its single-precision value (9).
std::string NewickTree(const std::vector<std::string>& names, const std::vector<Join>& joins);

} // namespace UPGMA
