/*
 * Checks the conversion of a loaded single-locus sequence set into NEXUS and Mega text, first as
 * pure text and then as files written through a Session. SetSingleLocus fills a Workspace with
 * sequences and 1-based indexes to deselect, and the expected text is built from the helper line
 * lists, joined with CR LF. ConvertWriteTest runs each case for both formats, and a
 * RecordingFrontend records statuses, progress, yields, log lines, messages and shown files. Write
 * puts the text in a given file. SeqNexus and SeqMega write the temporary file, hand it to the
 * frontend's viewer and delete it.
 */
#include "convert/ConvertFormat.h"

#include "ConvertTestData.h"
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "input/LoadData.h"
#include "platform/AppError.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

using ConvertFormat::Format;

// Lines joined as the files write them: each ended by CR LF.
std::string CrLf(const std::vector<std::string>& lines) {
    // Every line, the last included, gets CR LF. An empty vector gives an empty string, and a ""
    // entry gives a bare CR LF, which is the empty line after a full 50-base line.
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// Passed as NexusText's stamp, so the expected header does not depend on the clock.
const char* const kStamp = "01/02/24 10:11:12";

// Five 25-base sequences whose laid-out lines are easy to tell apart.
const std::vector<std::string> kFive = {"GGGGGAAAAATTTTTCCCCCGGGGG", "AAAAAAAAAAAAAAAAAAAAAAAAA",
                                        "GATCGATCGATCGATCGATCGATCG", "TTTTTTTTTTTTTTTTTTTTTTTTT",
                                        "CCCCCCCCCCGGGGGGGGGGAAAAA"};

// The header names /data/gdh.fas, so each test using it must load from that path, whatever its
// locus name. commentName is already bracketed, and ntax is the number of selected sequences.
std::vector<std::string> NexusHead(const std::string& commentName, int ntax) {
    return {"#NEXUS",
            commentName,
            "",
            std::string("[File converted from /data/gdh.fas by Tavrin Version 1.0.5 on ") + kStamp +
                "]",
            "",
            "BEGIN taxa;",
            "    DIMENSIONS ntax=" + std::to_string(ntax) + ";",
            "TAXLABELS"};
}

// Its leading ";" and "END;" close the taxa block opened by NexusHead, so these lines must come
// after the label lines. nchar is the sequence length, 25 for kFive.
std::vector<std::string> CharactersHead(int nchar) {
    return {";",
            "END;",
            "BEGIN characters;",
            "    DIMENSIONS nchar=" + std::to_string(nchar) + ";",
            "    FORMAT",
            "        datatype=DNA",
            "        missing=?",
            "        gap=-",
            "        matchchar=.",
            "    ;",
            "    MATRIX"};
}

// Concatenates the parts in the given order.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

// ---- Sequence layout
// -----------------------------------------------------------------------------

TEST(ConvertFormatTest, AddSpacesLaysOutBlocksOfTenAndLinesOfFifty) {
    const std::string ten = "GATCGATCGA";
    // Fifty bases make one line: five ten-base blocks, each followed by a space, then CR LF.
    const std::string line = "GATCGATCGA TCGATCGATC GATCGATCGA TCGATCGATC GATCGATCGA \r\n";
    struct Case {
        const char* name;
        std::string sequence;
        std::string laidOut;
    };
    // A space follows each complete ten-base block, so lengths that are multiples of ten end in a
    // space (10, 60). CR LF follows every fiftieth base. Fifty-five bases give one full line and
    // then "TCGAT" with no space.
    const Case cases[] = {
        {"empty", "", ""},
        {"shorter than a block", "GATCG", "GATCG"},
        {"one block ends in a space", ten, ten + " "},
        {"25 bases: ten, space, ten, space, five", Bases(25), "GATCGATCGA TCGATCGATC GATCG"},
        {"50 bases: five blocks, each with its space, then the line break", Bases(50), line},
        {"55 bases go on on a second line", Bases(55), line + "TCGAT"},
        {"60 bases end in a block's space", Bases(60), line + "TCGATCGATC "},
        {"100 bases: two full lines", Bases(100),
         line + "TCGATCGATC GATCGATCGA TCGATCGATC GATCGATCGA TCGATCGATC \r\n"},
        {"letters pass unchanged", "acgtNn-?.", "acgtNn-?."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertFormat::AddSpaces(c.sequence), c.laidOut);
    }
}

// ---- Whole files
// ---------------------------------------------------------------------------------

TEST(ConvertFormatTest, NexusOfDeselectedAllelesListsOnlyTheSelected) {
    Workspace ws;
    // Indexes 2 and 4 are deselected. The labels keep their position in the file, so gdh3 is not
    // renumbered to gdh2.
    SetSingleLocus(ws, "gdh", "/data/gdh.fas", kFive, {2, 4});
    const std::string expected =
        CrLf(Join({NexusHead("[gdh]", 3),
                   {"    gdh1", "    gdh3", "    gdh5"},
                   CharactersHead(25),
                   {"gdh1", "GGGGGAAAAA TTTTTCCCCC GGGGG", "gdh3", "GATCGATCGA TCGATCGATC GATCG",
                    "gdh5", "CCCCCCCCCC GGGGGGGGGG AAAAA", "    ;", "END;"}}));
    EXPECT_EQ(ConvertFormat::NexusText(ws, kStamp), expected);
}

TEST(ConvertFormatTest, MegaOfDeselectedAllelesListsOnlyTheSelected) {
    Workspace ws;
    SetSingleLocus(ws, "gdh", "/data/gdh.fas", kFive, {2, 4});
    EXPECT_EQ(ConvertFormat::MegaText(ws),
              CrLf({"#MEGA", "Title: gdh", "", "#gdh1", "GGGGGAAAAA TTTTTCCCCC GGGGG", "#gdh3",
                    "GATCGATCGA TCGATCGATC GATCG", "#gdh5", "CCCCCCCCCC GGGGGGGGGG AAAAA"}));
}

// A sequence that fills its last line ends in a space and a line break, and the line end of the
// write then leaves an empty line after it.
TEST(ConvertFormatTest, FiftyBaseSequencesAreFollowedByAnEmptyLine) {
    Workspace ws;
    // The expected second line shows that Bases(50, 1) starts one letter later than Bases(50).
    SetSingleLocus(ws, "abcZ", "/data/gdh.fas", {Bases(50), Bases(50, 1)});
    // AddSpaces ends a full line with a space and CR LF. The writer adds its own line end, hence
    // the "" entry after each sequence.
    const std::string first = "GATCGATCGA TCGATCGATC GATCGATCGA TCGATCGATC GATCGATCGA ";
    const std::string second = "ATCGATCGAT CGATCGATCG ATCGATCGAT CGATCGATCG ATCGATCGAT ";
    EXPECT_EQ(ConvertFormat::NexusText(ws, kStamp),
              CrLf(Join({NexusHead("[abcZ]", 2),
                         {"    abcZ1", "    abcZ2"},
                         CharactersHead(50),
                         {"abcZ1", first, "", "abcZ2", second, "", "    ;", "END;"}})));
    EXPECT_EQ(ConvertFormat::MegaText(ws),
              CrLf({"#MEGA", "Title: abcZ", "", "#abcZ1", first, "", "#abcZ2", second, ""}));
}

TEST(ConvertFormatTest, NoSequenceSelectedWritesEmptySections) {
    Workspace ws;
    // All five are deselected: ntax is 0 and there are no labels or matrix rows, but nchar stays
    // 25.
    SetSingleLocus(ws, "gdh", "/data/gdh.fas", kFive, {1, 2, 3, 4, 5});
    EXPECT_EQ(ConvertFormat::NexusText(ws, kStamp),
              CrLf(Join({NexusHead("[gdh]", 0), CharactersHead(25), {"    ;", "END;"}})));
    EXPECT_EQ(ConvertFormat::MegaText(ws), CrLf({"#MEGA", "Title: gdh", ""}));
}

// Names the readers would split or change are quoted (NEXUS) or get underscores (MEGA); the
// comment that repeats the locus name stays a comment.
TEST(ConvertFormatTest, LocusNamesWithBlanksAreWrittenSoThatReadersKeepThem) {
    Workspace ws;
    // Deselecting index 1 leaves only gd h2. NEXUS quotes the label, Mega writes an underscore,
    // and the Title line keeps the blank.
    SetSingleLocus(ws, "gd h", "/data/gdh.fas", {kFive[0], kFive[1]}, {1});
    EXPECT_EQ(ConvertFormat::NexusText(ws, kStamp),
              CrLf(Join({NexusHead("[gd h]", 1),
                         {"    'gd h2'"},
                         CharactersHead(25),
                         {"'gd h2'", "AAAAAAAAAA AAAAAAAAAA AAAAA", "    ;", "END;"}})));
    EXPECT_EQ(ConvertFormat::MegaText(ws),
              CrLf({"#MEGA", "Title: gd h", "", "#gd_h2", "AAAAAAAAAA AAAAAAAAAA AAAAA"}));

    // Loaded over the earlier set in the same workspace. The unpaired "]" in the locus name
    // becomes ")" in the header comment, while the path's paired brackets are kept.
    SetSingleLocus(ws, "a]b", "/data/[x]/gdh.fas", {kFive[0]});
    const std::string nexus = ConvertFormat::NexusText(ws, kStamp);
    // Only the header before the taxa block is compared.
    EXPECT_EQ(nexus.substr(0, nexus.find("BEGIN")),
              CrLf({"#NEXUS", "[a)b]", "",
                    std::string("[File converted from /data/[x]/gdh.fas by Tavrin Version 1.0.5 "
                                "on ") +
                        kStamp + "]",
                    ""}));
    EXPECT_NE(nexus.find("\r\n    'a]b1'\r\n"), std::string::npos);
}

// ---- Writing the file
// ----------------------------------------------------------------------------

class ConvertWriteTest : public ::testing::TestWithParam<Format> {
protected:
    // Members are built in declaration order, so dir and ui exist before session is constructed
    // here. dir serves as both of the session's folders, which is why TempFilePath lies in dir.
    ConvertWriteTest() : session(ui, dir.Path(), dir.Path()) {
        SetSingleLocus(session.ws, "gdh", "/data/gdh.fas", kFive, {2, 4});
    }

    Format format() const { return GetParam(); }
    std::string Name() const { return ConvertFormat::FormatName(format()); }
    // The text the file must hold; the NEXUS header's date and time are taken from the file.
    std::string Expected(const std::string& written) const {
        if (format() == Format::Mega)
            return ConvertFormat::MegaText(session.ws);
        const std::regex stamp(R"(\[File converted from [^\r]* on ([^\r]*)\]\r\n)");
        std::smatch m;
        if (!std::regex_search(written, m, stamp))
            return "<no date line>";
        return ConvertFormat::NexusText(session.ws, m[1]);
    }

    TempDir dir;
    RecordingFrontend ui;
    Session session;
};

TEST_P(ConvertWriteTest, WritesTheFileWithStatusProgressAndLogLine) {
    const std::string path = dir.File("out");
    ASSERT_TRUE(ConvertFormat::Write(session, format(), path));
    const std::string written = dir.Read("out");
    EXPECT_EQ(written, Expected(written));
    // The status is set for the conversion and cleared to "" when it ends.
    EXPECT_EQ(ui.statuses,
              (std::vector<std::string>{"Converting sequences to " + Name() + " format ...", ""}));
    // progressMax counts all five stored sequences, not the three selected ones, and progress ends
    // reset to 0.
    EXPECT_EQ(ui.progressMax, 5);
    EXPECT_EQ(ui.progress, 0);
    // The window gets a chance to repaint after every sequence of the file.
    EXPECT_EQ(ui.yields, 5);
    EXPECT_EQ(ui.log,
              std::vector<std::string>{"/data/gdh.fas converted to " + Name() + " file format"});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(session.ws.ConvertedFormatName, Name());
}

TEST_P(ConvertWriteTest, FileThatCannotBeWrittenGetsAMessage) {
    // These are a file in a missing folder and the folder itself. On systems that have /dev/full,
    // it is added too: it opens, but every write fails for lack of space.
    std::vector<std::string> paths = {dir.File("missing/out"), dir.Path()};
    if (std::filesystem::exists("/dev/full"))
        paths.push_back("/dev/full");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // The recorder is reset on each pass, so messages holds only this path's message.
        // ConvertedFormatName is preset to show that a failure leaves it unchanged.
        ui = RecordingFrontend();
        session.ws.ConvertedFormatName = "earlier";
        EXPECT_FALSE(ConvertFormat::Write(session, format(), path));
        EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::FileNotSaved(path)});
        EXPECT_EQ(ui.messages[0].title, "File not saved!");
        EXPECT_TRUE(ui.log.empty());
        EXPECT_EQ(ui.statuses.back(), "");
        EXPECT_EQ(ui.progress, 0);
        EXPECT_EQ(session.ws.ConvertedFormatName, "earlier");
    }
}

TEST_P(ConvertWriteTest, NamedWritersMatchTheFormat) {
    const std::string path = dir.File("named");
    const bool ok = format() == Format::Nexus ? ConvertFormat::WriteNexus(session, path)
                                              : ConvertFormat::WriteMega(session, path);
    ASSERT_TRUE(ok);
    const std::string written = dir.Read("named");
    EXPECT_EQ(written, Expected(written));
    EXPECT_EQ(session.ws.ConvertedFormatName, Name());
}

// The menu command: the temporary file is shown while it exists and deleted after the viewer.
TEST_P(ConvertWriteTest, ConversionShowsTheTemporaryFileAndDeletesItAfterwards) {
    // The leftover text must not survive, since the contents read by the viewer callback must
    // equal Expected exactly.
    const std::string temp = dir.File("~vext.tmp");
    ASSERT_EQ(ConvertFormat::TempFilePath(session.ws), temp);
    dir.Write("~vext.tmp", "left by the distance matrix");
    std::string contents;
    // The callback reads the file while the viewer is called, the only time the file exists.
    ui.onConvertedFile = [&](const std::string&, const std::string&) {
        contents = dir.Read("~vext.tmp");
    };
    const bool ok = format() == Format::Nexus ? ConvertFormat::SeqNexus(session)
                                              : ConvertFormat::SeqMega(session);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ui.convertedFiles,
              (std::vector<std::pair<std::string, std::string>>{{temp, Name()}}));
    EXPECT_EQ(contents, Expected(contents));
    EXPECT_FALSE(dir.Exists("~vext.tmp"));
    EXPECT_EQ(ui.log.size(), 1u);
}

TEST_P(ConvertWriteTest, ConversionWithoutATemporaryFolderShowsNothing) {
    // With the temporary folder missing, the message names the temporary file inside it.
    session.ws.TempPath = dir.File("gone/");
    EXPECT_FALSE(ConvertFormat::Convert(session, format()));
    EXPECT_TRUE(ui.convertedFiles.empty());
    EXPECT_EQ(ui.messages,
              std::vector<MessageBox>{Messages::FileNotSaved(dir.File("gone/~vext.tmp"))});
}

// Arrays that disagree with their counts are a programming error for the runtime error report,
// not a message.
TEST_P(ConvertWriteTest, BrokenDataSetIsAnUnexpectedError) {
    // The count claims six sequences while five are stored.
    session.ws.SingleNumSeqs = 6;
    EXPECT_THROW(ConvertFormat::Write(session, format(), dir.File("out")), AppError);
}

// Gives the instantiated tests the suffixes NEXUS and MEGA instead of 0 and 1.
std::string FormatParamName(const ::testing::TestParamInfo<Format>& format) {
    return ConvertFormat::FormatName(format.param);
}

INSTANTIATE_TEST_SUITE_P(Formats, ConvertWriteTest, ::testing::Values(Format::Nexus, Format::Mega),
                         FormatParamName);

TEST(ConvertFormatTest, NamesOfTheFormatsAndOperations) {
    EXPECT_STREQ(ConvertFormat::FormatName(Format::Nexus), "NEXUS");
    EXPECT_STREQ(ConvertFormat::FormatName(Format::Mega), "MEGA");
    EXPECT_STREQ(ConvertFormat::QualifiedName(Format::Nexus), "ConvertFormat.SeqNexus");
    EXPECT_STREQ(ConvertFormat::QualifiedName(Format::Mega), "ConvertFormat.SeqMega");
}

// The date and time of the header come from the C library in the program's locale; in the
// tests' "C" locale that is MM/DD/YY HH:MM:SS.
TEST(ConvertFormatTest, StampIsTheShortDateAndTime) {
    // Only the shape is checked: two digits in each field, since the value changes with the clock.
    EXPECT_TRUE(std::regex_match(ConvertFormat::ConversionStamp(),
                                 std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)")))
        << ConvertFormat::ConversionStamp();
}

// From the FASTA file as the user loads it to the converted file: the header names the file
// that was loaded, and the sequences are those of the file, not of its headers.
TEST(ConvertFormatTest, LoadedSingleLocusFileIsConverted) {
    TempDir dir;
    RecordingFrontend ui;
    Session session(ui, dir.Path(), dir.Path());
    // The first record is split over three lines and read as one 25-base sequence. Labels are
    // numbered by position under the given locus name "adk", not taken from the ">first" and
    // ">seventh" headers.
    dir.Write("x.fas",
              ">first\r\nGATCGATCGA\r\nTCGATCGATC\r\nGATCG\r\n>seventh\r\n" + kFive[1] + "\r\n");
    ASSERT_EQ(LoadData::LoadSingleLocusFile(session.ws, ui, dir.File("x.fas"), "adk"),
              LoadData::SingleLocusOutcome::Loaded);
    EXPECT_EQ(session.ws.SingleSeqFileName, dir.File("x.fas"));
    const std::string nexus = ConvertFormat::NexusText(session.ws, kStamp);
    EXPECT_NE(nexus.find("[File converted from " + dir.File("x.fas") + " by Tavrin"),
              std::string::npos);
    EXPECT_EQ(ConvertFormat::MegaText(session.ws),
              CrLf({"#MEGA", "Title: adk", "", "#adk1", "GATCGATCGA TCGATCGATC GATCG", "#adk2",
                    "AAAAAAAAAA AAAAAAAAAA AAAAA"}));
}
