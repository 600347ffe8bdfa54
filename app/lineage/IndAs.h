#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct SelectedProfiles;
struct Session;

// The index of association I_A: linkage disequilibrium between the loci of the selected
// isolates. It compares the observed variance Vo of the number of loci at which two isolates
// differ with the variance Ve expected if the alleles at different loci were independent:
// I_A = Vo / Ve - 1, 0 for independent loci, larger the more the loci are linked.
namespace IndAs {

// The exact sums over the n (n - 1) / 2 pairs of isolates of their distance d (the number of
// loci at which the two differ) and of d squared, and, per locus, the sum over alleles of
// x (x - 1) for the x isolates carrying the allele. They are counted from allele counts per locus
// and per pair of loci, never pair by pair, so any number of isolates takes a moment.
struct PairSums {
    int64_t isolates = 0;
    int64_t pairs = 0;
    int64_t sumD = 0;
    int64_t sumD2 = 0;
    std::vector<int64_t> sameAllelePairs; // per locus: sum of x (x - 1) over its alleles

    bool operator==(const PairSums&) const = default;
};
PairSums CountPairSums(const SelectedProfiles& profiles);

// The statistics in single precision from the exact sums: as long as a sum stays below 2^24 it
// is the very value a running single-precision sum would reach, so the results are those of
// the classic computation; beyond, they are those of the exact sum.
struct Statistics {
    float vo = 0;            // observed variance of d
    float ve = 0;            // expected variance: sum over loci of h (1 - h)
    std::optional<float> ia; // none when Ve is 0 (a clonal data set)
};
// Needs at least three isolates (pairs - 1 and n - 1 divide).
Statistics ComputeStatistics(const PairSums& sums);

// The analysis: the report section and the log line. Refused with a message when fewer than
// three isolates are selected (none: "No strains selected!").
bool Ia(Session& session);

} // namespace IndAs
