#pragma once

#include "recombination/SawyersArrays.h"

#include <cstdint>
#include <vector>

namespace Sawyers {

// What the trials of one locus and one fragment kind work on: columns j = 1..C at fixed
// coordinates (site numbers for condensed fragments, positions for uncondensed ones), each with
// its degeneracy class, the codes of every sequence in every column, and the length over which
// the runs are counted. Columns are what the shuffles move; coordinates stay where they are.
struct FragmentLayout {
    int sequences = 0;
    int length = 0;               // runs lie in 1..length: S or L
    std::vector<int> coordinates; // column j at [j - 1], increasing
    std::vector<int> columnClass; // column j at [j - 1]
    std::vector<uint8_t> codes;   // sequence k, column j at [(k - 1) * C + j - 1]
    // The codes of each sequence at `length` when no column lies there (a last position that is
    // not a silent site never moves, but a difference there still keeps it out of the last run).
    // Empty when there is none.
    std::vector<uint8_t> fixedEnd;

    int Columns() const { return static_cast<int>(coordinates.size()); }
};

// Condensed: the sites 1..S. Uncondensed: the silent polymorphic positions, over 1..L.
FragmentLayout CondensedLayout(const CondensedArray& array);
FragmentLayout UncondensedLayout(const UncondensedArray& array);

// Whether the condensed fragments are those of the uncondensed columns counted in columns: the
// same columns with the same codes and classes, every one inside the uncondensed length. Then the
// same draws make the same swaps in both, and one engine counts both (see FragmentEngine's
// withRanks).
bool SameColumns(const FragmentLayout& condensed, const FragmentLayout& uncondensed);

} // namespace Sawyers
