/*
 * Reports the %GC of each selected isolate's allele at every locus, the isolate's mean over its
 * loci, and a final row with each column's mean over the selected isolates. PercentGC scores one
 * sequence, and LocusGc caches that score by allele number for one locus. GC builds one cache per
 * locus and asks it for each isolate's profile allele, so an allele shared by many isolates is
 * scored once. Column sums and row means gathered while the rows are written feed the Mean row,
 * which divides by the selected count taken before the loop.
 */
#include "core/GeneticCode.h"
#include "core/Html.h"
#include "core/IsolateMetadata.h"
#include "core/NumberFormat.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "input/LoadProfiles.h"
#include "summary/Summary.h"

#include <vector>

namespace Summary {

namespace {

// PercentGC of each allele of one locus, worked out the first time an isolate carries it: an
// allele carried by many isolates gives the same value each time.
class LocusGc {
public:
    // The cache holds MaxNumSeqs + 1 slots, indexed directly by allele number; -1 marks a slot not
    // yet worked out, since a real value lies in 0..100.
    LocusGc(const Workspace& ws, int l)
        : m_ws(ws), m_l(l), m_value(static_cast<std::size_t>(ws.MaxNumSeqs) + 1, -1.0f) {}

    float operator()(int a) {
        // at() throws std::out_of_range for an allele number beyond MaxNumSeqs.
        float& value = m_value.at(static_cast<std::size_t>(a));
        if (value < 0.0f)
            value = PercentGC(m_ws.Seq(m_l, a));
        return value;
    }

private:
    const Workspace& m_ws;
    int m_l;
    std::vector<float> m_value;
};

} // namespace

// BaseIndex orders the bases G, A, T, C as 1..4, so 1 and 4 are G and C. Other letters count in
// neither the numerator nor the denominator: "GGAN" gives 2 of 3, 66.67.
float PercentGC(std::string_view sequence) {
    long gc = 0;
    long at = 0;
    for (const char c : sequence) {
        const int base = BaseIndex(c);
        if (base == 1 || base == 4)
            ++gc;
        else if (base == 2 || base == 3)
            ++at;
    }
    // A sequence with no countable base gives 0 rather than a division by zero.
    if (gc + at == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(gc) / static_cast<double>(gc + at) * 100.0);
}

bool GC(Session& session) {
    Workspace& ws = session.ws;
    Report& report = session.report;
    Frontend& ui = session.ui;
    // Stops before writing anything when a profile allele has no sequence.
    if (!LoadProfiles::CheckProfSeqs(ws, ui))
        return false;

    const int selected = ws.CountStrainSelect();
    const int numLoci = ws.NumLoci;
    ui.PlaceProgressBar(true);
    // The progress value advances by written row, that is, by selected isolate.
    ui.SetProgressMax(ws.NumStrains);
    ui.SetProgress(0);
    ui.SetStatus("Calculating GC content ...");
    const std::string anchor = report.NewAnchor();

    report.AddHTML("<h3>%GC Content</h3>", anchor);
    report.AddHTML(Report::StrainsSelectedHeading(ws));
    ReportTable::Writer table(report);
    std::vector<std::string> heading = {ReportTable::HeadingCell("Strain")};
    // When the ST column is present here, the Mean row adds a matching " - " cell.
    if (ws.IncludeST)
        heading.push_back(ReportTable::HeadingCell("ST"));
    for (int l = 1; l <= numLoci; ++l)
        heading.push_back("<td><b><i><center>" + HtmlEscape(ws.LocusNames(l)) +
                          "</center></i></b></td>");
    heading.push_back(ReportTable::HeadingCell("Mean %GC"));
    // Metadata close the rows, so that the columns of a table without them stay where they were.
    const bool metadata = IsolateMetadata::Present(ws);
    if (metadata)
        for (std::string& cell : IsolateMetadata::HeadingCells(ws))
            heading.push_back(std::move(cell));
    table.AddRow(heading);

    std::vector<LocusGc> loci;
    loci.reserve(static_cast<std::size_t>(numLoci));
    // One cache per locus, at index l - 1.
    for (int l = 1; l <= numLoci; ++l)
        loci.emplace_back(ws, l);
    std::vector<double> locusSums(static_cast<std::size_t>(numLoci), 0.0);
    double meanSum = 0.0;
    int row = 0;
    for (int i = 1; i <= ws.NumStrains; ++i) {
        ui.Yield();
        if (!ws.StrainSelected(i))
            continue;
        ++row;
        std::vector<std::string> cells = {ReportTable::Cell(HtmlEscape(ws.StrainName(i)))};
        if (ws.IncludeST)
            cells.push_back(ReportTable::Cell(std::to_string(ws.StrainST(i))));
        double rowSum = 0.0;
        for (int l = 1; l <= numLoci; ++l) {
            const float value = loci[static_cast<std::size_t>(l - 1)](ws.Profile(i, l));
            rowSum += value;
            locusSums[static_cast<std::size_t>(l - 1)] += value;
            cells.push_back(ReportTable::Cell(FormatNumber(value, "0.00")));
        }
        // The isolate's mean is the unweighted average over loci; with no loci it is 0 rather than
        // a division by zero.
        const float mean = numLoci > 0 ? static_cast<float>(rowSum / numLoci) : 0.0f;
        // The overall mean is the mean of the isolates' row means, each already rounded to float.
        meanSum += mean;
        ui.SetProgress(row);
        cells.push_back(ReportTable::HeadingCell(FormatNumber(mean, "0.00")));
        if (metadata)
            for (std::string& cell : IsolateMetadata::Cells(ws.StrainMetadata(i)))
                cells.push_back(std::move(cell));
        table.AddRow(cells);
    }

    std::vector<std::string> means = {ReportTable::HeadingCell("Mean")};
    if (ws.IncludeST)
        means.push_back(ReportTable::HeadingCell(" - "));
    for (int l = 1; l <= numLoci; ++l)
        means.push_back(ReportTable::HeadingCell(FormatNumber(
            static_cast<float>(locusSums[static_cast<std::size_t>(l - 1)] / selected), "0.00")));
    means.push_back(
        ReportTable::HeadingCell(FormatNumber(static_cast<float>(meanSum / selected), "0.00")));
    if (metadata)
        means.insert(means.end(), ws.MetadataNames.size(), ReportTable::HeadingCell(" - "));
    table.AddRow(means);
    table.Close();

    report.UpdateWeb(anchor);
    ui.SetProgress(0);
    ui.SetStatus("");
    ui.Log("GC content of dataset determined (" + std::to_string(selected) + " isolates).");
    return true;
}

} // namespace Summary
