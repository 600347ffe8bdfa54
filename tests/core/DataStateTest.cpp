#include "core/DataState.h"

#include "core/Workspace.h"

#include <gtest/gtest.h>

namespace {

// Every need against every combination of the loaded flags, the ST option and the number of
// loci around a limit of four.
TEST(DataNeeds, AreMetOnlyWhenEveryOneIs) {
    for (int mask = 0; mask < 32; ++mask) {
        DataState state;
        state.profilesLoaded = mask & 1;
        state.sequencesLoaded = mask & 2;
        state.singleLocusLoaded = mask & 4;
        state.includeST = mask & 8;
        state.numLoci = (mask & 16) ? 4 : 3;
        SCOPED_TRACE(mask);
        EXPECT_TRUE(DataNeeds{}.MetBy(state));
        EXPECT_EQ(DataNeeds{.profiles = true}.MetBy(state), state.profilesLoaded);
        EXPECT_EQ(DataNeeds{.sequences = true}.MetBy(state), state.sequencesLoaded);
        EXPECT_EQ(DataNeeds{.singleLocus = true}.MetBy(state), state.singleLocusLoaded);
        EXPECT_EQ((DataNeeds{.profiles = true, .sequences = true}.MetBy(state)),
                  state.profilesLoaded && state.sequencesLoaded);
        EXPECT_EQ((DataNeeds{.profiles = true, .st = true, .minLoci = 4}.MetBy(state)),
                  state.profilesLoaded && state.includeST && state.numLoci > 3);
        // The selection is checked when the command starts, not when it is offered.
        EXPECT_EQ((DataNeeds{.profiles = true, .selectedIsolates = true}.MetBy(state)),
                  state.profilesLoaded);
    }
}

TEST(DataState, IsWhatTheDataSetHolds) {
    Workspace ws;
    ws.CurrentSpecies = "Neisseria";
    ws.NumLoci = 7;
    ws.NumStrains = 3;
    ws.StrainSelected.Resize(3, true);
    ws.StrainSelected(2) = false;
    ws.IncludeST = true;
    ws.SingleLocusName = "gdh";
    ws.SingleLocusLoaded = true;

    DataState state = DataState::Of(ws);
    EXPECT_EQ(state.species, "Neisseria");
    EXPECT_EQ(state.numLoci, 7);
    EXPECT_TRUE(state.singleLocusLoaded);
    EXPECT_EQ(state.singleLocusName, "gdh");
    // A table that is not loaded (a failed load leaves its rows behind) counts no isolates.
    EXPECT_FALSE(state.profilesLoaded);
    EXPECT_EQ(state.numStrains, 0);
    EXPECT_EQ(state.selectedStrains, 0);

    ws.ProfilesLoaded = true;
    state = DataState::Of(ws);
    EXPECT_EQ(state.numStrains, 3);
    EXPECT_EQ(state.selectedStrains, 2);
    EXPECT_TRUE(state.includeST);
}

} // namespace
