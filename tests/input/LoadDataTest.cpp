#include "input/LoadData.h"

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/Workspace.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kData = std::string(TAVRIN_TEST_DATA) + "/input/";
const std::string kExamples = std::string(TAVRIN_TEST_DATA) + "/../../examples/neisseria/";
const std::string kMlst = std::string(TAVRIN_MLST_DATA) + "/";

std::string SuccessLine(const std::string& locus, const std::string& path, int n, int m) {
    return "Locus " + locus + "; File " + path + " successfully loaded.  " + std::to_string(n) +
           " sequences of " + std::to_string(m) + " bp length read.";
}

// What loading one file should end in: a message box, or the success line of n sequences of m
// bases.
struct Outcome {
    std::optional<MessageBox> message;
    int n = 0;
    int m = 0;
};
Outcome Loads(int n, int m) {
    return {std::nullopt, n, m};
}
Outcome Fails(MessageBox box) {
    return {std::move(box), 0, 0};
}

class LoadDataTest : public ::testing::Test {
protected:
    LoadDataTest() {
        ws.IniPath = dir.File("vext.ini");
        ws.CurrentSpecies = "Neisseria meningitidis";
        SetLoci(ws, {"abcZ"});
    }

    void ExpectOutcome(const Outcome& expected, const std::string& path, bool loaded) {
        if (expected.message) {
            EXPECT_FALSE(loaded);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0], *expected.message);
            EXPECT_TRUE(ui.log.empty());
        } else {
            EXPECT_TRUE(loaded);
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
// checks the bases too, over the first sequence's length.
TEST_F(LoadDataTest, MessagesForEachFileInBothModes) {
    using namespace Messages;
    struct Case {
        const char* file;
        Outcome single;
        Outcome multi;
    };
    const auto p = [](const char* file) { return kData + file; };
    const Case cases[] = {
        {"three.fas", Loads(3, 8), Loads(3, 8)},
        {"one.fas", Loads(1, 7), Loads(1, 7)},
        {"comment_before.fas", Loads(3, 8), Loads(3, 8)},
        {"lowercase.fas", Loads(2, 8), Loads(2, 8)},
        {"ends_on_header.fas", Fails(InvalidFastaFormat(p("ends_on_header.fas"))),
         Fails(InvalidFastaFormat(p("ends_on_header.fas")))},
        {"spaces.fas", Fails(SpacesInSequences("abcZ")), Fails(SpacesInSequences("abcZ"))},
        {"tab.fas", Loads(2, 8), Fails(InvalidBases(2, "abcZ", 5))},
        {"invalid_base.fas", Loads(2, 8), Fails(InvalidBases(2, "abcZ", 5))},
        {"nul_in_sequence.fas", Loads(2, 8), Fails(InvalidBases(1, "abcZ", 1))},
        {"short.fas", Fails(SequencesWrongLength("abcZ3")), Fails(InvalidBases(3, "abcZ", 7))},
        {"long.fas", Fails(SequencesWrongLength("abcZ2")), Fails(SequencesWrongLength("abcZ2"))},
        {"space_header.fas", Loads(1, 18), Fails(InvalidBases(1, "abcZ", 9))},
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
            ui = RecordingFrontend();
            ExpectOutcome(c.single, path, LoadData::LoadSingleLocus(ws, ui, path, "abcZ"));
        }
        {
            SCOPED_TRACE("multi-locus");
            ui = RecordingFrontend();
            ExpectOutcome(c.multi, path, LoadData::LoadMultiLocus(ws, ui, {path}));
            EXPECT_TRUE(ui.statuses.empty() || ui.statuses.back().empty());
            EXPECT_EQ(ui.progress, 0);
        }
    }
}

TEST_F(LoadDataTest, SingleLocusFillsTheDataSet) {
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

TEST_F(LoadDataTest, FailedLoadLeavesTheDataSetAsItWas) {
    ASSERT_TRUE(LoadData::LoadSingleLocus(ws, ui, kData + "three.fas", "abcZ"));
    ASSERT_TRUE(LoadData::LoadMultiLocus(ws, ui, {kData + "one.fas"}));
    EXPECT_FALSE(LoadData::LoadSingleLocus(ws, ui, kData + "spaces.fas", "other"));
    EXPECT_FALSE(LoadData::LoadMultiLocus(ws, ui, {kData + "long.fas"}));
    EXPECT_EQ(ws.SingleLocusName, "abcZ");
    EXPECT_EQ(ws.SingleNumSeqs, 3);
    EXPECT_EQ(ws.SingleSeq(3), "TTTCGATC");
    EXPECT_EQ(ws.MaxNumSeqs, 1);
    EXPECT_EQ(ws.MaxSeqLength, 7);
    EXPECT_EQ(ws.Seq(1, 1), "GATTACA");
}

TEST_F(LoadDataTest, AcceptsEveryLineEnd) {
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
    for (int i = 0; i < 32768; ++i)
        many += ">\nA\n";
    dir.Write("many.fas", many);
    dir.Write("max.fas", many.substr(4));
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
    ws.ReadingFrame.Resize(3, 2);
    dir.Write("adk.fas",
              ">1\nGGGGGGGGGGGG\n>2\nAAAAAAAAAAAA\n>3\nGGGGGGGGGGGG\n>4\nCCCCCCCCCCCC\n");
    const std::vector<std::string> files = {kData + "three.fas", dir.File("adk.fas"),
                                            kData + "one.fas"};
    ASSERT_TRUE(LoadData::LoadMultiLocus(ws, ui, files));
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

// Every file is looked for before any is read; the loci read before a failing one have logged
// their success.
TEST_F(LoadDataTest, MultiLocusOrderOfChecks) {
    SetLoci(ws, {"abcZ", "adk", "aroE"});
    {
        RecordingFrontend first;
        EXPECT_FALSE(LoadData::LoadMultiLocus(
            ws, first, {kData + "invalid_base.fas", kData + "three.fas", kData + "gone.fas"}));
        EXPECT_EQ(first.messages,
                  std::vector<MessageBox>{Messages::FileDoesNotExist(kData + "gone.fas")});
        EXPECT_TRUE(first.log.empty());
    }
    {
        RecordingFrontend second;
        EXPECT_FALSE(LoadData::LoadMultiLocus(
            ws, second, {kData + "three.fas", kData + "invalid_base.fas", kData + "empty.fas"}));
        EXPECT_EQ(second.messages,
                  std::vector<MessageBox>{Messages::InvalidFastaNoSequences(kData + "empty.fas")});
    }
    {
        RecordingFrontend third;
        EXPECT_FALSE(LoadData::LoadMultiLocus(
            ws, third, {kData + "three.fas", kData + "invalid_base.fas", kData + "three.fas"}));
        EXPECT_EQ(third.messages, std::vector<MessageBox>{Messages::InvalidBases(2, "adk", 5)});
        EXPECT_EQ(third.log,
                  std::vector<std::string>{SuccessLine("abcZ", kData + "three.fas", 3, 8)});
    }
}

TEST_F(LoadDataTest, LocusNameRules) {
    using LoadData::LocusNameCheck;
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
    ASSERT_EQ(LoadData::LoadSingleLocusFile(ws, ui, file, "abcZ"), SingleLocusOutcome::Loaded);
    EXPECT_TRUE(ws.SingleLocusLoaded);

    // Every later press clears the flag first, whatever then stops the load.
    EXPECT_EQ(LoadData::LoadSingleLocusFile(ws, ui, file, ""), SingleLocusOutcome::NameMissing);
    EXPECT_FALSE(ws.SingleLocusLoaded);
    EXPECT_EQ(ui.messages.size(), 0u);

    ws.SingleLocusLoaded = true;
    EXPECT_EQ(LoadData::LoadSingleLocusFile(ws, ui, file, LoadData::kLocusNameHint),
              SingleLocusOutcome::Refused);
    EXPECT_FALSE(ws.SingleLocusLoaded);
    EXPECT_EQ(ui.Titles(), std::vector<std::string>{"Locus name too long!"});

    ws.SingleLocusLoaded = true;
    EXPECT_EQ(LoadData::LoadSingleLocusFile(ws, ui, kData + "spaces.fas", "abcZ"),
              SingleLocusOutcome::Refused);
    EXPECT_FALSE(ws.SingleLocusLoaded);
    EXPECT_GE(ui.menuEnables, 4);
}

TEST_F(LoadDataTest, MultiLocusLoadButton) {
    SetLoci(ws, {"abcZ", "adk"});
    ws.SequencesLoaded = true;
    EXPECT_FALSE(
        LoadData::LoadSequenceFiles(ws, ui, {kData + "three.fas", "please select FILENAME"}));
    EXPECT_FALSE(ws.SequencesLoaded);
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::FilenameMissing()});

    EXPECT_TRUE(LoadData::LoadSequenceFiles(ws, ui, {kData + "three.fas", kData + "one.fas"}));
    EXPECT_TRUE(ws.SequencesLoaded);

    EXPECT_FALSE(LoadData::LoadSequenceFiles(ws, ui, {kData + "three.fas", kData + "tab.fas"}));
    EXPECT_FALSE(ws.SequencesLoaded);
}

TEST_F(LoadDataTest, FileListOfTheSpecies) {
    SetLoci(ws, {"abcZ", "adk", "aroE"});
    const std::vector<std::string> none(3, Settings::kNoFile);
    EXPECT_EQ(LoadData::ReadFileList(ws), none);

    const std::vector<std::string> chosen = {"/d/a.fas", Settings::kNoFile, "/d/c.fas"};
    LoadData::SaveFileList(ws, chosen);
    EXPECT_EQ(IniFile::IniGetValue(ws.IniPath, "Files", ws.CurrentSpecies, ""),
              "/d/a.fas,Please Select Filename,/d/c.fas");
    EXPECT_EQ(LoadData::ReadFileList(ws), chosen);
    EXPECT_TRUE(LoadData::AnyFileMissing(chosen));
    EXPECT_FALSE(LoadData::AnyFileMissing({"/d/a.fas"}));

    // A stored list that does not match the loci is fitted to them.
    IniFile::INISetValue(ws.IniPath, "Files", ws.CurrentSpecies, "/d/a.fas,");
    EXPECT_EQ(LoadData::ReadFileList(ws),
              (std::vector<std::string>{"/d/a.fas", "", Settings::kNoFile}));
    IniFile::INISetValue(ws.IniPath, "Files", ws.CurrentSpecies, "a,b,c,d");
    EXPECT_EQ(LoadData::ReadFileList(ws), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(LoadDataTest, LoadsTheBundledExample) {
    SetLoci(ws, {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"});
    std::vector<std::string> files;
    for (long l = 1; l <= ws.NumLoci; ++l)
        files.push_back(kExamples + ws.LocusNames(l) + ".fas");
    ASSERT_TRUE(LoadData::LoadSequenceFiles(ws, ui, files)) << ui.messages.at(0).Text();
    const int lengths[] = {433, 465, 490, 465, 501, 480, 450};
    for (long l = 1; l <= ws.NumLoci; ++l) {
        EXPECT_EQ(ws.LocusNumSeqs(l), 200);
        EXPECT_EQ(ws.LocusSeqLength(l), lengths[l - 1]);
    }
    EXPECT_EQ(ws.MaxSeqLength, 501);
}

// The published allele files hold alleles of other lengths, so they fail as the data's notes
// say; the equal-length copies load.
TEST_F(LoadDataTest, RealSchemes) {
    if (!std::filesystem::exists(kMlst))
        GTEST_SKIP() << "no MLST data at " << kMlst;
    struct Scheme {
        const char* folder;
        std::vector<std::string> loci;
        MessageBox fullFailure;
    };
    const Scheme schemes[] = {
        {"neisseria",
         {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"},
         Messages::InvalidBases(1090, "abcZ", 433)},
        {"saureus",
         {"arcC", "aroE", "glpF", "gmk", "pta", "tpi", "yqiL"},
         Messages::InvalidBases(21, "arcC", 454)},
        {"campylobacter",
         {"aspA", "glnA", "gltA", "glyA", "pgm", "tkt", "uncA"},
         Messages::InvalidBases(489, "aspA", 460)},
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
        EXPECT_TRUE(fullUi.log.empty());

        RecordingFrontend equalUi;
        EXPECT_TRUE(LoadData::LoadMultiLocus(ws, equalUi, equal));
        EXPECT_EQ(equalUi.log.size(), scheme.loci.size());
    }
}

} // namespace
