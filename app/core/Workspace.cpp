#include "core/Workspace.h"

#include <algorithm>

int16_t Workspace::CountStrainSelect() const {
    int16_t n = 0;
    for (int s = 1; s <= NumStrains; ++s)
        if (StrainSelected(s))
            ++n;
    return n;
}

int16_t Workspace::HighProfSeqNum() const {
    int16_t highest = 0;
    for (int s = 1; s <= NumStrains; ++s)
        for (int l = 1; l <= NumLoci; ++l)
            highest = std::max(highest, Profile(s, l));
    return highest;
}

int16_t Workspace::HighestProfileAllele(int l) const {
    int16_t highest = 0;
    for (int s = 1; s <= NumStrains; ++s)
        highest = std::max(highest, Profile(s, l));
    return highest;
}

int16_t Workspace::HighestSeqAllele(int l) const {
    for (int a = MaxNumSeqs; a >= 1; --a)
        if (!Seq(l, a).empty())
            return static_cast<int16_t>(a);
    return 0;
}

bool Workspace::SingleAlleleAbsent(int a) const {
    return SingleSeqLength > 0 && SingleSeq(a).empty();
}

// The search starts at MaxNumSeqs (the number of sequences of the longest file), so the result
// is never above it: an allele beyond the sequences cannot be the lowest.
int16_t Workspace::LowestAllele(int l) const {
    int16_t lowest = MaxNumSeqs;
    for (int s = 1; s <= NumStrains; ++s)
        if (StrainSelected(s))
            lowest = std::min(lowest, Profile(s, l));
    return lowest;
}
