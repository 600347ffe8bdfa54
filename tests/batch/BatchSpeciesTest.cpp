#include "MlstData.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchRunner.h"
#include "core/IniFile.h"
#include "core/Settings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const std::string kMlst = std::string(TAVRIN_MLST_DATA) + "/";
const std::string kNeisseria = "Neisseria meningitidis";

// One settings file for every run of a test, in the application folder, as one installed
// program keeps it from run to run.
struct BatchSpeciesFixture : ::testing::Test {
    TempDir app;
    TempDir temp;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override { CopyGeneticCode(app.Path()); }
    int Run(const std::string& table, const std::string& species,
            std::optional<std::string> newSpecies = std::nullopt) {
        out.str("");
        err.str("");
        BatchOptions o;
        o.appDir = app.Path();
        o.tempDir = temp.Path();
        o.species = species;
        o.profiles = table;
        o.maxIsolates = 32766;
        o.newSpecies = std::move(newSpecies);
        return RunBatch(o, out, err);
    }
    std::string Ini(const char* section, const std::string& key) {
        return IniFile::IniGetValue(app.File(Settings::kFileName), section, key, "<absent>");
    }
};

// The published lists of two schemes the default settings do not know, loaded while Neisseria is
// the species: made into species with --new-species, then found again by their loci.
TEST_F(BatchSpeciesFixture, PublishedListsOfOtherSchemesMakeTheirSpeciesAndFindThemAgain) {
    struct Case {
        const char* scheme;
        const char* loci;
        int sts;
    };
    const Case cases[] = {
        {"saureus", "arcC,aroE,glpF,gmk,pta,tpi,yqiL", 10780},
        {"campylobacter", "aspA,glnA,gltA,glyA,pgm,tkt,uncA", 14888},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        const std::string table = kMlst + c.scheme + "/profiles.txt";
        if (!std::filesystem::exists(table))
            GTEST_SKIP() << MlstDataMissing(table);
        const std::string loaded =
            std::to_string(c.sts) + " strain profiles (7 loci) successfully loaded.\n";

        // Unknown loci and no name: refused, and nothing made.
        ASSERT_EQ(Run(table, kNeisseria), kBatchRefused);
        std::string loci = c.loci;
        for (std::size_t comma = 0; (comma = loci.find(',', comma)) != std::string::npos;
             comma += 2)
            loci.replace(comma, 1, ", ");
        EXPECT_EQ(err.str(), "The profile table's loci (" + loci +
                                 ") are not those of any species: give --new-species NAME to "
                                 "create a species with them, or --species NAME for the species "
                                 "they belong to\n");
        EXPECT_EQ(Ini("Species", c.scheme), "<absent>");

        ASSERT_EQ(Run(table, kNeisseria, c.scheme), kBatchDone) << err.str();
        EXPECT_EQ(err.str(), "New species: The table's 7 loci (" + loci +
                                 ") are not those of any species. Create a species with these "
                                 "loci, in this order? Its name: " +
                                 c.scheme + "\n");
        EXPECT_EQ(out.str(), "Species " + std::string(c.scheme) +
                                 " created with the profile table's 7 loci.\n" + loaded);
        EXPECT_EQ(Ini("Loci", c.scheme), c.loci);
        EXPECT_EQ(Ini("NumLoci", c.scheme), "7");
        EXPECT_EQ(Ini("Files", c.scheme), Settings::EmptyFileList(7));

        // Now a known species: found from Neisseria, the switch said and logged.
        ASSERT_EQ(Run(table, kNeisseria), kBatchDone) << err.str();
        EXPECT_EQ(err.str(), "Species of the table: The table's loci are those of " +
                                 std::string(c.scheme) + ". Switch to " + c.scheme + "? Yes\n");
        EXPECT_EQ(out.str(), "Species " + std::string(c.scheme) +
                                 " selected: the profile table's loci are its loci.\n" + loaded);
        EXPECT_EQ(Ini("User", "Default"), c.scheme);

        // With that species chosen the table simply loads; a name given is not used.
        ASSERT_EQ(Run(table, c.scheme, "other"), kBatchDone) << err.str();
        EXPECT_EQ(err.str(), "(tavrin-batch: --new-species other not used: the profile table's "
                             "loci are those of " +
                                 std::string(c.scheme) + ")\n");
        EXPECT_EQ(out.str(), loaded);
        EXPECT_EQ(Ini("Species", "other"), "<absent>");
    }
}

// A name the species dialog would refuse is refused with the dialog's message, and the table is
// not loaded.
TEST_F(BatchSpeciesFixture, ARefusedNameLoadsNothing) {
    temp.Write("list.txt", "ST\tlongername\tb\n1\t1\t2\n2\t1\t3\n");
    EXPECT_EQ(Run(temp.File("list.txt"), kNeisseria, "small"), kBatchRefused);
    EXPECT_NE(err.str().find("Locus name too long!: Locus name must be 8 characters or less! "
                             "(longername)\n"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Ini("Species", "small"), "<absent>");

    temp.Write("list.txt", "ST\ta\tb\n1\t1\t2\n2\t1\t3\n");
    EXPECT_EQ(Run(temp.File("list.txt"), kNeisseria, "neisseria MENINGITIDIS"), kBatchRefused);
    EXPECT_NE(err.str().find("Species exists!: There is already a species Neisseria "
                             "meningitidis. Please choose another name.\n"),
              std::string::npos)
        << err.str();
}

} // namespace
