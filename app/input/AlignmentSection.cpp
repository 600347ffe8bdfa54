/*
 * Writes the report section on aligning alleles of other lengths, one table row per locus: alleles
 * aligned, numbers left out, positions removed, lengths before and after, and the aligned file
 * kept.
 */
#include "core/Html.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "input/AlleleAlignment.h"
#include "input/LoadData.h"

#include <filesystem>

namespace LoadData {

namespace {

std::string NumberList(const std::vector<long>& numbers) {
    // An empty list reads "none" rather than leaving the cell blank.
    if (numbers.empty())
        return "none";
    std::string text;
    for (const long n : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

std::string RemovedText(const LocusAlignment& a) {
    // For a reused alignment the removed positions are not listed; the cell refers to the aligned
    // file instead.
    if (a.reused)
        return "as in the aligned file";
    if (a.removedPositions.empty())
        return "none";
    return AlleleAlignment::Positions(a.removedPositions);
}

} // namespace

void ReportAlignments(Session& session, const std::vector<LocusAlignment>& alignments) {
    Report& report = session.report;
    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Alignment of alleles of other lengths</h3>", anchor);
    // Every analysis compares the loci site by site on the alleles as loaded here: the reader of
    // its numbers needs to know which sites are not in them.
    report.AddHTML("<p>Alleles of other lengths than the rest of their locus were aligned as amino "
                   "acids with MAFFT, codons kept whole; codon columns with a gap in any allele "
                   "were removed. Alleles whose length shifts the reading frame were left out, and "
                   "isolates carrying one deselected.</p>");
    ReportTable::Writer table(report);
    table.AddRow({ReportTable::HeadingCell("Locus"), ReportTable::HeadingCell("Alleles aligned"),
                  ReportTable::HeadingCell("Alleles left out"),
                  ReportTable::HeadingCell("Positions removed"),
                  ReportTable::HeadingCell("Length before"), ReportTable::HeadingCell("Length"),
                  ReportTable::HeadingCell("Aligned file")});
    for (const auto& a : alignments) {
        // An empty path shows "not kept"; otherwise only the file name, marked when it was read
        // back rather than written.
        const std::string file = a.alignedFile.empty()
                                     ? std::string("not kept")
                                     : std::filesystem::path(a.alignedFile).filename().string() +
                                           (a.reused ? " (read back)" : "");
        // Locus and file names are escaped for HTML; the other cells are numbers or fixed text,
        // with "-" for alleles aligned when the file was reused.
        table.AddRow({ReportTable::Cell(HtmlEscape(a.locus)),
                      ReportTable::Cell(a.reused ? "-" : std::to_string(a.aligned)),
                      ReportTable::Cell(NumberList(a.leftOut)), ReportTable::Cell(RemovedText(a)),
                      ReportTable::Cell(std::to_string(a.commonLength)),
                      ReportTable::Cell(std::to_string(a.length)),
                      ReportTable::Cell(HtmlEscape(file))});
    }
    // The table is closed with a rule before the web view is refreshed at the section's anchor.
    table.Close("<hr>");
    report.UpdateWeb(anchor);
}

} // namespace LoadData
