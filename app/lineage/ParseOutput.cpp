#include "core/Html.h"
#include "core/IsolateMetadata.h"
#include "core/Messages.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "lineage/BURST.h"
#include "lineage/BurstGraph.h"
#include "lineage/BurstLibraries.h"
#include "lineage/BurstText.h"
#include "platform/SafeFile.h"
#include "platform/SilencedStandardOutput.h"
#include "platform/TempFiles.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace BURST {

namespace {

using ReportTable::Cell;
using ReportTable::HeadingCell;

// The metadata of the selected isolates of each ST, for the cells that close the rows of the
// group and singleton tables and for the network's nodes. Without metadata it adds nothing, so
// the tables stay as they have always been.
class StMetadata {
public:
    explicit StMetadata(const Workspace& ws)
        : m_bySt(IsolateMetadata::SelectedBySt(ws)), m_present(IsolateMetadata::Present(ws)),
          m_headings(m_present ? IsolateMetadata::HeadingCells(ws) : std::vector<std::string>()),
          m_columns(ws.MetadataNames.size()) {}

    bool Present() const { return m_present; }
    const std::vector<std::string>& HeadingCells() const { return m_headings; }
    // Per column, the distinct values of the ST's isolates joined by "; ".
    std::vector<std::string> Values(long st) const {
        const auto it = m_bySt.find(st);
        return it == m_bySt.end() ? std::vector<std::string>(m_columns) : it->second.Joined();
    }
    // The row's cells with the ST's metadata added after them.
    std::vector<std::string> Row(std::vector<std::string> cells, long st) const {
        if (m_present)
            for (std::string& cell : IsolateMetadata::Cells(Values(st)))
                cells.push_back(std::move(cell));
        return cells;
    }

private:
    std::unordered_map<long, IsolateMetadata::DistinctValues> m_bySt;
    bool m_present;
    std::vector<std::string> m_headings;
    std::size_t m_columns;
};

void AddGroupTable(Report& report, int g, const GroupRecord& group, const StMetadata& metadata) {
    report.AddHTML("<h4>Group: " + std::to_string(g) + " (" + std::to_string(group.isolates) +
                   " isolates)</h4>");
    ReportTable::Writer table(report);
    // The heading cells of group tables have always had their own markup.
    std::string heading = "<tr><td><center><b>ST</b></center></td><td><center><b>Frequency</b>"
                          "</center></td><td><center><b>Single locus variants</b></center></td>"
                          "<td><center><b>Double locus variants</b></center></td>"
                          "<td><center><b>Satellites</b></center></td>";
    for (const std::string& cell : metadata.HeadingCells())
        heading += cell;
    report.AddHTML(heading + "</tr>");
    for (const MemberRecord& m : group.members)
        if (!m.st.empty())
            table.AddRowLine(
                metadata.Row({Cell(HtmlEscape(m.st)), Cell(std::to_string(m.frequency)),
                              Cell(std::to_string(m.slv)), Cell(std::to_string(m.dlv)),
                              Cell(std::to_string(m.sat))},
                             WordValue(Trim(m.st))));
    table.Close();
}

// The expanded view of group g drawn by the diagram library, bound at the first group that needs
// it: its PostScript page and, beside it, the same page as an SVG picture (nothing when the
// library wrote none). Nothing when the library is missing or no page came out of it.
//
// The library looks for its group from the top of the file it is given, so with a large group
// early in the distance file every later group would mean reading through it again. Each group's
// own block is therefore handed over in a small file of its own, in the same format.
class ExpandedViews {
public:
    ExpandedViews(Frontend& ui, const BurstFiles& files)
        : m_ui(ui), m_files(files), m_distances(files.distance, std::ios::binary) {}

    struct View {
        std::string page;
        std::optional<std::string> picture;
    };

    std::optional<View> Draw(int g, const std::optional<DistanceFileReader::Span>& span) {
        if (!m_bound) {
            m_bound = true;
            m_compact = BindCompact(m_ui, m_files.diagramLibrary);
        }
        if (m_compact == nullptr)
            return std::nullopt;
        const auto base = TempFiles::GenTempName(m_files.pictureFolder);
        if (!base)
            return std::nullopt;
        const std::string page = *base + ".ps";
        const std::string block = *base + ".tmp";
        const bool ownBlock = span && CopyBlock(*span, block);
        {
            const SilencedStandardOutput quiet;
            m_compact(g, (ownBlock ? block : m_files.distance).c_str(), page.c_str());
        }
        // The block's copy was the reservation of the name; the page now holds the name.
        TempFiles::ReleaseName(*base);
        std::error_code ec;
        if (std::filesystem::file_size(page, ec) == 0 || ec)
            return std::nullopt;
        View view{page, std::nullopt};
        if (const std::string picture = *base + ".svg";
            std::filesystem::file_size(picture, ec) > 0 && !ec)
            view.picture = picture;
        return view;
    }

private:
    // The block's lines, copied a piece at a time (a block can be hundreds of megabytes), then
    // the closing line that follows every block.
    bool CopyBlock(const DistanceFileReader::Span& span, const std::string& path) {
        m_distances.clear();
        m_distances.seekg(span.begin);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        std::vector<char> buffer(1 << 20);
        std::string tail;
        for (std::streamoff left = span.end - span.begin; left > 0;) {
            const auto n = static_cast<std::streamsize>(
                std::min<std::streamoff>(left, static_cast<std::streamoff>(buffer.size())));
            if (!m_distances.read(buffer.data(), n))
                return false;
            out.write(buffer.data(), n);
            tail.assign(buffer.data() + std::max<std::streamsize>(0, n - 8), buffer.data() + n);
            left -= n;
        }
        if (tail.find("//") == std::string::npos)
            out << "//\r\n";
        out.close();
        return static_cast<bool>(out);
    }

    Frontend& m_ui;
    const BurstFiles& m_files;
    std::ifstream m_distances;
    bool m_bound = false;
    CompactFunction m_compact = nullptr;
};

// The frequency the report gives a singleton: its isolates over the whole profile table, selected
// or not.
class SingletonFrequencies {
public:
    explicit SingletonFrequencies(const Workspace& ws) {
        for (int s = 1; s <= ws.NumStrains; ++s)
            ++m_carriers[ws.StrainST(s)];
    }
    long Of(long st) const {
        const auto it = m_carriers.find(st);
        return it == m_carriers.end() ? 0 : it->second;
    }

private:
    std::unordered_map<long, long> m_carriers;
};

void AddSingletonTable(Report& report, const SingletonFrequencies& carriers,
                       const BurstResult& result, long isolates, const StMetadata& metadata) {
    report.AddHTML("<h4>Singleton sequence types (" + std::to_string(isolates) + " isolates)</h4>");
    ReportTable::Writer table(report);
    std::vector<std::string> heading = {HeadingCell("ST"), HeadingCell("Frequency")};
    heading.insert(heading.end(), metadata.HeadingCells().begin(), metadata.HeadingCells().end());
    table.AddRowLine(heading);
    for (long st : result.singletons)
        table.AddRowLine(
            metadata.Row({Cell(std::to_string(st)), Cell(std::to_string(carriers.Of(st)))}, st));
    table.Close("<hr>");
}

// Above kLargestSpreadGroup members the summary view cannot keep its labels apart; the report
// says where the detail is.
std::string DetailNote(bool expandedView) {
    return std::string("<br>Labels overlap in the summary view of a group of more than ") +
           std::to_string(kLargestSpreadGroup) + " STs: " +
           (expandedView ? "the expanded view and the GraphML file carry the detail."
                         : "the GraphML file carries the detail.");
}

} // namespace

bool ParseOutput(Session& session, const BurstOptions& options, const BurstFiles& files) {
    Workspace& ws = session.ws;
    Report& report = session.report;
    Frontend& ui = session.ui;

    BurstResult result;
    if (std::ifstream in(files.result, std::ios::binary); in)
        result = ReadResult(in);
    // Every engine failure leaves a result without groups, as does a run of singletons only.
    if (result.groups.empty()) {
        ui.ShowMessage(Messages::BurstGroupingFailed());
        return false;
    }
    // Held at the limits of a long, as the counts of a damaged result file may be any size.
    const long grouped =
        std::accumulate(result.groups.begin(), result.groups.end(), 0L,
                        [](long sum, const GroupRecord& g) { return AddHeld(sum, g.isolates); });

    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>BURST analysis</h3>", anchor);
    report.AddHTML(Report::StrainsSelectedHeading(ws));
    report.AddHTML("The isolates are grouped into " + std::to_string(result.groups.size()) +
                   " lineage(s), with " + std::to_string(result.singletons.size()) +
                   " singleton sequence type(s).<br>");
    report.AddHTML("Founder sequence types are marked with an asterisk (*).");

    // The groups as a network, written beside the pictures as the groups are read.
    const StMetadata metadata(ws);
    GroupGraph graph;
    std::optional<std::string> graphPath;
    if (const auto base = TempFiles::GenTempName(files.pictureFolder)) {
        if (graph.Open(*base + ".graphml",
                       metadata.Present() ? ws.MetadataNames : std::vector<std::string>(),
                       [&metadata](long st) { return metadata.Values(st); }))
            graphPath = *base + ".graphml";
        TempFiles::ReleaseName(*base);
    }
    if (graphPath)
        report.AddHTML("<br>Groups as a network for Cytoscape or Gephi: <a href=\"" +
                       HtmlEscape(*graphPath) + "\">GraphML file</a>.");

    std::ifstream distanceFile(files.distance, std::ios::binary);
    DistanceFileReader distances(distanceFile);
    ExpandedViews expanded(ui, files);
    const bool offerExpanded = OffersExpandedView(options.groupDefinition, ws.NumLoci);
    for (int g = 1; g <= static_cast<int>(result.groups.size()); ++g) {
        const GroupRecord& group = result.groups[static_cast<std::size_t>(g) - 1];
        AddGroupTable(report, g, group, metadata);
        const auto block = distances.Read(g);
        if (graphPath)
            graph.AddGroup(g, group, block ? &*block : nullptr);
        if (group.hasFounder) {
            report.AddHTML("<h4>Summary view:</h4>");
            const auto picture =
                block ? CreateWMF(ui, *block, options, files.pictureFolder) : std::nullopt;
            // The engine lists only the close pairs of a group too large for a full block, which
            // leaves the diagram library nothing to draw from.
            const bool drawable = !block || !block->sparse;
            const auto view =
                offerExpanded && drawable ? expanded.Draw(g, distances.LastSpan()) : std::nullopt;
            if (picture) {
                report.AddHTML("<img src=\"" + HtmlEscape(*picture) + "\">");
                if (block->Size() > kLargestSpreadGroup)
                    report.AddHTML(DetailNote(view.has_value()));
            }
            if (view && view->picture)
                report.AddHTML("<h4>Click for <a href=\"" + HtmlEscape(*view->picture) +
                               "\">expanded view</a> (<a href=\"" + HtmlEscape(view->page) +
                               "\">Postscript file</a>).</h4>");
            else if (view)
                report.AddHTML("<h4>Click for <a href=\"" + HtmlEscape(view->page) +
                               "\">expanded view</a> (Postscript file).</h4>");
            else
                report.AddHTML("<br>Expanded view not available.");
        }
        ui.Yield();
    }
    const SingletonFrequencies carriers(ws);
    AddSingletonTable(report, carriers, result,
                      AddHeld(ws.CountStrainSelect(), grouped == LONG_MIN ? LONG_MAX : -grouped),
                      metadata);
    bool graphWritten = false;
    if (graphPath) {
        for (long st : result.singletons)
            graph.AddSingleton(st, carriers.Of(st));
        graphWritten = graph.Close();
        if (!graphWritten)
            ui.Log("The GraphML file " + *graphPath + " could not be written.");
    }
    report.UpdateWeb(anchor);
    if (options.graphmlCopy.empty())
        return true;
    if (!graphWritten || !SafeFile::Copy(*graphPath, options.graphmlCopy).empty()) {
        ui.ShowMessage(Messages::FileNotSaved(options.graphmlCopy));
        return false;
    }
    return true;
}

} // namespace BURST
