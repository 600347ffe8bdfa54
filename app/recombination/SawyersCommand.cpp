#include "core/Html.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "core/TextCase.h"
#include "input/LoadProfiles.h"
#include "input/ORFs.h"
#include "recombination/FragmentEngine.h"
#include "recombination/Sawyers.h"
#include "recombination/SawyersArrays.h"
#include "recombination/TaskPipeline.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

#include <optional>
#include <stdexcept>

namespace Sawyers {

namespace {

using ReportTable::Cell;
using ReportTable::HeadingCell;

// The four cells of a kind of fragments that was not tested.
std::string DashCells() {
    return Cell("-") + Cell("-") + Cell("-") + Cell("-");
}

std::string LocusCell(const std::string& name) {
    return HeadingCell("<i>" + HtmlEscape(name) + "</i>");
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
    report.AddHTML(Cell(std::to_string(real.sum)));
    report.AddHTML(Cell(PValue(counts.sum, trials)));
    report.AddHTML(Cell(std::to_string(real.max)));
    report.AddHTML(Cell(PValue(counts.max, trials)) + (closesRow ? "</tr>" : ""));
    if (closesRow)
        report.Closed();
}

// What a stop leaves of the table: the rows of the loci done by then.
std::string StopNote(int done, int loci) {
    return "Stopped by the user after " + std::to_string(done) + " of " + std::to_string(loci) +
           (loci == 1 ? " locus." : " loci.");
}

// One tested locus: what its trial series start from and what they find.
struct LocusRun {
    int locus = 0;
    std::string name;
    const CondensedArray* condensed = nullptr; // null when the kind is not tested
    const UncondensedArray* uncondensed = nullptr;
    FragmentLayout condensedLayout;
    FragmentLayout uncondensedLayout;
    Random condensedStart; // the generator as reseeded for each series
    Random uncondensedStart;
    // Both kinds swap the same columns with the same draws: one engine counts both in one pass.
    bool together = false;
    FragmentStats condensedReal;
    FragmentStats uncondensedReal;
    TrialCounts condensedCounts;
    TrialCounts uncondensedCounts;
    Random end; // the generator after the last series
};

constexpr int kCondensedSeries = 0;
constexpr int kUncondensedSeries = 1;

// The series of one locus, on whichever thread runs it. Its progress marks are
// series * (trials + 1) + t after every kTrialsPerYield-th trial t, and series * (trials + 1)
// when a series is done.
void RunLocus(LocusRun& run, int trials, const TaskPipeline::Mark& mark) {
    const int stride = trials + 1;
    const auto marks = [&](int series) {
        return [&mark, series, stride](int t) { mark(series * stride + t); };
    };
    if (run.condensed)
        run.condensedReal =
            CondensedFragStats(*run.condensed, run.condensed->SiteCount(), run.name, true);
    if (run.uncondensed)
        run.uncondensedReal =
            UncondensedFragStats(*run.uncondensed, run.uncondensed->Length(), run.name, true);
    if (run.together) {
        FragmentEngine engine(run.uncondensedLayout, true);
        run.end = run.uncondensedStart;
        const auto counts = RunTrials(engine, {run.uncondensedReal, run.condensedReal}, run.end,
                                      trials, marks(kCondensedSeries));
        run.uncondensedCounts = counts[0];
        run.condensedCounts = counts[1];
        mark(kCondensedSeries * stride);
        return;
    }
    if (run.condensed) {
        FragmentEngine engine(run.condensedLayout);
        run.end = run.condensedStart;
        run.condensedCounts =
            RunTrials(engine, {run.condensedReal}, run.end, trials, marks(kCondensedSeries))[0];
        mark(kCondensedSeries * stride);
    }
    if (run.uncondensed) {
        FragmentEngine engine(run.uncondensedLayout);
        run.end = run.uncondensedStart;
        run.uncondensedCounts =
            RunTrials(engine, {run.uncondensedReal}, run.end, trials, marks(kUncondensedSeries))[0];
        mark(kUncondensedSeries * stride);
    }
}

// What the user sees of a locus' series, in the order the test runs: at every kTrialsPerYield-th
// trial the status, the progress and pending events; when a series is done its four cells, the view
// brought up to date and pending events.
void ShowMark(Session& session, const std::string& anchor, const LocusRun& run, int trials,
              int mark) {
    Frontend& ui = session.ui;
    Report& report = session.report;
    const int series = mark / (trials + 1);
    const int t = mark % (trials + 1);
    if (t > 0) {
        ui.SetStatus("Performing trial " + std::to_string(t) + " out of " + std::to_string(trials) +
                     " on locus " + run.name + " (" +
                     (series == kCondensedSeries ? "condensed" : "uncondensed") +
                     " fragments) ...");
        ui.SetProgress(t);
        ui.Yield();
        return;
    }
    const auto cells = [&](const FragmentStats& real, const TrialCounts& counts, bool closesRow) {
        WriteCells(report, real, counts, trials, closesRow);
        report.UpdateWeb(anchor);
        ui.Yield();
    };
    if (series == kCondensedSeries) {
        cells(run.condensedReal, run.condensedCounts, false);
        if (run.together)
            cells(run.uncondensedReal, run.uncondensedCounts, true);
    } else {
        cells(run.uncondensedReal, run.uncondensedCounts, true);
    }
}

void WriteSilentSiteTable(Report& report, const Workspace& ws,
                          const std::vector<LocusSummary>& summaries) {
    report.AddHTML("<h4>Silent polymorphic sites</h4>");
    ReportTable::Writer table(report);
    table.AddRow({HeadingCell("Locus"), HeadingCell("Silent polymorphic sites"),
                  HeadingCell("Twofold degenerate sites"),
                  HeadingCell("Threefold degenerate sites"),
                  HeadingCell("Fourfold degenerate sites"), HeadingCell("Mixed degenerate sites")});
    const auto cell = [](int value) { return Cell(std::to_string(value)); };
    for (const auto& s : summaries)
        table.AddRow({LocusCell(ws.LocusNames(s.locus)), cell(s.silentSites),
                      cell(s.classes.twofold), cell(s.classes.threefold), cell(s.classes.fourfold),
                      cell(s.classes.mixed)});
    table.Close();
}

void WriteFragmentTable(Report& report, const std::string& locusName, const char* kind,
                        const char* heading, const TopFragments& top) {
    report.AddHTML("<h4><i>" + HtmlEscape(locusName) + "</i> largest " + kind + " fragments</h4>");
    ReportTable::Writer table(report);
    table.AddRow({HeadingCell("Length"), HeadingCell(heading), HeadingCell("Sequences")});
    for (const FragmentRecord& r : top)
        table.AddRow({Cell(std::to_string(r.Length)),
                      Cell(std::to_string(r.FirstSite) + " - " + std::to_string(r.LastSite)),
                      Cell(HtmlEscape(r.Sequences))});
    table.Close();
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
    // A test of nothing would write an empty table, or nothing at all, without saying why.
    if (options.loci && options.loci->empty())
        return Messages::NothingTickedForSawyers(true);
    if (!options.condensed && !options.uncondensed)
        return Messages::NothingTickedForSawyers(false);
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
    // Each locus' cells are written as its series end, so that the view shows them while the
    // test goes on: they take no part in the table's own rows.
    ReportTable::Writer table(report);
    std::vector<std::string> heading = {HeadingCell("Locus")};
    for (const char* statistic : {"SSCF", "MCF", "SSUF", "MUF"}) {
        heading.push_back(HeadingCell(statistic));
        heading.push_back(HeadingCell(std::string(statistic) + " <i>P</i> value"));
    }
    table.AddRow(heading);
    ui.SetProgressMax(trials);

    // Everything each series starts from is set here, in locus order (the generator is reseeded
    // at the start of every series); the series themselves can then run on several threads
    // while this one shows their progress and writes their cells in order.
    std::vector<LocusSummary> summaries;
    std::vector<LocusRun> runs;
    for (int l = 1; l <= ws.NumLoci; ++l) {
        if (!tested[static_cast<std::size_t>(l)])
            continue;
        LocusSummary summary;
        summary.locus = l;
        LocusRun run;
        run.locus = l;
        run.name = ws.LocusNames(l);
        if (options.condensed) {
            run.condensed = &condensed[static_cast<std::size_t>(l - 1)];
            summary.silentSites = run.condensed->SiteCount();
            if (!options.uncondensed)
                for (int s = 1; s <= summary.silentSites; ++s)
                    summary.classes.Add(run.condensed->siteClass[static_cast<std::size_t>(s - 1)]);
            run.condensedLayout = CondensedLayout(*run.condensed);
            session.ReseedRandom();
            run.condensedStart = session.random;
        }
        if (options.uncondensed) {
            run.uncondensed = &uncondensed[static_cast<std::size_t>(l - 1)];
            summary.silentSites = run.uncondensed->SilentCount();
            for (const int q : run.uncondensed->silentPositions)
                summary.classes.Add(
                    run.uncondensed->positionClass[static_cast<std::size_t>(q - 1)]);
            run.uncondensedLayout = UncondensedLayout(*run.uncondensed);
            session.ReseedRandom();
            run.uncondensedStart = session.random;
        }
        run.together = run.condensed && run.uncondensed &&
                       run.condensedStart == run.uncondensedStart &&
                       SameColumns(run.condensedLayout, run.uncondensedLayout);
        summaries.push_back(summary);
        runs.push_back(std::move(run));
    }

    const int tasks = static_cast<int>(runs.size());
    report.SetStopNote(StopNote(0, tasks));
    TaskPipeline pipeline(
        tasks,
        [&](int task, const TaskPipeline::Mark& mark) {
            RunLocus(runs[static_cast<std::size_t>(task)], trials, mark);
        },
        TaskPipeline::HelpersFor(tasks));
    for (int task = 0; task < tasks; ++task) {
        LocusRun& run = runs[static_cast<std::size_t>(task)];
        report.AddHTML("<tr>" + LocusCell(run.name));
        report.Opened("</tr>");
        if (!run.condensed)
            report.AddHTML(DashCells());
        pipeline.Complete(task, [&](int mark) { ShowMark(session, anchor, run, trials, mark); });
        if (!run.uncondensed) {
            report.AddHTML(DashCells() + "</tr>");
            report.Closed();
        }
        report.SetStopNote(StopNote(task + 1, tasks));
        LocusSummary& summary = summaries[static_cast<std::size_t>(task)];
        summary.condensedTop = run.condensedReal.top;
        summary.uncondensedTop = run.uncondensedReal.top;
        session.random = run.end;
    }

    table.Close();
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
