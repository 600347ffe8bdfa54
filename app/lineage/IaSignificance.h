#pragma once

#include "core/Analysis.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SelectedProfiles;
struct Session;
struct Workspace;

// What users of LIAN and poppr expect beside the index of association: the standardised index
// r̄d (Agapow & Burt 2001), which does not grow with the number of loci, a permutation test, and
// both on clone-corrected data (one isolate per ST).
//
// The permutation test shuffles the alleles among the isolates within each locus. That keeps the
// allele counts of every locus, so Ve and the variance of every locus stay as they were and only
// the co-occurrence of alleles at pairs of loci changes: a trial's I_A and r̄d are at least the
// observed ones exactly when its number of pairs of isolates that differ at both of two loci,
// summed over the pairs of loci, is at least the observed one. The test compares those whole
// numbers, so P is exact for the trials drawn, and one P serves both statistics.
namespace IaSignificance {

// r̄d from the exact pair sums: (Vo - sum of the loci's variances) / (2 sum over pairs of loci of
// the square root of the product of their variances). None when a locus has one allele only
// among the isolates (the denominator is 0).
struct PairCounts {
    int64_t pairs = 0;
    std::vector<int64_t> differ; // per locus: pairs of isolates that differ there
    int64_t differBoth = 0;      // summed over pairs of loci: pairs differing at both
};
PairCounts CountPairs(const SelectedProfiles& profiles);
std::optional<double> RBarD(const PairCounts& counts);
// I_A as poppr and LIAN's Monte Carlo form write it, from the same counts: Vo / sum of the loci's
// variances - 1 (the classic section's I_A uses Ve from the allele frequencies instead).
std::optional<double> IndexFromLoci(const PairCounts& counts);

struct Permutation {
    long trials = 0;
    long atLeast = 0; // trials whose statistic is at least the observed one
    // (atLeast + 1) / (trials + 1): never 0, as the observed data are one arrangement.
    double P() const { return static_cast<double>(atLeast + 1) / static_cast<double>(trials + 1); }
};
// Each trial draws from a generator of its own, seeded from seed and the trial's number, so the
// result is the same however the trials are shared among the processor's cores. stopRequested is
// polled between blocks of trials on the calling thread; true ends the test (nothing returned).
std::optional<Permutation> PermutationTest(const SelectedProfiles& profiles, long trials,
                                           uint64_t seed,
                                           const std::function<bool()>& stopRequested = {});

// One isolate per ST (the first of each in table order); unchanged without STs.
SelectedProfiles CloneCorrected(const SelectedProfiles& profiles, const Workspace& ws);

struct Options {
    long trials = 1000;
    bool cloneCorrect = true;
};
const std::vector<std::string>& SettingKeys();
std::string ApplySettingKeys(const KeyValues& keys, Options& options);

// The section after the classic one: r̄d, I_A from the loci's variances, P with its trials and
// seed, for all selected isolates and, when asked and STs are loaded, one per ST.
bool Run(Session& session, const Options& options);

} // namespace IaSignificance
