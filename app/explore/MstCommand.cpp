/*
 * Builds the spanning-tree section of the report. SpanningTreeAnalysis checks the colour field and
 * gathers the selected isolates into one node per distinct profile with SelectedPopulation. It
 * then builds the goeBURST tree at the chosen level, numbers its trees with TreeOfNode and lays
 * the nodes out. Each node gets a category, either its tree number or its column's dominant value,
 * which ColourNodes turns into colours and a legend. The picture and the GraphML network are
 * written to temporary files sharing one base name, linked from the report, and copied to the
 * user's paths when asked. A failed write or copy shows a message and makes the result false, but
 * the report section is still written.
 */
#include "core/Html.h"
#include "core/IsolateMetadata.h"
#include "core/Messages.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "core/TextCase.h"
#include "explore/Mst.h"
#include "platform/SafeFile.h"
#include "platform/TempFiles.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <unordered_map>

namespace Mst {

namespace {

// ColourNodes indexes entries 0 to kColoured-1 by rank, so the i-th most common category gets
// entry i.
constexpr const char* kPalette[kColoured] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                             "#8c564b", "#e377c2", "#bcbd22", "#17becf", "#aec7e8",
                                             "#ffbb78", "#98df8a", "#ff9896", "#c5b0d5", "#c49c94",
                                             "#f7b6d2", "#dbdb8d", "#9edae5", "#393b79", "#637939"};
// Shared by the categories beyond the first kColoured and by nodes with no value, both in the
// drawing and in the legend.
constexpr const char* kGrey = "#b0b0b0";

// The column of the colour field, -1 for the group; case is ignored, as in the column headings the
// user types. nullopt when the table has no such column.
std::optional<int> ColourColumn(const Workspace& ws, const std::string& field) {
    if (SameText(field, "group"))
        return -1;
    // When two headings differ only in case, the first one wins. Headings are searched even when
    // no metadata is loaded; the caller rejects a column in that case.
    for (std::size_t k = 0; k < ws.MetadataNames.size(); ++k)
        if (SameText(ws.MetadataNames[k], field))
            return static_cast<int>(k);
    return std::nullopt;
}

} // namespace

Population SelectedPopulation(const Workspace& ws) {
    Population p;
    // Without metadata no columns are counted, and each node's dominant list stays empty.
    const std::size_t columns = IsolateMetadata::Present(ws) ? ws.MetadataNames.size() : 0;
    // Keyed by the whole allele vector, so two isolates share a node only when every locus
    // matches. The value is the node's index.
    std::map<std::vector<int32_t>, std::size_t> nodeOfProfile;
    std::vector<IsolateMetadata::DistinctValues> values;
    // Per node and column: how often each value occurs, and the values in the order first met.
    // That order settles ties for the dominant value.
    std::vector<std::vector<std::map<std::string, long>>> counts;
    std::vector<std::vector<std::vector<std::string>>> firstSeen;
    for (int s = 1; s <= ws.NumStrains; ++s) {
        if (!ws.StrainSelected(s))
            continue;
        ++p.isolates;
        std::vector<int32_t> alleles;
        for (int l = 1; l <= ws.NumLoci; ++l)
            alleles.push_back(ws.Profile(s, l));
        const auto [it, added] = nodeOfProfile.emplace(alleles, p.nodes.size());
        if (added) {
            // Without an ST column a node's number is its 1-based place in first-seen order; for
            // example, the third distinct profile gets 3.
            const int id = ws.IncludeST ? ws.StrainST(s) : static_cast<int>(p.nodes.size()) + 1;
            p.nodes.push_back({id, 0, std::move(alleles)});
            p.names.push_back(ws.IncludeST ? "ST " + std::to_string(id) : ws.StrainName(s));
            // The per-node tables grow in step with nodes, so one node index reaches all of them.
            values.emplace_back(columns);
            counts.emplace_back(columns);
            firstSeen.emplace_back(columns);
        }
        const std::size_t node = it->second;
        ++p.nodes[node].frequency;
        if (columns == 0)
            continue;
        const std::vector<std::string>& row = ws.StrainMetadata(s);
        values[node].Add(row);
        // A row shorter than the column list counts only its own columns. Empty values are counted
        // like any other, so an empty string can be dominant.
        for (std::size_t k = 0; k < columns && k < row.size(); ++k)
            if (counts[node][k][row[k]]++ == 0)
                firstSeen[node][k].push_back(row[k]);
    }
    for (std::size_t node = 0; node < p.nodes.size(); ++node) {
        p.metadata.push_back(values[node].Joined());
        std::vector<std::string> dominant;
        for (std::size_t k = 0; k < columns; ++k) {
            std::string best;
            long bestCount = 0;
            // Walking the values in first-seen order with a strict greater-than keeps the earliest
            // of equal counts. For A, B, B, A, both values have two and A wins.
            for (const std::string& v : firstSeen[node][k])
                if (counts[node][k][v] > bestCount) {
                    best = v;
                    bestCount = counts[node][k][v];
                }
            dominant.push_back(best);
        }
        p.dominant.push_back(std::move(dominant));
    }
    return p;
}

std::vector<int> TreeOfNode(int nodeCount, const SpanningTree::Tree& tree) {
    std::vector<int> parent(static_cast<std::size_t>(nodeCount));
    std::iota(parent.begin(), parent.end(), 0);
    // This is union-find without path compression: each link hangs b's root under a's root. Link
    // ends must be node indices below nodeCount.
    auto root = [&](int v) {
        while (parent[static_cast<std::size_t>(v)] != v)
            v = parent[static_cast<std::size_t>(v)];
        return v;
    };
    for (const SpanningTree::Link& l : tree.links)
        parent[static_cast<std::size_t>(root(l.b))] = root(l.a);
    // Because v runs upward, first[r] ends up as the lowest node index in r's tree.
    std::vector<int> size(static_cast<std::size_t>(nodeCount), 0);
    std::vector<int> first(static_cast<std::size_t>(nodeCount), -1);
    for (int v = 0; v < nodeCount; ++v) {
        const auto r = static_cast<std::size_t>(root(v));
        ++size[r];
        if (first[r] < 0)
            first[r] = v;
    }
    std::vector<int> roots;
    for (int v = 0; v < nodeCount; ++v)
        if (root(v) == v)
            roots.push_back(v);
    // Example: nodes 0..4 with links (0,1), (3,4) and (2,3) form trees {0,1} and {2,3,4}. The
    // larger tree is numbered 1, so the result is 2, 2, 1, 1, 1.
    std::stable_sort(roots.begin(), roots.end(), [&](int x, int y) {
        const auto sx = size[static_cast<std::size_t>(x)], sy = size[static_cast<std::size_t>(y)];
        return sx != sy ? sx > sy
                        : first[static_cast<std::size_t>(x)] < first[static_cast<std::size_t>(y)];
    });
    std::vector<int> number(static_cast<std::size_t>(nodeCount), 0);
    // Numbers start at 1, so the largest number equals the tree count. A node with no links is a
    // tree of its own.
    for (std::size_t i = 0; i < roots.size(); ++i)
        number[static_cast<std::size_t>(roots[i])] = static_cast<int>(i) + 1;
    std::vector<int> treeOf(static_cast<std::size_t>(nodeCount));
    for (int v = 0; v < nodeCount; ++v)
        treeOf[static_cast<std::size_t>(v)] = number[static_cast<std::size_t>(root(v))];
    return treeOf;
}

Colouring ColourNodes(const std::vector<std::string>& category) {
    Colouring c;
    c.category = category;
    std::unordered_map<std::string, long> count;
    std::vector<std::string> order;
    // Every value is counted, the empty one too, but only non-empty values enter order, in the
    // order first met.
    for (const std::string& value : category)
        if (count[value]++ == 0 && !value.empty())
            order.push_back(value);
    // Most nodes first; of equal counts, the value met first. Nodes without a value are grey, not
    // a category of their own.
    std::stable_sort(order.begin(), order.end(), [&](const std::string& x, const std::string& y) {
        return count[x] > count[y];
    });
    std::unordered_map<std::string, std::string> colourOf;
    long others = 0;
    // Only the first kColoured entries of order get a palette colour and a legend line of their
    // own. The rest are summed into a single grey other entry.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i < static_cast<std::size_t>(kColoured)) {
            colourOf[order[i]] = kPalette[i];
            c.legend.push_back({order[i], kPalette[i], count[order[i]]});
        } else {
            others += count[order[i]];
        }
    }
    if (others > 0)
        c.legend.push_back({"other", kGrey, others});
    // Example: 1, 1, 2 and an empty value give the legend 1 (2 nodes), 2 (1 node), then the empty
    // entry (1 node). The colours are palette 0, palette 0, palette 1 and grey.
    if (const auto none = count.find(""); none != count.end())
        c.legend.push_back({"", kGrey, none->second});
    // Values past the palette and the empty value have no colourOf entry, so both fall to grey.
    for (const std::string& value : category) {
        const auto it = colourOf.find(value);
        c.colour.push_back(it == colourOf.end() ? kGrey : it->second);
    }
    return c;
}

bool SpanningTreeAnalysis(Session& session, const MstOptions& options) {
    Workspace& ws = session.ws;
    Frontend& ui = session.ui;
    Report& report = session.report;

    const std::optional<int> column = ColourColumn(ws, options.colour);
    // A metadata column is rejected when no metadata is loaded, even if its heading exists; group
    // needs no metadata.
    if (!column || (*column >= 0 && !IsolateMetadata::Present(ws))) {
        ui.ShowMessage(Messages::UnknownColourField(options.colour));
        return false;
    }
    const Population population = SelectedPopulation(ws);
    if (population.nodes.empty()) {
        ui.ShowMessage(Messages::NoStrainsSelected());
        return false;
    }
    const int n = static_cast<int>(population.nodes.size());
    // Out-of-range levels mean every locus. With 7 loci, a level of 0 or 10 gives 7, while 3 stays
    // 3.
    const int level = options.level <= 0 || options.level > ws.NumLoci ? ws.NumLoci : options.level;

    ui.SetStatus("Building spanning tree ...");
    // Lets the interface handle events during long work. It always answers false, so it never asks
    // the build or the layout to stop.
    const auto yield = [&] {
        ui.Yield();
        return false;
    };
    const SpanningTree::Tree tree = SpanningTree::Build(population.nodes, level, yield);
    const std::vector<int> treeOf = TreeOfNode(n, tree);
    // Tree numbers run from 1, so the largest one is the count of trees.
    const int trees = n == 0 ? 0 : *std::max_element(treeOf.begin(), treeOf.end());

    ui.SetStatus("Laying out spanning tree ...");
    ui.PlaceProgressBar(true);
    // The bar is scaled to the node count; the layout's progress callback passes on only its done
    // value.
    ui.SetProgressMax(n);
    session.ReseedRandom();
    GraphLayout::Options layoutOptions;
    // The layout takes the series' seed from the program's generator, so a fixed seed draws the
    // same picture every time.
    layoutOptions.seed = static_cast<uint64_t>(session.random.Next() * 16777216.0);
    layoutOptions.stopRequested = yield;
    layoutOptions.progress = [&](int done, int) { ui.SetProgress(done); };
    // The tree's links become parallel lists of index pairs and lengths, one entry per link in the
    // same order.
    std::vector<std::pair<int, int>> links;
    std::vector<double> lengths;
    for (const SpanningTree::Link& l : tree.links) {
        links.emplace_back(l.a, l.b);
        lengths.push_back(l.distance);
    }
    const std::vector<GraphLayout::Point> points =
        GraphLayout::Layout(n, links, lengths, layoutOptions);

    // Each node's category is its tree number as text for group, and otherwise its most frequent
    // value in the chosen column.
    std::vector<std::string> category;
    for (int v = 0; v < n; ++v)
        category.push_back(*column < 0 ? std::to_string(treeOf[static_cast<std::size_t>(v)])
                                       : population.dominant[static_cast<std::size_t>(v)]
                                                            [static_cast<std::size_t>(*column)]);
    const Colouring colouring = ColourNodes(category);
    const std::string colourField =
        *column < 0 ? "group" : ws.MetadataNames[static_cast<std::size_t>(*column)];

    ui.SetStatus("Drawing spanning tree ...");
    bool ok = true;
    // Both files share one temporary base name. If none can be made, the picture reports an error
    // and the network is not attempted, so only one message appears.
    const auto base = TempFiles::GenTempName(ws.TempPath);
    const std::string picture = base ? *base + ".svg" : "";
    const bool drawn =
        base && WritePicture(picture, population, tree, points, colouring, colourField);
    if (!drawn) {
        ui.ShowMessage(Messages::ErrorCreatingMetafile());
        ok = false;
    }
    const std::string network = base ? *base + ".graphml" : "";
    // Without metadata the column list is empty, matching the nodes' metadata, so the network gets
    // no metadata keys.
    const std::vector<std::string> metadataNames =
        IsolateMetadata::Present(ws) ? ws.MetadataNames : std::vector<std::string>{};
    const bool networkWritten =
        base && WriteGraphml(network, population, metadataNames, tree, points, colouring, treeOf);
    if (base && !networkWritten) {
        ui.ShowMessage(Messages::FileNotSaved(network));
        ok = false;
    }

    // Counted in a std::map, so the table lists distances in ascending order.
    std::map<int, long> linksAt;
    for (const SpanningTree::Link& l : tree.links)
        ++linksAt[l.distance];

    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Spanning Tree (goeBURST)</h3>", anchor);
    report.AddHTML(Report::StrainsSelectedHeading(ws));
    report.AddHTML("<p>" + std::to_string(n) + (ws.IncludeST ? " STs" : " profiles") + " of " +
                   std::to_string(population.isolates) + " isolates; links of up to " +
                   std::to_string(level) + (level == 1 ? " difference" : " differences") + ".</p>");
    ReportTable::Writer table(report);
    table.AddRow({ReportTable::HeadingCell("Differences"), ReportTable::HeadingCell("Links")});
    for (const auto& [distance, count] : linksAt)
        table.AddRow({ReportTable::Cell(std::to_string(distance)),
                      ReportTable::Cell(std::to_string(count))});
    table.Close();
    report.AddHTML("<p>Total length: " + std::to_string(tree.totalDistance) +
                   "<br>Trees at level " + std::to_string(level) + ": " + std::to_string(trees) +
                   "<br>Coloured by: " + HtmlEscape(colourField) + "</p>");
    // A file that failed is left out of the report, while the rest of the section is still
    // written.
    if (drawn)
        report.AddHTML("<img src=\"" + HtmlEscape(picture) + "\">");
    if (networkWritten)
        report.AddHTML("<br><a href=\"" + HtmlEscape(network) + "\">GraphML file of this tree</a>");
    report.AddHTML("<br>");
    report.AddHTML("<hr>");
    report.UpdateWeb(anchor);

    // Copies are made only from temporary files that were written. A non-empty result from
    // SafeFile::Copy counts as a failure.
    if (options.svg && drawn && !SafeFile::Copy(picture, *options.svg).empty()) {
        ui.ShowMessage(Messages::FileNotSaved(*options.svg));
        ok = false;
    }
    if (options.graphml && networkWritten && !SafeFile::Copy(network, *options.graphml).empty()) {
        ui.ShowMessage(Messages::FileNotSaved(*options.graphml));
        ok = false;
    }
    // The progress bar and status are reset on every path that reaches here, failed writes
    // included.
    ui.SetProgress(0);
    ui.PlaceProgressBar(false);
    ui.SetStatus("");
    ui.Log("Spanning tree built (" + std::to_string(n) + " nodes, " +
           std::to_string(tree.links.size()) + " links, total length " +
           std::to_string(tree.totalDistance) + ").");
    return ok;
}

} // namespace Mst
