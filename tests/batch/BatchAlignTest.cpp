/*
 * Tests the batch tool's --align option: how the command line reads it, and that alleles of other
 * lengths are aligned instead of refused only when it is auto. Runs go through
 * ParseBatchCommandLine and RunBatch, with output captured in string streams. The fixture gives
 * each test its own app and temp folders, with the genetic code copied in. The tests that align
 * need the mafft program and skip without it. The last test also needs the published scheme files
 * and skips when they are absent.
 */
#include "BurstTestSupport.h"
#include "MlstData.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRunner.h"
#include "core/TextLines.h"
#include "platform/ChildProcess.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

// The seven loci of the neisseria example, in the order their files are joined.
const std::vector<std::string> kLoci = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};

struct BatchAlignFixture : ::testing::Test {
    TempDir app;
    TempDir temp;
    std::ostringstream out;
    std::ostringstream err;

    // Runs before each test, so every run finds the genetic code in its own app folder.
    void SetUp() override { CopyGeneticCode(app.Path()); }

    // Parses the command line as the tool does, so that --align is read as users write it.
    int Run(std::vector<std::string> args) {
        // The fixed options go first, so each test passes only what it checks. A parse that yields
        // no options returns the parser's exit status without running anything.
        args.insert(args.begin(),
                    {"tavrin-batch", "--app-dir", app.Path(), "--temp-dir", temp.Path()});
        std::vector<const char*> argv;
        for (const auto& a : args)
            argv.push_back(a.c_str());
        const auto parsed = ParseBatchCommandLine(static_cast<int>(argv.size()), argv.data());
        if (!parsed.options)
            return parsed.exitStatus;
        return RunBatch(*parsed.options, out, err);
    }

    // Matches whole lines only, so a line that carries extra text does not count.
    bool OutHas(const std::string& line) const {
        const auto lines = SplitLines(out.str());
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(BatchAlignFixture, AlignOptionTakesAutoOrNever) {
    // An unknown value is bad usage, status 2. The loop then checks that leaving the option out
    // and passing never both leave alignLengths off.
    EXPECT_EQ(Run({"--align", "sometimes"}), 2);
    for (const auto& [args, align] : {std::pair<std::vector<std::string>, bool>{{}, false},
                                      {{"--align", "never"}, false},
                                      {{"--align", "auto"}, true}}) {
        std::vector<std::string> all = {"tavrin-batch"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<const char*> argv;
        for (const auto& a : all)
            argv.push_back(a.c_str());
        const auto parsed = ParseBatchCommandLine(static_cast<int>(argv.size()), argv.data());
        ASSERT_TRUE(parsed.options);
        EXPECT_EQ(parsed.options->alignLengths, align);
    }
}

// A locus with an inserted codon loads with --align auto and is refused as before without it.
TEST_F(BatchAlignFixture, OtherLengthsAreAlignedOnlyWhenAsked) {
    if (!ChildProcess::FindProgram("mafft"))
        GTEST_SKIP() << "mafft (Debian package mafft) is not installed";
    const std::string example = std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/";
    std::string files;
    for (const auto& locus : kLoci)
        files += (files.empty() ? "" : ",") + example + locus + ".fas";
    std::string abcZ;
    ASSERT_TRUE(ReadWholeFile(example + "abcZ.fas", abcZ));
    // Allele 1 again as allele 201, with the codon AAA inserted after base 102.
    const auto first = SplitLines(abcZ);
    ASSERT_GE(first.size(), 2u);
    // The copy keeps every original record and appends allele 201. Its sequence is first[1], the
    // line after the first header, with AAA spliced in at offset 102, so it is 3 bases longer than
    // the rest.
    temp.Write("abcZ.fas",
               abcZ + ">201\n" + first[1].substr(0, 102) + "AAA" + first[1].substr(102) + "\n");
    // files.substr(files.find(',')) keeps the comma and the six other loci, so only abcZ points at
    // the changed copy.
    const std::string changed = temp.File("abcZ.fas") + files.substr(files.find(','));

    // Without --align the longer allele gets the load refused. The streams are then emptied, so
    // the checks below see only the second run.
    EXPECT_EQ(Run({"--sequences", changed}), kBatchRefused);
    out.str("");
    err.str("");
    ASSERT_EQ(Run({"--profiles", example + "isolates_small.txt", "--st", "--sequences", changed,
                   "--align", "auto", "--run", "gc"}),
              kBatchDone)
        << err.str() << out.str();
    // 201 sequences of 433 bp show that allele 201 was kept and brought back to the others' length
    // by dropping the inserted codon.
    EXPECT_TRUE(OutHas("Locus abcZ; File " + temp.File("abcZ.fas") +
                       " successfully loaded.  201 sequences of 433 bp length read."))
        << out.str();
    EXPECT_NE(out.str().find(
                  "abcZ: 1 allele of other lengths aligned with MAFFT; columns with a gap removed: "
                  "1 codon that other alleles insert; alleles stay 433 bases"),
              std::string::npos)
        << out.str();
}

// The files of the three schemes exactly as PubMLST publishes them (profile list with heading and
// clonal complexes, gzip-compressed allele files with retired numbers and alleles of other lengths)
// load in one step with --align auto, and every analysis runs on them: the quick ones on every ST,
// the ones that grow with pairs of isolates or with trials on a selection, the conversions on a
// locus's aligned file. The allele files are copied first, as the aligned files are kept beside
// them.
TEST_F(BatchAlignFixture, EveryAnalysisRunsOnThePublishedFilesOfEveryScheme) {
    if (!ChildProcess::FindProgram("mafft"))
        GTEST_SKIP() << "mafft (Debian package mafft) is not installed";
    struct Scheme {
        const char* folder;
        const char* species;
        std::vector<std::string> loci;
    };
    const std::vector<Scheme> schemes = {
        {"neisseria", "Neisseria meningitidis", kLoci},
        {"saureus", "Staphylococcus aureus", {"arcC", "aroE", "glpF", "gmk", "pta", "tpi", "yqiL"}},
        {"campylobacter",
         "Campylobacter jejuni",
         {"aspA", "glnA", "gltA", "glyA", "pgm", "tkt", "uncA"}},
    };
    // Builds the app folder's vext.ini, listing the three species with seven loci each. Max is
    // 32766, the same value as maxIsolates below.
    std::string ini = "[NumSpecies]\nSpecies=3\n[Species]\n";
    for (std::size_t i = 0; i < schemes.size(); ++i)
        ini += std::string(schemes[i].species) + "=" + std::to_string(i + 1) + "\n";
    ini += "[NumLoci]\n";
    for (const auto& scheme : schemes)
        ini += std::string(scheme.species) + "=7\n";
    ini += "[Loci]\n";
    for (const auto& scheme : schemes) {
        std::string loci;
        for (const auto& locus : scheme.loci)
            loci += (loci.empty() ? "" : ",") + locus;
        ini += std::string(scheme.species) + "=" + loci + "\n";
    }
    app.Write("vext.ini", ini + "[User]\nDefault=Neisseria meningitidis\n[Strains]\nMax=32766\n");
    LinkBurstLibraries(app.Path());

    for (const auto& scheme : schemes) {
        SCOPED_TRACE(scheme.folder);
        const std::string published = std::string(TAVRIN_MLST_DATA) + "/" + scheme.folder + "/";
        // GTEST_SKIP ends the whole test body, so the schemes after a missing one do not run
        // either.
        if (!std::filesystem::exists(published + "profiles.txt"))
            GTEST_SKIP() << MlstDataMissing(published + "profiles.txt");
        // A subfolder per scheme keeps apart the aligned files of loci that share a name, such as
        // aroE and pgm.
        const std::string copies = temp.File(std::string(scheme.folder) + "/");
        std::filesystem::create_directories(copies);
        BatchOptions o;
        o.appDir = app.Path();
        o.seed = 7;
        o.species = scheme.species;
        o.profiles = published + "profiles.txt";
        o.maxIsolates = 32766;
        o.alignLengths = true;
        for (const auto& locus : scheme.loci) {
            std::filesystem::copy_file(published + "source/" + locus + ".tfa.gz",
                                       copies + locus + ".tfa.gz");
            o.sequences.push_back(copies + locus + ".tfa.gz");
        }
        // Each run gets a fresh temp folder and empty streams, so any line found belongs to that
        // run. The ASSERT inside returns only from the lambda, so the later runs still happen
        // after a failure.
        const auto run = [&](BatchOptions options, const std::vector<std::string>& logLines) {
            TempDir runTemp;
            options.tempDir = runTemp.Path();
            out.str("");
            err.str("");
            ASSERT_EQ(RunBatch(options, out, err), kBatchDone) << err.str() << out.str();
            for (const auto& line : logLines)
                EXPECT_NE(out.str().find(line), std::string::npos) << line << "\n" << out.str();
        };

        BatchOptions every = o;
        every.runs = {{"allele-freq", {}},        {"profile-freq", {}}, {"polymorphism", {}},
                      {"codon-usage", {}},        {"gc", {}},           {"ia", {}},
                      {"burst", {{"group", "6"}}}};
        run(every, {"Allele frequencies calculated.", "Allelic profile frequencies calculated.",
                    "Polymorphism frequencies calculated (", "Codon Usage analysis performed (",
                    "GC content of dataset determined (", "Index of Association calculated ("});
        // Isolates carrying an allele left out for a frame shift are deselected, all others kept.
        EXPECT_NE(err.str().find("were deselected"), std::string::npos) << err.str();

        BatchOptions some = o;
        // Selects ST1 to ST300 by name, so the analyses that grow with pairs or trials run on a
        // selection instead of every ST.
        for (int st = 1; st <= 300; ++st)
            some.select.push_back("ST" + std::to_string(st));
        some.runs = {
            {"distance-matrix", {{"out", temp.File("d.nex")}}},
            {"upgma", {}},
            {"sawyers", {{"trials", "1000"}}},
            {"maxchi", {{"locus", scheme.loci[0]}, {"a", "1"}, {"b", "2"}, {"trials", "100"}}},
            {"homoplasy", {}},
            {"dnds", {}}};
        run(some, {"Distance matrix calculated", "UPGMA cluster analysis performed (",
                   "Sawyer's Test performed (", "Max Chi Squared Test performed on alleles ",
                   "Homplasy Test performed.", "dS/dN calculations performed ("});

        // The conversions load no profiles. Their single locus is the first locus's aligned file,
        // which the runs above leave in copies, so this loop depends on those runs having
        // happened.
        for (const char* format : {"nexus", "mega"}) {
            BatchOptions convert;
            convert.appDir = app.Path();
            convert.species = scheme.species;
            convert.singleLocus = {scheme.loci[0], copies + scheme.loci[0] + ".aligned.fas"};
            convert.runs = {{format, {{"out", temp.File(std::string("c.") + format)}}}};
            run(convert, {std::string(scheme.loci[0]) + ".aligned.fas converted to "});
        }
    }
}

} // namespace
