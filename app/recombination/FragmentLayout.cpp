/*
 * Builds the layouts the fragment trials work on from the condensed and uncondensed arrays, and
 * checks whether the two share their columns. A condensed layout puts column j at coordinate j
 * over 1..S. An uncondensed layout puts each silent position at its own position over 1..L, and
 * keeps the codes at L apart when L itself is not silent. Codes are stored sequence by sequence, C
 * codes per sequence, in column order.
 */
#include "recombination/FragmentLayout.h"

namespace Sawyers {

FragmentLayout CondensedLayout(const CondensedArray& array) {
    FragmentLayout layout;
    const int n = array.Sequences();
    const int s = array.SiteCount();
    layout.sequences = n;
    layout.length = s;
    for (int j = 1; j <= s; ++j) {
        // Site j sits at coordinate j, so for S = 4 the coordinates are 1, 2, 3, 4.
        layout.coordinates.push_back(j);
        layout.columnClass.push_back(array.siteClass[std::size_t(j - 1)]);
    }
    layout.codes.reserve(std::size_t(n) * std::size_t(s));
    for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= s; ++j)
            layout.codes.push_back(static_cast<uint8_t>(array.Code(k, j)));
    return layout;
}

FragmentLayout UncondensedLayout(const UncondensedArray& array) {
    FragmentLayout layout;
    const int n = array.Sequences();
    const int length = array.Length();
    layout.sequences = n;
    layout.length = length;
    layout.coordinates = array.silentPositions;
    for (const int q : array.silentPositions)
        layout.columnClass.push_back(array.positionClass[std::size_t(q - 1)]);
    layout.codes.reserve(std::size_t(n) * array.silentPositions.size());
    for (int k = 1; k <= n; ++k)
        for (const int q : array.silentPositions)
            layout.codes.push_back(static_cast<uint8_t>(array.Code(k, q)));
    // A non-silent last position has no column, so the code of each sequence there goes to
    // fixedEnd. A length of 0, or a silent last position, leaves fixedEnd empty.
    if (length >= 1 && !array.isSilent[std::size_t(length - 1)])
        for (int k = 1; k <= n; ++k)
            layout.fixedEnd.push_back(static_cast<uint8_t>(array.Code(k, length)));
    return layout;
}

bool SameColumns(const FragmentLayout& condensed, const FragmentLayout& uncondensed) {
    if (condensed.sequences != uncondensed.sequences ||
        condensed.Columns() != uncondensed.Columns() ||
        condensed.columnClass != uncondensed.columnClass || condensed.codes != uncondensed.codes)
        return false;
    // A column outside 1..length would lie beyond the runs the uncondensed layout counts, so the
    // layouts are then not taken as sharing columns.
    for (const int x : uncondensed.coordinates)
        if (x < 1 || x > uncondensed.length)
            return false;
    return true;
}

} // namespace Sawyers
