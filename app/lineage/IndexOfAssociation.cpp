#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "lineage/IndAs.h"
#include "lineage/SelectedProfiles.h"

#include <algorithm>

namespace IndAs {

namespace {

// Pairs of isolates among the runs of equal keys: sum of x (x - 1) / 2 over the runs.
int64_t SamePairs(std::vector<uint32_t>& keys) {
    std::sort(keys.begin(), keys.end());
    int64_t pairs = 0;
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t j = i + 1;
        while (j < keys.size() && keys[j] == keys[i])
            ++j;
        const auto x = static_cast<int64_t>(j - i);
        pairs += x * (x - 1) / 2;
        i = j;
    }
    return pairs;
}

uint32_t Allele(const SelectedProfiles& p, int m, int l) {
    return static_cast<uint16_t>(p.Row(m)[l]);
}

} // namespace

PairSums CountPairSums(const SelectedProfiles& profiles) {
    const int n = profiles.Size();
    const int numLoci = profiles.numLoci;
    PairSums sums;
    sums.isolates = n;
    sums.pairs = static_cast<int64_t>(n) * (n - 1) / 2;

    // Pairs that share the allele at locus l, and at both loci l and k.
    std::vector<int64_t> same(static_cast<std::size_t>(numLoci));
    std::vector<uint32_t> keys(static_cast<std::size_t>(n));
    for (int l = 0; l < numLoci; ++l) {
        for (int m = 1; m <= n; ++m)
            keys[static_cast<std::size_t>(m - 1)] = Allele(profiles, m, l);
        same[static_cast<std::size_t>(l)] = SamePairs(keys);
        sums.sameAllelePairs.push_back(2 * same[static_cast<std::size_t>(l)]);
        sums.sumD += sums.pairs - same[static_cast<std::size_t>(l)];
    }
    // d squared is the sum over loci l and k of "differs at l and at k": the pairs differing at
    // one locus (l = k) and, twice, those differing at both of two loci.
    sums.sumD2 = sums.sumD;
    for (int l = 0; l < numLoci; ++l)
        for (int k = l + 1; k < numLoci; ++k) {
            for (int m = 1; m <= n; ++m)
                keys[static_cast<std::size_t>(m - 1)] =
                    Allele(profiles, m, l) << 16 | Allele(profiles, m, k);
            const int64_t sameBoth = SamePairs(keys);
            const int64_t differBoth = sums.pairs - same[static_cast<std::size_t>(l)] -
                                       same[static_cast<std::size_t>(k)] + sameBoth;
            sums.sumD2 += 2 * differBoth;
        }
    return sums;
}

Statistics ComputeStatistics(const PairSums& sums) {
    // Every step in single precision, in the order of the classic computation.
    const auto pairs = static_cast<float>(sums.pairs);
    const float mean = static_cast<float>(sums.sumD) / pairs;
    const float meanSquared = mean * mean;
    const float pairsTimesMeanSquared = pairs * meanSquared;
    Statistics s;
    s.vo = (static_cast<float>(sums.sumD2) - pairsTimesMeanSquared) /
           static_cast<float>(sums.pairs - 1);

    const auto orderedPairs = static_cast<float>(sums.isolates * (sums.isolates - 1));
    float sumH = 0.0f;
    float sumH2 = 0.0f;
    for (const int64_t same : sums.sameAllelePairs) {
        // The chance that two different isolates drawn at random differ at the locus.
        const float h = 1.0f - static_cast<float>(same) / orderedPairs;
        sumH += h;
        sumH2 += h * h;
    }
    s.ve = sumH - sumH2;
    if (sumH != sumH2)
        s.ia = s.vo / s.ve - 1.0f;
    return s;
}

bool Ia(Session& session) {
    Workspace& ws = session.ws;
    Report& report = session.report;
    Frontend& ui = session.ui;

    const int n = ws.CountStrainSelect();
    if (n == 0) {
        ui.ShowMessage(Messages::NoStrainsSelected());
        return false;
    }
    if (n < 3) {
        ui.ShowMessage(Messages::TooFewStrainsForIndexOfAssociation());
        return false;
    }
    const Statistics s = ComputeStatistics(CountPairSums(SelectProfiles(ws)));

    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Index of Association</h3>", anchor);
    report.AddHTML(Report::StrainsSelectedHeading(ws));
    report.AddHTML("V<sub>e</sub> is the expected variance if the alleles present "
                   "at different loci in an individual are independent, ie. if there is no "
                   "linkage disequilibrium.<p>");
    report.AddHTML("Observed variance, V<sub>o</sub> = " + FormatNumber(s.vo, "0.000") + "<br>");
    report.AddHTML("Expected variance, V<sub>e</sub> = " + FormatNumber(s.ve, "0.000") + "<br>");
    if (s.ia)
        report.AddHTML(
            "<b>Index of Association, I<sub>A</sub> = (V<sub>o</sub>/V<sub>e</sub>) - 1 = " +
            FormatNumber(*s.ia, "0.000") + "</b><p>");
    else
        // The bold is closed here, or every later section of the report would be bold too.
        report.AddHTML(
            "<b>The Index of Association, I<sub>A</sub> cannot be calculated as it would "
            "involve dividing by zero.  The dataset is clonal.</b>");
    report.AddHTML("<hr>");
    report.UpdateWeb(anchor);
    ui.Log("Index of Association calculated (" + std::to_string(n) + " isolates).");
    return true;
}

} // namespace IndAs
