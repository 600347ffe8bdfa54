#pragma once

#include "core/Frontend.h"
#include "core/Random.h"
#include "core/Report.h"
#include "core/Species.h"
#include "core/Workspace.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the data set was loaded from, as far as the data set itself does not keep it, for the
// command line that reproduces a section of the report (core/Reproduce.h). A front end that loads
// files fills it in; what it leaves empty is taken from the data set and the settings file.
struct RunInputs {
    std::optional<std::string> profiles;
    bool skipMissingAlleles = false;
    bool alignLengths = false;
    // The sequence files in locus order; empty: those the settings keep for the species.
    std::vector<std::string> sequences;
};

// What one running program works with: the data set, the report, the species configuration and
// the random numbers, all speaking to the user through one Frontend. The desktop window, the batch
// tool and the tests each make one and pass it by reference.
struct Session {
    Session(Frontend& frontend, const std::string& appPath, const std::string& tempPath,
            Report::Clock clock = Report::SystemSecondsSinceMidnight)
        : ui(frontend), ws(MakeWorkspace(appPath, tempPath)), report(frontend, tempPath, clock),
          species(ws, frontend) {}

    Frontend& ui;
    Workspace ws;
    Report report;
    SpeciesConfig species;
    Random random;
    RandomSeeding seeding;
    RunInputs inputs;
    // The seeds of the randomised series since the command began, in order (RunAnalysis clears
    // them), so that its section can say which seed reproduces it, also when the clock chose it.
    std::vector<uint64_t> seedsUsed;

    // Reseeds the generator at the start of a randomised series.
    void ReseedRandom() {
        const uint64_t seed = seeding.SeedFor(static_cast<uint64_t>(report.SecondsSinceMidnight()));
        random.Reseed(seed);
        seedsUsed.push_back(seed);
    }

private:
    static Workspace MakeWorkspace(const std::string& appPath, const std::string& tempPath);
};
