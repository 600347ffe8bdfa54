/*
 * Takes a snapshot of the workspace as a DataState and tests a command's needs against such a
 * snapshot. Strain and selection counts are zero whenever profiles are not loaded. MetBy requires
 * each flag set in the needs to be true in the state, and numLoci to be at least minLoci.
 */
#include "core/DataState.h"

#include "core/Workspace.h"

DataState DataState::Of(const Workspace& ws) {
    DataState state;
    state.species = ws.CurrentSpecies;
    state.profilesLoaded = ws.ProfilesLoaded;
    state.sequencesLoaded = ws.SequencesLoaded;
    state.singleLocusLoaded = ws.SingleLocusLoaded;
    state.includeST = ws.IncludeST;
    state.numLoci = ws.NumLoci;
    state.numStrains = ws.ProfilesLoaded ? ws.NumStrains : 0;
    state.selectedStrains = ws.ProfilesLoaded ? ws.CountStrainSelect() : 0;
    state.singleLocusName = ws.SingleLocusName;
    return state;
}

bool DataNeeds::MetBy(const DataState& state) const {
    return (!profiles || state.profilesLoaded) && (!sequences || state.sequencesLoaded) &&
           (!singleLocus || state.singleLocusLoaded) && (!st || state.includeST) &&
           state.numLoci >= minLoci;
}
