/*
 * Lists, for every locus, the positions where the selected isolates' alleles differ from a
 * reference allele, both as an aligned text listing of the bases and as a table of counts per
 * base. Polymorph first runs CalcAlleleFreq and widens ws.AlleleCounts so that every allele number
 * with a sequence has a column. Then, per locus, it takes the lowest carried allele as the
 * reference, collects the other carried alleles, scans all of them into one Site per position, and
 * hands those sites to WriteBlocks and WriteTable. FindCharN rewrites its text argument, so
 * WriteBlocks passes it a copy of each site's bases.
 */
#include "core/GeneticCode.h"
#include "core/Html.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "core/TextCase.h"
#include "input/LoadProfiles.h"
#include "summary/Summary.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Summary {

namespace {

// Matches the ruler in SeqRuler, which labels offsets 0, 9, 19, 29, 39 and 49 within a block.
constexpr long kBlockWidth = 50;
const char* const kIndent = "   ";

// What the alleles visited at one locus show at one position, per base G, A, T, C (index 0..3).
struct Site {
    std::array<int, 4> alleles{};  // distinct alleles with the base
    std::array<int, 4> isolates{}; // selected isolates whose allele has the base
    std::array<int, 4> first{};    // first allele visited with the base
    bool polymorphic = false;
    std::string bases; // the bases seen, in the order G, A, T, C, at a polymorphic position
};

// The base of a sequence at 0-based position p: 0 beyond its end.
char BaseAt(const std::string& seq, std::size_t p) {
    // The '\0' has BaseIndex 0, so it is never counted, but it still differs from a reference base
    // at the same position.
    return p < seq.size() ? seq[p] : '\0';
}

// Makes AlleleCounts cover every allele number with a sequence, keeping the counts.
void ExtendAlleleCounts(Workspace& ws) {
    // With counts covering 12 alleles and MaxNumSeqs 15, a 15-column matrix replaces the old one,
    // with columns 13 to 15 at 0; when MaxNumSeqs is not larger, nothing changes.
    const long alleles = std::max<long>(ws.MaxNumSeqs, ws.AlleleCounts.Cols());
    if (alleles == ws.AlleleCounts.Cols())
        return;
    Mat1<int16_t> extended(ws.NumLoci, alleles, 0);
    for (long l = 1; l <= ws.NumLoci; ++l)
        std::copy(ws.AlleleCounts.Row(l), ws.AlleleCounts.Row(l) + ws.AlleleCounts.Cols(),
                  extended.Row(l));
    ws.AlleleCounts = std::move(extended);
}

// The reference allele r (the lowest carried by a selected isolate) first, then every higher
// allele number carried by a selected isolate, each once.
std::vector<int> VisitedAlleles(const Workspace& ws, int l, int r) {
    std::vector<int> visited{r};
    // Starts above r, so the reference appears once, at the front, even though its count is also
    // above 0.
    for (int a = r + 1; a <= ws.MaxNumSeqs; ++a)
        if (ws.AlleleCounts(l, a) > 0)
            visited.push_back(a);
    return visited;
}

// One pass per visited allele over its sequence.
std::vector<Site> ScanLocus(const Workspace& ws, int l, const std::vector<int>& visited) {
    // One Site per position up to MaxSeqLength, clamped to 0 so a negative value gives no sites.
    const std::size_t length = static_cast<std::size_t>(std::max<int>(ws.MaxSeqLength, 0));
    std::vector<Site> sites(length);
    const std::string& ref = ws.Seq(l, visited.front());
    for (const int a : visited) {
        const std::string& seq = ws.Seq(l, a);
        const int carriers = ws.AlleleCounts(l, a);
        const bool isRef = a == visited.front();
        // Scans up to the longer of this allele and the reference, but never past MaxSeqLength, so
        // an allele shorter than the reference marks the reference's extra positions as
        // polymorphic.
        const std::size_t end = std::min(length, std::max(seq.size(), ref.size()));
        for (std::size_t p = 0; p < end; ++p) {
            Site& site = sites[p];
            const char b = BaseAt(seq, p);
            if (const int i = BaseIndex(b); i != 0) {
                const auto k = static_cast<std::size_t>(i - 1);
                // first[k] is the allele whose number labels a base that only one allele shows.
                if (++site.alleles[k] == 1 || isRef)
                    site.first[k] = a;
                // Isolate counts are weighted by the allele's carriers, taken from AlleleCounts.
                site.isolates[k] += carriers;
            }
            // Letter case is ignored and the reference never marks a site itself: reference "GAT"
            // against "GCT" marks position 2 only.
            if (!isRef && LowerChar(b) != LowerChar(BaseAt(ref, p)))
                site.polymorphic = true;
        }
    }
    // Letters in the order G, A, T, C, only at polymorphic sites; in the example above, position 2
    // gets "AC".
    for (Site& site : sites)
        if (site.polymorphic)
            for (std::size_t k = 0; k < 4; ++k)
                if (site.alleles[k] > 0)
                    site.bases += kBaseLetters[k + 1];
    return sites;
}

// The aligned listing: per block of 50 reference bases, the ruler, the reference and one line per
// alternative base found in the block (lines of spaces only are left out), then a blank line.
void WriteBlocks(Report& report, const std::vector<Site>& sites, const std::string& ref,
                 long maxSeqLength) {
    report.AddHTML("<pre>");
    // Blocks start at 1, 51, 101 and so on; a block that starts past the end of the reference is
    // skipped.
    for (long s = 1; s <= maxSeqLength; s += kBlockWidth) {
        if (static_cast<std::size_t>(s - 1) >= ref.size())
            continue;
        const std::string chunk = ref.substr(static_cast<std::size_t>(s - 1), kBlockWidth);
        // The ruler stops at the last non-space character of the chunk.
        const auto shown = chunk.find_last_not_of(' ');
        report.AddHTML(SeqRuler(s, shown == std::string::npos ? 0 : static_cast<long>(shown) + 1));
        report.AddHTML(kIndent + chunk);
        const long e = std::min(s + kBlockWidth - 1, maxSeqLength);
        for (long k = 1; k <= 4; ++k) {
            std::string line = kIndent;
            for (long p = s; p <= e; ++p) {
                const auto i = static_cast<std::size_t>(p - 1);
                // A copy, because FindCharN removes the reference letter from the string it is
                // given.
                std::string bases = sites[i].bases;
                const char refBase = BaseAt(ref, i);
                // Past the end of the reference nothing is dropped, so every base seen is listed.
                line += FindCharN(
                    bases, k, refBase == '\0' ? std::string_view{} : std::string_view(&refBase, 1));
            }
            if (!OnlySpaces(line))
                report.AddHTML(line);
        }
        report.AddHTML(" ");
    }
    report.AddHTML("</pre>");
}

void WriteTable(Report& report, const Workspace& ws, int l, const std::vector<Site>& sites) {
    // The first selected isolate carrying each allele, for the labels of single isolates.
    std::vector<int> firstCarrier(static_cast<std::size_t>(ws.MaxNumSeqs) + 1, 0);
    for (int s = 1; s <= ws.NumStrains; ++s) {
        const int a = ws.Profile(s, l);
        if (ws.StrainSelected(s) && a >= 1 && a <= ws.MaxNumSeqs &&
            firstCarrier[static_cast<std::size_t>(a)] == 0)
            firstCarrier[static_cast<std::size_t>(a)] = s;
    }
    const std::string locus = HtmlEscape(ws.LocusNames(l));

    report.AddHTML(
        "<h4>Polymorphism frequencies (Number of alleles and strains with polymorphism)</h4>");
    // A layout of its own: a cell's closing tag shares a line with the next cell's opening one.
    report.AddHTML(ReportTable::Opening());
    // After Position come eight columns: allele counts for G, A, T, C, then isolate counts in the
    // same order.
    report.AddHTML("<tr>" + ReportTable::HeadingCell("Position") + "<td>");
    for (const char* kind : {"alleles", "strains"})
        for (std::size_t k = 1; k <= 4; ++k) {
            const bool last = k == 4 && std::string_view(kind) == "strains";
            report.AddHTML(std::string("<b><center>") + kBaseLetters[k] + " <sub>" + kind +
                           "</sub></center></b></td>" + (last ? "</tr>" : "<td>"));
        }

    for (std::size_t p = 0; p < sites.size(); ++p) {
        const Site& site = sites[p];
        if (!site.polymorphic)
            continue;
        report.AddHTML("<tr>" + ReportTable::Cell(std::to_string(p + 1)) + "<td>");
        for (int cell = 0; cell < 8; ++cell) {
            // Cells 0 to 3 come from alleles and cells 4 to 7 from isolates, with k giving the
            // base in both halves.
            const bool isolateCell = cell >= 4;
            const auto k = static_cast<std::size_t>(cell % 4);
            const int count = isolateCell ? site.isolates[k] : site.alleles[k];
            const char* close = cell == 7 ? "</td></tr>" : "</td><td>";
            if (count == 0) {
                report.AddHTML(std::string("<center>-</center>") + close);
                continue;
            }
            report.AddHTML("<center>" + std::to_string(count));
            // A count of 1 is labelled with the locus name followed by the allele number, or with
            // the name of the first selected isolate carrying that allele.
            if (count == 1) {
                const int a = site.first[k];
                const int carrier = isolateCell ? firstCarrier.at(static_cast<std::size_t>(a)) : 0;
                const std::string label =
                    !isolateCell ? locus + std::to_string(a)
                                 : (carrier == 0 ? "" : HtmlEscape(ws.StrainName(carrier)));
                report.AddHTML("<b>(" + label + ")</b>");
            }
            report.AddHTML(std::string("</center>") + close);
        }
    }
    report.AddHTML("</table>");
}

} // namespace

// Labels are right-aligned in 4 characters and spaced so that each label's last digit sits over
// its base under the 3-space indent: start 1 gives "   1", then 10 nine columns further on. Labels
// are added only while the line is shorter than length, so length 12 gives labels 1 and 10 only.
std::string SeqRuler(long start, long length) {
    std::string line;
    if (length <= 0)
        return line;
    const auto label = [](long value) {
        std::string text = std::to_string(value);
        if (text.size() < 4)
            text.insert(0, 4 - text.size(), ' ');
        return text;
    };
    line = label(start) + "     ";
    for (long offset : {9L, 19L, 29L, 39L, 49L}) {
        if (static_cast<long>(line.size()) >= length)
            break;
        line += label(start + offset) + "      ";
    }
    return line;
}

// Removes every case-insensitive occurrence of drop from text, in place, then returns the nth
// remaining character counted from 1, or a space when n is out of range.
char FindCharN(std::string& text, long n, std::string_view drop) {
    if (!drop.empty()) {
        std::string kept;
        kept.reserve(text.size());
        for (std::size_t i = 0; i < text.size();) {
            bool match = i + drop.size() <= text.size();
            for (std::size_t j = 0; match && j < drop.size(); ++j)
                match = LowerChar(text[i + j]) == LowerChar(drop[j]);
            if (match) {
                i += drop.size();
            } else {
                kept += text[i++];
            }
        }
        text = std::move(kept);
    }
    return n >= 1 && n <= static_cast<long>(text.size()) ? text[static_cast<std::size_t>(n - 1)]
                                                         : ' ';
}

bool OnlySpaces(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The name of the first selected isolate with allele a at locus l, or "" when no selected isolate
// has it.
std::string StrainUniqueAllele(const Workspace& ws, int l, int a) {
    for (int s = 1; s <= ws.NumStrains; ++s)
        if (ws.StrainSelected(s) && ws.Profile(s, l) == a)
            return ws.StrainName(s);
    return "";
}

bool Polymorph(Session& session) {
    Workspace& ws = session.ws;
    Report& report = session.report;
    Frontend& ui = session.ui;
    // Stops before writing anything when a profile allele has no sequence.
    if (!LoadProfiles::CheckProfSeqs(ws, ui))
        return false;

    ui.SetStatus("Calculating polymorphism frequencies ...");
    ui.PlaceProgressBar(true);
    ui.SetProgressMax(ws.NumLoci);
    ui.SetProgress(0);
    CalcAlleleFreq(ws);
    // CalcAlleleFreq sizes the counts only to the highest allele number in the profiles, while
    // VisitedAlleles and ScanLocus read up to MaxNumSeqs.
    ExtendAlleleCounts(ws);

    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Polymorphic Sites</h3>", anchor);
    report.AddHTML(Report::StrainsSelectedHeading(ws));
    for (int l = 1; l <= ws.NumLoci; ++l) {
        ui.Yield();
        const int r = ws.LowestAllele(l);
        const std::vector<Site> sites = ScanLocus(ws, l, VisitedAlleles(ws, l, r));
        const auto polymorphic =
            std::count_if(sites.begin(), sites.end(), [](const Site& s) { return s.polymorphic; });
        report.AddHTML("<h4><i>" + HtmlEscape(ws.LocusNames(l)) + "</i></h4>");
        // NumAllelesPresent comes from the CalcAlleleFreq call above.
        report.AddHTML("<h4>" + std::to_string(ws.NumAllelesPresent(l)) + " alleles, " +
                       std::to_string(polymorphic) + " polymorphic sites</h4>");
        // The listing is aligned to the reference allele's sequence, the same one ScanLocus
        // compared against.
        WriteBlocks(report, sites, ws.Seq(l, r), ws.MaxSeqLength);
        WriteTable(report, ws, l, sites);
        ui.SetProgress(l);
    }
    report.AddHTML("<hr>");
    ui.SetProgress(0);
    ui.SetStatus("");
    report.UpdateWeb(anchor);
    ui.Log("Polymorphism frequencies calculated (" + std::to_string(ws.CountStrainSelect()) +
           " isolates).");
    return true;
}

} // namespace Summary
