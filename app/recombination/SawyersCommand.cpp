#include "core/Html.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TextCase.h"
#include "input/LoadProfiles.h"
#include "input/ORFs.h"
#include "recombination/FragmentEngine.h"
#include "recombination/Sawyers.h"
#include "recombination/SawyersArrays.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

#include <optional>
#include <stdexcept>

namespace Sawyers {

namespace {

const char* const kTableOpen = "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">";
const char* const kDashCells = "<td><center>-</center></td><td><center>-</center></td>"
                               "<td><center>-</center></td><td><center>-</center></td>";

std::string HeadingCell(const std::string& text) {
    return "<td><b><center>" + text + "</center></b></td>";
}

std::string LocusCell(const std::string& name) {
    return "<tr><td><b><center><i>" + HtmlEscape(name) + "</i></center></b></td>";
}

// A P value: the share of the trials that reached the real value, four decimals.
std::string PValue(int reached, int trials) {
    return FormatNumber(static_cast<double>(reached) / trials, "0.0000");
}

// What the silent-site and fragment tables show of one tested locus.
struct LocusSummary {
    int locus = 0;
    int silentSites = 0;
    ClassCounts classes;
    TopFragments condensedTop{};
    TopFragments uncondensedTop{};
};

std::vector<bool> TestedLoci(const Workspace& ws, const SawyersOptions& options) {
    std::vector<bool> tested(static_cast<std::size_t>(ws.NumLoci) + 1, !options.loci);
    if (options.loci)
        for (int l = 1; l <= ws.NumLoci; ++l)
            for (const auto& name : *options.loci)
                if (SameText(name, ws.LocusNames(l)))
                    tested[static_cast<std::size_t>(l)] = true;
    return tested;
}

void WriteCells(Report& report, const FragmentStats& real, const TrialCounts& counts, int trials,
                bool closesRow) {
    report.AddHTML("<td><center>" + std::to_string(real.sum) + "</td>");
    report.AddHTML("<td><center>" + PValue(counts.sum, trials) + "</td>");
    report.AddHTML("<td><center>" + std::to_string(real.max) + "</td>");
    report.AddHTML("<td><center>" + PValue(counts.max, trials) + "</td>" +
                   (closesRow ? "</tr>" : ""));
}

// One kind of one locus, ready for its trials.
struct Series {
    FragmentLayout layout;
    FragmentStats real;
    Random start; // the generator as reseeded for the series
};

// The trial series of one locus: condensed then uncondensed, each with the status, progress and
// pending events of the Part's loop, and the cells they write. When both kinds swap the same
// columns with the same draws (the same seed), one engine counts both in one pass; the status
// then names the condensed fragments throughout.
void WriteLocusSeries(Session& session, const std::string& anchor, const std::string& name,
                      const std::optional<Series>& condensed,
                      const std::optional<Series>& uncondensed, int trials) {
    Frontend& ui = session.ui;
    Report& report = session.report;
    const auto yieldPoint = [&](const char* kind) {
        return [&ui, &name, trials, kind](int t) {
            ui.SetStatus("Performing trial " + std::to_string(t) + " out of " +
                         std::to_string(trials) + " on locus " + name + " (" + kind +
                         " fragments) ...");
            ui.SetProgress(t);
            ui.Yield();
        };
    };
    const auto finish = [&] {
        report.UpdateWeb(anchor);
        ui.Yield();
    };
    if (condensed && uncondensed && condensed->start == uncondensed->start &&
        SameColumns(condensed->layout, uncondensed->layout)) {
        FragmentEngine engine(uncondensed->layout, true);
        session.random = uncondensed->start;
        const auto counts = RunTrials(engine, {uncondensed->real, condensed->real}, session.random,
                                      trials, yieldPoint("condensed"));
        WriteCells(report, condensed->real, counts[1], trials, false);
        finish();
        WriteCells(report, uncondensed->real, counts[0], trials, true);
        finish();
        return;
    }
    if (condensed) {
        FragmentEngine engine(condensed->layout);
        session.random = condensed->start;
        const auto counts =
            RunTrials(engine, {condensed->real}, session.random, trials, yieldPoint("condensed"));
        WriteCells(report, condensed->real, counts[0], trials, false);
        finish();
    } else {
        report.AddHTML(kDashCells);
    }
    if (uncondensed) {
        FragmentEngine engine(uncondensed->layout);
        session.random = uncondensed->start;
        const auto counts = RunTrials(engine, {uncondensed->real}, session.random, trials,
                                      yieldPoint("uncondensed"));
        WriteCells(report, uncondensed->real, counts[0], trials, true);
        finish();
    } else {
        report.AddHTML(std::string(kDashCells) + "</tr>");
    }
}

void WriteSilentSiteTable(Report& report, const Workspace& ws,
                          const std::vector<LocusSummary>& summaries) {
    report.AddHTML("</table>");
    report.AddHTML("<h4>Silent polymorphic sites</h4>");
    report.AddHTML(kTableOpen);
    report.AddHTML("<tr>" + HeadingCell("Locus"));
    report.AddHTML(HeadingCell("Silent polymorphic sites"));
    report.AddHTML(HeadingCell("Twofold degenerate sites"));
    report.AddHTML(HeadingCell("Threefold degenerate sites"));
    report.AddHTML(HeadingCell("Fourfold degenerate sites"));
    report.AddHTML(HeadingCell("Mixed degenerate sites") + "</tr>");
    const auto cell = [](int value) {
        return "<td><center>" + std::to_string(value) + "</center></td>";
    };
    for (const auto& s : summaries) {
        report.AddHTML(LocusCell(ws.LocusNames(s.locus)));
        report.AddHTML(cell(s.silentSites));
        report.AddHTML(cell(s.classes.twofold));
        report.AddHTML(cell(s.classes.threefold));
        report.AddHTML(cell(s.classes.fourfold));
        report.AddHTML(cell(s.classes.mixed) + "</tr>");
    }
    report.AddHTML("</table>");
}

void WriteFragmentTable(Report& report, const std::string& locusName, const char* kind,
                        const char* heading, const TopFragments& top) {
    report.AddHTML("<h4><i>" + HtmlEscape(locusName) + "</i> largest " + kind + " fragments</h4>");
    report.AddHTML(kTableOpen);
    report.AddHTML("<tr>" + HeadingCell("Length"));
    report.AddHTML(HeadingCell(heading));
    report.AddHTML(HeadingCell("Sequences") + "</tr>");
    for (const FragmentRecord& r : top) {
        report.AddHTML("<tr><td><center>" + std::to_string(r.Length) + "</center></td>");
        report.AddHTML("<td><center>" + std::to_string(r.FirstSite) + " - " +
                       std::to_string(r.LastSite) + "</center></td>");
        report.AddHTML("<td><center>" + HtmlEscape(r.Sequences) + "</center></td></tr>");
    }
    report.AddHTML("</table>");
}

} // namespace

std::optional<MessageBox> CheckOptions(const Workspace& ws, const SawyersOptions& options) {
    if (options.loci)
        for (const auto& name : *options.loci) {
            bool known = false;
            for (int l = 1; l <= ws.NumLoci; ++l)
                known = known || SameText(name, ws.LocusNames(l));
            if (!known)
                return Messages::UnknownLocus(name);
        }
    return std::nullopt;
}

bool PrepareSawyers(Session& session) {
    Workspace& ws = session.ws;
    Frontend& ui = session.ui;
    if (!LoadProfiles::CheckProfSeqs(ws, ui))
        return false;
    if (ws.CountStrainSelect() == 0) {
        ui.ShowMessage(Messages::NoStrainsSelected());
        return false;
    }
    ui.ShowCodonWarning(session);
    if (!CodonUsage::ReadCodonTable(ws, ui))
        return false;
    ORFs::ReadOrfIni(ws);
    Summary::CalcAlleleFreq(ws);
    return true;
}

bool RunSawyersTest(Session& session, const SawyersOptions& options) {
    return PrepareSawyers(session) && PerformSawyersTest(session, options);
}

bool PerformSawyersTest(Session& session, const SawyersOptions& options) {
    Workspace& ws = session.ws;
    Frontend& ui = session.ui;
    Report& report = session.report;
    if (options.trials < 1)
        throw std::invalid_argument("Sawyer's test needs at least one trial");
    if (const auto problem = CheckOptions(ws, options)) {
        ui.ShowMessage(*problem);
        return false;
    }
    if (!options.condensed && !options.uncondensed)
        return true;
    const int trials = options.trials;
    const std::vector<bool> tested = TestedLoci(ws, options);

    ui.SetStatus("Calculating SSCF and MCF values ...");
    std::vector<CondensedArray> condensed;
    std::vector<UncondensedArray> uncondensed;
    if (options.condensed)
        condensed = CondensedFragArray(ws, ui);
    if (options.uncondensed)
        uncondensed = UncondensedFragArray(ws, ui);

    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Sawyer's Test</h3>", anchor);
    report.AddHTML("<h4>" + std::to_string(ws.CountStrainSelect()) + "/" +
                   std::to_string(ws.NumStrains) + " strains selected (" + std::to_string(trials) +
                   " trials).</h4>");
    report.AddHTML(kTableOpen);
    report.AddHTML("<tr>" + HeadingCell("Locus"));
    for (const char* statistic : {"SSCF", "MCF", "SSUF", "MUF"}) {
        report.AddHTML(HeadingCell(statistic));
        report.AddHTML(HeadingCell(std::string(statistic) + " <i>P</i> value") +
                       (std::string_view(statistic) == "MUF" ? "</tr>" : ""));
    }
    ui.SetProgressMax(trials);

    std::vector<LocusSummary> summaries;
    for (int l = 1; l <= ws.NumLoci; ++l) {
        if (!tested[static_cast<std::size_t>(l)])
            continue;
        const std::string& name = ws.LocusNames(l);
        LocusSummary summary;
        summary.locus = l;
        report.AddHTML(LocusCell(name));
        // Both series are reseeded before either runs, so that a locus whose two kinds draw the
        // same numbers can count both in one pass.
        std::optional<Series> condensedSeries, uncondensedSeries;
        if (options.condensed) {
            const CondensedArray& array = condensed[static_cast<std::size_t>(l - 1)];
            const int sites = array.SiteCount();
            summary.silentSites = sites;
            if (!options.uncondensed)
                for (int s = 1; s <= sites; ++s)
                    summary.classes.Add(array.siteClass[static_cast<std::size_t>(s - 1)]);
            const FragmentStats real = CondensedFragStats(array, sites, name, true);
            summary.condensedTop = real.top;
            session.ReseedRandom();
            condensedSeries = Series{CondensedLayout(array), real, session.random};
        }
        if (options.uncondensed) {
            const UncondensedArray& array = uncondensed[static_cast<std::size_t>(l - 1)];
            summary.silentSites = array.SilentCount();
            for (const int q : array.silentPositions)
                summary.classes.Add(array.positionClass[static_cast<std::size_t>(q - 1)]);
            const FragmentStats real = UncondensedFragStats(array, array.Length(), name, true);
            summary.uncondensedTop = real.top;
            session.ReseedRandom();
            uncondensedSeries = Series{UncondensedLayout(array), real, session.random};
        }
        WriteLocusSeries(session, anchor, name, condensedSeries, uncondensedSeries, trials);
        summaries.push_back(std::move(summary));
    }

    WriteSilentSiteTable(report, ws, summaries);
    for (const auto& s : summaries) {
        const std::string& name = ws.LocusNames(s.locus);
        if (options.condensed)
            WriteFragmentTable(report, name, "condensed", "Condensed Fragment", s.condensedTop);
        if (options.uncondensed)
            WriteFragmentTable(report, name, "uncondensed", "Uncondensed Fragment",
                               s.uncondensedTop);
    }
    report.UpdateWeb(anchor);
    ui.SetProgress(0);
    ui.SetStatus("");
    ui.Log("Sawyer's Test performed (" + std::to_string(ws.CountStrainSelect()) + " isolates).");
    return true;
}

} // namespace Sawyers
