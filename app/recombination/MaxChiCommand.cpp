/*
 * Carries out the maximum chi-squared test. It checks the options against the workspace, cuts the
 * range from the chosen alleles' sequences, and reports the largest statistic and where its
 * breakpoint lies. It then counts the random trials whose statistic exceeds the observed one to
 * give P. CheckOptions and Run both resolve the locus through LocusIndex and the end through
 * EndOf, so Run works on the same locus and range that were checked. The report uses HTML-escaped
 * locus names, and the log uses the raw name.
 */
#include "core/Html.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TextCase.h"
#include "recombination/MaxChi.h"

#include <stdexcept>

namespace MaxChi {

namespace {

// The locus the options name: 1 for "", 0 when the species has no such locus.
int LocusIndex(const Workspace& ws, const std::string& name) {
    // An empty name picks the first locus, as the dialog does, or 0 when there are no loci.
    if (name.empty())
        return ws.NumLoci >= 1 ? 1 : 0;
    for (int l = 1; l <= ws.NumLoci; ++l)
        if (SameText(name, ws.LocusNames(l)))
            return l;
    return 0;
}

int SequencesOf(const Workspace& ws, int l) {
    // A locus outside the list counts as having no sequences, so every allele of it fails the
    // checks.
    return l >= 1 && l <= ws.LocusNumSeqs.Size() ? ws.LocusNumSeqs(l) : 0;
}

int LengthOf(const Workspace& ws, int l) {
    return l >= 1 && l <= ws.LocusSeqLength.Size() ? ws.LocusSeqLength(l) : 0;
}

int EndOf(const Workspace& ws, int l, const MaxChiOptions& options) {
    return options.end ? *options.end : LengthOf(ws, l);
}

// Mid(sequence, start, length): the characters the range covers, fewer where the sequence ends.
std::string Cut(const Workspace& ws, int l, int allele, int start, int length) {
    const std::string& seq = ws.Seq(l, allele);
    // A start past the sequence's end gives "". Otherwise substr clips the length, e.g. start 3
    // and length 5 on a sequence of 5 give its last 3 characters.
    if (static_cast<std::size_t>(start) > seq.size())
        return "";
    return seq.substr(std::size_t(start - 1), std::size_t(length));
}

} // namespace

std::string PValueText(int above, int trials) {
    // Example: 7 above out of 1000 gives "0.007". A trial count other than 100 or 1000, such as
    // 500, gets four decimals.
    const char* pattern = trials == 100 ? "0.00" : trials == 1000 ? "0.000" : "0.0000";
    return FormatNumber(static_cast<double>(above) / trials, pattern);
}

std::optional<MessageBox> CheckOptions(const Workspace& ws, const MaxChiOptions& options) {
    const int l = LocusIndex(ws, options.locus);
    if (l == 0)
        return Messages::UnknownLocus(options.locus);
    const int sequences = SequencesOf(ws, l);
    // An allele the file leaves out (a gap in its header numbers) has no sequence to compare.
    const auto valid = [&](int allele) {
        // A locus with a length but an empty sequence for this allele makes the allele invalid.
        return allele >= 1 && allele <= sequences &&
               !(LengthOf(ws, l) > 0 && ws.Seq(l, allele).empty());
    };
    if (!valid(options.a) || !valid(options.b) || options.a == options.b)
        return Messages::InvalidSequenceSelection();
    const int end = EndOf(ws, l, options);
    // The range needs at least two positions, so start 1 with end 1 is refused.
    if (options.start < 1 || end < 1 || options.start >= end || end > LengthOf(ws, l))
        return Messages::InvalidRange();
    if (options.test == Test::Derived &&
        (!valid(options.d) || options.d == options.a || options.d == options.b))
        return Messages::InvalidSequenceSelection();
    return std::nullopt;
}

bool Run(Session& session, const MaxChiOptions& options) {
    Workspace& ws = session.ws;
    Frontend& ui = session.ui;
    Report& report = session.report;
    // Too few trials throws instead of showing a message, because key reading and the dialog don't
    // offer such a count.
    if (options.trials < 1)
        throw std::invalid_argument("the maximum chi-squared test needs at least one trial");
    if (const auto problem = CheckOptions(ws, options)) {
        ui.ShowMessage(*problem);
        return false;
    }
    ui.Yield();
    const int l = LocusIndex(ws, options.locus);
    const bool derived = options.test == Test::Derived;
    const int start = options.start;
    const int end = EndOf(ws, l, options);
    RangeTexts range;
    range.length = end - start + 1;
    // Every text has range.length characters or fewer. Missing characters are handled when
    // positions are compared.
    range.a = Cut(ws, l, options.a, start, range.length);
    range.b = Cut(ws, l, options.b, start, range.length);
    if (derived)
        range.d = Cut(ws, l, options.d, start, range.length);

    const std::string name = HtmlEscape(ws.LocusNames(l));
    const auto allele = [&](int a) { return name + std::to_string(a); };
    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Maximum Chi-Squared Test</h3>", anchor);
    report.AddHTML("Locus <i>" + name + "</i>, nucleotide range " + std::to_string(start) + " - " +
                   std::to_string(end) + "<br>");
    if (derived) {
        report.AddHTML("Parental alleles: " + allele(options.a) + " and " + allele(options.b) +
                       "<br>");
        report.AddHTML("Potential derived allele: " + allele(options.d) + "<br>");
    } else {
        report.AddHTML("Alleles " + allele(options.a) + " and " + allele(options.b) + "<br>");
    }

    const Breakpoint observed = derived ? DerivedChi2(range) : TwoSeqsChi2(range);
    // after is 1-based within the range, e.g. start 101 with after 20 gives nucleotide 120. An
    // after of 0 means no breakpoint and is written as 0.
    const int site = observed.after == 0 ? 0 : start + observed.after - 1;
    report.AddHTML("Possible recombination site after nucleotide " + std::to_string(site) + "<br>");
    report.AddHTML("Max Chi Squared: " + FormatNumber(observed.best, "0.0000") + "<br>");
    report.UpdateWeb(anchor);

    // Only the counts of the chosen test are computed; the other stays zero and is unused.
    const int m = derived ? 0 : DifferingSites(range);
    const DerivedSites sites = derived ? CountDerivedSites(range) : DerivedSites{};
    // Reseeding right before the trials makes a seed give the same trials whatever came before.
    session.ReseedRandom();
    ui.PlaceProgressBar(true);
    ui.SetProgressMax(options.trials);
    int above = 0;
    for (int t = 1; t <= options.trials; ++t) {
        ui.SetStatus("Performing trial " + std::to_string(t) + " out of " +
                     std::to_string(options.trials) + " ...");
        const float trial = derived ? TrialChiMaxDerived(session.random, range.length, sites)
                                    : TrialChiMax(session.random, range.length, m);
        // Only a trial strictly above the observed value counts, so ties make P smaller.
        if (trial > observed.best)
            ++above;
        ui.SetProgress(t);
        ui.Yield();
    }
    ui.SetProgress(0);
    ui.SetStatus("");
    report.AddHTML("Significance value, <i>P</i> = " + PValueText(above, options.trials) +
                   "<br><hr>");

    const std::string& raw = ws.LocusNames(l);
    if (derived)
        ui.Log("Max Chi Squared Test performed on parental alleles " + raw +
               std::to_string(options.a) + " and " + raw + std::to_string(options.b) +
               " with potential derived allele " + raw + std::to_string(options.d) + ".");
    else
        ui.Log("Max Chi Squared Test performed on alleles " + raw + std::to_string(options.a) +
               " and " + raw + std::to_string(options.b) + ".");
    report.UpdateWeb(anchor);
    return true;
}

} // namespace MaxChi
