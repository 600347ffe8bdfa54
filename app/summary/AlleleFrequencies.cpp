/*
 * Counts, for each locus, how many selected isolates carry each allele number and how many
 * distinct allele numbers occur, then writes those counts into the report as an HTML table with
 * one row per allele number and one column per locus. CalcAlleleFreq fills ws.AlleleCounts and
 * ws.NumAllelesPresent, and AlleleFreq reads both right after calling it; Polymorph in the
 * polymorphism summary calls CalcAlleleFreq as well. The section is published through the anchor
 * created before its heading.
 */
#include "core/Html.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "summary/Summary.h"

#include <string>

namespace Summary {

// One pass over the selected isolates per locus, rather than a pass per allele number: the same
// counts in isolates x loci steps.
void CalcAlleleFreq(Workspace& ws) {
    const int numLoci = ws.NumLoci;
    const int highest = ws.HighProfSeqNum();
    // Both tables are sized to the current number of loci and the highest allele number in the
    // profiles, with 0 as the fill value.
    ws.NumAllelesPresent.Resize(numLoci, 0);
    ws.AlleleCounts.Resize(numLoci, highest, 0);
    for (int l = 1; l <= numLoci; ++l) {
        for (int s = 1; s <= ws.NumStrains; ++s) {
            if (!ws.StrainSelected(s))
                continue;
            const int a = ws.Profile(s, l);
            // Allele numbers outside 1..highest are not counted; with highest 12, a profile entry
            // of 0 or 13 adds nothing.
            if (a >= 1 && a <= highest)
                ++ws.AlleleCounts(l, a);
        }
        // An allele number counts as present when at least one selected isolate carries it; counts
        // 3, 0, 5 for alleles 1 to 3 give 2.
        for (int a = 1; a <= highest; ++a)
            if (ws.AlleleCounts(l, a) > 0)
                ++ws.NumAllelesPresent(l);
    }
}

void AlleleFreq(Session& session) {
    Workspace& ws = session.ws;
    Report& report = session.report;
    Frontend& ui = session.ui;

    const int highest = ws.HighProfSeqNum();
    ui.PlaceProgressBar(true);
    // One progress step per allele row, advanced after each row is written below.
    ui.SetProgressMax(highest);
    ui.SetProgress(0);
    ui.SetStatus("Calculating allele frequencies ...");
    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Allele Frequencies</h3>", anchor);
    report.AddHTML(Report::StrainsSelectedHeading(ws));

    // Must run before the table is written, which only reads the counts it leaves.
    CalcAlleleFreq(ws);

    // A layout of its own: "</tr>" on a line of its own after each row's cells.
    report.AddHTML(ReportTable::Opening());
    report.AddHTML("<tr>" + ReportTable::HeadingCell("Allele"));
    for (int l = 1; l <= ws.NumLoci; ++l)
        report.AddHTML("<td><i><b>" + HtmlEscape(ws.LocusNames(l)) + "</b></i></td>");
    report.AddHTML("</tr>");
    for (int a = 1; a <= highest; ++a) {
        report.AddHTML("<tr>" + ReportTable::HeadingCell(std::to_string(a)));
        for (int l = 1; l <= ws.NumLoci; ++l) {
            const int count = ws.AlleleCounts(l, a);
            report.AddHTML(
                ReportTable::Cell(count == 0 ? std::string("-") : std::to_string(count)));
        }
        report.AddHTML("</tr>");
        ui.SetProgress(a);
    }
    // The Total row holds the number of distinct alleles per locus, not the sum of the counts
    // above it.
    report.AddHTML("<tr>" + ReportTable::HeadingCell("Total"));
    for (int l = 1; l <= ws.NumLoci; ++l)
        report.AddHTML(ReportTable::HeadingCell(std::to_string(ws.NumAllelesPresent(l))));
    report.AddHTML("</tr></table>");
    report.AddHTML("<hr>");

    report.UpdateWeb(anchor);
    ui.Log("Allele frequencies calculated.");
    ui.SetProgress(0);
    ui.SetStatus("");
}

} // namespace Summary
