#include "core/Html.h"
#include "core/IsolateMetadata.h"
#include "core/NumberFormat.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "summary/Summary.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace Summary {

namespace {

struct ProfileEntry {
    std::string key; // allele numbers joined by ","
    int frequency = 0;
    int st = 0;                               // of the first selected isolate with this profile
    IsolateMetadata::DistinctValues metadata; // of its selected isolates, when the table has any
};

std::string ProfileKey(const Workspace& ws, int s) {
    std::string key;
    for (int l = 1; l <= ws.NumLoci; ++l) {
        if (l > 1)
            key += ',';
        key += std::to_string(ws.Profile(s, l));
    }
    return key;
}

// Distinct profiles in order of first occurrence among the selected isolates, then by frequency,
// largest first; a stable sort keeps ties in their order of first occurrence.
std::vector<ProfileEntry> CountProfiles(const Workspace& ws, Frontend& ui) {
    const bool metadata = IsolateMetadata::Present(ws);
    std::vector<ProfileEntry> entries;
    std::unordered_map<std::string, std::size_t> index;
    for (int s = 1; s <= ws.NumStrains; ++s) {
        if (ws.StrainSelected(s)) {
            std::string key = ProfileKey(ws, s);
            const auto [it, isNew] = index.try_emplace(key, entries.size());
            if (isNew)
                entries.push_back({std::move(key), 0, ws.IncludeST ? ws.StrainST(s) : 0,
                                   IsolateMetadata::DistinctValues(ws.MetadataNames.size())});
            ProfileEntry& entry = entries[it->second];
            ++entry.frequency;
            if (metadata)
                entry.metadata.Add(ws.StrainMetadata(s));
        }
        ui.SetProgress(s);
    }
    ui.SetStatus("Sorting data ...");
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.frequency > b.frequency; });
    return entries;
}

} // namespace

void ProfileFreq(Session& session) {
    Workspace& ws = session.ws;
    Report& report = session.report;
    Frontend& ui = session.ui;

    ui.PlaceProgressBar(true);
    ui.SetProgressMax(ws.NumStrains);
    ui.SetProgress(0);
    ui.SetStatus("Calculating profile frequencies ...");
    const auto entries = CountProfiles(ws, ui);

    const int selected = ws.CountStrainSelect();
    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Allelic profile frequencies</h3>", anchor);
    report.AddHTML(Report::StrainsSelectedHeading(ws));
    report.AddHTML("<h4>" + std::to_string(entries.size()) +
                   " different profile(s) in dataset (displayed in descending order of "
                   "frequency)</h4>");
    // A layout of its own: the profile heading and each row's last cells share lines.
    report.AddHTML(ReportTable::Opening() + "<tr>");
    if (ws.IncludeST)
        report.AddHTML(ReportTable::HeadingCell("ST"));
    report.AddHTML("<td><b><center>Profile (</b>");
    for (int l = 1; l < ws.NumLoci; ++l)
        report.AddHTML("<b>" + HtmlEscape(ws.LocusNames(l)) + ", ");
    if (ws.NumLoci >= 1)
        report.AddHTML(HtmlEscape(ws.LocusNames(ws.NumLoci)) + ")</center></b>");
    report.AddHTML("</td><td><b><center>Frequency</center></b></td><td>");
    // Metadata close the rows, so that the columns of a table without them stay where they were.
    const bool metadata = IsolateMetadata::Present(ws);
    const auto cellsLine = [](const std::vector<std::string>& cells) {
        std::string line;
        for (const std::string& cell : cells)
            line += cell;
        return line;
    };
    report.AddHTML("<b><center>% of dataset</center></b></td>" +
                   (metadata ? cellsLine(IsolateMetadata::HeadingCells(ws)) : std::string()) +
                   "</tr>");
    for (const auto& e : entries) {
        report.AddHTML("<tr>");
        if (ws.IncludeST)
            report.AddHTML(ReportTable::Cell(std::to_string(e.st)));
        const double percentage = static_cast<double>(e.frequency) / selected * 100.0;
        report.AddHTML(
            "<td>" + e.key + "</td>" + ReportTable::Cell(std::to_string(e.frequency)) +
            ReportTable::Cell(FormatNumber(percentage, "0.00")) +
            (metadata ? cellsLine(IsolateMetadata::Cells(e.metadata.Joined())) : std::string()) +
            "</tr>");
    }
    report.AddHTML("</table><hr>");

    report.UpdateWeb(anchor);
    ui.SetStatus("");
    ui.SetProgress(0);
    ui.Log("Allelic profile frequencies calculated.");
}

} // namespace Summary
