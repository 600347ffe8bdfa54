/*
 * Builds the lower triangle of distances between the selected strains. The distance for each
 * possible count of shared loci is computed once. The walk then goes over all strains, numbering
 * the selected ones, and fills each selected strain's row with its distances to the selected
 * strains before it.
 */
#include "core/Workspace.h"
#include "lineage/DisMat.h"
#include "lineage/SelectedProfiles.h"
#include "lineage/StepProgress.h"
#include "lineage/UPGMA.h"

namespace UPGMA {

DistanceTriangle DisMat(const Workspace& ws, const SelectedProfiles& profiles, Frontend& ui) {
    const ::DisMat::ProfileDistance distance = ::DisMat::CalcDistanceMatrix(ws);
    std::vector<float> byShared;
    // Indexed by shared-locus count from 0 up to NumLoci, so each pair costs one table lookup.
    for (int shared = 0; shared <= distance.NumLoci(); ++shared)
        byShared.push_back(distance.ForSharedLoci(shared));
    const int numLoci = profiles.numLoci;

    DistanceTriangle d(profiles.Size());
    ui.SetStatus("Calculating distance matrix ...");
    // Progress counts every strain, not only selected ones.
    StepProgress progress(ui, ws.NumStrains);
    int a = 0;
    for (int s = 1; s <= ws.NumStrains; ++s) {
        // The && skips the count for unselected strains. The first selected strain has no earlier
        // strains, so its row is skipped.
        if (ws.StrainSelected(s) && ++a > 1) {
            const int16_t* profile = profiles.Row(a);
            float* row = d.Row(a);
            for (int b = 1; b < a; ++b)
                row[b - 1] = byShared[static_cast<std::size_t>(
                    SharedLoci(profile, profiles.Row(b), numLoci))];
        }
        progress.Step(s);
    }
    ui.SetProgress(0);
    ui.SetStatus("");
    return d;
}

} // namespace UPGMA
