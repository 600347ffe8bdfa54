#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchRunner.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const std::string kExample = std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/";

struct BatchFixture : ::testing::Test {
    TempDir app;
    TempDir temp;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override {
        std::filesystem::copy_file(std::string(TAVRIN_BIN_DIR) + "/StdGeneticCode.txt",
                                   app.File("StdGeneticCode.txt"));
    }
    BatchOptions Options() {
        BatchOptions o;
        o.appDir = app.Path();
        o.tempDir = temp.Path();
        return o;
    }
};

TEST_F(BatchFixture, FrequenciesOfTheExampleEndToEnd) {
    auto o = Options();
    o.profiles = kExample + "isolates_small.txt";
    o.includeST = true;
    o.deselect = {"NM0001", "nm0002"};
    o.runs = {{"allele-freq", {}}, {"profile-freq", {}}};
    o.reportCopy = temp.File("copy.html");
    ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(), "60 strain profiles (7 loci) successfully loaded.\n"
                         "Allele frequencies calculated.\n"
                         "Allelic profile frequencies calculated.\n");
    EXPECT_TRUE(app.Exists("vext.ini"));
    const auto lines = FileLines(temp.File("~vextout.htm"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "<HTML>");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<h4>58/60 strains selected </h4>"),
              lines.end());
    // 40 distinct STs among the 60 isolates; the two deselected ones carry STs of their own.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "<h4>38 different profile(s) in dataset (displayed in descending order "
                        "of frequency)</h4>"),
              lines.end());
    EXPECT_EQ(temp.Read("copy.html"), temp.Read("~vextout.htm"));
}

TEST_F(BatchFixture, RefusalsEndWithStatusOneAndTheMessageOnStderr) {
    auto o = Options();
    o.profiles = kExample + "isolates_small.txt";
    o.includeST = false; // one column too many for 7 loci without ST
    EXPECT_EQ(RunBatch(o, out, err), kBatchRefused);
    EXPECT_EQ(err.str(), "Invalid data file: The data file and the number of alleles required  "
                         "for the selected species do not match! The datafile cannot be "
                         "loaded.\n");
}

TEST_F(BatchFixture, ATableLongerThanTheMaximumIsNotAnalysed) {
    auto o = Options();
    o.profiles = kExample + "isolates_small.txt";
    o.includeST = true;
    o.maxIsolates = 10;
    o.runs = {{"allele-freq", {}}};
    EXPECT_EQ(RunBatch(o, out, err), kBatchRefused);
    EXPECT_NE(err.str().find("File partially loaded!:"), std::string::npos);
    EXPECT_FALSE(temp.Exists("~vextout.htm"));
}

TEST_F(BatchFixture, AnalysesNeedTheirData) {
    auto o = Options();
    o.runs = {{"allele-freq", {}}};
    EXPECT_EQ(RunBatch(o, out, err), kBatchRefused);
    EXPECT_NE(err.str().find("Cannot run allele-freq"), std::string::npos);
}

TEST_F(BatchFixture, NoSelectedIsolatesRefusesProfileFrequencies) {
    auto o = Options();
    o.profiles = kExample + "isolates_small_nost.txt";
    o.includeST = false;
    o.select = {"NM0003"};
    o.deselect = {"NM0003"};
    o.runs = {{"profile-freq", {}}};
    EXPECT_EQ(RunBatch(o, out, err), kBatchRefused);
    EXPECT_EQ(err.str(),
              "No strains selected!: You cannot perform analyses without any strains selected!\n");
}

TEST_F(BatchFixture, UnknownNamesAreRefused) {
    auto o = Options();
    o.species = "Escherichia coli";
    EXPECT_EQ(RunBatch(o, out, err), kBatchRefused);
    EXPECT_NE(err.str().find("Unknown species"), std::string::npos);

    auto o2 = Options();
    o2.profiles = kExample + "isolates_small.txt";
    o2.includeST = true;
    o2.select = {"nobody"};
    std::ostringstream err2;
    EXPECT_EQ(RunBatch(o2, out, err2), kBatchRefused);
    EXPECT_NE(err2.str().find("Unknown isolate: \"nobody\""), std::string::npos);
}

TEST_F(BatchFixture, WithoutTheGeneticCodeFileTheToolDoesNotStart) {
    std::filesystem::remove(app.File("StdGeneticCode.txt"));
    EXPECT_EQ(RunBatch(Options(), out, err), kBatchRefused);
    EXPECT_NE(err.str().find("Application file missing!:"), std::string::npos);
    EXPECT_FALSE(app.Exists("vext.ini"));
}

// The installed program itself, as a user runs it.
TEST_F(BatchFixture, TheExecutableRunsTheExample) {
    const std::string exe = std::string(TAVRIN_BIN_DIR) + "/tavrin-batch";
    const std::string cmd = exe + " --app-dir " + app.Path() + " --temp-dir " + temp.Path() +
                            " --profiles " + kExample + "isolates_small.txt --st" +
                            " --run allele-freq --report " + temp.File("r.html") + " > " +
                            temp.File("out.txt") + " 2> " + temp.File("err.txt");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << temp.Read("err.txt");
    EXPECT_EQ(temp.Read("out.txt"), "60 strain profiles (7 loci) successfully loaded.\n"
                                    "Allele frequencies calculated.\n");
    EXPECT_TRUE(temp.Exists("r.html"));
    const std::string usage = exe + " --run nonsense 2> /dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(usage.c_str())), 2);
}

} // namespace
