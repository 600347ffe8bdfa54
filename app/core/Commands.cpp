#include "core/Commands.h"

#include "core/Workspace.h"

bool IsCommandEnabled(Command command, const Workspace& ws) {
    const bool profiles = ws.ProfilesLoaded;
    const bool sequences = ws.SequencesLoaded;
    switch (command) {
    case Command::ConvertNexus:
    case Command::ConvertMega:
    case Command::AlleleSelection:
        return ws.SingleLocusLoaded;
    case Command::IsolateSelection:
    case Command::DistanceMatrix:
    case Command::AlleleFrequencies:
    case Command::ProfileFrequencies:
    case Command::Upgma:
    case Command::IndexOfAssociation:
        return profiles;
    case Command::Burst:
        return profiles && ws.IncludeST && ws.NumLoci > 3;
    case Command::ReadingFrames:
    case Command::MaximumChiSquared:
        return sequences;
    case Command::PolymorphismFrequencies:
    case Command::GcContent:
    case Command::CodonUsage:
    case Command::HomoplasyTest:
    case Command::DsDnRatio:
    case Command::SawyersRunsTest:
        return profiles && sequences;
    default:
        return true;
    }
}

bool NeedsSelectedIsolates(Command command) {
    switch (command) {
    case Command::ProfileFrequencies:
    case Command::PolymorphismFrequencies:
    case Command::CodonUsage:
    case Command::GcContent:
    case Command::IndexOfAssociation:
        return true;
    default:
        return false;
    }
}
