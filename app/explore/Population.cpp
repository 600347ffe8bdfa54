/*
 * Gathers the selected isolates into nodes, one per distinct allele profile, keeping each node's
 * isolates with their names and metadata. It then answers questions about them: burst groups from
 * spanning-tree links, colourings by group or by a metadata column, a text or ST search, and the
 * strains behind chosen nodes. Gather must run first. Every other function indexes data.nodes and
 * data.isolates in parallel, in the node order Gather set, which is by lowest ST. A colouring
 * holds categories in legend order and, for each node, slices of its isolates by category.
 */
#include "explore/Population.h"

#include "core/Workspace.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <numeric>

namespace Population {

namespace {

// Lowercases byte by byte; the cast to unsigned char keeps bytes above 127 valid input for
// std::tolower.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Categories in legend order from per-node counts keyed by name.
Colouring Finish(const std::vector<std::map<std::string, int>>& perNode) {
    // Keyed by name in a std::map, so categories start alphabetical and equal isolate counts stay
    // alphabetical after the stable sort. sts counts the nodes holding the category.
    std::map<std::string, Category> byName;
    for (const auto& counts : perNode)
        for (const auto& [name, n] : counts) {
            Category& c = byName[name];
            c.name = name;
            c.isolates += n;
            ++c.sts;
        }
    Colouring out;
    for (auto& [name, c] : byName)
        out.categories.push_back(c);
    std::stable_sort(out.categories.begin(), out.categories.end(),
                     [](const Category& a, const Category& b) { return a.isolates > b.isolates; });
    std::map<std::string, int> index;
    for (std::size_t i = 0; i < out.categories.size(); ++i)
        index[out.categories[i].name] = static_cast<int>(i);
    out.slices.resize(perNode.size());
    for (std::size_t n = 0; n < perNode.size(); ++n) {
        for (const auto& [name, count] : perNode[n])
            out.slices[n].push_back({index.at(name), count});
        // A node's slices run from most isolates down, with ties broken by category index. For
        // example, counts of A 1 and B 3 put B's slice first.
        std::stable_sort(
            out.slices[n].begin(), out.slices[n].end(), [](const Slice& a, const Slice& b) {
                return a.isolates != b.isolates ? a.isolates > b.isolates : a.category < b.category;
            });
    }
    return out;
}

} // namespace

Data Gather(const Workspace& ws) {
    Data data;
    for (int l = 1; l <= ws.NumLoci; ++l)
        data.locusNames.push_back(ws.LocusNames(l));
    data.metadataNames = ws.MetadataNames;
    data.numStrains = ws.NumStrains;
    // Groups are kept in first-seen order, and the map gives each profile its group index.
    std::map<std::vector<int32_t>, std::size_t> byProfile;
    std::vector<std::pair<int, std::vector<Isolate>>> groups; // (ST, isolates)
    std::vector<std::vector<int32_t>> profiles;
    for (int s = 1; s <= ws.NumStrains; ++s) {
        if (!ws.StrainSelected(s))
            continue;
        std::vector<int32_t> profile;
        for (int l = 1; l <= ws.NumLoci; ++l)
            profile.push_back(ws.Profile(s, l));
        // Without an ST column the strain number is used as the ST.
        const int st = ws.IncludeST ? ws.StrainST(s) : s;
        auto [it, added] = byProfile.try_emplace(profile, groups.size());
        if (added) {
            groups.push_back({st, {}});
            profiles.push_back(profile);
        }
        auto& group = groups[it->second];
        // A node takes the lowest ST among its isolates. Strains with ST 7 and ST 4 sharing a
        // profile give one node of ST 4 with frequency 2.
        group.first = std::min(group.first, st);
        Isolate isolate{s, ws.StrainName(s), {}};
        // Metadata rows are copied only for strains within the table, then padded with empty
        // values or cut to the column count. Every isolate therefore has exactly one value per
        // column.
        if (static_cast<std::size_t>(s) <= static_cast<std::size_t>(ws.StrainMetadata.Size()))
            isolate.metadata = ws.StrainMetadata(s);
        isolate.metadata.resize(ws.MetadataNames.size());
        group.second.push_back(std::move(isolate));
    }
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    // Nodes are ordered by lowest ST; equal STs keep first-seen order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return groups[a].first < groups[b].first;
    });
    for (std::size_t i : order) {
        data.nodes.push_back(
            {groups[i].first, static_cast<long>(groups[i].second.size()), std::move(profiles[i])});
        data.isolates.push_back(std::move(groups[i].second));
    }
    return data;
}

std::vector<int> BurstGroups(const Data& data, const std::vector<SpanningTree::Link>& links,
                             int definition) {
    const int n = static_cast<int>(data.nodes.size());
    std::vector<int> parent(static_cast<std::size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    // Union-find with path halving.
    auto find = [&](int x) {
        while (parent[x] != x)
            x = parent[x] = parent[parent[x]];
        return x;
    };
    // A link joins groups when its distance is at most NumLoci minus definition. With 7 loci and
    // definition 6, only distance-1 links join; a definition above the locus count joins nothing.
    const int maxDistance = data.NumLoci() - definition;
    for (const SpanningTree::Link& link : links)
        if (link.distance <= maxDistance)
            parent[find(link.a)] = find(link.b);
    // Number the components by isolates, most first, then by their lowest ST.
    std::map<int, std::pair<long, int>> weight; // root -> (isolates, lowest ST)
    for (int i = 0; i < n; ++i) {
        auto& w = weight.try_emplace(find(i), 0L, data.nodes[i].st).first->second;
        w.first += data.nodes[i].frequency;
        w.second = std::min(w.second, data.nodes[i].st);
    }
    // Sorting by negated isolates, then lowest ST, then root numbers the groups from 0, with the
    // group holding the most isolates first.
    std::vector<std::pair<std::pair<long, int>, int>> roots;
    for (const auto& [root, w] : weight)
        roots.push_back({{-w.first, w.second}, root});
    std::sort(roots.begin(), roots.end());
    std::map<int, int> number;
    for (std::size_t i = 0; i < roots.size(); ++i)
        number[roots[i].second] = static_cast<int>(i);
    std::vector<int> groups(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        groups[i] = number.at(find(i));
    return groups;
}

Colouring ByBurstGroup(const Data& data, const std::vector<SpanningTree::Link>& links,
                       int definition) {
    const std::vector<int> groups = BurstGroups(data, links, definition);
    Colouring out;
    out.slices.resize(groups.size());
    // Group numbers run from 0 without gaps, so resizing to the highest one seen fills every
    // category. Each node is one slice holding all its isolates.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto g = static_cast<std::size_t>(groups[i]);
        if (g >= out.categories.size())
            out.categories.resize(g + 1);
        const int isolates = static_cast<int>(data.nodes[i].frequency);
        out.categories[g].isolates += isolates;
        ++out.categories[g].sts;
        out.slices[i] = {{groups[i], isolates}};
    }
    // Categories are already in legend order, since BurstGroups numbers groups by isolates. Names
    // count from 1.
    for (std::size_t g = 0; g < out.categories.size(); ++g)
        out.categories[g].name = "Group " + std::to_string(g + 1);
    return out;
}

Colouring ByMetadata(const Data& data, int column) {
    std::vector<std::map<std::string, int>> perNode(data.nodes.size());
    for (std::size_t i = 0; i < data.nodes.size(); ++i)
        for (const Isolate& isolate : data.isolates[i]) {
            // at throws std::out_of_range for a column beyond the list; Gather sized every list to
            // the metadata columns.
            const std::string& value = isolate.metadata.at(static_cast<std::size_t>(column));
            // Empty values are counted under (none).
            ++perNode[i][value.empty() ? std::string("(none)") : value];
        }
    return Finish(perNode);
}

std::vector<int> Search(const Data& data, std::string_view text) {
    std::vector<int> found;
    if (text.empty())
        return found;
    // The text counts as an ST only when all of it parses as an integer: 12 does, 12a does not.
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool isNumber = ec == std::errc() && end == text.data() + text.size();
    const std::string needle = Lower(text);
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        bool match = isNumber && data.nodes[i].st == number;
        // Once a node matches, its remaining isolates are skipped. A number is also matched as
        // text, so 12 finds a name containing 12.
        for (const Isolate& isolate : data.isolates[i]) {
            if (match)
                break;
            match = Lower(isolate.name).find(needle) != std::string::npos;
            for (const std::string& value : isolate.metadata)
                match = match || Lower(value).find(needle) != std::string::npos;
        }
        if (match)
            found.push_back(static_cast<int>(i));
    }
    return found;
}

std::vector<int> StrainsOf(const Data& data, const std::vector<int>& nodes) {
    std::vector<int> strains;
    for (int n : nodes)
        for (const Isolate& isolate : data.isolates.at(static_cast<std::size_t>(n)))
            strains.push_back(isolate.strain);
    // Sorted and deduplicated, so a repeated node index adds no strain twice; at throws for an
    // index outside the nodes.
    std::sort(strains.begin(), strains.end());
    strains.erase(std::unique(strains.begin(), strains.end()), strains.end());
    return strains;
}

} // namespace Population
