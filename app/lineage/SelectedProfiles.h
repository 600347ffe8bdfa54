#pragma once

#include <cstdint>
#include <vector>

struct Workspace;

// The allelic profiles of the selected isolates, in table order, numbered 1..Size(), one row of
// numLoci allele numbers after another: what the lineage analyses read in their inner loops.
struct SelectedProfiles {
    int numLoci = 0;
    std::vector<int> strains;     // strains[m - 1]: the table row (strain index) of isolate m
    std::vector<int16_t> alleles; // isolate m's alleles from index (m - 1) * numLoci

    int Size() const { return static_cast<int>(strains.size()); }
    const int16_t* Row(int m) const {
        return alleles.data() + static_cast<std::size_t>(m - 1) * static_cast<std::size_t>(numLoci);
    }
};

SelectedProfiles SelectProfiles(const Workspace& ws);

// The number of loci at which two profiles of numLoci alleles carry the same allele.
inline int SharedLoci(const int16_t* a, const int16_t* b, int numLoci) {
    int shared = 0;
    for (int l = 0; l < numLoci; ++l)
        shared += a[l] == b[l];
    return shared;
}
