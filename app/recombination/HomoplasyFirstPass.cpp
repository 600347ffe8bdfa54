/*
 * Carries out the first pass of the homoplasy test. For each locus it gathers the third
 * nucleotides of codons where every allele codes for the same amino acid, turns them into a base
 * matrix, counts the variable sites, and recodes the parsimony-informative ones into majority,
 * minority and other states. FirstPass checks the profile sequences and reads the codon table,
 * stopping on failure. It then reads the frames before collecting third sites, and writes one
 * table row of counts per locus.
 */
#include "core/Html.h"
#include "core/NumberFormat.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "input/LoadProfiles.h"
#include "input/ORFs.h"
#include "recombination/CodonQueries.h"
#include "recombination/Homoplasy.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

#include <array>
#include <cmath>

namespace Homoplasy {

int BaseCode(char c) {
    switch (c) {
    case 'A':
    case 'a':
        return kCodeA;
    case 'C':
    case 'c':
        return kCodeC;
    case 'G':
    case 'g':
        return kCodeG;
    case 'T':
    case 't':
        return kCodeT;
    default:
        return kCodeOther;
    }
}

std::vector<std::vector<std::string>> ThirdSitesNoDups(Session& session) {
    Workspace& ws = session.ws;
    Frontend& ui = session.ui;
    Summary::CalcAlleleFreq(ws);
    ui.SetStatus("Creating array of third sites and removing non-synonymous codons ...");
    ui.PlaceProgressBar(true);
    ui.SetProgressMax(ws.NumLoci);
    std::vector<std::vector<std::string>> thirdSites(static_cast<std::size_t>(ws.NumLoci));
    for (int l = 1; l <= ws.NumLoci; ++l) {
        const std::vector<int> present = Sawyers::PresentAlleles(ws, l);
        std::vector<std::string>& texts = thirdSites[static_cast<std::size_t>(l - 1)];
        texts.assign(present.size(), std::string());
        // A locus beyond the reading-frame table starts its codons at position 1.
        const int frame = l <= ws.ReadingFrame.Size() ? ws.ReadingFrame(l) : 1;
        // c is the 1-based first position of a codon, so its third base is at 0-based index c + 1;
        // with frame 1, the codon at c = 4 takes seq[5].
        for (long c = frame; c <= ws.MaxSeqLength; c += 3) {
            if (Sawyers::SameAAatCodon(ws, l, static_cast<int>(c)))
                for (std::size_t k = 0; k < present.size(); ++k) {
                    const std::string& seq = Sawyers::AlleleSequence(ws, l, present[k]);
                    // An allele too short for this codon adds nothing, so its text can end shorter
                    // than the others; DataInLocus treats the missing tail as kCodeOther.
                    if (static_cast<std::size_t>(c) + 2 <= seq.size())
                        texts[k] += seq[static_cast<std::size_t>(c) + 1];
                }
            ui.Yield();
        }
        ui.SetProgress(l);
    }
    ui.SetStatus("");
    ui.SetProgress(0);
    return thirdSites;
}

// kCodeOther in a later row never makes a site variable, but when the first row is kCodeOther, any
// base below it does.
bool IsVariableSite(const std::vector<std::vector<int>>& rows, std::size_t s) {
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r][s] != kCodeOther && rows[r][s] != rows[0][s])
            return true;
    return false;
}

std::optional<std::vector<uint8_t>> Filltar(const std::vector<int>& codes) {
    // Indexed by code 1..5, with slot 0 unused; .at throws on a code outside 0..5.
    std::array<long, 6> count{};
    for (const int code : codes)
        ++count.at(static_cast<std::size_t>(code));
    const long n = static_cast<long>(codes.size());
    // The strict > keeps the earlier base on ties; a column with no A, C, G or T leaves A as the
    // majority.
    int majority = kCodeA;
    for (int b = kCodeC; b <= kCodeT; ++b)
        if (count[static_cast<std::size_t>(b)] > count[static_cast<std::size_t>(majority)])
            majority = b;
    // Bases are counted before the unknown rows are credited to the majority, so those rows never
    // add a base.
    int basesPresent = 0;
    for (int b = kCodeA; b <= kCodeT; ++b)
        basesPresent += count[static_cast<std::size_t>(b)] > 0 ? 1 : 0;
    count[static_cast<std::size_t>(majority)] += count[kCodeOther];

    std::vector<uint8_t> recoded(codes.size());
    if (basesPresent >= 3) {
        // bases3: a second base must occur at least twice.
        int second = 0;
        for (int b = kCodeA; b <= kCodeT; ++b)
            if (b != majority && (second == 0 || count[static_cast<std::size_t>(b)] >
                                                     count[static_cast<std::size_t>(second)]))
                second = b;
        // For example, A5 C1 G1 gives C as the second base with one row, so the site is rejected;
        // A4 C2 G1 is kept, with the G row becoming kOther.
        if (count[static_cast<std::size_t>(second)] == 1)
            return std::nullopt;
        for (std::size_t r = 0; r < codes.size(); ++r)
            recoded[r] = codes[r] == majority ? kMajority : codes[r] == second ? kMinority : kOther;
        return recoded;
    }
    // For example, with n = 6, A4 C1 plus one unknown credits A with 5 = n - 1, so the site is
    // rejected; A3 C2 plus one unknown gives 4 and is kept.
    if (count[static_cast<std::size_t>(majority)] == n - 1)
        return std::nullopt;
    for (std::size_t r = 0; r < codes.size(); ++r)
        recoded[r] = codes[r] == majority ? kMajority : codes[r] == kCodeOther ? kOther : kMinority;
    return recoded;
}

LocusSites DataInLocus(const std::string& name, const std::vector<std::string>& thirdSites) {
    LocusSites locus;
    locus.name = name;
    // S is the first text's length; shorter rows are padded below.
    locus.sites = thirdSites.empty() ? 0 : static_cast<long>(thirdSites.front().size());
    for (const auto& text : thirdSites)
        if (!text.empty())
            ++locus.alleles;
    const auto n = static_cast<std::size_t>(locus.alleles);
    const auto sites = static_cast<std::size_t>(locus.sites);
    // The base matrix of rows 1..n; a row shorter than the first has no base beyond its end.
    std::vector<std::vector<int>> rows(n, std::vector<int>(sites, kCodeOther));
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t s = 0; s < sites && s < thirdSites[r].size(); ++s)
            rows[r][s] = BaseCode(thirdSites[r][s]);

    std::vector<std::vector<uint8_t>> columns;
    std::vector<int> codes(n);
    for (std::size_t s = 0; s < sites; ++s) {
        if (!IsVariableSite(rows, s))
            continue;
        ++locus.variable;
        for (std::size_t r = 0; r < n; ++r)
            codes[r] = rows[r][s];
        if (auto column = Filltar(codes))
            columns.push_back(std::move(*column));
    }
    locus.informative = static_cast<long>(columns.size());
    // The columns are transposed into row-major order, r * I + k, which is the layout State reads.
    locus.info.resize(n * columns.size());
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t k = 0; k < columns.size(); ++k)
            locus.info[r * columns.size() + k] = columns[k][r];
    return locus;
}

std::optional<FirstPassResult> FirstPass(Session& session) {
    Workspace& ws = session.ws;
    Frontend& ui = session.ui;
    if (!LoadProfiles::CheckProfSeqs(ws, ui))
        return std::nullopt;
    ui.ShowCodonWarning(session);
    if (!CodonUsage::ReadCodonTable(ws, ui))
        return std::nullopt;
    ORFs::ReadOrfIni(ws);
    const std::vector<std::vector<std::string>> thirdSites = ThirdSitesNoDups(session);

    // DataIn
    session.ReseedRandom();
    Report& report = session.report;
    // The anchor marks the section so UpdateWeb can refresh it once the table is closed.
    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Homoplasy Test</h3>", anchor);
    report.AddHTML(
        "<b>First pass</b> determines the number of informative sites at each locus.<p>");
    ReportTable::Writer table(report);
    table.AddRow({ReportTable::HeadingCell("Locus"), ReportTable::HeadingCell("Alleles analysed"),
                  ReportTable::HeadingCell("Variable sites"),
                  ReportTable::HeadingCell("Informative sites")});
    FirstPassResult result;
    for (int l = 1; l <= ws.NumLoci; ++l) {
        LocusSites locus =
            DataInLocus(ws.LocusNames(l), thirdSites[static_cast<std::size_t>(l - 1)]);
        table.AddRow({ReportTable::Cell("<b><i>" + HtmlEscape(locus.name) + "</i></b>"),
                      ReportTable::Cell(PlainDecimal(locus.alleles)),
                      ReportTable::Cell(PlainDecimal(locus.variable)),
                      ReportTable::Cell(PlainDecimal(locus.informative))});
        result.loci.push_back(std::move(locus));
    }
    table.Close("<p>");
    report.UpdateWeb(anchor);
    return result;
}

bool Eligible(const LocusSites& locus) {
    return locus.informative >= kMinInformativeSites;
}

std::vector<bool> CheckBoxes(const FirstPassResult& first) {
    std::vector<bool> boxes;
    for (const auto& locus : first.loci)
        boxes.push_back(Eligible(locus));
    return boxes;
}

std::string SeLabel(int sliderValue) {
    return FormatNumber(sliderValue / 100.0, "0.00");
}

// For example, slider 75 with S = 6 gives 4.5, which rounds to 4, and with S = 2 gives 1.5, which
// rounds to 2.
long EffectiveSites(int sliderValue, long sites) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<long>(std::nearbyint(sliderValue / 100.0 * static_cast<double>(sites)));
}

} // namespace Homoplasy
