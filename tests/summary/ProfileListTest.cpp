// The profile lists the MLST databases publish (a heading, ST first, no isolate names) load as
// they are, and give the same allele frequencies as the program's own table of the same STs.
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRunner.h"
#include "core/Launch.h"
#include "core/Session.h"
#include "core/TextLines.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"
#include "summary/Summary.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const std::string kMlst = TAVRIN_MLST_DATA;

long Noon() {
    return 43200;
}

struct Scheme {
    const char* folder;
    std::vector<std::string> loci;
    int sts;
    std::vector<std::string> metadataNames;
    std::string firstMetadata; // of the first row of profiles.txt
};

const Scheme kSchemes[] = {
    {"neisseria",
     {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"},
     19242,
     {"clonal_complex"},
     "ST-1 complex"},
    {"saureus", {"arcC", "aroE", "glpF", "gmk", "pta", "tpi", "yqiL"}, 10780, {}, ""},
    {"campylobacter",
     {"aspA", "glnA", "gltA", "glyA", "pgm", "tkt", "uncA"},
     14888,
     {"clonal_complex"},
     "ST-21 complex"},
};

// Loads a table through the grid as the dialog does (the ST option as the heading says, or as
// given for a table without heading) and returns the allele frequencies section.
struct Loaded {
    bool ok = false;
    std::vector<std::string> report;
};
Loaded LoadAndCount(Session& session, const std::vector<std::string>& loci, const std::string& path,
                    bool includeST) {
    Workspace& ws = session.ws;
    SetLoci(ws, loci);
    RecordingFrontend ui;
    ProfileGrid grid(32766, ProfileGrid::HeadingsFor(ws, includeST));
    Loaded result;
    result.ok =
        grid.LoadFile(path, ui) &&
        LoadProfiles::Confirm(grid, ws, grid.HasHeading() ? grid.HasStColumn() : includeST, ui);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().title;
    if (result.ok) {
        Summary::AlleleFreq(session);
        result.report = FileLines(session.report.Path());
    }
    return result;
}

TEST(ProfileList, TheDatabasesListsLoadAsTheProgramsOwnTables) {
    if (!std::filesystem::exists(kMlst))
        GTEST_SKIP() << "the MLST data folder " << kMlst << " is absent";
    for (const auto& scheme : kSchemes) {
        SCOPED_TRACE(scheme.folder);
        const std::string folder = kMlst + "/" + scheme.folder + "/";

        TempDir listDir;
        RecordingFrontend listUi;
        Session list{listUi, listDir.Path(), listDir.Path(), Noon};
        const Loaded fromList = LoadAndCount(list, scheme.loci, folder + "profiles.txt", false);
        ASSERT_TRUE(fromList.ok);
        const Workspace& ws = list.ws;
        EXPECT_TRUE(ws.IncludeST);
        ASSERT_EQ(ws.NumStrains, scheme.sts);
        EXPECT_EQ(ws.StrainName(1), "ST" + std::to_string(ws.StrainST(1)));
        EXPECT_EQ(ws.MetadataNames, scheme.metadataNames);
        if (!scheme.metadataNames.empty()) {
            EXPECT_EQ(ws.StrainMetadata(1), std::vector<std::string>{scheme.firstMetadata});
        }

        TempDir ownDir;
        RecordingFrontend ownUi;
        Session own{ownUi, ownDir.Path(), ownDir.Path(), Noon};
        const Loaded fromOwn =
            LoadAndCount(own, scheme.loci, folder + "isolates_all_sts.txt", true);
        ASSERT_TRUE(fromOwn.ok);
        ASSERT_GT(fromOwn.report.size(), 10u);
        EXPECT_EQ(fromList.report, fromOwn.report);
    }
}

// The batch tool, as a user runs it on the downloaded list: the heading turns the ST option on,
// and the default maximum number of isolates still stops the load.
class ProfileListBatch : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kMlst))
            GTEST_SKIP() << "the MLST data folder " << kMlst << " is absent";
        std::filesystem::copy_file(std::string(TAVRIN_TEST_DATA) + "/../../data/" +
                                       kGeneticCodeFileName,
                                   dir.File(kGeneticCodeFileName));
    }

    int Run(std::vector<std::string> args) {
        std::vector<std::string> all = {"tavrin-batch", "--app-dir", dir.Path(), "--temp-dir",
                                        dir.Path()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<const char*> argv;
        for (const auto& a : all)
            argv.push_back(a.c_str());
        const ParsedCommandLine parsed =
            ParseBatchCommandLine(static_cast<int>(argv.size()), argv.data());
        if (!parsed.options)
            return parsed.exitStatus;
        std::ostringstream out;
        err.str("");
        const int status = RunBatch(*parsed.options, out, err);
        return status;
    }

    TempDir dir;
    std::ostringstream err;
};

TEST_F(ProfileListBatch, RunsOnTheNeisseriaListWithoutEdits) {
    const std::string list = kMlst + "/neisseria/profiles.txt";
    ASSERT_EQ(Run({"--profiles", list, "--max-isolates", "32766", "--run", "allele-freq"}), 0)
        << err.str();
    const auto report = FileLines(dir.File("~vextout.htm"));
    EXPECT_NE(std::find(report.begin(), report.end(), "<h4>19242/19242 strains selected </h4>"),
              report.end());

    EXPECT_EQ(Run({"--profiles", list, "--max-isolates", "500", "--run", "allele-freq"}),
              kBatchRefused);
    EXPECT_NE(err.str().find("File partially loaded!:"), std::string::npos) << err.str();
}

} // namespace
