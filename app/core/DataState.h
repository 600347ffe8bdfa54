#pragma once

#include <string>

struct Workspace;

// What the data set holds, as a value: what the window is told after a load or a command, so
// that it never reads the data set itself while a worker may be writing it (see Workspace.h).
struct DataState {
    std::string species;
    bool profilesLoaded = false;
    bool sequencesLoaded = false;
    bool singleLocusLoaded = false;
    bool includeST = false;
    int numLoci = 0;
    int numStrains = 0;
    int selectedStrains = 0;
    std::string singleLocusName;

    // Taken by whoever owns the data set at that moment: the worker while a command runs, the
    // interface thread otherwise.
    static DataState Of(const Workspace& ws);
    bool operator==(const DataState&) const = default;
};

// What a command needs of the data set before its menu entry is offered (the enabling rule), and
// whether the shell checks for a selected isolate before it runs (the selection pre-check).
struct DataNeeds {
    bool profiles = false;
    bool sequences = false;
    bool singleLocus = false;
    // An ST column in the profile table.
    bool st = false;
    // At least this many loci in the species.
    int minLoci = 0;
    bool selectedIsolates = false;

    bool MetBy(const DataState& state) const;
};
