#include "core/Html.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "lineage/BURST.h"
#include "lineage/BurstLibraries.h"
#include "lineage/BurstText.h"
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

constexpr const char* kTableOpening = "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">";

std::string Cell(const std::string& text) {
    return "<td><center>" + text + "</center></td>";
}

void AddGroupTable(Report& report, int g, const GroupRecord& group) {
    report.AddHTML("<h4>Group: " + std::to_string(g) + " (" + std::to_string(group.isolates) +
                   " isolates)</h4>");
    report.AddHTML(kTableOpening);
    report.AddHTML("<tr><td><center><b>ST</b><center></td><td><center><b>Frequency</b>"
                   "<center></td><td><center><b>Single locus variants</b><center></td>"
                   "<td><center><b>Double locus variants</b><center></td>"
                   "<td><center><b>Satellites</b><center></td></tr>");
    for (const MemberRecord& m : group.members)
        if (!m.st.empty())
            report.AddHTML("<tr>" + Cell(HtmlEscape(m.st)) + Cell(std::to_string(m.frequency)) +
                           Cell(std::to_string(m.slv)) + Cell(std::to_string(m.dlv)) +
                           Cell(std::to_string(m.sat)) + "</tr>");
    report.AddHTML("</table>");
}

// The expanded view of group g drawn by the diagram library, bound at the first group that needs
// it. Nothing when the library is missing or no page came out of it.
//
// The library looks for its group from the top of the file it is given, so with a large group
// early in the distance file every later group would mean reading through it again. Each group's
// own block is therefore handed over in a small file of its own, in the same format.
class ExpandedViews {
public:
    ExpandedViews(Frontend& ui, const BurstFiles& files)
        : m_ui(ui), m_files(files), m_distances(files.distance, std::ios::binary) {}

    std::optional<std::string> Draw(int g, const std::optional<DistanceFileReader::Span>& span) {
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
        std::error_code ec;
        if (std::filesystem::file_size(page, ec) == 0 || ec)
            return std::nullopt;
        return page;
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

void AddSingletonTable(Report& report, const Workspace& ws, const BurstResult& result,
                       long isolates) {
    // Each singleton is counted over the whole profile table, selected isolates or not.
    std::unordered_map<long, long> carriers;
    for (int s = 1; s <= ws.NumStrains; ++s)
        ++carriers[ws.StrainST(s)];
    report.AddHTML("<h4>Singleton sequence types (" + std::to_string(isolates) + " isolates)</h4>");
    report.AddHTML(kTableOpening);
    report.AddHTML("<tr><td><b><center>ST</center></b></td><td><b><center>Frequency</center></b>"
                   "</td></tr>");
    for (long st : result.singletons) {
        const auto it = carriers.find(st);
        report.AddHTML("<tr>" + Cell(std::to_string(st)) +
                       Cell(std::to_string(it == carriers.end() ? 0 : it->second)) + "</tr>");
    }
    report.AddHTML("</table><hr>");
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

    std::ifstream distanceFile(files.distance, std::ios::binary);
    DistanceFileReader distances(distanceFile);
    ExpandedViews expanded(ui, files);
    const bool offerExpanded = OffersExpandedView(options.groupDefinition, ws.NumLoci);
    for (int g = 1; g <= static_cast<int>(result.groups.size()); ++g) {
        const GroupRecord& group = result.groups[static_cast<std::size_t>(g) - 1];
        AddGroupTable(report, g, group);
        if (group.hasFounder) {
            report.AddHTML("<h4>Summary view:</h4>");
            if (const auto block = distances.Read(g))
                if (const auto picture = CreateWMF(ui, *block, options, files.pictureFolder))
                    report.AddHTML("<img src=\"" + HtmlEscape(*picture) + "\">");
            const auto page = offerExpanded ? expanded.Draw(g, distances.LastSpan()) : std::nullopt;
            if (page)
                report.AddHTML("<h4>Click for <a href=\"" + HtmlEscape(*page) +
                               "\">expanded view</a> (Postscript file).");
            else
                report.AddHTML("<br>Expanded view not available.");
        }
        ui.Yield();
    }
    AddSingletonTable(report, ws, result,
                      AddHeld(ws.CountStrainSelect(), grouped == LONG_MIN ? LONG_MAX : -grouped));
    report.UpdateWeb(anchor);
    return true;
}

} // namespace BURST
