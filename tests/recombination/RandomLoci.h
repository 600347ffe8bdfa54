#pragma once

#include <random>

class GeneticCodeTable;
struct Workspace;

// Random data sets for the differential tests: per locus, alleles that descend from one random
// coding sequence through synonymous and replacement changes and through recombination between
// alleles, carried by isolates of which some are not selected.
struct RandomLociShape {
    int loci = 3;
    int maxAlleles = 20;
    int maxCodons = 60;
    int maxIsolates = 30;
    // Some alleles get lowercase letters, an N, or end early: input the loaders refuse but the
    // analysis must still survive.
    bool oddCharacters = false;
};

// Fills loci, profiles (all selected, then some deselected), sequences and reading frames.
void MakeRandomLoci(Workspace& ws, const GeneticCodeTable& code, const RandomLociShape& shape,
                    std::mt19937& rng);
