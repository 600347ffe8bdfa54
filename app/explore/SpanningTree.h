#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The goeBURST spanning tree of a population: one node per sequence type (distinct profile), links
// between nodes weighted by the number of loci at which their alleles differ, and the minimum
// spanning tree chosen with goeBURST's tie-break (Francisco et al., BMC Bioinformatics 2009), so
// that among links of equal weight the tree keeps those that join the STs with most single-locus
// variants, then double-locus, then triple-locus variants and so on to variants at every locus
// (each time the larger of the two STs' counts first, then the smaller), then the most frequent
// STs, then the link whose higher ST number is lower (and of those, the one whose lower ST number
// is higher: the order the goeBURST implementations of PHYLOViZ Online give ties). With a level
// below the number of loci the tree stops at links of that many differences and is a forest: at
// level 1 its trees are the clonal complexes of single-locus variants.
//
// Links are found level by level without comparing every pair of STs: the STs that agree at every
// locus outside a set of d loci are found by sorting, and once every link of fewer differences has
// been taken, two STs in different trees that agree outside d loci differ at exactly those d. So
// the work follows the links the tree needs, not the square of the number of STs.
namespace SpanningTree {

struct Node {
    int st = 0;         // the ST number (or another id, lower breaks the last tie)
    long frequency = 0; // isolates of this ST
    std::vector<int32_t> alleles;
};

struct Link {
    int a = 0; // node indices, a < b
    int b = 0;
    int distance = 0;
    bool operator==(const Link&) const = default;
};

// Counts of the variants of each node among all nodes: [d - 1] are those at d loci, d = 1 to the
// number of loci (on schemes of more than kAllLevelsUpTo loci, d = 1 to 3 only).
using VariantCounts = std::vector<int>;
inline constexpr int kAllLevelsUpTo = 12;

struct Tree {
    std::vector<Link> links; // in the order the tree took them
    std::vector<VariantCounts> variants;
    long totalDistance = 0;
};

// Polled between steps; true ends the computation with what was found so far discarded.
using StopCheck = std::function<bool()>;

// The tree of nodes (all with the same number of alleles; at most one node per profile) up to
// links of maxLevel differences (0: the number of loci, a full spanning tree).
Tree Build(const std::vector<Node>& nodes, int maxLevel = 0, const StopCheck& stop = {});

// The goeBURST order of two links of equal distance: true when x comes before y.
bool Before(const Link& x, const Link& y, const std::vector<Node>& nodes,
            const std::vector<VariantCounts>& variants);

} // namespace SpanningTree
