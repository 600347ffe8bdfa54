#pragma once

#include "explore/SpanningTree.h"

#include <string>
#include <string_view>
#include <vector>

struct Workspace;

// The selected isolates of the data set as the explorer draws them: one node per distinct profile
// (an ST), with the isolates that carry it, and the ways of colouring the nodes. A copy taken while
// the data set may be read (on the worker), so that the window draws, searches and colours it
// without touching the data set again.
namespace Population {

struct Isolate {
    int strain = 0; // in the data set, from 1
    std::string name;
    std::vector<std::string> metadata; // by column of MetadataNames
};

struct Data {
    std::vector<std::string> locusNames;
    std::vector<std::string> metadataNames;
    // Ascending ST (without an ST column: the first isolate's number in the table).
    std::vector<SpanningTree::Node> nodes;
    std::vector<std::vector<Isolate>> isolates; // of each node
    int numStrains = 0;                         // of the whole table, to tell a stale copy

    int NumLoci() const { return static_cast<int>(locusNames.size()); }
};

// The selected isolates grouped by profile. Two isolates of one profile are one ST even if the
// table gives them different ST numbers (the lower number names it): the tree needs one node per
// profile.
Data Gather(const Workspace& ws);

// A colouring: the categories (a legend) and, per node, its isolates split by category, the
// largest share first. Categories are ordered by isolates, most first, ties by name.
struct Category {
    std::string name;
    int isolates = 0;
    int sts = 0; // nodes with at least one isolate of the category
};
struct Slice {
    int category = 0;
    int isolates = 0;
};
struct Colouring {
    std::vector<Category> categories;
    std::vector<std::vector<Slice>> slices; // of each node
};

// BURST groups at a group definition: the connected components of the links of at most
// (loci - definition) differences. Singletons are a group each. Group numbers follow the legend
// order; names read "Group N".
std::vector<int> BurstGroups(const Data& data, const std::vector<SpanningTree::Link>& links,
                             int definition);
Colouring ByBurstGroup(const Data& data, const std::vector<SpanningTree::Link>& links,
                       int definition);
// The text of a metadata column; isolates without a value are "(none)".
Colouring ByMetadata(const Data& data, int column);

// Nodes matching a search: the ST number (the whole text), an isolate name or a metadata value
// containing the text (letter case ignored). Ascending node index.
std::vector<int> Search(const Data& data, std::string_view text);

// The strain numbers of the isolates of the nodes, ascending.
std::vector<int> StrainsOf(const Data& data, const std::vector<int>& nodes);

} // namespace Population
