/*
 * Writes, per locus, the mean synonymous and non-synonymous sites and the mean Jukes-Cantor dS and
 * dN over every pair of alleles present, with deviations and confidence intervals. dNdS runs the
 * checks and builds one DifferenceTable from the genetic code. ReportLocus then does each locus in
 * turn: DetermineS counts each allele's sites, CodonIndices turns its coding part into codon
 * indices, CompareAlleles compares every pair, and Summarise condenses the distances. The progress
 * bar counts loci, set to the locus number after each one.
 */
#include "recombination/SynNonSyn.h"

#include "core/Html.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "input/LoadProfiles.h"
#include "input/ORFs.h"
#include "recombination/CodonQueries.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

#include <cmath>

namespace SynNonSyn {

namespace {

// Jukes-Cantor distance of a proportion of differing sites; 0 where it is undefined (a
// proportion of 0.75 or more, or no sites to relate the differences to).
float Corrected(float differences, float sites) {
    if (sites == 0.0f)
        return 0.0f;
    const float p = differences / sites;
    // For p = 0.3, inner = 1 - 0.4 = 0.6, and the distance is -0.75 × ln 0.6 ≈ 0.383.
    const float inner = 1.0f - 4.0f * p / 3.0f;
    // A proportion of 0.75 or more makes inner 0 or negative, where the logarithm is undefined, so
    // 0 is returned instead.
    return inner > 0.0f ? static_cast<float>(-0.75 * std::log(static_cast<double>(inner))) : 0.0f;
}

float Mean(const std::vector<float>& values) {
    float sum = 0.0f;
    for (const float v : values)
        sum += v;
    // Only called with non-empty vectors: Summarise returns before it when there are no pairs.
    return static_cast<float>(static_cast<double>(sum) / static_cast<double>(values.size()));
}

float StdDev(const std::vector<float>& values, float mean) {
    // This is the sample deviation, over n - 1. For {0.1, 0.3}, the mean is 0.2, the squares sum
    // to 0.02, and the result is √0.02 ≈ 0.141.
    if (values.size() < 2)
        return 0.0f;
    float squares = 0.0f;
    for (const float v : values) {
        const float d = mean - v;
        squares += d * d;
    }
    return static_cast<float>(
        std::sqrt(static_cast<double>(squares) / static_cast<double>(values.size() - 1)));
}

std::string F4(double value) {
    return FormatNumber(value, "0.0000");
}

// The coding part of an allele: its sequence from the reading frame on.
std::string_view Coding(const std::string& seq, int frame) {
    // Frame 1 skips nothing. Frame 2 on "ATGC" gives "TGC". A frame past the sequence's end gives
    // an empty view.
    const auto skip = static_cast<std::size_t>(frame - 1);
    return skip < seq.size() ? std::string_view(seq).substr(skip) : std::string_view();
}

void ReportLocus(Session& session, const DifferenceTable& table, int l) {
    Workspace& ws = session.ws;
    Report& report = session.report;
    Frontend& ui = session.ui;
    const std::vector<int> present = Sawyers::PresentAlleles(ws, l);
    // Loci beyond the stored reading frames are read from their first base.
    const int frame = l <= ws.ReadingFrame.Size() ? ws.ReadingFrame(l) : 1;

    std::vector<std::vector<unsigned char>> codons;
    std::vector<float> sitesS, sitesN;
    float sumS = 0.0f, sumN = 0.0f;
    for (const int a : present) {
        const std::string_view seq = Coding(Sawyers::AlleleSequence(ws, l, a), frame);
        const float s = DetermineS(ws.GeneticCode, seq);
        // Only complete codons count. A 10-base coding part has 9 sites, and N is 9 minus its S.
        const float n = static_cast<float>(3 * (static_cast<long>(seq.size()) / 3)) - s;
        sitesS.push_back(s);
        sitesN.push_back(n);
        sumS += s;
        sumN += n;
        codons.push_back(CodonIndices(seq));
    }
    // No allele present (no isolate selected) gives means of 0 rather than a division by zero.
    const auto count = static_cast<double>(present.size());
    const float meanS = present.empty() ? 0.0f : static_cast<float>(sumS / count);
    const float meanN = present.empty() ? 0.0f : static_cast<float>(sumN / count);
    report.AddHTML("<h4><i>" + HtmlEscape(ws.LocusNames(l)) + "</i></h4>");
    report.AddHTML("Mean number of synonymous sites, S = " + FormatNumber(meanS, "0.0") + "<br>");
    report.AddHTML("Mean number of non-synonymous sites, N = " + FormatNumber(meanN, "0.0") +
                   "<br>");
    report.AddHTML("Number of coding sites analysed, S+N = " + FormatNumber(meanS + meanN, "0") +
                   "<p>");

    std::vector<float> dS, dN;
    // Every unordered pair once, so 4 alleles give 6 comparisons.
    const std::size_t pairs = present.empty() ? 0 : present.size() * (present.size() - 1) / 2;
    dS.reserve(pairs);
    dN.reserve(pairs);
    for (std::size_t a = 0; a < present.size(); ++a) {
        ui.Yield();
        for (std::size_t b = a + 1; b < present.size(); ++b) {
            // Each pair is measured against the first allele's sites only, so the order of the
            // present alleles matters.
            const PairDistance d =
                CompareAlleles(table, codons[a], codons[b], sitesS[a], sitesN[a]);
            dS.push_back(d.dS);
            dN.push_back(d.dN);
        }
    }
    ui.SetProgress(l);
    // A single allele present gives no pairs at all.
    if (dS.empty()) {
        report.AddHTML("No variation at this locus.<p>");
        return;
    }
    const LocusStatistics st = Summarise(dS, dN);
    report.AddHTML("Number of pairwise comparisons made : " + PlainDecimal(st.pairs) + "<br>");
    report.AddHTML("Mean synonymous substitutions per synonymous site, <i>d</i><sub>S</sub> = " +
                   F4(st.meanDS) + "<br>Std. Deviation (<i>d</i><sub>S</sub>) = " + F4(st.sdDS) +
                   "; ");
    report.AddHTML("95% Confidence Interval (<i>d</i><sub>S</sub>) : " + F4(st.lowDS) + " - " +
                   F4(st.highDS) + "<p>");
    report.AddHTML(
        "Mean non-synonymous substitutions per non-synonymous site, <i>d</i><sub>N</sub> = " +
        F4(st.meanDN) + "<br>Std. Deviation (<i>d</i><sub>N</sub>) = " + F4(st.sdDN) + "; ");
    report.AddHTML("95% Confidence Interval (<i>d</i><sub>N</sub>) : " + F4(st.lowDN) + " - " +
                   F4(st.highDN) + "<p>");
    // Each ratio is written only when its denominator is not zero.
    if (st.meanDS != 0.0f)
        report.AddHTML("<i>d</i><sub>N</sub>/<i>d</i><sub>S</sub> = " + F4(st.meanDN / st.meanDS) +
                       "<br>");
    if (st.meanDN != 0.0f)
        report.AddHTML("<i>d</i><sub>S</sub>/<i>d</i><sub>N</sub> = " +
                       FormatNumber(st.meanDS / st.meanDN, "0.0") + "<br>");
}

} // namespace

PairDistance CompareAlleles(const DifferenceTable& table, const std::vector<unsigned char>& a,
                            const std::vector<unsigned char>& b, float sitesS, float sitesN) {
    float sd = 0.0f, nd = 0.0f;
    // Codons past the shorter allele's end are not compared.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Identical codons add 0 to both sums; a codon that cannot be translated adds nothing.
        if (a[i] == b[i] || a[i] == kNoCodon || b[i] == kNoCodon)
            continue;
        const Differences& d = table(a[i], b[i]);
        sd += d.sd;
        nd += d.nd;
    }
    return {Corrected(sd, sitesS), Corrected(nd, sitesN)};
}

LocusStatistics Summarise(const std::vector<float>& dS, const std::vector<float>& dN) {
    LocusStatistics st;
    // dN is taken to hold one entry per pair, like dS.
    st.pairs = static_cast<long>(dS.size());
    if (dS.empty())
        return st;
    st.meanDS = Mean(dS);
    st.meanDN = Mean(dN);
    st.sdDS = StdDev(dS, st.meanDS);
    st.sdDN = StdDev(dN, st.meanDN);
    // The standard error is sd / √pairs. With sd 0.141 over 2 pairs, se ≈ 0.1, and the interval is
    // the mean ± 0.196.
    const double root = std::sqrt(static_cast<double>(st.pairs));
    const float seDS = static_cast<float>(st.sdDS / root);
    const float seDN = static_cast<float>(st.sdDN / root);
    st.lowDS = st.meanDS - 1.96 * seDS;
    st.highDS = st.meanDS + 1.96 * seDS;
    st.lowDN = st.meanDN - 1.96 * seDN;
    st.highDN = st.meanDN + 1.96 * seDN;
    return st;
}

bool dNdS(Session& session) {
    Workspace& ws = session.ws;
    Frontend& ui = session.ui;
    // Counted before the checks, for the closing log line.
    const int selected = ws.CountStrainSelect();
    // A failing check or codon-table read returns before the anchor is made, so nothing is written
    // to the report.
    if (!LoadProfiles::CheckProfSeqs(ws, ui))
        return false;
    ui.ShowCodonWarning(session);
    Summary::CalcAlleleFreq(ws);
    if (!CodonUsage::ReadCodonTable(ws, ui))
        return false;
    ORFs::ReadOrfIni(ws);
    ui.PlaceProgressBar(true);
    ui.SetProgressMax(ws.NumLoci);
    ui.SetStatus("Calculating numbers of synonymous and non-synonymous substitutions ...");

    // The codon-pair differences depend only on the genetic code, so one table serves every locus.
    const DifferenceTable table(ws.GeneticCode);
    Report& report = session.report;
    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Synonymous and Non-Synonymous Substitutions</h3>", anchor);
    report.AddHTML(Report::StrainsSelectedHeading(ws));
    for (int l = 1; l <= ws.NumLoci; ++l)
        ReportLocus(session, table, l);
    report.AddHTML("<hr>");
    report.UpdateWeb(anchor);
    ui.SetProgress(0);
    ui.SetStatus("");
    ui.Log("dS/dN calculations performed (" + std::to_string(selected) + " isolates).");
    return true;
}

} // namespace SynNonSyn
