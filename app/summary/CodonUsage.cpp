/*
 * Counts how often each of the 64 codons occurs in the selected isolates' alleles and reports them
 * as a codon usage table. CodonFreq checks that every profile allele has a sequence, loads the
 * genetic code file and the reading frames, builds exact integer counts over all loci, and only
 * then stores them as the Count of each ws.GeneticCode record. CodonTable reads those Counts back,
 * and for each codon uses AminoFreq and AminoSyn for the total and size of its synonymous family.
 * The index (i1 - 1) * 16 + (i2 - 1) * 4 + (i3 - 1) maps base indices 1..4 to 0..63; CountCodons
 * and the storing step both use it and must stay in step.
 */
#include "summary/CodonUsage.h"

#include "core/GeneticCode.h"
#include "core/Html.h"
#include "core/NumberFormat.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "core/TextCase.h"
#include "input/LoadProfiles.h"
#include "input/ORFs.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <vector>

namespace CodonUsage {

namespace {

// Visits the 64 codons with the first base outermost and the third innermost, each base index
// running 1..4 as the table and kBaseLetters use them.
template <class Fn> void ForEachCodon(Fn&& fn) {
    for (int i1 = 1; i1 <= 4; ++i1)
        for (int i2 = 1; i2 <= 4; ++i2)
            for (int i3 = 1; i3 <= 4; ++i3)
                fn(i1, i2, i3);
}

long long CountOf(const CodonRecord& codon) {
    // Count is a float; rounding to the nearest integer recovers the whole counts that CodonFreq
    // stored.
    return std::llround(codon.Count);
}

// Adds the codons of one sequence, read from frame on, weight times each: codon counts by
// (i1 - 1) * 16 + (i2 - 1) * 4 + (i3 - 1).
void CountCodons(const std::string& seq, int frame, long long weight,
                 std::array<long long, 64>& counts) {
    // Starts at frame - 1, so frame 1 reads from the first base, and stops when fewer than three
    // bases remain: for a length of 10 and frame 2, codons start at 1, 4 and 7.
    for (std::size_t p = static_cast<std::size_t>(frame - 1); p + 2 < seq.size(); p += 3) {
        const int i1 = BaseIndex(seq[p]);
        const int i2 = BaseIndex(seq[p + 1]);
        const int i3 = BaseIndex(seq[p + 2]);
        // A BaseIndex of 0 marks a letter other than G, A, T or C, and the whole codon is skipped.
        if (i1 != 0 && i2 != 0 && i3 != 0)
            counts[static_cast<std::size_t>((i1 - 1) * 16 + (i2 - 1) * 4 + (i3 - 1))] += weight;
    }
}

} // namespace

// Sums the counts of every codon whose three-letter code matches, letter case ignored; an
// unmatched code gives 0.
long AminoFreq(const GeneticCodeTable& table, std::string_view code3) {
    long long sum = 0;
    ForEachCodon([&](int i1, int i2, int i3) {
        if (SameText(table(i1, i2, i3).Code3, code3))
            sum += CountOf(table(i1, i2, i3));
    });
    return static_cast<long>(sum);
}

// The size of the family is the number of table entries with that code, for example 4 when four
// codons share it.
int AminoSyn(const GeneticCodeTable& table, std::string_view code3) {
    int n = 0;
    ForEachCodon([&](int i1, int i2, int i3) {
        if (SameText(table(i1, i2, i3).Code3, code3))
            ++n;
    });
    return n;
}

// Each allele is read once per locus and weighted by the number of selected isolates that carry
// it, which gives the same counts as reading it once per isolate. Counts are kept as whole
// numbers and stored in the table at the end, so they stay exact.
bool CodonFreq(Session& session) {
    Workspace& ws = session.ws;
    Frontend& ui = session.ui;
    // Stops before anything is counted when a profile allele has no sequence.
    if (!LoadProfiles::CheckProfSeqs(ws, ui))
        return false;
    ui.ShowCodonWarning(session);
    if (!ReadCodonTable(ws, ui))
        return false;
    ORFs::ReadOrfIni(ws);

    ui.PlaceProgressBar(true);
    ui.SetProgressMax(ws.NumLoci);
    ui.SetProgress(0);
    ui.SetStatus("Calculating codon frequencies ...");
    // One array accumulates the counts over all loci; the table itself is written only after the
    // loop.
    std::array<long long, 64> counts{};
    std::vector<long long> carriers;
    for (long l = 1; l <= ws.NumLoci; ++l) {
        ui.Yield();
        // Indexed by allele number 0..MaxNumSeqs and cleared per locus; at() throws
        // std::out_of_range for a profile allele number beyond MaxNumSeqs.
        carriers.assign(static_cast<std::size_t>(ws.MaxNumSeqs) + 1, 0);
        for (long s = 1; s <= ws.NumStrains; ++s)
            if (ws.StrainSelected(s))
                ++carriers.at(static_cast<std::size_t>(ws.Profile(s, l)));
        // Slot 0 is never read. Each allele is read once with its carrier count as weight: allele
        // 5 carried by 3 selected isolates adds 3 for each of its codons.
        for (long a = 1; a <= ws.MaxNumSeqs; ++a)
            if (carriers[static_cast<std::size_t>(a)] > 0)
                CountCodons(ws.Seq(l, a), ws.ReadingFrame(l), carriers[static_cast<std::size_t>(a)],
                            counts);
        ui.SetProgress(static_cast<int>(l));
    }
    ForEachCodon([&](int i1, int i2, int i3) {
        ws.GeneticCode(i1, i2, i3).Count = static_cast<float>(
            counts[static_cast<std::size_t>((i1 - 1) * 16 + (i2 - 1) * 4 + (i3 - 1))]);
    });
    ui.SetProgress(0);
    ui.SetStatus("");
    return true;
}

void CodonTable(Session& session) {
    Workspace& ws = session.ws;
    Report& report = session.report;
    const GeneticCodeTable& code = ws.GeneticCode;

    long long total = 0;
    // The denominator for occurrences per 1000 covers all 64 codons, stop codons included.
    ForEachCodon([&](int i1, int i2, int i3) { total += CountOf(code(i1, i2, i3)); });

    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Codon Usage</h3>", anchor);
    report.AddHTML(Report::StrainsSelectedHeading(ws));
    ReportTable::Writer table(report, 1);
    table.AddRow({ReportTable::HeadingCell("Amino Acid"), ReportTable::HeadingCell("Codon"),
                  ReportTable::HeadingCell("Number of occurrences"),
                  ReportTable::HeadingCell("Occurrence per 1000 codons"),
                  ReportTable::HeadingCell("% Occurrences per synonymous codon family"),
                  ReportTable::HeadingCell("Relative Synonymous Codon Usage (RSCU<sub>i</sub>)")});

    const auto cell = ReportTable::Cell;
    ForEachCodon([&](int i1, int i2, int i3) {
        const CodonRecord& codon = code(i1, i2, i3);
        // The family total and size are recomputed for every codon by scanning all 64 entries.
        const double n = static_cast<double>(CountOf(codon));
        const long family = AminoFreq(code, codon.Code3);
        const int size = AminoSyn(code, codon.Code3);
        // RSCU is the count over the family's mean count per codon: a family of 4 codons totalling
        // 100 with this codon at 40 gives 40.0 % and 1.600.
        table.AddRow({
            cell(HtmlEscape(codon.Code3)),
            cell(std::string{kBaseLetters[i1], kBaseLetters[i2], kBaseLetters[i3]}),
            cell(std::to_string(CountOf(codon))),
            // No codon counted at all (every allele shorter than a codon): nothing to relate to.
            cell(total != 0 ? FormatNumber(n * 1000.0 / static_cast<double>(total), "0.0") : " - "),
            cell(family != 0 ? FormatNumber(n / static_cast<double>(family) * 100.0, "0.0")
                             : " - "),
            cell(family != 0 ? FormatNumber(n / (static_cast<double>(family) / size), "0.000")
                             : " - "),
        });
    });
    table.Close();
    report.AddHTML("<p><hr>");
    report.UpdateWeb(anchor);
    session.ui.Log("Codon Usage analysis performed (" + std::to_string(ws.CountStrainSelect()) +
                   " isolates).");
}

// The table is written only when counting succeeded; on false nothing is added to the report.
bool CodonUsageAnalysis(Session& session) {
    if (!CodonFreq(session))
        return false;
    CodonTable(session);
    return true;
}

} // namespace CodonUsage
