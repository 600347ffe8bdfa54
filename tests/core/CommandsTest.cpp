/*
 * Checks which menu commands IsCommandEnabled offers for a given Workspace, and which commands
 * NeedsSelectedIsolates marks as needing a selection before they start. The first test walks every
 * combination of the state the rules read. The second spot-checks the selection flag.
 */
#include "core/Commands.h"

#include "core/Workspace.h"

#include <gtest/gtest.h>

namespace {

// Which data each analysis needs, for every combination of the loaded flags, the ST option and
// the number of loci around the BURST limit.
TEST(EnablingRules, FollowTheLoadedFlags) {
    // The five bits of mask give 32 workspaces: bit 0 profiles, bit 1 sequences, bit 2 single
    // locus, bit 3 the ST option, bit 4 four loci instead of three. For example, mask 25 (16 + 8 +
    // 1) is profiles with ST and four loci, the only kind of state in which Burst is on.
    for (int mask = 0; mask < 32; ++mask) {
        Workspace ws;
        ws.ProfilesLoaded = mask & 1;
        ws.SequencesLoaded = mask & 2;
        ws.SingleLocusLoaded = mask & 4;
        ws.IncludeST = mask & 8;
        // Three and four loci sit on either side of the Burst limit, so the NumLoci > 3 test below
        // flips inside the loop.
        ws.NumLoci = (mask & 16) ? 4 : 3;
        const bool p = ws.ProfilesLoaded, s = ws.SequencesLoaded, single = ws.SingleLocusLoaded;
        SCOPED_TRACE(mask);
        EXPECT_EQ(IsCommandEnabled(Command::ConvertNexus, ws), single);
        EXPECT_EQ(IsCommandEnabled(Command::ConvertMega, ws), single);
        EXPECT_EQ(IsCommandEnabled(Command::AlleleSelection, ws), single);
        for (auto c :
             {Command::IsolateSelection, Command::DistanceMatrix, Command::AlleleFrequencies,
              Command::ProfileFrequencies, Command::Upgma, Command::IndexOfAssociation})
            EXPECT_EQ(IsCommandEnabled(c, ws), p);
        // Burst needs all three at once. Mask 9 (profiles and ST, three loci) still leaves it off.
        EXPECT_EQ(IsCommandEnabled(Command::Burst, ws), p && ws.IncludeST && ws.NumLoci > 3);
        EXPECT_EQ(IsCommandEnabled(Command::ReadingFrames, ws), s);
        EXPECT_EQ(IsCommandEnabled(Command::MaximumChiSquared, ws), s);
        for (auto c : {Command::PolymorphismFrequencies, Command::GcContent, Command::CodonUsage,
                       Command::HomoplasyTest, Command::DsDnRatio, Command::SawyersRunsTest})
            EXPECT_EQ(IsCommandEnabled(c, ws), p && s);
        // The load, species, display and about commands ignore the workspace and are on for every
        // mask.
        for (auto c : {Command::LoadProfiles, Command::LoadSequences, Command::Species,
                       Command::ClearDisplay, Command::About})
            EXPECT_TRUE(IsCommandEnabled(c, ws));
    }
}

// Allele frequencies is the one shown here that runs without selected isolates. The other three
// need at least one selected isolate when they start.
TEST(EnablingRules, SelectionPreChecks) {
    EXPECT_FALSE(NeedsSelectedIsolates(Command::AlleleFrequencies));
    EXPECT_TRUE(NeedsSelectedIsolates(Command::ProfileFrequencies));
    EXPECT_TRUE(NeedsSelectedIsolates(Command::GcContent));
    EXPECT_TRUE(NeedsSelectedIsolates(Command::IndexOfAssociation));
}

} // namespace
