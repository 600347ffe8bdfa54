/*
 * Exercises LoadData's two ways of reading allele files into a Workspace: single-locus loads of
 * one file under a locus name, and multi-locus loads of one file per locus, with their messages,
 * log lines, stored file lists and MAFFT alignment of other lengths. Each test drives LoadData
 * through a RecordingFrontend, which records message boxes, questions, log lines, statuses,
 * progress and menu enabling, and compares those records and the Workspace's sequence members with
 * what is expected. Fixture files come from the test data folder or are written into a TempDir;
 * tests needing MAFFT or the published MLST data skip without them. Failed loads are compared with
 * a Workspace copy taken before the call.
 */
#include "input/LoadData.h"

#include "GzipText.h"
#include "MlstData.h"
#include "RecordingFrontend.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/TextLines.h"
#include "core/Workspace.h"
#include "input/AlignedFile.h"
#include "input/FastaReader.h"
#include "input/LoadProfiles.h"
#include "platform/ChildProcess.h"
#include "platform/GzipFile.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Fixture FASTA files, the bundled example files, and the published MLST data, which some tests
// skip without.
const std::string kData = std::string(TAVRIN_TEST_DATA) + "/input/";
const std::string kExamples = std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/";
const std::string kMlst = std::string(TAVRIN_MLST_DATA) + "/";

// The log line of a successful load, built as LoadData is expected to write it, including the two
// spaces after "loaded.".
std::string SuccessLine(const std::string& locus, const std::string& path, int n, int m) {
    return "Locus " + locus + "; File " + path + " successfully loaded.  " + std::to_string(n) +
           " sequences of " + std::to_string(m) + " bp length read.";
}

// What loading one file should end in: a message box after the log line that names its cause
// (none where the message says it all), or the success line of n sequences of m bases.
struct Outcome {
    std::optional<MessageBox> message;
    std::string cause;
    int n = 0;
    int m = 0;
};
// Success: no message box, and the log holds only the success line for n sequences of m bases.
Outcome Loads(int n, int m) {
    return {std::nullopt, "", n, m};
}
// Failure: the one message box expected, and the cause log line, or empty when nothing is logged.
Outcome Fails(MessageBox box, std::string cause = "") {
    return {std::move(box), std::move(cause), 0, 0};
}

class LoadDataTest : public ::testing::Test {
protected:
    // Each test gets its own ini file in its temp folder, so stored file lists do not carry over
    // between tests; one locus unless a test sets more.
    LoadDataTest() {
        ws.IniPath = dir.File("vext.ini");
        ws.CurrentSpecies = "Neisseria meningitidis";
        SetLoci(ws, {"abcZ"});
    }

    // On failure exactly one message box and a log of only the cause line, or nothing; on success
    // no message box and exactly the success line.
    void ExpectOutcome(const Outcome& expected, const std::string& path, bool loaded) {
        if (expected.message) {
            EXPECT_FALSE(loaded);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0], *expected.message);
            EXPECT_EQ(ui.log, expected.cause.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{expected.cause});
        } else {
            EXPECT_TRUE(loaded);
            // The streamed text is evaluated only when the expectation fails, that is when
            // messages[0] exists.
            EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].Text();
            EXPECT_EQ(ui.log,
                      std::vector<std::string>{SuccessLine("abcZ", path, expected.n, expected.m)});
        }
    }

    TempDir dir;
    Workspace ws;
    RecordingFrontend ui;
};

// Every fixture in both modes. Single-locus mode checks spaces and lengths only; multi-locus mode
// checks the bases too, over the first sequence's length, where a short allele is a wrong length
// and not an invalid base. A log line names the cause of a wrong length, and of an invalid base
// where the message alone points the wrong way (a character that does not show, a header line
// read as sequence).
TEST_F(LoadDataTest, MessagesForEachFileInBothModes) {
    using namespace Messages;
    struct Case {
        const char* file;
        Outcome single;
        Outcome multi;
    };
    // The empty name makes p return the fixture folder itself, which is expected to count as a
    // file that does not exist.
    const auto p = [](const char* file) { return kData + file; };
    const std::string lastHeader = ": the last line is a header line with no sequence after it";
    // tab.fas, invalid_base.fas, nul_in_sequence.fas and space_header.fas load in single-locus
    // mode because it checks no bases; space_header.fas there reads as one 18-base sequence with
    // the > inside it.
    const Case cases[] = {
        {"three.fas", Loads(3, 8), Loads(3, 8)},
        {"one.fas", Loads(1, 7), Loads(1, 7)},
        {"comment_before.fas", Loads(3, 8), Loads(3, 8)},
        {"lowercase.fas", Loads(2, 8), Loads(2, 8)},
        {"ends_on_header.fas",
         Fails(InvalidFastaFormat(p("ends_on_header.fas")), "ends_on_header.fas" + lastHeader),
         Fails(InvalidFastaFormat(p("ends_on_header.fas")), "ends_on_header.fas" + lastHeader)},
        {"spaces.fas",
         Fails(SpacesInSequences("abcZ"), "spaces.fas: allele 2 has a space at position 5"),
         Fails(SpacesInSequences("abcZ"), "spaces.fas: allele 2 has a space at position 5")},
        {"tab.fas", Loads(2, 8),
         Fails(InvalidBases(2, "abcZ", 5),
               "tab.fas: allele 2 has a tab at position 5, which most editors do not show")},
        {"invalid_base.fas", Loads(2, 8), Fails(InvalidBases(2, "abcZ", 5))},
        {"nul_in_sequence.fas", Loads(2, 8),
         Fails(InvalidBases(1, "abcZ", 1),
               "nul_in_sequence.fas: allele 1 has a NUL byte at position 1, which most editors "
               "do not show")},
        {"short.fas",
         Fails(SequencesWrongLength("abcZ3"), "short.fas: allele 3 is 6 bases long, allele 1 is 8"),
         Fails(SequencesWrongLength("abcZ3"),
               "short.fas: allele 3 is 6 bases long, allele 1 is 8")},
        {"long.fas",
         Fails(SequencesWrongLength("abcZ2"), "long.fas: allele 2 is 10 bases long, allele 1 is 8"),
         Fails(SequencesWrongLength("abcZ2"),
               "long.fas: allele 2 is 10 bases long, allele 1 is 8")},
        {"space_header.fas", Loads(1, 18),
         Fails(InvalidBases(1, "abcZ", 9),
               "space_header.fas: allele 1 has \">\" at position 9: a header line that does not "
               "start with \">\" is read as sequence")},
        {"no_header.fas", Fails(InvalidFastaNoSequences(p("no_header.fas"))),
         Fails(InvalidFastaNoSequences(p("no_header.fas")))},
        {"empty.fas", Fails(InvalidFastaNoSequences(p("empty.fas"))),
         Fails(InvalidFastaNoSequences(p("empty.fas")))},
        {"binary.fas", Fails(InvalidFastaNoSequences(p("binary.fas"))),
         Fails(InvalidFastaNoSequences(p("binary.fas")))},
        {"missing.fas", Fails(FileDoesNotExist(p("missing.fas"))),
         Fails(FileDoesNotExist(p("missing.fas")))},
        {"", Fails(FileDoesNotExist(p(""))), Fails(FileDoesNotExist(p("")))}, // a folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = p(c.file);
        {
            SCOPED_TRACE("single-locus");
            // A fresh frontend per mode, so each outcome sees only its own messages and log.
            ui = RecordingFrontend();
            ExpectOutcome(c.single, path, LoadData::LoadSingleLocus(ws, ui, path, "abcZ"));
        }
        {
            SCOPED_TRACE("multi-locus");
            ui = RecordingFrontend();
            ExpectOutcome(c.multi, path, LoadData::LoadMultiLocus(ws, ui, {path}));
            // After a load the status line is cleared or never set and progress is back at 0, on
            // failure as well as on success.
            EXPECT_TRUE(ui.statuses.empty() || ui.statuses.back().empty());
            EXPECT_EQ(ui.progress, 0);
        }
    }
}

// The cause lines of characters and lengths that no fixture file holds: the first sequence as
// the odd one out, an empty allele, a one-base allele, control characters and bytes beyond
// ASCII, and a printable character that needs no line.
TEST_F(LoadDataTest, CauseLinesNameWhatTheFileHolds) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string text;
        MessageBox message;
        std::string cause;
    };
    // The length cause names the allele that differs from the first one: in "first allele short"
    // allele 2 (8) is named against allele 1 (7). "one base" takes the singular; control
    // characters and bytes above 127 are given in decimal, 195 being the first byte of the
    // two-byte sequence; a gap character gets no cause line.
    const Case cases[] = {
        {"first allele short", ">1\nGATCGAT\n>2\nGATCGATC\n",
         Messages::SequencesWrongLength("abcZ2"), "c.fas: allele 2 is 8 bases long, allele 1 is 7"},
        {"empty allele", ">1\nGATC\n>2\n>3\nGATC\n", Messages::SequencesWrongLength("abcZ2"),
         "c.fas: allele 2 is 0 bases long, allele 1 is 4"},
        {"one base", ">1\nGATC\n>2\nG\n", Messages::SequencesWrongLength("abcZ2"),
         "c.fas: allele 2 is 1 base long, allele 1 is 4"},
        {"control character", ">1\nGA\x01TC\n", Messages::InvalidBases(1, "abcZ", 3),
         "c.fas: allele 1 has the control character 1 at position 3, which most editors do not "
         "show"},
        {"delete character", ">1\nGATC\x7F\n>2\nGATCG\n", Messages::InvalidBases(1, "abcZ", 5),
         "c.fas: allele 1 has the control character 127 at position 5, which most editors do "
         "not show"},
        {"non-ASCII byte",
         ">1\nGATC\n>2\nGA\xC3\x89"
         "C\n",
         Messages::InvalidBases(2, "abcZ", 3),
         "c.fas: allele 2 has the non-ASCII byte 195 at position 3, which most editors do not "
         "show"},
        {"gap", ">1\nGATC\n>2\nGA-C\n", Messages::InvalidBases(2, "abcZ", 3), ""},
        {"header after text", ">1\nGATC>2\n", Messages::InvalidBases(1, "abcZ", 5),
         "c.fas: allele 1 has \">\" at position 5: a header line that does not start with \">\" "
         "is read as sequence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same c.fas, so every cause line starts with that name.
        dir.Write("c.fas", c.text);
        ui = RecordingFrontend();
        EXPECT_FALSE(LoadData::LoadMultiLocus(ws, ui, {dir.File("c.fas")}));
        EXPECT_EQ(ui.messages, std::vector<MessageBox>{c.message});
        EXPECT_EQ(ui.log,
                  c.cause.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.cause});
    }
}

// A file saved with a UTF-8 byte order mark keeps its first header, so no allele takes the
// number of the one before it.
TEST_F(LoadDataTest, AByteOrderMarkDoesNotHideTheFirstAllele) {
    dir.Write("bom.fas", "\xEF\xBB\xBF>abcZ_1\r\nGATC\r\n>abcZ_2\r\nGGCC\r\n");
    ASSERT_TRUE(LoadData::LoadMultiLocus(ws, ui, {dir.File("bom.fas")}));
    EXPECT_EQ(ws.LocusNumSeqs(1), 2);
    EXPECT_EQ(ws.Seq(1, 1), "GATC");
    EXPECT_EQ(ws.Seq(1, 2), "GGCC");
}

// Files as databases publish them: gzip-compressed (told by the first bytes, not the name) and
// named .tfa. Each loads as its plain text does, in both modes; gzip data that does not
// uncompress is not a FASTA file.
TEST_F(LoadDataTest, ReadsGzipCompressedAndTfaFiles) {
    std::string plain;
    ASSERT_TRUE(ReadWholeFile(kData + "three.fas", plain));
    const std::string gz = GzipText(plain);
    struct Case {
        const char* file;
        std::string bytes;
        bool loads;
    };
    // renamed.fas holds gzip bytes under a plain name and still loads; cut.tfa.gz keeps half the
    // compressed bytes and cannot uncompress.
    const Case cases[] = {
        {"abcZ.tfa", plain, true},
        {"abcZ.tfa.gz", gz, true},
        {"abcZ.fas.gz", gz, true},
        {"abcZ.fasta.gz", gz, true},
        {"abcZ.fasta", plain, true},
        {"renamed.fas", gz, true},
        {"cut.tfa.gz", gz.substr(0, gz.size() / 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dir.Write(c.file, c.bytes);
        const std::string path = dir.File(c.file);
        const Outcome expected =
            c.loads ? Loads(3, 8)
                    : Fails(Messages::InvalidFastaFormat(path),
                            std::string(c.file) +
                                ": the gzip data is damaged or cut short and does not uncompress");
        ui = RecordingFrontend();
        ExpectOutcome(expected, path, LoadData::LoadSingleLocus(ws, ui, path, "abcZ"));
        ui = RecordingFrontend();
        ExpectOutcome(expected, path, LoadData::LoadMultiLocus(ws, ui, {path}));
        // The counting helpers read gzip the same way and give 0 for data that does not
        // uncompress.
        EXPECT_EQ(LoadData::CountSequences(path), c.loads ? 3 : 0);
        EXPECT_EQ(LoadData::SequenceLength(path), c.loads ? 8 : 0);
        if (c.loads) {
            EXPECT_EQ(ws.Seq(1, 1), "GATCGATC");
            // The single-locus load after the multi-locus one leaves both data sets with the same
            // alleles.
            EXPECT_EQ(ws.SingleSeq(3), ws.Seq(1, 3));
        }
    }
}

// Declared here because HeaderNumbersAreAlleleNumbers uses it before its definition further down.
void ExpectSameSequences(const Workspace& actual, const Workspace& expected);

// Files whose every header ends in a number: that number is the allele number, gaps allowed
// ("" where the file has no such allele), and counts reach the highest number. Messages and log
// lines name alleles by their numbers. Files where not every header has one keep the position.
TEST_F(LoadDataTest, HeaderNumbersAreAlleleNumbers) {
    using namespace Messages;
    struct Loaded {
        int highest;
        std::vector<std::pair<int, std::string>> alleles; // number, sequence ("" absent)
    };
    struct Case {
        const char* name;
        std::string text;
        std::optional<Loaded> loaded; // otherwise fails with message (and cause)
        std::optional<MessageBox> message;
        std::string cause;
    };
    const std::string path = dir.File("c.tfa");
    // "allele 3 missing" has highest number 5 but four records, so counts reach 5 while the
    // success line says 4 sequences; "abcZ_02 " is 2 despite the zero and the trailing space; one
    // header without a number sends the whole file to numbering by position.
    const Case cases[] = {
        {"allele 3 missing", ">abcZ_1\nGATC\n>abcZ_2\nGGCC\n>abcZ_4\nTTAA\n>abcZ_5\nAAAA\n",
         Loaded{5, {{1, "GATC"}, {2, "GGCC"}, {3, ""}, {4, "TTAA"}, {5, "AAAA"}}}, std::nullopt,
         ""},
        {"out of order, every style", ">abcZ3\nTTAA\n>1\nGATC\n>abcZ_02 \nGGCC\n",
         Loaded{3, {{1, "GATC"}, {2, "GGCC"}, {3, "TTAA"}}}, std::nullopt, ""},
        {"only some numbered: by position", ">abcZ_1\nGATC\n>other\nGGCC\n>abcZ_7\nTTAA\n",
         Loaded{3, {{1, "GATC"}, {2, "GGCC"}, {3, "TTAA"}}}, std::nullopt, ""},
        {"duplicate number", ">abcZ_1\nGATC\n>abcZ_2\nGGCC\n>abcZ_2\nTTAA\n", std::nullopt,
         DuplicateAlleleNumber(path, "2"), ""},
        {"number zero", ">abcZ_0\nGATC\n", std::nullopt, AlleleNumberOutOfRange(path, "0"), ""},
        {"number too large", ">abcZ_1\nGATC\n>abcZ_40000\nGATC\n", std::nullopt,
         AlleleNumberOutOfRange(path, "40000"), ""},
        {"short allele named by number", ">abcZ_3\nGATC\n>abcZ_9\nGAT\n", std::nullopt,
         SequencesWrongLength("abcZ9"), "c.tfa: allele 9 is 3 bases long, allele 3 is 4"},
        {"long allele named by number", ">abcZ_3\nGATC\n>abcZ_9\nGATCC\n", std::nullopt,
         SequencesWrongLength("abcZ9"), "c.tfa: allele 9 is 5 bases long, allele 3 is 4"},
        {"invalid base named by number", ">abcZ_3\nGATC\n>abcZ_9\nGANC\n", std::nullopt,
         InvalidBases(9, "abcZ", 3), ""},
        {"space named by number", ">abcZ_3\nGATC\n>abcZ_9\nGA C\n", std::nullopt,
         SpacesInSequences("abcZ"), "c.tfa: allele 9 has a space at position 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("c.tfa", c.text);
        // Copy taken before each case, so a failed case can be checked against it member by
        // member.
        const Workspace before = ws;
        ui = RecordingFrontend();
        const bool multi = LoadData::LoadMultiLocus(ws, ui, {path});
        if (!c.loaded) {
            EXPECT_FALSE(multi);
            EXPECT_EQ(ui.messages, std::vector<MessageBox>{*c.message});
            EXPECT_EQ(ui.log, c.cause.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.cause});
            ExpectSameSequences(ws, before);
            continue;
        }
        ASSERT_TRUE(multi) << ui.messages.at(0).Text();
        RecordingFrontend singleUi;
        // The single-locus load of the same file must agree with the multi-locus one on counts and
        // on absent alleles.
        ASSERT_TRUE(LoadData::LoadSingleLocus(ws, singleUi, path, "abcZ"))
            << singleUi.messages.at(0).Text();
        EXPECT_EQ(ws.LocusNumSeqs(1), c.loaded->highest);
        EXPECT_EQ(ws.MaxNumSeqs, c.loaded->highest);
        EXPECT_EQ(ws.SingleNumSeqs, c.loaded->highest);
        EXPECT_EQ(ws.HighestSeqAllele(1), c.loaded->highest);
        int present = 0;
        for (const auto& [number, seq] : c.loaded->alleles) {
            EXPECT_EQ(ws.Seq(1, number), seq) << number;
            EXPECT_EQ(ws.SingleSeq(number), seq) << number;
            // An absent allele is left unselected, a present one selected.
            EXPECT_EQ(ws.SingleAlleleSelected(number), !seq.empty()) << number;
            present += seq.empty() ? 0 : 1;
        }
        // present counts only non-empty alleles, each 4 bases long in every loading case.
        EXPECT_EQ(ui.log, std::vector<std::string>{SuccessLine("abcZ", path, present, 4)});
    }
}

// An isolate whose allele the file leaves out gets one message naming isolate, locus and allele
// from every analysis' check; alleles the file holds pass.
TEST_F(LoadDataTest, AnIsolateWithAnAbsentAlleleIsNamed) {
    SetLoci(ws, {"abcZ", "adk"});
    // abcZ is numbered 1, 2 and 4 by header and adk holds two alleles by position, so abcZ 3 and
    // adk 3 are absent.
    dir.Write("abcZ.tfa.gz", GzipText(">abcZ_1\nGATC\n>abcZ_2\nGGCC\n>abcZ_4\nTTAA\n"));
    dir.Write("adk.fas", ">a\nGGGG\n>b\nCCCC\n");
    ASSERT_TRUE(LoadData::LoadMultiLocus(ws, ui, {dir.File("abcZ.tfa.gz"), dir.File("adk.fas")}));
    // Both isolates use only alleles the files hold, so the check passes.
    SetProfiles(ws, {{"NM1", 0, {1, 2}}, {"NM2", 0, {4, 1}}}, false);
    EXPECT_TRUE(LoadProfiles::CheckProfSeqs(ws, ui));
    SetProfiles(ws, {{"NM1", 0, {1, 2}}, {"NM2", 0, {3, 1}}, {"NM3", 0, {3, 2}}}, false);
    ui = RecordingFrontend();
    EXPECT_FALSE(LoadProfiles::CheckProfSeqs(ws, ui));
    EXPECT_EQ(ui.messages,
              std::vector<MessageBox>{Messages::AlleleSequenceMissing("NM2", "abcZ", 3)});
    // Beyond the highest number the locus-wide message of the profiles stays first.
    SetProfiles(ws, {{"NM1", 0, {3, 3}}}, false);
    ui = RecordingFrontend();
    EXPECT_FALSE(LoadProfiles::CheckProfSeqs(ws, ui));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequenceMissing("adk")});
}

TEST_F(LoadDataTest, SingleLocusFillsTheDataSet) {
    // Mixed-case bases are stored as written.
    const std::string path = kData + "lowercase.fas";
    ASSERT_TRUE(LoadData::LoadSingleLocus(ws, ui, path, "gdh"));
    EXPECT_EQ(ws.SingleNumSeqs, 2);
    EXPECT_EQ(ws.SingleSeqLength, 8);
    EXPECT_EQ(ws.SingleSeq(1), "gatcgatc");
    EXPECT_EQ(ws.SingleSeq(2), "GaTcGaTc");
    EXPECT_EQ(ws.SingleAlleleSelected.Size(), 2);
    EXPECT_TRUE(ws.SingleAlleleSelected(1) && ws.SingleAlleleSelected(2));
    EXPECT_EQ(ws.SingleLocusName, "gdh");
    EXPECT_EQ(ui.log, std::vector<std::string>{SuccessLine("gdh", path, 2, 8)});
}

// Everything a sequence load may change, compared member by member.
void ExpectSameSequences(const Workspace& actual, const Workspace& expected) {
    EXPECT_EQ(actual.SequencesLoaded, expected.SequencesLoaded);
    EXPECT_EQ(actual.MaxNumSeqs, expected.MaxNumSeqs);
    EXPECT_EQ(actual.MaxSeqLength, expected.MaxSeqLength);
    ASSERT_EQ(actual.Seq.Rows(), expected.Seq.Rows());
    ASSERT_EQ(actual.Seq.Cols(), expected.Seq.Cols());
    for (long l = 1; l <= expected.Seq.Rows(); ++l)
        for (long a = 1; a <= expected.Seq.Cols(); ++a)
            EXPECT_EQ(actual.Seq(l, a), expected.Seq(l, a)) << l << "," << a;
    // Compares two containers element by element, lengths included.
    const auto same = [](const auto& x, const auto& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    };
    EXPECT_TRUE(same(actual.LocusNumSeqs, expected.LocusNumSeqs));
    EXPECT_TRUE(same(actual.LocusSeqLength, expected.LocusSeqLength));
    EXPECT_TRUE(same(actual.ReadingFrame, expected.ReadingFrame));
    EXPECT_EQ(actual.SingleLocusLoaded, expected.SingleLocusLoaded);
    EXPECT_EQ(actual.SingleLocusName, expected.SingleLocusName);
    EXPECT_EQ(actual.SingleSeqFileName, expected.SingleSeqFileName);
    EXPECT_EQ(actual.SingleNumSeqs, expected.SingleNumSeqs);
    EXPECT_EQ(actual.SingleSeqLength, expected.SingleSeqLength);
    EXPECT_TRUE(same(actual.SingleSeq, expected.SingleSeq));
    EXPECT_TRUE(same(actual.SingleAlleleSelected, expected.SingleAlleleSelected));
}

// A load that fails on the first, a middle or the last file, in any of its checks, leaves the
// data set (sequences, counts, lengths, the frames the user set, the loaded flags, the
// single-locus file) and the stored file list as they were, and no locus is said to be loaded.
TEST_F(LoadDataTest, FailedMultiLocusLoadChangesNothing) {
    // A successful multi-locus and single-locus load and a frame set by hand fill every member
    // that ExpectSameSequences compares, so a failed load that touched any of them would show.
    SetLoci(ws, {"abcZ", "adk", "aroE"});
    dir.Write("adk.fas", ">1\nGGGGGGGGGGGG\n>2\nAAAAAAAAAAAA\n");
    const std::vector<std::string> good = {kData + "three.fas", dir.File("adk.fas"),
                                           kData + "one.fas"};
    ASSERT_TRUE(LoadData::LoadSequenceFiles(ws, ui, good));
    ASSERT_EQ(LoadData::LoadSingleLocusFile(ws, ui, kData + "lowercase.fas", "gdh"),
              LoadData::SingleLocusOutcome::Loaded);
    ws.ReadingFrame(2) = 3; // as the reading-frame dialog leaves them
    const std::string stored = IniFile::IniGetValue(ws.IniPath, "Files", ws.CurrentSpecies, "");
    ASSERT_EQ(stored, LoadData::FileList(good));
    const Workspace before = ws;

    struct Case {
        const char* name;
        std::vector<std::string> files;
        MessageBox message;
    };
    const std::string t = kData + "three.fas";
    const std::string o = kData + "one.fas";
    // Each message names the locus of the failing file's slot: short.fas in the second slot is
    // adk3, long.fas in the third is aroE2.
    const Case cases[] = {
        {"first file missing",
         {kData + "gone.fas", t, o},
         Messages::FileDoesNotExist(kData + "gone.fas")},
        {"middle file empty",
         {t, kData + "empty.fas", o},
         Messages::InvalidFastaNoSequences(kData + "empty.fas")},
        {"last file not chosen", {t, o, "Please Select Filename"}, Messages::FilenameMissing()},
        {"first file bad base",
         {kData + "invalid_base.fas", t, o},
         Messages::InvalidBases(2, "abcZ", 5)},
        {"middle file short", {t, kData + "short.fas", o}, Messages::SequencesWrongLength("adk3")},
        {"last file long", {t, o, kData + "long.fas"}, Messages::SequencesWrongLength("aroE2")},
        {"last file spaces", {t, t, kData + "spaces.fas"}, Messages::SpacesInSequences("aroE")},
        {"last file ends on header",
         {t, t, kData + "ends_on_header.fas"},
         Messages::InvalidFastaFormat(kData + "ends_on_header.fas")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrontend caseUi;
        EXPECT_FALSE(LoadData::LoadSequenceFiles(ws, caseUi, c.files));
        EXPECT_EQ(caseUi.messages, std::vector<MessageBox>{c.message});
        // No line may claim success, not even for files checked before the failing one.
        for (const auto& line : caseUi.log)
            EXPECT_EQ(line.find("successfully loaded"), std::string::npos) << line;
        ExpectSameSequences(ws, before);
        // The stored list stays as it was after each failed load.
        EXPECT_EQ(IniFile::IniGetValue(ws.IniPath, "Files", ws.CurrentSpecies, ""), stored);
        EXPECT_TRUE(caseUi.statuses.empty() || caseUi.statuses.back().empty());
        EXPECT_EQ(caseUi.progress, 0);
    }

    // Nothing loaded before: a failure leaves nothing loaded and nothing stored.
    Workspace fresh;
    fresh.IniPath = dir.File("fresh.ini");
    fresh.CurrentSpecies = ws.CurrentSpecies;
    SetLoci(fresh, {"abcZ", "adk", "aroE"});
    RecordingFrontend freshUi;
    EXPECT_FALSE(LoadData::LoadSequenceFiles(fresh, freshUi, {t, t, kData + "long.fas"}));
    EXPECT_FALSE(fresh.SequencesLoaded);
    EXPECT_EQ(fresh.Seq.Rows(), 0);
    // A failed first load creates no ini file.
    EXPECT_FALSE(std::filesystem::exists(fresh.IniPath));
}

TEST_F(LoadDataTest, FailedSingleLocusLoadChangesNothing) {
    SetLoci(ws, {"abcZ", "adk"});
    ASSERT_TRUE(LoadData::LoadSequenceFiles(ws, ui, {kData + "three.fas", kData + "one.fas"}));
    ASSERT_EQ(LoadData::LoadSingleLocusFile(ws, ui, kData + "three.fas", "gdh"),
              LoadData::SingleLocusOutcome::Loaded);
    ws.SingleAlleleSelected(2) = false; // as the allele selection leaves it
    const Workspace before = ws;

    struct Case {
        const char* name;
        std::string file;
        std::string locus;
        LoadData::SingleLocusOutcome outcome;
        std::vector<std::string> titles;
    };
    using LoadData::SingleLocusOutcome;
    // NameMissing opens no message box; every refusal shows one box with the given title. long.fas
    // is refused because its allele 2 (10 bases) differs from allele 1 (8).
    const Case cases[] = {
        {"no name", kData + "one.fas", "", SingleLocusOutcome::NameMissing, {}},
        {"name too long",
         kData + "one.fas",
         "abcdefghi",
         SingleLocusOutcome::Refused,
         {"Locus name too long!"}},
        {"missing file",
         kData + "gone.fas",
         "pgm",
         SingleLocusOutcome::Refused,
         {"File does not exist!"}},
        {"empty file",
         kData + "empty.fas",
         "pgm",
         SingleLocusOutcome::Refused,
         {"Invalid FASTA file!"}},
        {"ends on header",
         kData + "ends_on_header.fas",
         "pgm",
         SingleLocusOutcome::Refused,
         {"Invalid FASTA file!"}},
        {"spaces",
         kData + "spaces.fas",
         "pgm",
         SingleLocusOutcome::Refused,
         {"Spaces in sequences"}},
        {"first allele of another length",
         kData + "long.fas",
         "pgm",
         SingleLocusOutcome::Refused,
         {"Sequences are wrong length"}},
        {"last allele short",
         kData + "short.fas",
         "pgm",
         SingleLocusOutcome::Refused,
         {"Sequences are wrong length"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrontend caseUi;
        EXPECT_EQ(LoadData::LoadSingleLocusFile(ws, caseUi, c.file, c.locus), c.outcome);
        EXPECT_EQ(caseUi.Titles(), c.titles);
        for (const auto& line : caseUi.log)
            EXPECT_EQ(line.find("successfully loaded"), std::string::npos) << line;
        ExpectSameSequences(ws, before);
    }
}

TEST_F(LoadDataTest, AcceptsEveryLineEnd) {
    // A blank line between records is accepted in every line-end style, and CountSequences and
    // SequenceLength read the same files alike.
    const std::string lf = ">a\nGATC\n\n>b\nGG\nCC\n";
    const std::vector<std::pair<const char*, std::string>> variants = {
        {"lf.fas", lf},
        {"crlf.fas", ">a\r\nGATC\r\n\r\n>b\r\nGG\r\nCC\r\n"},
        {"cr.fas", ">a\rGATC\r\r>b\rGG\rCC\r"},
        {"noend.fas", ">a\nGATC\n\n>b\nGG\nCC"},
    };
    for (const auto& [name, text] : variants) {
        SCOPED_TRACE(name);
        dir.Write(name, text);
        ui = RecordingFrontend();
        ASSERT_TRUE(LoadData::LoadMultiLocus(ws, ui, {dir.File(name)}));
        EXPECT_EQ(ws.Seq(1, 1), "GATC");
        EXPECT_EQ(ws.Seq(1, 2), "GGCC");
        EXPECT_EQ(LoadData::CountSequences(dir.File(name)), 2);
        EXPECT_EQ(LoadData::SequenceLength(dir.File(name)), 4);
    }
}

// Counts and lengths are 16-bit: larger files are refused with a message, never overflowed.
TEST_F(LoadDataTest, RefusesFilesBeyondSixteenBitCounts) {
    std::string many;
    // 32768 one-base records; many.substr(4) drops the first four-character record, leaving 32767,
    // the highest count accepted.
    for (int i = 0; i < 32768; ++i)
        many += ">\nA\n";
    dir.Write("many.fas", many);
    dir.Write("max.fas", many.substr(4));
    // 32768 bases is one too many whether the long sequence comes first or later; longest.fas
    // holds 32767.
    const std::string longSeq(32768, 'G');
    dir.Write("long_first.fas", ">a\n" + longSeq + "\n>b\nGATC\n");
    dir.Write("long_later.fas", ">a\nGATC\n>b\n" + longSeq + "\n");
    dir.Write("longest.fas", ">a\n" + longSeq.substr(1) + "\n");

    struct Case {
        const char* file;
        std::optional<MessageBox> message;
    };
    const Case cases[] = {
        {"many.fas", Messages::TooManySequences(dir.File("many.fas"))},
        {"max.fas", std::nullopt},
        {"long_first.fas", Messages::SequenceTooLong(dir.File("long_first.fas"))},
        {"long_later.fas", Messages::SequenceTooLong(dir.File("long_later.fas"))},
        {"longest.fas", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Both modes apply the same limits and give the same messages.
        for (const bool multi : {false, true}) {
            ui = RecordingFrontend();
            const bool ok = multi ? LoadData::LoadMultiLocus(ws, ui, {dir.File(c.file)})
                                  : LoadData::LoadSingleLocus(ws, ui, dir.File(c.file), "abcZ");
            EXPECT_EQ(ok, !c.message);
            if (c.message) {
                ASSERT_EQ(ui.messages.size(), 1u);
                EXPECT_EQ(ui.messages[0], *c.message);
            }
        }
    }
    ASSERT_TRUE(LoadData::LoadSingleLocus(ws, ui, dir.File("max.fas"), "abcZ"));
    EXPECT_EQ(ws.SingleNumSeqs, 32767);
    ASSERT_TRUE(LoadData::LoadMultiLocus(ws, ui, {dir.File("longest.fas")}));
    EXPECT_EQ(ws.MaxSeqLength, 32767);
}

TEST_F(LoadDataTest, MultiLocusFillsEveryLocus) {
    SetLoci(ws, {"abcZ", "adk", "aroE"});
    // The frames are expected back at 1 after the load, whatever this resize left in them.
    ws.ReadingFrame.Resize(3, 2);
    dir.Write("adk.fas",
              ">1\nGGGGGGGGGGGG\n>2\nAAAAAAAAAAAA\n>3\nGGGGGGGGGGGG\n>4\nCCCCCCCCCCCC\n");
    const std::vector<std::string> files = {kData + "three.fas", dir.File("adk.fas"),
                                            kData + "one.fas"};
    ASSERT_TRUE(LoadData::LoadMultiLocus(ws, ui, files));
    // MaxNumSeqs and MaxSeqLength take the largest count (adk's 4) and length (adk's 12); a locus
    // with fewer alleles reads empty beyond its count.
    EXPECT_EQ(ws.MaxNumSeqs, 4);
    EXPECT_EQ(ws.MaxSeqLength, 12);
    EXPECT_EQ(ws.LocusNumSeqs(1), 3);
    EXPECT_EQ(ws.LocusNumSeqs(2), 4);
    EXPECT_EQ(ws.LocusSeqLength(3), 7);
    EXPECT_EQ(ws.Seq(1, 4), "");
    EXPECT_EQ(ws.Seq(2, 4), "CCCCCCCCCCCC");
    EXPECT_EQ(ws.Seq(3, 1), "GATTACA");
    EXPECT_EQ(ws.Seq(3, 2), "");
    for (long l = 1; l <= 3; ++l)
        EXPECT_EQ(ws.ReadingFrame(l), 1);
    EXPECT_EQ(ui.log, (std::vector<std::string>{SuccessLine("abcZ", files[0], 3, 8),
                                                SuccessLine("adk", files[1], 4, 12),
                                                SuccessLine("aroE", files[2], 1, 7)}));
    EXPECT_EQ(ui.progressMax, 2);
}

// Alleles of other lengths: refused without alignment, as always; with Ask, the answer decides;
// with Auto, aligned without a question. The allele with an inserted codon loses it.
TEST_F(LoadDataTest, OtherLengthsAlignedWhenAskedOrAnswered) {
    const std::string reference = "ATGGCTAAAGAATGGCGTCATTTCGACCCG";
    const std::string inserted = "ATGGCTAAAGAATGGTACCGTCATTTCGACCCG";
    // Alleles 1, 2 and 4 by header: allele 2 has the inserted TAC codon (33 bases), allele 3 is
    // absent.
    dir.Write("abcZ.fas", ">abcZ_1\n" + reference + "\n>abcZ_2\n" + inserted + "\n>abcZ_4\n" +
                              reference + "\n");
    // MAFFT's temporary files go into the test folder.
    ws.TempPath = dir.Path();
    const std::string path = dir.File("abcZ.fas");
    struct Case {
        const char* name;
        LoadData::AlignLengths align;
        bool answer;
        bool asked;
        bool loads;
    };
    const Case cases[] = {
        {"Never", LoadData::AlignLengths::Never, true, false, false},
        {"AskedNo", LoadData::AlignLengths::Ask, false, true, false},
        {"AskedYes", LoadData::AlignLengths::Ask, true, true, true},
        {"Auto", LoadData::AlignLengths::Auto, false, false, true},
    };
    // Only the loading cases need MAFFT; the refusing cases run without it.
    const bool mafft = ChildProcess::FindProgram("mafft").has_value();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.loads && !mafft) {
            std::cerr << "SKIPPED " << c.name
                      << ": mafft (Debian package mafft) is not installed\n";
            continue;
        }
        RecordingFrontend answering;
        answering.answer = c.answer;
        const bool loaded = LoadData::LoadMultiLocus(ws, answering, {path}, c.align);
        EXPECT_EQ(loaded, c.loads);
        // Only Ask puts the question, naming the locus and the count of alleles of other length,
        // here 1.
        EXPECT_EQ(answering.questions,
                  c.asked ? std::vector<MessageBox>{Messages::AlignOtherLengths("abcZ", 1)}
                          : std::vector<MessageBox>{});
        if (!c.loads) {
            ASSERT_EQ(answering.messages.size(), 1u);
            EXPECT_EQ(answering.messages[0], Messages::SequencesWrongLength("abcZ2"));
            continue;
        }
        EXPECT_TRUE(answering.messages.empty());
        // Allele 2 comes back as the reference once its inserted codon column is removed; absent
        // allele 3 stays empty.
        EXPECT_EQ(ws.Seq(1, 2), reference);
        EXPECT_EQ(ws.Seq(1, 3), "");
        EXPECT_EQ(answering.log.back(), SuccessLine("abcZ", path, 3, 30));
    }
    EXPECT_EQ(Messages::AlignOtherLengths("abcZ", 24).lines,
              std::vector<std::string>{
                  "abcZ: 24 alleles of other lengths. Align them and remove gap columns?"});
}

TEST(AlignedFileTest, NamedAfterItsSourceBesideItOrInTheGivenFolder) {
    // The source's extension, .tfa.gz included, is replaced by .aligned.fas; an empty folder keeps
    // the source's folder, a given folder replaces it.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/data/abcZ.tfa.gz", "", "/data/abcZ.aligned.fas"},
        {"/data/abcZ.fas", "", "/data/abcZ.aligned.fas"},
        {"adk.fasta", "", "adk.aligned.fas"},
        {"/data/pgm.tfa", "/home/u/.config/tavrin/aligned/",
         "/home/u/.config/tavrin/aligned/pgm.aligned.fas"},
    };
    for (const auto& [source, folder, expected] : cases)
        EXPECT_EQ(AlignedFile::PathFor(source, folder), expected) << source;
}

// Aligning writes the aligned alleles beside the file; the next load reads them back instead of
// running MAFFT while the file is unchanged, and aligns again once the file is newer or the
// aligned file holds an allele the file does not. The allele whose length shifts the frame is
// left out either way.
TEST_F(LoadDataTest, AlignedFileKeptBesideItsSourceAndReadBackWhileCurrent) {
    if (!ChildProcess::FindProgram("mafft"))
        GTEST_SKIP() << "mafft (Debian package mafft) is not installed";
    const std::string reference = "ATGGCTAAAGAATGGCGTCATTTCGACCCG";
    const std::string inserted = "ATGGCTAAAGAATGGTACCGTCATTTCGACCCG";
    // Allele 3 is the reference plus one base (31), a frame shift that is left out; allele 2
    // carries the inserted codon and is aligned.
    dir.Write("abcZ.fas", ">abcZ_1\n" + reference + "\n>abcZ_2\n" + inserted + "\n>abcZ_3\n" +
                              reference + "A\n>abcZ_4\n" + reference + "\n");
    ws.TempPath = dir.Path();
    ws.ConfigPath = dir.File("config/");
    const std::string source = dir.File("abcZ.fas");
    const std::string aligned = dir.File("abcZ.aligned.fas");
    // Every load must end with the same sequences whether it aligns or reads back, and it returns
    // the single alignment note.
    const auto load = [&](RecordingFrontend& frontend) {
        std::vector<LoadData::LocusAlignment> notes;
        EXPECT_TRUE(LoadData::LoadSequenceFiles(ws, frontend, {source},
                                                LoadData::AlignLengths::Auto, &notes));
        EXPECT_EQ(notes.size(), 1u);
        EXPECT_EQ(ws.Seq(1, 2), reference);
        EXPECT_EQ(ws.Seq(1, 3), "");
        EXPECT_EQ(ws.LeftOutAlleles(1), std::vector<int>{3});
        return notes.empty() ? LoadData::LocusAlignment{} : notes.front();
    };
    const auto readBack = [&](const RecordingFrontend& frontend) {
        return std::count(frontend.log.begin(), frontend.log.end(),
                          "abcZ: aligned alleles read from " + aligned) == 1;
    };

    RecordingFrontend first;
    const auto made = load(first);
    EXPECT_FALSE(made.reused);
    EXPECT_EQ(made.alignedFile, aligned);
    EXPECT_EQ(made.aligned, 1);
    EXPECT_EQ(made.leftOut, std::vector<long>{3});
    EXPECT_FALSE(readBack(first));
    // The aligned file holds the aligned alleles under their headers, without the left-out allele
    // 3.
    EXPECT_EQ(dir.Read("abcZ.aligned.fas"), ">abcZ_1\n" + reference + "\n>abcZ_2\n" + reference +
                                                "\n>abcZ_4\n" + reference + "\n");

    RecordingFrontend second;
    const auto kept = load(second);
    EXPECT_TRUE(kept.reused);
    EXPECT_EQ(kept.leftOut, std::vector<long>{3});
    EXPECT_TRUE(readBack(second));

    // A file downloaded again is newer than its alignment.
    std::filesystem::last_write_time(source, std::filesystem::last_write_time(aligned) +
                                                 std::chrono::seconds(2));
    // The source now looks two seconds newer than its alignment, so MAFFT runs again.
    RecordingFrontend third;
    EXPECT_FALSE(load(third).reused);
    EXPECT_FALSE(readBack(third));

    // An aligned file with an allele the source lacks belongs to another file.
    dir.Write("abcZ.aligned.fas", ">abcZ_1\n" + reference + "\n>abcZ_9\n" + reference + "\n");
    RecordingFrontend fourth;
    EXPECT_FALSE(load(fourth).reused);
}

// Stop while MAFFT runs ends it at once: the load stops, the data set and the stored file list
// are as they were, and neither an aligned file nor a temporary file is left. A stand-in "mafft"
// that never ends is found first on the PATH.
TEST_F(LoadDataTest, StopWhileAligningEndsMafftAndLoadsNothing) {
    const std::string reference = "ATGGCTAAAGAATGGCGTCATTTCGACCCG";
    dir.Write("abcZ.fas",
              ">abcZ_1\n" + reference + "\n>abcZ_2\nATGGCTAAAGAATGGTACCGTCATTTCGACCCG\n");
    TempDir bin;
    // A shell script that only sleeps, so the run never finishes by itself; owner_all lets the
    // owner execute it.
    bin.Write("mafft", "#!/bin/sh\nexec sleep 600\n");
    std::filesystem::permissions(bin.File("mafft"), std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The script's folder goes first on PATH, so the program lookup finds it before any installed
    // mafft.
    ScopedEnvironment onPath("PATH", bin.Path() + ":" + (path != nullptr ? path : ""));
    TempDir temp;
    ws.TempPath = temp.Path();
    // A first successful load gives the state that the stopped load must leave in place.
    ASSERT_TRUE(LoadData::LoadSequenceFiles(ws, ui, {kData + "three.fas"}));
    const auto before = ws.Seq;
    RecordingFrontend stopping;
    // The frontend is set to stop at its third yield, and CommandStopped is expected to come out
    // of LoadSequenceFiles.
    stopping.stopAtYield = 3;
    EXPECT_THROW(LoadData::LoadSequenceFiles(ws, stopping, {dir.File("abcZ.fas")},
                                             LoadData::AlignLengths::Auto),
                 CommandStopped);
    EXPECT_EQ(ws.Seq(1, 1), before(1, 1));
    EXPECT_EQ(ws.LocusNumSeqs(1), 3);
    EXPECT_TRUE(ws.SequencesLoaded);
    EXPECT_EQ(LoadData::ReadFileList(ws), std::vector<std::string>{kData + "three.fas"});
    // No aligned file beside the source and no temporary file remain after the stop.
    EXPECT_FALSE(std::filesystem::exists(dir.File("abcZ.aligned.fas")));
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

// With profiles loaded, the isolates that carry an allele the alignment left out are deselected
// with one message, so that the sequence analyses run on the others.
TEST_F(LoadDataTest, IsolatesCarryingALeftOutAlleleAreDeselected) {
    if (!ChildProcess::FindProgram("mafft"))
        GTEST_SKIP() << "mafft (Debian package mafft) is not installed";
    const std::string reference = "ATGGCTAAAGAATGGCGTCATTTCGACCCG";
    // Allele 2 is 29 bases (a frame shift, left out); allele 3 has the inserted codon and is
    // aligned.
    dir.Write("abcZ.fas", ">abcZ_1\n" + reference + "\n>abcZ_2\n" + reference.substr(0, 29) +
                              "\n>abcZ_3\nATGGCTAAAGAATGGTACCGTCATTTCGACCCG\n>abcZ_4\n" +
                              reference + "\n");
    ws.TempPath = dir.Path();
    // B and D carry allele 2, but D is already deselected, so only B is named and deselected,
    // leaving A and C selected.
    SetProfiles(ws, {{"A", 1, {1}}, {"B", 2, {2}}, {"C", 3, {3}}, {"D", 4, {2}}}, false);
    ws.StrainSelected(4) = false;
    ASSERT_TRUE(
        LoadData::LoadSequenceFiles(ws, ui, {dir.File("abcZ.fas")}, LoadData::AlignLengths::Auto));
    EXPECT_EQ(ui.messages,
              std::vector<MessageBox>{Messages::IsolatesWithLeftOutAlleles({{"B", {"abcZ 2"}}})});
    EXPECT_EQ(Messages::IsolatesWithLeftOutAlleles({{"B", {"abcZ 2"}}}).lines,
              (std::vector<std::string>{"1 isolate carries an allele left out of the alignment "
                                        "(a frame shift) and was deselected:",
                                        "B (abcZ 2)"}));
    EXPECT_EQ(ws.CountStrainSelect(), 2);
    EXPECT_FALSE(ws.StrainSelected(2));
    RecordingFrontend check;
    // With B deselected the profile check no longer meets the left-out allele 2.
    EXPECT_TRUE(LoadProfiles::CheckProfSeqs(ws, check));
    // A table loaded after the sequences is checked against them in the same way.
    RecordingFrontend again;
    ws.StrainSelected(2) = true;
    // Reselecting B and calling DeselectLeftOut directly deselects it again and returns the count,
    // 1.
    EXPECT_EQ(LoadData::DeselectLeftOut(ws, again), 1);
    EXPECT_EQ(again.messages.size(), 1u);
}

// Every file is looked for before any is read; a failing locus loads nothing, so the loci
// before it log no success.
TEST_F(LoadDataTest, MultiLocusOrderOfChecks) {
    SetLoci(ws, {"abcZ", "adk", "aroE"});
    {
        // The missing third file is reported ahead of the first file's bad base, and nothing is
        // logged.
        RecordingFrontend first;
        EXPECT_FALSE(LoadData::LoadMultiLocus(
            ws, first, {kData + "invalid_base.fas", kData + "three.fas", kData + "gone.fas"}));
        EXPECT_EQ(first.messages,
                  std::vector<MessageBox>{Messages::FileDoesNotExist(kData + "gone.fas")});
        EXPECT_TRUE(first.log.empty());
    }
    {
        // The empty third file is reported ahead of the second file's bad base, so every file is
        // parsed before bases are checked.
        RecordingFrontend second;
        EXPECT_FALSE(LoadData::LoadMultiLocus(
            ws, second, {kData + "three.fas", kData + "invalid_base.fas", kData + "empty.fas"}));
        EXPECT_EQ(second.messages,
                  std::vector<MessageBox>{Messages::InvalidFastaNoSequences(kData + "empty.fas")});
    }
    {
        // The bad base in adk (locus 2) fails the load, and abcZ, which reads fine, logs no
        // success.
        RecordingFrontend third;
        EXPECT_FALSE(LoadData::LoadMultiLocus(
            ws, third, {kData + "three.fas", kData + "invalid_base.fas", kData + "three.fas"}));
        EXPECT_EQ(third.messages, std::vector<MessageBox>{Messages::InvalidBases(2, "adk", 5)});
        EXPECT_TRUE(third.log.empty());
    }
}

TEST_F(LoadDataTest, LocusNameRules) {
    using LoadData::LocusNameCheck;
    // The hint text counts as missing in any letter case; up to 8 characters are accepted, 9 are
    // too long, and a longer text that differs from the hint is only too long.
    const std::pair<const char*, LocusNameCheck> cases[] = {
        {"", LocusNameCheck::Missing},
        {"Enter locus name here!", LocusNameCheck::Missing},
        {"ENTER LOCUS NAME HERE!", LocusNameCheck::Missing},
        {"Enter name of locus here", LocusNameCheck::TooLong},
        {"abcdefghi", LocusNameCheck::TooLong},
        {"abcdefgh", LocusNameCheck::Ok},
        {"x", LocusNameCheck::Ok},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadData::CheckLocusName(name), expected);
    }
}

TEST_F(LoadDataTest, SingleLocusLoadButton) {
    using LoadData::SingleLocusOutcome;
    const std::string file = kData + "three.fas";
    EXPECT_EQ(LoadData::LoadSingleLocusFile(ws, ui, kData + "spaces.fas", "abcZ"),
              SingleLocusOutcome::Refused);
    EXPECT_FALSE(ws.SingleLocusLoaded);
    ASSERT_EQ(LoadData::LoadSingleLocusFile(ws, ui, file, "abcZ"), SingleLocusOutcome::Loaded);
    EXPECT_TRUE(ws.SingleLocusLoaded);

    // Every later press turns the commands off while it works; whatever then stops the load,
    // the file loaded before is still loaded.
    RecordingFrontend press;
    // menuEnables 2: the commands are turned off and back on, even when the name is missing and no
    // box shows.
    EXPECT_EQ(LoadData::LoadSingleLocusFile(ws, press, file, ""), SingleLocusOutcome::NameMissing);
    EXPECT_TRUE(ws.SingleLocusLoaded);
    EXPECT_EQ(press.messages.size(), 0u);
    EXPECT_EQ(press.menuEnables, 2);

    // kLocusNameHint is refused with the too-long title, and the file loaded before stays loaded.
    EXPECT_EQ(LoadData::LoadSingleLocusFile(ws, press, file, LoadData::kLocusNameHint),
              SingleLocusOutcome::Refused);
    EXPECT_TRUE(ws.SingleLocusLoaded);
    EXPECT_EQ(press.Titles(), std::vector<std::string>{"Locus name too long!"});
}

TEST_F(LoadDataTest, MultiLocusLoadButton) {
    SetLoci(ws, {"abcZ", "adk"});
    // The no-file marker matches in any letter case; a failed first load sets no flag and writes
    // no ini file.
    EXPECT_FALSE(
        LoadData::LoadSequenceFiles(ws, ui, {kData + "three.fas", "please select FILENAME"}));
    EXPECT_FALSE(ws.SequencesLoaded);
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::FilenameMissing()});
    EXPECT_FALSE(std::filesystem::exists(ws.IniPath));

    const std::vector<std::string> files = {kData + "three.fas", kData + "one.fas"};
    EXPECT_TRUE(LoadData::LoadSequenceFiles(ws, ui, files));
    EXPECT_TRUE(ws.SequencesLoaded);
    EXPECT_EQ(LoadData::ReadFileList(ws), files);

    RecordingFrontend press;
    // tab.fas fails the multi-locus base check, so the earlier load and the stored list remain.
    EXPECT_FALSE(LoadData::LoadSequenceFiles(ws, press, {kData + "three.fas", kData + "tab.fas"}));
    EXPECT_TRUE(ws.SequencesLoaded);
    EXPECT_EQ(press.menuEnables, 2);
    EXPECT_EQ(LoadData::ReadFileList(ws), files);
}

TEST_F(LoadDataTest, FileListOfTheSpecies) {
    SetLoci(ws, {"abcZ", "adk", "aroE"});
    // With nothing stored, every locus gets the no-file marker.
    const std::vector<std::string> none(3, Settings::kNoFile);
    EXPECT_EQ(LoadData::ReadFileList(ws), none);

    const std::vector<std::string> chosen = {"/d/a.fas", Settings::kNoFile, "/d/c.fas"};
    LoadData::SaveFileList(ws, chosen);
    // The list is stored as one comma-separated value under the species, the no-file marker
    // written out as its text.
    EXPECT_EQ(IniFile::IniGetValue(ws.IniPath, "Files", ws.CurrentSpecies, ""),
              "/d/a.fas,Please Select Filename,/d/c.fas");
    EXPECT_EQ(LoadData::ReadFileList(ws), chosen);
    EXPECT_TRUE(LoadData::AnyFileMissing(chosen));
    EXPECT_FALSE(LoadData::AnyFileMissing({"/d/a.fas"}));

    // A stored list that does not match the loci is fitted to them.
    IniFile::INISetValue(ws.IniPath, "Files", ws.CurrentSpecies, "/d/a.fas,");
    // "/d/a.fas," splits into two entries, the second empty, and the missing third is filled with
    // the marker; a longer list is cut to the number of loci.
    EXPECT_EQ(LoadData::ReadFileList(ws),
              (std::vector<std::string>{"/d/a.fas", "", Settings::kNoFile}));
    IniFile::INISetValue(ws.IniPath, "Files", ws.CurrentSpecies, "a,b,c,d");
    EXPECT_EQ(LoadData::ReadFileList(ws), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(LoadDataTest, LoadsTheBundledExample) {
    SetLoci(ws, {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"});
    std::vector<std::string> files;
    // The example files are named after each locus.
    for (long l = 1; l <= ws.NumLoci; ++l)
        files.push_back(kExamples + ws.LocusNames(l) + ".fas");
    ASSERT_TRUE(LoadData::LoadSequenceFiles(ws, ui, files)) << ui.messages.at(0).Text();
    const int lengths[] = {433, 465, 490, 465, 501, 480, 450};
    for (long l = 1; l <= ws.NumLoci; ++l) {
        EXPECT_EQ(ws.LocusNumSeqs(l), 200);
        EXPECT_EQ(ws.LocusSeqLength(l), lengths[l - 1]);
    }
    // MaxSeqLength is the largest of the seven lengths, gdh's 501.
    EXPECT_EQ(ws.MaxSeqLength, 501);
}

// The published allele files hold alleles of other lengths, so they fail as the data's notes
// say; the equal-length copies load.
TEST_F(LoadDataTest, RealSchemes) {
    if (!std::filesystem::exists(kMlst))
        GTEST_SKIP() << MlstDataMissing(kMlst);
    struct Scheme {
        const char* folder;
        std::vector<std::string> loci;
        MessageBox fullFailure;
        std::string cause;
    };
    // Each published scheme fails on its first allele of another length, named with both lengths;
    // its equal_length copy loads with one success line per locus.
    const Scheme schemes[] = {
        {"neisseria",
         {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"},
         Messages::SequencesWrongLength("abcZ1090"),
         "abcZ.fas: allele 1090 is 432 bases long, allele 1 is 433"},
        {"saureus",
         {"arcC", "aroE", "glpF", "gmk", "pta", "tpi", "yqiL"},
         Messages::SequencesWrongLength("arcC21"),
         "arcC.fas: allele 21 is 453 bases long, allele 1 is 456"},
        {"campylobacter",
         {"aspA", "glnA", "gltA", "glyA", "pgm", "tkt", "uncA"},
         Messages::SequencesWrongLength("aspA489"),
         "aspA.fas: allele 489 is 459 bases long, allele 1 is 477"},
    };
    for (const auto& scheme : schemes) {
        SCOPED_TRACE(scheme.folder);
        SetLoci(ws, scheme.loci);
        std::vector<std::string> full, equal;
        for (const auto& locus : scheme.loci) {
            full.push_back(kMlst + scheme.folder + "/" + locus + ".fas");
            equal.push_back(kMlst + scheme.folder + "/equal_length/" + locus + ".fas");
        }
        RecordingFrontend fullUi;
        EXPECT_FALSE(LoadData::LoadMultiLocus(ws, fullUi, full));
        EXPECT_EQ(fullUi.messages, std::vector<MessageBox>{scheme.fullFailure});
        EXPECT_EQ(fullUi.log, std::vector<std::string>{scheme.cause});

        RecordingFrontend equalUi;
        EXPECT_TRUE(LoadData::LoadMultiLocus(ws, equalUi, equal));
        EXPECT_EQ(equalUi.log.size(), scheme.loci.size());
    }
}

// The published abcZ file alone: in multi-locus mode the base check meets the end of allele 1090
// (432 bases) first, in single-locus mode the length check allele 688 (434 bases); both are
// wrong lengths, each with its cause.
TEST_F(LoadDataTest, RealAbcZFileNamesTheLengthBehindEachMessage) {
    const std::string abcZ = kMlst + "neisseria/abcZ.fas";
    if (!std::filesystem::exists(abcZ))
        GTEST_SKIP() << MlstDataMissing(kMlst);
    EXPECT_FALSE(LoadData::LoadMultiLocus(ws, ui, {abcZ}));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequencesWrongLength("abcZ1090")});
    EXPECT_EQ(ui.log,
              std::vector<std::string>{"abcZ.fas: allele 1090 is 432 bases long, allele 1 is 433"});

    RecordingFrontend single;
    EXPECT_FALSE(LoadData::LoadSingleLocus(ws, single, abcZ, "abcZ"));
    EXPECT_EQ(single.messages, std::vector<MessageBox>{Messages::SequencesWrongLength("abcZ688")});
    EXPECT_EQ(single.log,
              std::vector<std::string>{"abcZ.fas: allele 688 is 434 bases long, allele 1 is 433"});
}

// The files as PubMLST publishes them (source/<locus>.tfa.gz: headers <locus>_<n>, numbers the
// database retired left out) load by header number but hold alleles of other lengths: each is
// refused naming its first short allele with both lengths (alone and as the first locus of all
// seven), or in single-locus mode its first allele of another length. With those alleles taken
// out, the file loads by header number, its gaps empty and every allele at its own number.
TEST_F(LoadDataTest, RealPublishedFilesLoadByHeaderNumber) {
    const std::string source = kMlst + "neisseria/source/";
    if (!std::filesystem::exists(source))
        GTEST_SKIP() << "no published MLST files at " << source
                     << ": the end-to-end test of .tfa.gz files did not run";
    struct Locus {
        const char* name;
        int allele;
        int length;
        int firstLength;
    };
    // Per locus: the first short allele, its length and allele 1's length, used for both the
    // message and the cause line.
    const Locus loci[] = {{"abcZ", 1090, 432, 433}, {"adk", 345, 464, 465},
                          {"aroE", 1070, 489, 490}, {"fumC", 786, 463, 465},
                          {"gdh", 1185, 500, 501},  {"pdhC", 1114, 479, 480},
                          {"pgm", 779, 447, 450}};
    const auto cause = [](const Locus& l) {
        return std::string(l.name) + ".tfa.gz: allele " + std::to_string(l.allele) + " is " +
               std::to_string(l.length) + " bases long, allele 1 is " +
               std::to_string(l.firstLength);
    };
    std::vector<std::string> all;
    for (const auto& locus : loci) {
        SCOPED_TRACE(locus.name);
        const std::string path = source + locus.name + ".tfa.gz";
        all.push_back(path);
        SetLoci(ws, {locus.name});
        ui = RecordingFrontend();
        EXPECT_FALSE(LoadData::LoadMultiLocus(ws, ui, {path}));
        EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequencesWrongLength(
                                   locus.name + std::to_string(locus.allele))});
        EXPECT_EQ(ui.log, std::vector<std::string>{cause(locus)});
    }
    SetLoci(ws, {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"});
    ui = RecordingFrontend();
    // All seven together fail on abcZ, the first locus, with the same message and cause it gives
    // alone.
    EXPECT_FALSE(LoadData::LoadMultiLocus(ws, ui, all));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequencesWrongLength("abcZ1090")});
    EXPECT_EQ(ui.log, std::vector<std::string>{cause(loci[0])});

    RecordingFrontend single;
    EXPECT_FALSE(LoadData::LoadSingleLocus(ws, single, all[0], "abcZ"));
    EXPECT_EQ(single.messages, std::vector<MessageBox>{Messages::SequencesWrongLength("abcZ688")});
    EXPECT_EQ(single.log, std::vector<std::string>{
                              "abcZ.tfa.gz: allele 688 is 434 bases long, allele 1 is 433"});

    // abcZ without its 18 alleles of other lengths: 1355 records numbered up to 1374.
    std::string text;
    ASSERT_EQ(GzipFile::ReadWhole(all[0], text), GzipFile::Status::Ok);
    const FastaContent published = ParseFasta(text);
    std::string kept;
    // Keeps only the 433-base records with their published headers, so numbering stays by header.
    for (std::size_t i = 0; i < published.sequences.size(); ++i)
        if (published.sequences[i].size() == 433)
            kept += ">" + published.headers[i] + "\n" + published.sequences[i] + "\n";
    dir.Write("abcZ.tfa.gz", GzipText(kept));
    SetLoci(ws, {"abcZ"});
    ui = RecordingFrontend();
    ASSERT_TRUE(LoadData::LoadMultiLocus(ws, ui, {dir.File("abcZ.tfa.gz")}));
    // 1373 records less the 18 removed are loaded, yet the count reaches the highest header
    // number, 1374, with retired and removed numbers empty.
    EXPECT_EQ(ui.log, std::vector<std::string>{
                          SuccessLine("abcZ", dir.File("abcZ.tfa.gz"), 1373 - 18, 433)});
    EXPECT_EQ(ws.LocusNumSeqs(1), 1374);
    EXPECT_EQ(ws.Seq(1, 705), "");  // retired
    EXPECT_EQ(ws.Seq(1, 1090), ""); // taken out
    Workspace equal;
    SetLoci(equal, {"abcZ"});
    RecordingFrontend equalUi;
    ASSERT_TRUE(
        LoadData::LoadMultiLocus(equal, equalUi, {kMlst + "neisseria/equal_length/abcZ.fas"}));
    EXPECT_EQ(equalUi.log, std::vector<std::string>{SuccessLine(
                               "abcZ", kMlst + "neisseria/equal_length/abcZ.fas", 1374, 433)});
    // Every allele loaded from the filtered file matches the equal-length copy at the same number.
    int same = 0;
    for (int a = 1; a <= 1374; ++a)
        if (!ws.Seq(1, a).empty()) {
            ++same;
            EXPECT_EQ(ws.Seq(1, a), equal.Seq(1, a)) << a;
        }
    EXPECT_EQ(same, 1373 - 18);
}

} // namespace
