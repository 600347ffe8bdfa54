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

const std::vector<std::string> kLoci = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};

struct BatchAlignFixture : ::testing::Test {
    TempDir app;
    TempDir temp;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override { CopyGeneticCode(app.Path()); }

    // Parses the command line as the tool does, so that --align is read as users write it.
    int Run(std::vector<std::string> args) {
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

    bool OutHas(const std::string& line) const {
        const auto lines = SplitLines(out.str());
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(BatchAlignFixture, AlignOptionTakesAutoOrNever) {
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
    temp.Write("abcZ.fas",
               abcZ + ">201\n" + first[1].substr(0, 102) + "AAA" + first[1].substr(102) + "\n");
    const std::string changed = temp.File("abcZ.fas") + files.substr(files.find(','));

    EXPECT_EQ(Run({"--sequences", changed}), kBatchRefused);
    out.str("");
    err.str("");
    ASSERT_EQ(Run({"--profiles", example + "isolates_small.txt", "--st", "--sequences", changed,
                   "--align", "auto", "--run", "gc"}),
              kBatchDone)
        << err.str() << out.str();
    EXPECT_TRUE(OutHas("Locus abcZ; File " + temp.File("abcZ.fas") +
                       " successfully loaded.  201 sequences of 433 bp length read."))
        << out.str();
    EXPECT_NE(out.str().find("abcZ: 1 allele of other lengths aligned with MAFFT; 1 gap codon "
                             "column removed"),
              std::string::npos)
        << out.str();
}

// The allele files as PubMLST publishes them, with alleles of other lengths at every locus, and
// its profile list. Alleles with a frame shift are left out, so the isolates that carry one
// cannot load with the sequences: the list is cut to the others, taken from the log lines that
// name the alleles left out.
TEST_F(BatchAlignFixture, PublishedNeisseriaFilesLoadAligned) {
    const std::string folder = std::string(TAVRIN_MLST_DATA) + "/neisseria/";
    if (!std::filesystem::exists(folder + "source/abcZ.tfa.gz") ||
        !std::filesystem::exists(folder + "profiles.txt"))
        GTEST_SKIP() << MlstDataMissing(folder + "source, profiles.txt");
    if (!ChildProcess::FindProgram("mafft"))
        GTEST_SKIP() << "mafft (Debian package mafft) is not installed";
    std::string files;
    for (const auto& locus : kLoci)
        files += (files.empty() ? "" : ",") + folder + "source/" + locus + ".tfa.gz";
    ASSERT_EQ(Run({"--sequences", files, "--align", "auto"}), kBatchDone) << err.str();
    std::map<std::string, std::set<std::string>> leftOut;
    for (const auto& line : SplitLines(out.str())) {
        const auto colon = line.find(": ");
        if (colon == std::string::npos || line.find(" left out, as ") == std::string::npos)
            continue;
        std::istringstream numbers(line.substr(line.rfind(": ") + 2));
        for (std::string n; std::getline(numbers, n, ',');)
            leftOut[line.substr(0, colon)].insert(n.substr(n.find_first_not_of(' ')));
    }
    // Frame shifts are known at abcZ (688) and adk (345), among others.
    EXPECT_TRUE(leftOut["abcZ"].count("688")) << out.str();
    EXPECT_TRUE(leftOut["adk"].count("345")) << out.str();

    std::string kept;
    long isolates = 0;
    const auto rows = FileLines(folder + "profiles.txt");
    ASSERT_FALSE(rows.empty());
    kept += rows[0] + "\n";
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::istringstream fields(rows[i]);
        std::string field;
        std::getline(fields, field, '\t'); // the ST
        bool usable = true;
        for (const auto& locus : kLoci) {
            std::getline(fields, field, '\t');
            usable = usable && !leftOut[locus].count(field);
        }
        if (usable) {
            kept += rows[i] + "\n";
            ++isolates;
        }
    }
    temp.Write("usable.txt", kept);
    out.str("");
    ASSERT_EQ(Run({"--profiles", temp.File("usable.txt"), "--max-isolates", "32766", "--sequences",
                   files, "--align", "auto", "--run", "allele-freq", "--run", "gc"}),
              kBatchDone)
        << err.str() << out.str();
    EXPECT_TRUE(OutHas("Allele frequencies calculated.")) << out.str();
    EXPECT_TRUE(
        OutHas("GC content of dataset determined (" + std::to_string(isolates) + " isolates)."))
        << out.str();
    const auto report = FileLines(temp.File("~vextout.htm"));
    const std::string selected = "<h4>" + std::to_string(isolates) + "/" +
                                 std::to_string(isolates) + " strains selected </h4>";
    EXPECT_NE(std::find(report.begin(), report.end(), selected), report.end()) << selected;
}

} // namespace
