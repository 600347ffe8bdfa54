#pragma once

#include "core/Frontend.h"
#include "core/Random.h"
#include "core/Report.h"
#include "core/Species.h"
#include "core/Workspace.h"

#include <string>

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

    // Reseeds the generator at the start of a randomised series.
    void ReseedRandom() {
        seeding.ReseedFor(random, static_cast<uint64_t>(report.SecondsSinceMidnight()));
    }

private:
    static Workspace MakeWorkspace(const std::string& appPath, const std::string& tempPath);
};
