/*
 * Copies the table row and allele profile of each selected strain, in table order, into the flat
 * layout that the lineage analyses index by isolate number.
 */
#include "lineage/SelectedProfiles.h"

#include "core/Workspace.h"

SelectedProfiles SelectProfiles(const Workspace& ws) {
    SelectedProfiles p;
    p.numLoci = ws.NumLoci;
    const int n = ws.CountStrainSelect();
    p.strains.reserve(static_cast<std::size_t>(n));
    p.alleles.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(p.numLoci));
    for (int s = 1; s <= ws.NumStrains; ++s) {
        if (!ws.StrainSelected(s))
            continue;
        p.strains.push_back(s);
        // With zero or negative loci the strains are still listed, but no alleles are copied.
        if (p.numLoci > 0) {
            const int16_t* row = ws.Profile.Row(s);
            p.alleles.insert(p.alleles.end(), row, row + p.numLoci);
        }
    }
    return p;
}
