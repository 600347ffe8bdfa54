#pragma once

// The second pass of the homoplasy test written loop by loop as the method describes it: every
// pair distance recomputed over every character at each join, the candidate pairs collected in a
// list, one state table row per node. Slow (n^3 x I per iteration) and only meant to judge the
// fast search and to serve as the benchmarks' baseline.

#include "recombination/ExphMod.h"

#include <vector>

class Random;

namespace reference {

// The starting values of the minimum search and of the best length. The method's own are 100
// and 500; large loci need larger ones.
struct Limits {
    long minStart = 100;
    long bestStart = 500;
};

long Tree(const ExphMod::CharacterMatrix& leaves, Random& random, int iterations,
          const Limits& limits = {}, std::vector<long>* iterationLengths = nullptr);

ExphMod::CharacterMatrix Fillsh(const ExphMod::CharacterMatrix& pristine, Random& random);

ExphMod::Expectation ph(long se, long variable, long trueHomoplasies, Random& random,
                        int simulations = ExphMod::kSimulations);

} // namespace reference
