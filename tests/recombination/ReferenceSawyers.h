#pragma once

#include "recombination/SawyersArrays.h"

#include <cstdint>
#include <vector>

struct Workspace;

// Sawyer's runs test written as plainly as it can be: the arrays as 1-based tables of
// 16-bit codes over (sequence, locus, site), the statistics recounted over every pair and every
// site after each trial, the shuffles swapping columns of those tables. The fast analysis is held
// against it in the tests, and the benchmark measures it as the baseline.
namespace ReferenceSawyers {

struct KindOutcome {
    int64_t sum = 0; // SSCF or SSUF of the real data
    int max = 0;     // MCF or MUF
    Sawyers::TopFragments top{};
    int sumReached = 0; // trials at or above the real values
    int maxReached = 0;
    // The statistics after every trial, when asked for.
    std::vector<int64_t> trialSums;
    std::vector<int> trialMaxima;
};

struct LocusOutcome {
    int locus = 0;
    int silentSites = 0;
    Sawyers::ClassCounts classes;
    KindOutcome condensed;
    KindOutcome uncondensed;
};

// The test on a prepared data set (allele counts, genetic code and reading frames in place), for
// the loci with tested[l] set (index l), the generator reseeded with seed before each series.
std::vector<LocusOutcome> Run(const Workspace& ws, const std::vector<bool>& tested, int trials,
                              bool condensed, bool uncondensed, uint64_t seed,
                              bool keepTrialStatistics = false);

} // namespace ReferenceSawyers
