/*
 * Exercises the batch tool through its command line. Each test passes arguments to Run, which puts
 * the program name and the fixture's folder (as both application and temporary folder) in front of
 * them and parses them with ParseBatchCommandLine. Only when parsing yields options does Run call
 * RunBatch, with string streams whose lines end up in outLines and errLines. Results are read back
 * three ways: the captured lines, values the run stored in vext.ini under the species name, and
 * whole lines of the ~vextout.htm report.
 */
#include "MlstData.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRunner.h"
#include "core/IniFile.h"
#include "core/Launch.h"
#include "core/TextLines.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The bundled Neisseria example folder, with a trailing slash so that locus file names can be
// appended directly.
const std::string kExamples = std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/";
const std::string kMlst = std::string(TAVRIN_MLST_DATA) + "/";
// The seven loci in the order the tool takes them; JoinFiles, the frame lists and the expected
// lengths all follow this order.
const Lines kLoci = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};

// Joins one .fas path per locus with commas and no leading comma; for "x/" it gives
// "x/abcZ.fas,x/adk.fas,…,x/pgm.fas".
std::string JoinFiles(const std::string& folder) {
    std::string files;
    for (const auto& locus : kLoci)
        files += (files.empty() ? "" : ",") + folder + locus + ".fas";
    return files;
}

// The batch tool run in a fresh folder that holds the genetic code file.
class SequenceBatch : public ::testing::Test {
protected:
    // The genetic code file goes in before any run, because this folder is passed as the
    // application folder; copy_file throws if the copy fails.
    SequenceBatch() {
        std::filesystem::copy_file(std::string(TAVRIN_TEST_DATA) + "/../../data/" +
                                       kGeneticCodeFileName,
                                   dir.File(kGeneticCodeFileName));
    }

    // Parses args as the command line (after the program name and the folders) and runs them.
    int Run(const Lines& args) {
        // Both folders are the fixture's own, so the vext.ini and report that the run writes are
        // the ones Stored and ReportHas read.
        Lines all = {"tavrin-batch", "--app-dir", dir.Path(), "--temp-dir", dir.Path()};
        all.insert(all.end(), args.begin(), args.end());
        // argv holds pointers into the strings of all, which stay in place until Run returns.
        std::vector<const char*> argv;
        for (const auto& a : all)
            argv.push_back(a.c_str());
        const ParsedCommandLine parsed =
            ParseBatchCommandLine(static_cast<int>(argv.size()), argv.data());
        // When parsing yields no options, Run returns here with the parser's status, before
        // RunBatch; outLines and errLines keep what the previous Run left.
        if (!parsed.options)
            return parsed.exitStatus;
        std::ostringstream out, err;
        const int status = RunBatch(*parsed.options, out, err);
        // Each completed run replaces the lines captured by the one before.
        outLines = SplitLines(out.str());
        errLines = SplitLines(err.str());
        return status;
    }

    // The value stored under the species name in that section of vext.ini, or "" when there is
    // none.
    std::string Stored(const char* section) const {
        return IniFile::IniGetValue(dir.File("vext.ini"), section, "Neisseria meningitidis", "");
    }

    // Matches a whole report line exactly; a line that only contains the text does not count.
    bool ReportHas(const std::string& line) const {
        const Lines report = FileLines(dir.File("~vextout.htm"));
        return std::find(report.begin(), report.end(), line) != report.end();
    }

    TempDir dir;
    Lines outLines;
    Lines errLines;
};

TEST_F(SequenceBatch, SequenceSummariesOfTheBundledExample) {
    const std::string files = JoinFiles(kExamples);
    ASSERT_EQ(
        Run({"--profiles", kExamples + "isolates_small.txt", "--st", "--sequences", files,
             "--frames", "auto", "--run", "polymorphism", "--run", "codon-usage", "--run", "gc"}),
        0)
        << (errLines.empty() ? "" : errLines[0]);

    // The expected output, in order: the profile load, one load line per locus, the frame found
    // for each locus, then one line per --run step.
    Lines expected = {"60 strain profiles (7 loci) successfully loaded."};
    // Allele lengths in bp, in kLoci order; for example, 433 for abcZ.
    const int lengths[] = {433, 465, 490, 465, 501, 480, 450};
    for (std::size_t l = 0; l < kLoci.size(); ++l)
        expected.push_back("Locus " + kLoci[l] + "; File " + kExamples + kLoci[l] +
                           ".fas successfully loaded.  200 sequences of " +
                           std::to_string(lengths[l]) + " bp length read.");
    for (const char* line :
         {"abcZ: ORF found starting at position 1.", "adk: ORF found starting at position 1.",
          "aroE: ORF found starting at position 2.", "fumC: ORF found starting at position 1.",
          "gdh: ORF found starting at position 1.", "pdhC: ORF found starting at position 1.",
          "pgm: ORF found starting at position 1.",
          "Polymorphism frequencies calculated (60 isolates).",
          "Codon Usage analysis performed (60 isolates).",
          "GC content of dataset determined (60 isolates)."})
        expected.push_back(line);
    EXPECT_EQ(outLines, expected);
    // abcZ's alleles with stop codons in every frame (162, 201) are carried by none of the 60
    // isolates, so its frame is set from the alleles in use, with nothing to tell.
    EXPECT_EQ(errLines, Lines{});

    // The file list is stored exactly as it was given, and the frames one per locus in kLoci
    // order: aroE is read from position 2, the others from 1.
    EXPECT_EQ(Stored("Files"), files);
    EXPECT_EQ(Stored("ORF"), "1,1,2,1,1,1,1");
    EXPECT_TRUE(ReportHas("<h4><i>abcZ</i></h4>"));
    EXPECT_TRUE(ReportHas("<tr><td><center>Met</center></td>"));
    EXPECT_TRUE(ReportHas("<tr><td><center>NM0060</center></td>"));
}

TEST_F(SequenceBatch, FramesGivenAreStored) {
    ASSERT_EQ(Run({"--sequences", JoinFiles(kExamples), "--frames", "1,2,3,1,2,3,1"}), 0);
    EXPECT_EQ(Stored("ORF"), "1,2,3,1,2,3,1");
    // Two frames for seven loci are refused with status 1, and the frames stored by the first run
    // stay as they were.
    EXPECT_EQ(Run({"--sequences", JoinFiles(kExamples), "--frames", "1,2"}), 1);
    EXPECT_EQ(errLines.back(), "--frames: 2 frames given for the 7 loci of Neisseria meningitidis "
                               "(abcZ, adk, aroE, fumC, gdh, pdhC, pgm)");
    EXPECT_EQ(Stored("ORF"), "1,2,3,1,2,3,1");
}

TEST_F(SequenceBatch, RefusalsAndUsageErrors) {
    struct Case {
        const char* name;
        Lines args;
        int status;
        std::string lastError; // "" when not checked
    };
    const Case cases[] = {
        {"FramesNotAFrame", {"--frames", "1,4"}, 2, ""},
        {"FramesEmptyEntry", {"--frames", "1,,2"}, 2, ""},
        {"SingleLocusWithoutName", {"--single-locus", "abcZ.fas"}, 2, ""},
        {"FramesWithoutSequences",
         {"--frames", "auto"},
         1,
         "--frames needs the allele sequences of every locus (--sequences)"},
        {"TooFewFiles",
         {"--sequences", kExamples + "abcZ.fas"},
         1,
         "--sequences: 1 files given for the 7 loci of Neisseria meningitidis (one file per "
         "locus, in the order abcZ, adk, aroE, fumC, gdh, pdhC, pgm)"},
        {"BadFile",
         {"--sequences", JoinFiles(kExamples + "missing/")},
         1,
         "File does not exist!: The sequence file " + kExamples +
             "missing/abcZ.fas does not exist!"},
        {"PolymorphismWithoutSequences",
         {"--profiles", kExamples + "isolates_small.txt", "--st", "--run", "polymorphism"},
         1,
         ""},
        {"SingleLocusNameTooLong",
         {"--single-locus", "abcdefghi=" + kExamples + "adk.fas"},
         1,
         "Locus name too long!: Locus name must be 8 characters or less!"},
        {"SingleLocusPrompt",
         {"--single-locus", "Enter locus name here!=" + kExamples + "adk.fas"},
         1,
         "--single-locus: a locus name is needed (NAME=FILE)"},
    };
    // All cases share one fixture folder and run one after another, so each sees the genetic code
    // file and whatever earlier cases stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first because a run that ends at parsing leaves errLines as the previous case
        // set them.
        errLines.clear();
        EXPECT_EQ(Run(c.args), c.status);
        if (!c.lastError.empty()) {
            // An ASSERT ends the test at once when no error line came, rather than reading back()
            // of an empty vector.
            ASSERT_FALSE(errLines.empty());
            EXPECT_EQ(errLines.back(), c.lastError);
        }
    }
}

TEST_F(SequenceBatch, SingleLocusFile) {
    // A NAME=FILE argument loads one locus file under that name, with no profiles.
    ASSERT_EQ(Run({"--single-locus", "adk=" + kExamples + "adk.fas"}), 0);
    EXPECT_EQ(outLines,
              Lines{"Locus adk; File " + kExamples +
                    "adk.fas successfully loaded.  200 sequences of 465 bp length read."});
}

// Real schemes: the equal-length files with one isolate per ST, and the published files, which
// fail as the data's notes say.
TEST_F(SequenceBatch, RealScheme) {
    // Skips with an explanatory message when the full schemes are not beside the repository.
    if (!std::filesystem::exists(kMlst))
        GTEST_SKIP() << MlstDataMissing(kMlst);
    const std::string folder = kMlst + "neisseria/";
    // --max-isolates is given so that all 19242 isolates are taken; the equal-length files let the
    // sequences load.
    ASSERT_EQ(Run({"--profiles", folder + "isolates_all_sts.txt", "--st", "--max-isolates", "32766",
                   "--sequences", JoinFiles(folder + "equal_length/"), "--frames", "auto", "--run",
                   "polymorphism", "--run", "codon-usage", "--run", "gc"}),
              0);
    EXPECT_EQ(outLines.back(), "GC content of dataset determined (19242 isolates).");
    EXPECT_TRUE(ReportHas("<h4>1264 alleles, 416 polymorphic sites</h4>"));

    // The published files are refused with exactly one error line, which names allele abcZ1090.
    EXPECT_EQ(Run({"--sequences", JoinFiles(folder)}), 1);
    EXPECT_EQ(errLines, Lines{"Sequences are wrong length: Your sequences are not all the same "
                              "length! FASTA sequences should not contain spaces. Please check "
                              "sequence abcZ1090."});
}

} // namespace
