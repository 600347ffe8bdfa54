/*
 * Checks how ORFs picks reading frames. StopFrames marks which of the three frames of one sequence
 * hold a stop codon. FindORF combines these over every allele of each locus, or only over the
 * alleles the isolates carry once profiles are loaded; it logs each open frame and sets the locus
 * to the lowest open one. ReadOrfIni and SetOrfIni read and write the frames as one
 * comma-separated entry per species in the "ORF" section of the ini file. Each test builds loci
 * and sequences in a Workspace and records what FindORF reports through a RecordingFrontend.
 */
#include "input/ORFs.h"

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Workspace.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class ORFsTest : public ::testing::Test {
protected:
    // The ini file lives in a fresh temporary directory, so no frames are stored when a test
    // starts; the species name is the key under which frames are stored.
    ORFsTest() {
        ws.IniPath = dir.File("vext.ini");
        ws.CurrentSpecies = "Neisseria meningitidis";
    }

    // ReadingFrame is indexed from 1 by locus; copying it into a vector lets a whole result
    // compare in one EXPECT_EQ.
    std::vector<int> Frames() const { return {ws.ReadingFrame.begin(), ws.ReadingFrame.end()}; }

    TempDir dir;
    Workspace ws;
    RecordingFrontend ui;
};

TEST_F(ORFsTest, StopFramesOfOneSequence) {
    struct Case {
        const char* sequence;
        std::array<bool, 3> stops;
    };
    // A stop codon starting at 1-based position p counts for frame (p - 1) mod 3 + 1: in "GTAG"
    // the TAG starts at 2, so frame 2; in "GGTGA" the TGA starts at 3, so frame 3. Case is
    // ignored, a partial codon counts nothing, and all three stops of "TAATAGTGA" lie in frame 1.
    const Case cases[] = {
        {"", {false, false, false}},      {"TA", {false, false, false}},
        {"TAA", {true, false, false}},    {"GTAG", {false, true, false}},
        {"GGTGA", {false, false, true}},  {"tga", {true, false, false}},
        {"GtAgCC", {false, true, false}}, {"TAATAGTGA", {true, false, false}},
        {"TTAAG", {false, true, false}},  {"ATGGCC", {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        EXPECT_EQ(ORFs::StopFrames(c.sequence), c.stops);
    }
}

// The detection cases: every open frame is logged, 3 before 2 before 1, the lowest is kept; a
// locus closed in all three frames keeps its frame and is named in the one "No ORF found!" box.
TEST_F(ORFsTest, DetectionPerLocus) {
    SetLoci(ws, {"abcZ", "adk", "aroE", "fumC"});
    SetSequences(ws, {
                         // stops in frames 2 and 3 only (in different alleles)
                         {"GTAGCCGCC", "GGTGACCGC"},
                         // open in frames 1 and 3: stop in frame 2, lowercase
                         {"Gtaa", "CCCCCC"},
                         // closed in every frame
                         {"TAAATAGATGA"},
                         // no stop at all; the empty entry beyond its sequences counts nothing
                         {"GGG"},
                     });
    // aroE starts in frame 2, so its closed frames must leave it at 2.
    ws.ReadingFrame(3) = 2;
    ORFs::FindORF(ws, ui);
    // For abcZ, the TAG at 2 closes frame 2 and the TGA at 3 in the other allele closes frame 3,
    // leaving only frame 1; in adk the "taa" at 2 closes frame 2; aroE logs nothing.
    EXPECT_EQ(ui.log, (std::vector<std::string>{
                          "abcZ: ORF found starting at position 1.",
                          "adk: ORF found starting at position 3.",
                          "adk: ORF found starting at position 1.",
                          "fumC: ORF found starting at position 3.",
                          "fumC: ORF found starting at position 2.",
                          "fumC: ORF found starting at position 1.",
                      }));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::NoOrfFoundAtLoci({{"aroE", {1}}})});
    EXPECT_EQ(Frames(), (std::vector<int>{1, 1, 2, 1}));
}

// With profiles loaded only the alleles the isolates carry count: a broken allele nobody
// carries no longer blocks its locus, one that is carried still does, and every locus left unset
// is named in a single box at the end.
TEST_F(ORFsTest, DetectionOverTheAllelesOfTheIsolates) {
    const std::string open = "ATGGCCGCC";     // open in every frame
    const std::string broken = "TAAATAGATGA"; // a stop in every frame
    struct Case {
        const char* name;
        bool withProfiles;
        std::vector<std::vector<int>> profiles; // one row per isolate, alleles of abcZ, adk
        std::vector<int> frames;
        std::vector<MessageBox> messages;
    };
    // Allele numbers index the sequence lists from 1, so abcZ allele 2 and adk alleles 2 and 3 are
    // the broken ones. In the first case the isolates carry abcZ 1 and 3 and adk 1, all open, so
    // both loci drop to frame 1. In the last case abcZ 2 and adk 2 and 3 are carried, so both keep
    // the 2 filled in below.
    const Case cases[] = {
        {"BrokenAlleleCarriedByNoIsolateIsSet", true, {{1, 1}, {3, 1}}, {1, 1}, {}},
        {"WithoutProfilesEveryAlleleCounts",
         false,
         {},
         {2, 2},
         {Messages::NoOrfFoundAtLoci({{"abcZ", {2}}, {"adk", {2, 3}}})}},
        {"BrokenAlleleCarriedIsListed",
         true,
         {{2, 1}, {1, 1}},
         {2, 1},
         {Messages::NoOrfFoundAtLoci({{"abcZ", {2}}})}},
        {"TwoLociInOneBox",
         true,
         {{2, 3}, {1, 2}},
         {2, 2},
         {Messages::NoOrfFoundAtLoci({{"abcZ", {2}}, {"adk", {2, 3}}})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace data;
        RecordingFrontend shown;
        SetLoci(data, {"abcZ", "adk"});
        SetSequences(data, {{open, broken, open}, {open, broken, broken}});
        // Every frame starts at 2, so a locus that is still 2 afterwards is one that detection
        // left unset.
        data.ReadingFrame.Fill(2);
        if (c.withProfiles) {
            std::vector<ProfileRow> rows;
            for (const auto& alleles : c.profiles)
                rows.push_back({"NM" + std::to_string(rows.size() + 1), 0, alleles});
            SetProfiles(data, rows, false);
        }
        ORFs::FindORF(data, shown);
        EXPECT_EQ((std::vector<int>{data.ReadingFrame.begin(), data.ReadingFrame.end()}), c.frames);
        EXPECT_EQ(shown.messages, c.messages);
    }
}

TEST_F(ORFsTest, SummaryOfLociWithoutOrf) {
    std::vector<long> many;
    for (long a = 1; a <= 13; ++a)
        many.push_back(a * 10);
    // aroE gets thirteen alleles, 10 to 130, which is more than the box lists; gdh gets none, the
    // case where no single allele closes every frame.
    const MessageBox box = Messages::NoOrfFoundAtLoci(
        {{"abcZ", {162, 470}}, {"adk", {7}}, {"aroE", many}, {"gdh", {}}});
    EXPECT_EQ(box.title, "No ORF found!");
    EXPECT_EQ(box.lines, (std::vector<std::string>{
                             "Stop codons were found in every reading frame of",
                             "these loci; their frames were left as they were:",
                             "abcZ: alleles 162, 470",
                             "adk: allele 7",
                             "aroE: alleles 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 and 3 more",
                             "gdh: no allele alone, the stops lie in different alleles",
                         }));
}

TEST_F(ORFsTest, DetectionReportsItsProgress) {
    SetLoci(ws, {"abcZ", "adk"});
    SetSequences(ws, {{"GGGTAA"}, {"GTAA"}});
    ORFs::FindORF(ws, ui);
    // The status is set before the search and cleared after it; progress steps once per locus and
    // is reset to 0 at the end.
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Searching for stop codons ...", ""}));
    EXPECT_EQ(ui.progressMax, 2);
    EXPECT_EQ(ui.progressValues, (std::vector<int>{0, 1, 2, 0}));
    // In "GGGTAA" the TAA at 4 closes frame 1, so abcZ gets frame 2; in "GTAA" it starts at 2,
    // closing frame 2, so adk gets frame 1.
    EXPECT_EQ(Frames(), (std::vector<int>{2, 1}));
    // Detection alone stores nothing.
    EXPECT_EQ(IniFile::IniGetValue(ws.IniPath, "ORF", ws.CurrentSpecies, "none"), "none");
}

TEST_F(ORFsTest, StoredFrames) {
    SetLoci(ws, {"abcZ", "adk", "aroE"});
    struct Case {
        const char* name;
        const char* stored; // nullptr: nothing stored
        std::vector<int> before;
        std::vector<int> after;
    };
    // Stored entries map in order to loci 1, 2 and 3. A value other than 1, 2 or 3 sets its locus
    // to 1, a missing entry leaves the locus as it was, and spaces around a value are ignored.
    // With nothing stored, every locus is reset to 1.
    const Case cases[] = {
        {"NothingStored", nullptr, {2, 3, 2}, {1, 1, 1}},
        {"EveryLocus", "1,2,3", {1, 1, 1}, {1, 2, 3}},
        {"FewerEntriesKeepTheRest", "3", {2, 2, 2}, {3, 2, 2}},
        {"SurplusEntriesIgnored", "2,2,2,3,3", {1, 1, 1}, {2, 2, 2}},
        {"NoFrameGivesOne", "0,7,x", {2, 2, 2}, {1, 1, 1}},
        {"SpacesAround", " 2, 3 ,1", {1, 1, 1}, {2, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case shares one ini file, so each case first removes the species entry.
        IniFile::INIDeleteValue(ws.IniPath, "ORF", ws.CurrentSpecies);
        if (c.stored)
            IniFile::INISetValue(ws.IniPath, "ORF", ws.CurrentSpecies, c.stored);
        ws.ReadingFrame.Resize(3);
        for (long l = 1; l <= 3; ++l)
            ws.ReadingFrame(l) = static_cast<int16_t>(c.before[static_cast<std::size_t>(l - 1)]);
        ORFs::ReadOrfIni(ws);
        EXPECT_EQ(Frames(), c.after);
    }
}

TEST_F(ORFsTest, StoringReplacesTheSpeciesEntry) {
    SetLoci(ws, {"abcZ", "adk", "aroE"});
    // The entry for another species must come through SetOrfIni unchanged.
    IniFile::INISetValue(ws.IniPath, "ORF", "Other species", "3,3,3");
    IniFile::INISetValue(ws.IniPath, "ORF", ws.CurrentSpecies, "2,2,2");
    ws.ReadingFrame.Resize(3, 1);
    ws.ReadingFrame(3) = 2;
    ORFs::SetOrfIni(ws);
    EXPECT_EQ(IniFile::IniGetValue(ws.IniPath, "ORF", ws.CurrentSpecies, ""), "1,1,2");
    EXPECT_EQ(IniFile::IniGetValue(ws.IniPath, "ORF", "Other species", ""), "3,3,3");

    // Overwriting every frame first shows that ReadOrfIni restores them from the stored "1,1,2".
    ws.ReadingFrame.Fill(3);
    ORFs::ReadOrfIni(ws);
    EXPECT_EQ(Frames(), (std::vector<int>{1, 1, 2}));
}

} // namespace
