#pragma once

#include "TestData.h"
#include "core/Random.h"
#include "lineage/UPGMA.h"

#include <string>
#include <vector>

// Tables and data sets shared by the tests of the distances, the clustering and the index of
// association.

// The full symmetric table (d[a - 1][b - 1]) of a triangle, zeros on the diagonal, and back.
std::vector<std::vector<float>> FullTable(const UPGMA::DistanceTriangle& d);
UPGMA::DistanceTriangle Triangle(const std::vector<std::vector<float>>& full);

// n isolates "I1".."In" with random alleles 1..alleles at each of numLoci loci; few alleles give
// many equal distances.
std::vector<ProfileRow> RandomIsolates(Random& random, int n, int numLoci, int alleles);

// The isolates of a real scheme's table of all STs ("neisseria", "saureus", "campylobacter"):
// name, ST and the 7 alleles of each row; count of them drawn at random (in table order) when
// count is above 0. For a scheme missing from TAVRIN_MLST_DATA, the same choice among the
// Neisseria STs of tests/data/lineage (the first 1500), so that the readers' and references'
// checks still run on real profiles. Empty when neither is there.
std::vector<ProfileRow> RealIsolates(const std::string& scheme, int count = 0, uint64_t seed = 1);
std::string RealDataPath(const std::string& scheme);
