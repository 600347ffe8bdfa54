#include "GzipText.h"
#include "ReadOnlyFolder.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchRunner.h"
#include "core/IniFile.h"
#include "core/TextLines.h"
#include "input/LoadData.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>

namespace {

const std::string kExample = std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/";

struct BatchFixture : ::testing::Test {
    TempDir app;
    TempDir temp;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override { CopyGeneticCode(app.Path()); }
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
    EXPECT_EQ(WithoutSavedTop(temp.Read("copy.html")), temp.Read("~vextout.htm"));
}

// The message keeps its own lines, adds the one that points to the dialog's check box, and the
// batch tool names its own option after it.
TEST_F(BatchFixture, RefusalsEndWithStatusOneAndTheMessageOnStderr) {
    auto o = Options();
    o.profiles = kExample + "isolates_small.txt";
    o.includeST = false; // one column too many for 7 loci without ST
    EXPECT_EQ(RunBatch(o, out, err), kBatchRefused);
    EXPECT_EQ(err.str(), "Invalid data file: The data file and the number of alleles required  "
                         "for the selected species do not match! The datafile cannot be "
                         "loaded. This file has one column more than expected: if its second "
                         "column holds sequence types (ST), tick \"Include Sequence Types\" and "
                         "open it again.\n"
                         "(tavrin-batch: give --st for a profile table with an ST column)\n");

    auto noSt = Options();
    noSt.profiles = kExample + "isolates_small_nost.txt";
    noSt.includeST = true;
    std::ostringstream noStErr;
    EXPECT_EQ(RunBatch(noSt, out, noStErr), kBatchRefused);
    EXPECT_EQ(noStErr.str(),
              "Invalid Profile: Strain NM0001 contains non-numeric characters, missing data or "
              "values outside the permitted range (1 - 32767) in its profile! The table seems to "
              "have no ST column (its last column is empty in every row): untick \"Include "
              "Sequence Types\" and press OK again.\n"
              "(tavrin-batch: give --no-st for a profile table without an ST column)\n");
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

// The allele files as databases publish them, gzip-compressed .tfa files, pass through the same
// loader: the run gives what the plain files give, and the success lines name the files given.
TEST_F(BatchFixture, LoadsGzipCompressedTfaFiles) {
    const std::vector<std::string> loci = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};
    std::vector<std::string> plain, compressed;
    for (const auto& locus : loci) {
        plain.push_back(kExample + locus + ".fas");
        std::string text;
        ASSERT_TRUE(ReadWholeFile(plain.back(), text));
        temp.Write(locus + ".tfa.gz", GzipText(text));
        compressed.push_back(temp.File(locus + ".tfa.gz"));
    }
    const auto run = [&](const std::vector<std::string>& files, std::ostringstream& runOut) {
        auto o = Options();
        o.profiles = kExample + "isolates_small.txt";
        o.includeST = true;
        o.sequences = files;
        o.runs = {{"gc", {}}};
        std::ostringstream runErr;
        EXPECT_EQ(RunBatch(o, runOut, runErr), kBatchDone) << runErr.str();
        EXPECT_EQ(runErr.str(), "");
        return SplitLines(runOut.str());
    };
    std::ostringstream plainOut, gzOut;
    const auto plainLines = run(plain, plainOut);
    const auto gzLines = run(compressed, gzOut);
    ASSERT_EQ(gzLines.size(), plainLines.size());
    EXPECT_EQ(gzLines[1], "Locus abcZ; File " + compressed[0] +
                              " successfully loaded.  200 sequences of 433 bp length read.");
    EXPECT_EQ(gzLines.back(), plainLines.back());
    EXPECT_EQ(IniFile::IniGetValue(app.File("vext.ini"), "Files", "Neisseria meningitidis", ""),
              LoadData::FileList(compressed));
}

// A table whose only problems are missing alleles: refused as any invalid table by default,
// loaded without those isolates with --missing skip (one line on stdout says how many).
TEST_F(BatchFixture, MissingAllelesAreRefusedOrSkipped) {
    std::string table;
    ASSERT_TRUE(ReadWholeFile(kExample + "isolates_small.txt", table));
    auto lines = SplitLines(table);
    for (const int row : {2, 5}) {
        auto& line = lines[static_cast<std::size_t>(row)];
        line = line.substr(0, line.rfind('\t')) + "\tNA";
    }
    std::string edited;
    for (const auto& line : lines)
        if (!line.empty())
            edited += line + "\r\n";
    temp.Write("missing.txt", edited);

    auto o = Options();
    o.profiles = temp.File("missing.txt");
    o.includeST = true;
    EXPECT_EQ(RunBatch(o, out, err), kBatchRefused);
    EXPECT_EQ(err.str(), "Invalid Profile: Strain NM0003 contains non-numeric characters, "
                         "missing data or values outside the permitted range (1 - 32767) in its "
                         "profile!\n");
    EXPECT_EQ(out.str(), "");

    o.missingAlleles = LoadProfiles::MissingAllelePolicy::Skip;
    std::ostringstream skipOut, skipErr;
    ASSERT_EQ(RunBatch(o, skipOut, skipErr), kBatchDone) << skipErr.str();
    EXPECT_EQ(skipErr.str(), "");
    EXPECT_EQ(skipOut.str(), "58 strain profiles (7 loci) successfully loaded.\n"
                             "2 isolates with missing alleles left out.\n");
}

// --frames auto names every locus it cannot set in one message on stderr, and goes on: the
// other loci get their frames, stored for the species. Alleles no isolate carries do not count.
TEST_F(BatchFixture, FramesAutoNamesTheLociItCannotSetOnce) {
    std::vector<std::string> files;
    for (const char* locus : {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"}) {
        std::string text;
        ASSERT_TRUE(ReadWholeFile(kExample + std::string(locus) + ".fas", text));
        const auto lines = SplitLines(text);
        std::string first;
        for (std::size_t i = 1; i < lines.size() && lines[i].rfind('>', 0) != 0; ++i)
            first += lines[i];
        // Allele 201: allele 1 with a stop codon in every frame at its start.
        if (std::string(locus) == "abcZ" || std::string(locus) == "gdh")
            text += ">" + std::string(locus) + "_201\r\nTAAATAGATGA" + first.substr(11) + "\r\n";
        temp.Write(std::string(locus) + ".fas", text);
        files.push_back(temp.File(std::string(locus) + ".fas"));
    }
    auto o = Options();
    o.sequences = files;
    o.frames = FramesOption{true, {}};
    ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
    // The published abcZ allele 162 has a stop codon in every frame too.
    EXPECT_EQ(err.str(), "No ORF found!: Stop codons were found in every reading frame of these "
                         "loci; their frames were left as they were: abcZ: alleles 162, 201 gdh: "
                         "allele 201\n");
    const std::string stored =
        IniFile::IniGetValue(app.File("vext.ini"), "ORF", "Neisseria meningitidis", "");
    EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 6);

    auto withProfiles = Options();
    withProfiles.profiles = kExample + "isolates_small.txt";
    withProfiles.includeST = true;
    withProfiles.sequences = files;
    withProfiles.frames = FramesOption{true, {}};
    std::ostringstream profilesOut, profilesErr;
    ASSERT_EQ(RunBatch(withProfiles, profilesOut, profilesErr), kBatchDone) << profilesErr.str();
    EXPECT_EQ(profilesErr.str(), "");
}

// A failed load of the allele files stores nothing: the list of the last load that worked stays.
TEST_F(BatchFixture, FailedSequenceLoadStoresNoFileList) {
    std::vector<std::string> files;
    for (const char* locus : {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"})
        files.push_back(kExample + locus + ".fas");
    auto good = Options();
    good.sequences = files;
    ASSERT_EQ(RunBatch(good, out, err), kBatchDone) << err.str();
    const std::string stored =
        IniFile::IniGetValue(app.File("vext.ini"), "Files", "Neisseria meningitidis", "");
    EXPECT_EQ(stored, LoadData::FileList(files));

    temp.Write("short.fas", ">1\nGATC\n>2\nGAT\n");
    auto bad = Options();
    bad.sequences = files;
    bad.sequences[3] = temp.File("short.fas");
    std::ostringstream badOut, badErr;
    EXPECT_EQ(RunBatch(bad, badOut, badErr), kBatchRefused);
    EXPECT_EQ(badOut.str(), "short.fas: allele 2 is 3 bases long, allele 1 is 4\n");
    EXPECT_EQ(IniFile::IniGetValue(app.File("vext.ini"), "Files", "Neisseria meningitidis", ""),
              stored);
}

// Without --temp-dir a run works in a folder of its own inside the system's temporary folder and
// removes it at the end, after copying the report; the pictures the report links were in it.
struct PrivateFolderFixture : BatchFixture {
    TempDir systemTemp;
    std::optional<std::string> savedTmpDir;

    void SetUp() override {
        BatchFixture::SetUp();
        for (const char* name : {"libfounderlib.so", "libdiagramlib.so"})
            std::filesystem::create_symlink(std::string(TAVRIN_BIN_DIR) + "/" + name,
                                            app.File(name));
        if (const char* tmp = std::getenv("TMPDIR"))
            savedTmpDir = tmp;
        setenv("TMPDIR", systemTemp.Path().c_str(), 1);
        // A clonal group (ST1 and its three single-locus variants) to draw, and a singleton.
        temp.Write("group.txt", "a\t1\t1\t1\t1\t1\t1\t1\t1\r\nb\t2\t2\t1\t1\t1\t1\t1\t1\r\n"
                                "c\t3\t1\t2\t1\t1\t1\t1\t1\r\nd\t4\t1\t1\t2\t1\t1\t1\t1\r\n"
                                "e\t5\t9\t9\t9\t9\t9\t9\t9\r\n");
    }
    void TearDown() override {
        if (savedTmpDir)
            setenv("TMPDIR", savedTmpDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    BatchOptions BurstRun() {
        auto o = Options();
        o.profiles = temp.File("group.txt");
        o.includeST = true;
        o.runs = {{"burst", {{"group", "6"}}}};
        o.reportCopy = temp.File("copy.html");
        return o;
    }

    // The files the report links to, as written in it.
    static std::vector<std::string> Linked(const std::vector<std::string>& lines) {
        std::vector<std::string> files;
        for (const auto& line : lines)
            for (const char* attribute : {"src=\"", "href=\""})
                if (const auto at = line.find(attribute); at != std::string::npos) {
                    const auto from = at + std::string(attribute).size();
                    files.push_back(line.substr(from, line.find('"', from) - from));
                }
        return files;
    }
};

TEST_F(PrivateFolderFixture, RemovedAtTheEndAfterTheReportIsCopied) {
    auto o = BurstRun();
    o.tempDir.reset();
    ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
    const auto lines = FileLines(temp.File("copy.html"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "<HTML>");
    // The copy takes its pictures along; nothing it links to was in the removed folder.
    const auto linked = Linked(lines);
    ASSERT_FALSE(linked.empty());
    for (const auto& file : linked) {
        SCOPED_TRACE(file);
        EXPECT_EQ(file.rfind("copy_files/", 0), 0u);
        EXPECT_TRUE(std::filesystem::exists(temp.File(file)));
    }
    EXPECT_TRUE(std::filesystem::is_empty(systemTemp.Path()));

    // A refused run removes it too; without --report nothing is kept.
    auto refused = Options();
    refused.tempDir.reset();
    refused.runs = {{"allele-freq", {}}};
    std::ostringstream refusedErr;
    EXPECT_EQ(RunBatch(refused, out, refusedErr), kBatchRefused);
    EXPECT_TRUE(std::filesystem::is_empty(systemTemp.Path()));
}

TEST_F(PrivateFolderFixture, KeptWithTempDir) {
    ASSERT_EQ(RunBatch(BurstRun(), out, err), kBatchDone) << err.str();
    const auto linked = Linked(FileLines(temp.File("~vextout.htm")));
    ASSERT_FALSE(linked.empty());
    for (const auto& file : linked) {
        SCOPED_TRACE(file);
        EXPECT_EQ(file.rfind(temp.Path(), 0), 0u);
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    // The copy is the report with its links into the folder beside it (under names of their
    // own) and the top block after its first line.
    const std::string copy = temp.Read("copy.html");
    for (const auto& file : Linked(SplitLines(copy)))
        EXPECT_EQ(file.rfind("copy_files/", 0), 0u) << file;
    static const std::regex link(R"re((src|href)="[^"]*")re");
    EXPECT_EQ(std::regex_replace(WithoutSavedTop(copy), link, "$1"),
              std::regex_replace(temp.Read("~vextout.htm"), link, "$1"));
    EXPECT_TRUE(std::filesystem::is_empty(systemTemp.Path()));
}

// A temporary folder that cannot be made refuses the run with a message (no folder can be made
// in /proc, not even by root).
TEST_F(PrivateFolderFixture, NoFolderNoRun) {
    setenv("TMPDIR", "/proc", 1);
    auto o = Options();
    o.tempDir.reset();
    EXPECT_EQ(RunBatch(o, out, err), kBatchRefused);
    EXPECT_EQ(err.str(), "Cannot make a temporary folder in /proc/: No such file or directory "
                         "(--temp-dir names another folder)\n");
    EXPECT_FALSE(app.Exists("vext.ini"));
}

// --temp-dir names a folder that is not there yet: it is made; one that cannot be made (a file is
// in the way, or /proc) refuses the run with a message.
TEST_F(PrivateFolderFixture, TempDirIsMadeOrRefused) {
    auto o = BurstRun();
    o.tempDir = temp.File("new/deeper/");
    o.reportCopy.reset();
    ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
    EXPECT_TRUE(temp.Exists("new/deeper/~vextout.htm"));

    temp.Write("in-the-way", "x");
    for (const std::string& folder : {temp.File("in-the-way"), std::string("/proc/tavrin")}) {
        SCOPED_TRACE(folder);
        o.tempDir = folder;
        std::ostringstream refusedErr;
        EXPECT_EQ(RunBatch(o, out, refusedErr), kBatchRefused);
        EXPECT_EQ(refusedErr.str().rfind("Cannot use " + folder + " as the temporary folder: ", 0),
                  0u)
            << refusedErr.str();
    }
}

// The executable without --temp-dir, as a user runs it.
TEST_F(PrivateFolderFixture, TheExecutableLeavesNothingBehind) {
    const std::string exe = std::string(TAVRIN_BIN_DIR) + "/tavrin-batch";
    const std::string cmd = "TMPDIR=" + systemTemp.Path() + " " + exe + " --app-dir " + app.Path() +
                            " --profiles " + kExample + "isolates_small.txt --st" +
                            " --run allele-freq --report " + temp.File("r.html") + " > " +
                            temp.File("out.txt") + " 2> " + temp.File("err.txt");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << temp.Read("err.txt");
    EXPECT_NE(temp.Read("r.html").find("<h3>Allele Frequencies</h3>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(systemTemp.Path()));
}

// The installed layout: bin/ holds a link to the program, whose own folder holds the libraries
// and the genetic code file and may not be written. The program finds its files through the link
// and keeps its settings in the user's configuration folder.
TEST_F(BatchFixture, TheInstalledLayoutFindsItsFilesThroughTheLink) {
    namespace fs = std::filesystem;
    TempDir prefix;
    const std::string appDir = prefix.File("lib/tavrin/");
    fs::create_directories(appDir);
    fs::create_directories(prefix.File("bin"));
    const std::vector<std::string> installed = {"StdGeneticCode.txt", "libdiagramlib.so",
                                                "libfounderlib.so", "tavrin-batch"};
    for (const auto& name : installed)
        if (name != "StdGeneticCode.txt")
            fs::copy_file(std::string(TAVRIN_BIN_DIR) + "/" + name, appDir + name);
    CopyGeneticCode(appDir);
    fs::create_symlink("../lib/tavrin/tavrin-batch", prefix.File("bin/tavrin-batch"));
    ReadOnlyFolder sealed(appDir);

    const std::string cmd = "XDG_CONFIG_HOME=" + temp.File("cfg") + " " +
                            prefix.File("bin/tavrin-batch") + " --temp-dir " + temp.Path() +
                            " --profiles " + kExample + "isolates_small.txt --st" +
                            " --run allele-freq --run burst --report " + temp.File("r.html") +
                            " > " + temp.File("out.txt") + " 2> " + temp.File("err.txt");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << temp.Read("err.txt");
    EXPECT_EQ(temp.Read("err.txt"), "");
    const std::string report = temp.Read("r.html");
    EXPECT_NE(report.find("<h3>Allele Frequencies</h3>"), std::string::npos);
    EXPECT_NE(report.find("<h3>BURST analysis</h3>"), std::string::npos);
    EXPECT_EQ(IniFile::IniGetValue(temp.File("cfg/tavrin/vext.ini"), "IncludeST", "Value", ""),
              "Yes");

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(appDir))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, installed);
    EXPECT_EQ(std::distance(fs::directory_iterator(prefix.File("bin")), fs::directory_iterator()),
              1);
}

// With only a single-locus file loaded, --select and --deselect take its sequence names (locus
// name and number, letter case ignored) and choose what the conversions write.
TEST_F(BatchFixture, SelectionBySequenceName) {
    const auto megaNames = [](const std::string& path) {
        std::vector<std::string> names;
        for (const auto& line : FileLines(path))
            if (line.starts_with("#") && line != "#MEGA")
                names.push_back(line.substr(1));
        return names;
    };
    struct Case {
        const char* name;
        std::vector<std::string> select;
        std::vector<std::string> deselect;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"select", {"gdh2", "GDH5", "Gdh200"}, {}, {"gdh2", "gdh5", "gdh200"}},
        {"select then deselect", {"gdh2", "gdh3", "gdh4"}, {"GDH3"}, {"gdh2", "gdh4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = Options();
        o.singleLocus.emplace("gdh", kExample + "gdh.fas");
        o.select = c.select;
        o.deselect = c.deselect;
        o.runs = {{"mega", {{"out", temp.File("gdh.meg")}}}};
        std::ostringstream caseErr;
        ASSERT_EQ(RunBatch(o, out, caseErr), kBatchDone) << caseErr.str();
        EXPECT_EQ(megaNames(temp.File("gdh.meg")), c.written);
    }

    auto deselect = Options();
    deselect.singleLocus.emplace("gdh", kExample + "gdh.fas");
    deselect.deselect = {"gdh1"};
    deselect.runs = {{"mega", {{"out", temp.File("all.meg")}}}};
    ASSERT_EQ(RunBatch(deselect, out, err), kBatchDone) << err.str();
    const auto names = megaNames(temp.File("all.meg"));
    ASSERT_EQ(names.size(), 199u);
    EXPECT_EQ(names.front(), "gdh2");

    for (const char* unknown : {"gdh0", "gdh201", "adk2", "gdh02"}) {
        SCOPED_TRACE(unknown);
        auto o = Options();
        o.singleLocus.emplace("gdh", kExample + "gdh.fas");
        o.select = {"gdh2", unknown};
        o.runs = {{"mega", {{"out", temp.File("none.meg")}}}};
        std::ostringstream unknownErr;
        EXPECT_EQ(RunBatch(o, out, unknownErr), kBatchRefused);
        EXPECT_EQ(unknownErr.str(), "Unknown sequence: \"" + std::string(unknown) +
                                        "\" is not a sequence of the single-locus file (gdh1 "
                                        "to gdh200)\n");
        EXPECT_FALSE(temp.Exists("none.meg"));
    }
}

// --select-where on a table with a heading and metadata: the isolates matching any condition are
// selected, then --deselect takes its names out; the report gives each profile's metadata.
TEST_F(BatchFixture, SelectionByFieldValue) {
    temp.Write("countries.txt", "id\tST\tabcZ\tadk\taroE\tfumC\tgdh\tpdhC\tpgm\tcountry\tyear\n"
                                "a\t1\t1\t1\t1\t1\t1\t1\t1\tUK\t1999\n"
                                "b\t1\t1\t1\t1\t1\t1\t1\t1\tFrance\t2001\n"
                                "c\t2\t2\t1\t1\t1\t1\t1\t1\tUK\t2003\n"
                                "d\t3\t3\t1\t1\t1\t1\t1\t1\tSpain\t1999\n"
                                "e\t3\t3\t1\t1\t1\t1\t1\t1\tuk\t2001\n");
    auto o = Options();
    o.profiles = temp.File("countries.txt");
    o.includeST = true;
    o.selectWhere = {{"Country", "UK"}, {"ST", "3"}};
    o.deselect = {"d"};
    o.runs = {{"profile-freq", {}}};
    ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
    const auto lines = FileLines(temp.File("~vextout.htm"));
    for (const char* line :
         {"<h4>3/5 strains selected </h4>",
          "<b><center>% of dataset</center></b></td><td><b><center>country</center></b></td>"
          "<td><b><center>year</center></b></td></tr>",
          "<td>1,1,1,1,1,1,1</td><td><center>1</center></td><td><center>33.33</center></td>"
          "<td><center>UK</center></td><td><center>1999</center></td></tr>",
          "<td>3,1,1,1,1,1,1</td><td><center>1</center></td><td><center>33.33</center></td>"
          "<td><center>uk</center></td><td><center>2001</center></td></tr>"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    auto unknown = o;
    unknown.selectWhere = {{"country", "UK"}, {"region", "EU"}};
    std::ostringstream unknownErr;
    EXPECT_EQ(RunBatch(unknown, out, unknownErr), kBatchRefused);
    EXPECT_EQ(unknownErr.str(),
              "Unknown field: \"region\" is neither ST, a locus nor a metadata column of the "
              "profile table (fields: ST, abcZ, adk, aroE, fumC, gdh, pdhC, pgm, country, year)\n");

    auto nothing = Options();
    nothing.selectWhere = {{"country", "UK"}};
    std::ostringstream nothingErr;
    EXPECT_EQ(RunBatch(nothing, out, nothingErr), kBatchRefused);
    EXPECT_EQ(nothingErr.str(), "--select-where needs a profile table (--profiles)\n");
}

// With a profile table loaded as well, the names are isolate names.
TEST_F(BatchFixture, WithProfilesTheNamesAreIsolates) {
    auto o = Options();
    o.profiles = kExample + "isolates_small.txt";
    o.includeST = true;
    o.singleLocus.emplace("gdh", kExample + "gdh.fas");
    o.select = {"nm0001", "NM0002"};
    o.runs = {{"mega", {{"out", temp.File("gdh.meg")}}}};
    ASSERT_EQ(RunBatch(o, out, err), kBatchDone) << err.str();
    // The allele selection is untouched: every sequence is written.
    EXPECT_NE(temp.Read("gdh.meg").find("#gdh200"), std::string::npos);

    auto sequenceName = o;
    sequenceName.select = {"gdh2"};
    std::ostringstream sequenceErr;
    EXPECT_EQ(RunBatch(sequenceName, out, sequenceErr), kBatchRefused);
    EXPECT_EQ(sequenceErr.str(), "Unknown isolate: \"gdh2\" is not in the profile table (with a "
                                 "profile table loaded, --select and --deselect take isolate "
                                 "names)\n");

    auto nothing = Options();
    nothing.select = {"gdh2"};
    std::ostringstream nothingErr;
    EXPECT_EQ(RunBatch(nothing, out, nothingErr), kBatchRefused);
    EXPECT_EQ(nothingErr.str(), "--select and --deselect need a profile table (--profiles) or a "
                                "single-locus file (--single-locus)\n");
}

} // namespace
