#pragma once

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/Session.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A session in a fresh folder that serves as application and temporary folder, with the shipped
// genetic code file beside the program and a clock fixed at noon (anchor "500000").
class AnalysisFixture : public ::testing::Test {
protected:
    AnalysisFixture() : session(ui, dir.Path(), dir.Path(), [] { return 43200L; }) {
        CopyGeneticCode(dir.Path());
        session.ws.CurrentSpecies = "Test species";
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
