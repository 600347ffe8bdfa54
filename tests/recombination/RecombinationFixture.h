#pragma once

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/Launch.h"
#include "core/Session.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A session in a fresh folder that serves as application and temporary folder, with the shipped
// genetic code file beside the program, a clock fixed at noon (anchor "500000") and a fixed seed
// for every randomised series.
class RecombinationFixture : public ::testing::Test {
protected:
    static constexpr uint64_t kSeed = 20240611;

    RecombinationFixture() : session(ui, dir.Path(), dir.Path(), [] { return 43200L; }) {
        std::filesystem::copy_file(std::string(TAVRIN_TEST_DATA) + "/../../data/" +
                                       kGeneticCodeFileName,
                                   dir.File(kGeneticCodeFileName));
        session.ws.CurrentSpecies = "Test species";
        session.seeding = {true, kSeed};
    }

    // The lines of the report section written with the fixed anchor.
    std::vector<std::string> Section() const {
        return SectionLines(session.report.Path(), "500000");
    }

    TempDir dir;
    RecordingFrontend ui;
    Session session;
    Workspace& ws = session.ws;
};
