/*
 * Tests the genetic code file parser and the codon usage analysis. ParseCodonTable reads records
 * of three bases, a three-letter code and a one-letter code into a table indexed by base numbers.
 * Its tests cover the file shipped with the program, field parsing, and refused files, which must
 * leave the table unchanged. The fixture tests run the analysis on one small locus and check the
 * 64-row HTML table: counts, rate per 1000, share within the synonymous family and RSCU. They also
 * check that the reading frame comes from the settings and that refusals write nothing.
 */
#include "summary/CodonUsage.h"

#include "SummaryFixture.h"
#include "core/GeneticCode.h"
#include "core/IniFile.h"
#include "core/Launch.h"
#include "core/Messages.h"
#include "core/TextLines.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads the shipped genetic code file; the cases below build variants from its text.
std::string ShippedCode() {
    std::string text;
    ReadWholeFile(GeneticCodeSource(), text);
    return text;
}

std::string Codon(int i1, int i2, int i3) {
    // Base numbers 1 to 4 stand for G, A, T and C, as the tests' own comments show: (2,3,1) is ATG
    // and (3,1,1) is TGG.
    return {kBaseLetters[i1], kBaseLetters[i2], kBaseLetters[i3]};
}

TEST(GeneticCodeFile, ShippedFileHoldsTheStandardCode) {
    GeneticCodeTable table;
    ASSERT_EQ(CodonUsage::ParseCodonTable(ShippedCode(), table), "");
    std::map<std::string, int> familySize;
    std::set<std::string> stops;
    // Visits all 64 codons.
    for (int i1 = 1; i1 <= 4; ++i1)
        for (int i2 = 1; i2 <= 4; ++i2)
            for (int i3 = 1; i3 <= 4; ++i3) {
                const CodonRecord& c = table(i1, i2, i3);
                EXPECT_EQ(c.Code3.size(), 3u);
                EXPECT_EQ(c.Code1.size(), 1u);
                EXPECT_EQ(c.Count, 0.0f);
                ++familySize[c.Code3];
                if (c.Code1 == "*")
                    stops.insert(Codon(i1, i2, i3));
            }
    EXPECT_EQ(stops, (std::set<std::string>{"TAA", "TAG", "TGA"}));
    // (3,2,2) is TAA and (3,1,2) is TGA.
    EXPECT_EQ(table(3, 2, 2).Code3, table(3, 1, 2).Code3); // the stops share their code
    EXPECT_EQ(table(2, 3, 1).Code3, "Met");                // ATG
    EXPECT_EQ(table(3, 1, 1).Code1, "W");                  // TGG
    // 21 codes: 20 amino acids plus the stop code.
    EXPECT_EQ(familySize.size(), 21u);
    EXPECT_EQ(familySize["Leu"], 6);
    EXPECT_EQ(familySize["Arg"], 6);
    EXPECT_EQ(familySize["Ser"], 6);
    EXPECT_EQ(familySize["Ile"], 3);
    EXPECT_EQ(familySize["Met"], 1);
}

// Fields end at commas or line ends, may be quoted, and are trimmed when unquoted.
TEST(GeneticCodeFile, ListInputStyleFields) {
    const std::string standard = ShippedCode();
    struct Case {
        const char* name;
        std::string prefix; // records read before the standard table
        std::string suffix; // records read after it (they replace earlier ones)
        std::string code3;  // of ATG afterwards
        std::string code1;
    };
    // Each case either prepends records that the standard table then replaces, or appends records
    // that replace the standard ones. "Mt"junk gives "Mt " because text after a closing quote is
    // dropped and the code is padded to three characters, and "Met" as a one-letter code is cut to
    // "M".
    const Case cases[] = {
        {"RecordOverLines", "", "A\nT\nG\nXyz\nx\n", "Xyz", "x"},
        {"QuotedFieldsWithComma", "", "\"A\",\"T\",\"G\",\"A,b\",\"Q\"\n", "A,b", "Q"},
        {"TextAfterClosingQuote", "", "A,T,G,\"Mt\"junk,M\n", "Mt ", "M"},
        {"SpacesAndTabsAround", "", "  a , t\t,g ,  Mex  , m \r\n", "Mex", "m"},
        {"ShortAndLongCodesFitted", "", "A,T,G,M,Met\n", "M  ", "M"},
        {"BlankLinesAndTrailingComma", "", "\n\n  \nA,T,G,Abc,A,\r\r", "Abc", "A"},
        {"EarlierRecordReplaced", "A,T,G,Zzz,Z\n", "", "Met", "M"},
        {"LoneCarriageReturns", "", "A,T,G,Crr,C\r", "Crr", "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeneticCodeTable table;
        ASSERT_EQ(CodonUsage::ParseCodonTable(c.prefix + standard + c.suffix, table), "");
        EXPECT_EQ(table(2, 3, 1).Code3, c.code3);
        EXPECT_EQ(table(2, 3, 1).Code1, c.code1);
    }
}

TEST(GeneticCodeFile, MalformedFilesAreRefusedWithTheProblem) {
    const std::string standard = ShippedCode();
    std::string withoutTga;
    // Drops the record that begins with T,G,A, so codon TGA has no record.
    for (const auto& line : SplitLines(standard))
        if (line.rfind("T,G,A,", 0) != 0)
            withoutTga += line + "\n";
    std::string junk;
    // 300 bytes of assorted values, which the parser must refuse with some problem.
    for (int i = 0; i < 300; ++i)
        junk += static_cast<char>((i * 37 + 11) % 256);
    struct Case {
        const char* name;
        std::string text;
        std::string problem;
    };
    // The shipped file has 64 records, so the first record appended after it is record 65.
    const Case cases[] = {
        {"Empty", "", "it holds no records."},
        {"OnlyBlankLines", "\r\n  \n", "it holds no records."},
        {"RnaLetter", "U,U,U,Phe,F\n" + standard, "record 1: \"U\" is not a base (G, A, T or C)."},
        {"TwoLetterBase", standard + "GG,A,T,Gly,G\n",
         "record 65: \"GG\" is not a base (G, A, T or C)."},
        {"IncompleteRecord", standard + "G,G,G,Gly\n",
         "record 65 is incomplete (it has 4 of 5 fields)."},
        {"MissingCodon", withoutTga, "codon TGA has no record."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeneticCodeTable table;
        // A marker value, which must survive a refused parse.
        table(1, 1, 1).Code3 = "Old";
        EXPECT_EQ(CodonUsage::ParseCodonTable(c.text, table), c.problem);
        EXPECT_EQ(table(1, 1, 1).Code3, "Old");
    }
    GeneticCodeTable table;
    EXPECT_NE(CodonUsage::ParseCodonTable(junk, table), "");
}

class CodonUsageTest : public SummaryFixture {
protected:
    // Two alleles of one locus: allele 1 (ATG GCT GCA AAA) carried by two isolates, allele 2
    // (ATG GCC AAG TGA) by one; a deselected isolate carries allele 3.
    void SetUpData() {
        SetLoci(ws, {"abcZ"});
        // The deselected isolate "off" carries allele 3, so its GGGs must not be counted.
        SetProfiles(ws, {{"i1", 0, {1}}, {"i2", 0, {1}}, {"i3", 0, {2}}, {"off", 0, {3}}}, false);
        ws.StrainSelected(4) = false;
        SetSequences(ws, {{"ATGGCTGCAAAA", "ATGGCCAAGTGA", "GGGGGGGGGGGG"}});
    }

    // The six lines of the table row of a codon.
    std::vector<std::string> Row(const std::vector<std::string>& lines, const std::string& codon) {
        // Finds the Codon cell at i and returns the lines from i-1 to i+4; starting at 1 keeps i-1
        // valid, and the bound keeps the row's later lines in range.
        for (std::size_t i = 1; i + 4 < lines.size(); ++i)
            if (lines[i] == "<td><center>" + codon + "</center></td>")
                return {lines.begin() + static_cast<long>(i) - 1,
                        lines.begin() + static_cast<long>(i) + 5};
        return {};
    }
};

TEST_F(CodonUsageTest, TableOfASmallKnownInput) {
    SetUpData();
    ASSERT_TRUE(CodonUsage::CodonUsageAnalysis(session));
    EXPECT_EQ(ui.codonWarnings, 1);
    const auto lines = Section();
    // 9 lines of headings and header cells, 64 codon rows of 6 lines each, then "</table>" and
    // "<p><hr>".
    ASSERT_EQ(lines.size(), 9u + 64u * 6u + 2u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11),
              (std::vector<std::string>{
                  "<a name=\"500000\"></a><h3>Codon Usage</h3>",
                  "<h4>3/4 strains selected </h4>",
                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">",
                  "<tr><td><b><center>Amino Acid</center></b></td>",
                  "<td><b><center>Codon</center></b></td>",
                  "<td><b><center>Number of occurrences</center></b></td>",
                  "<td><b><center>Occurrence per 1000 codons</center></b></td>",
                  "<td><b><center>% Occurrences per synonymous codon family</center></b></td>",
                  "<td><b><center>Relative Synonymous Codon Usage (RSCU<sub>i</sub>)"
                  "</center></b></td></tr>",
                  "<tr><td><center>Gly</center></td>", // GGG comes first
                  "<td><center>GGG</center></td>",
              }));
    EXPECT_EQ(lines.end()[-2], "</table>");
    EXPECT_EQ(lines.end()[-1], "<p><hr>");

    using Lines = std::vector<std::string>;
    // Allele 1 (two isolates) gives 8 codons and allele 2 gives 4, 12 in all. GCT occurs 2 times,
    // and 2/12 is 166.7 per 1000. Ala has GCT 2, GCA 2 and GCC 1, so GCT's share is 2/5, or 40.0%,
    // and its RSCU is 0.4 × 4 = 1.600.
    EXPECT_EQ(Row(lines, "GCT"),
              (Lines{"<tr><td><center>Ala</center></td>", "<td><center>GCT</center></td>",
                     "<td><center>2</center></td>", "<td><center>166.7</center></td>",
                     "<td><center>40.0</center></td>", "<td><center>1.600</center></td></tr>"}));
    EXPECT_EQ(Row(lines, "GCG"),
              (Lines{"<tr><td><center>Ala</center></td>", "<td><center>GCG</center></td>",
                     "<td><center>0</center></td>", "<td><center>0.0</center></td>",
                     "<td><center>0.0</center></td>", "<td><center>0.000</center></td></tr>"}));
    EXPECT_EQ(Row(lines, "ATG"),
              (Lines{"<tr><td><center>Met</center></td>", "<td><center>ATG</center></td>",
                     "<td><center>3</center></td>", "<td><center>250.0</center></td>",
                     "<td><center>100.0</center></td>", "<td><center>1.000</center></td></tr>"}));
    // Lys has AAA 2 and AAG 1, so AAG's share is 33.3% and its RSCU is 1/3 × 2 = 0.667; TGA is the
    // only stop seen, so its RSCU is 1 × 3.
    EXPECT_EQ(Row(lines, "AAG")[4], "<td><center>33.3</center></td>");
    EXPECT_EQ(Row(lines, "AAG")[5], "<td><center>0.667</center></td></tr>");
    EXPECT_EQ(Row(lines, "TGA")[5], "<td><center>3.000</center></td></tr>");
    // An amino acid never observed: no share and no RSCU.
    EXPECT_EQ(Row(lines, "GGC"),
              (Lines{"<tr><td><center>Gly</center></td>", "<td><center>GGC</center></td>",
                     "<td><center>0</center></td>", "<td><center>0.0</center></td>",
                     "<td><center> - </center></td>", "<td><center> - </center></td></tr>"}));
    EXPECT_EQ(ui.log.back(), "Codon Usage analysis performed (3 isolates).");
    // The counts stay in the workspace's genetic code after the run.
    EXPECT_EQ(ws.GeneticCode(2, 3, 1).Count, 3.0f);
}

// The RSCU of a family is its codons' shares times the family size, so the family adds up to its
// size (up to the rounding of three decimals).
TEST_F(CodonUsageTest, RscuOfEachObservedFamilySumsToItsSize) {
    SetUpData();
    ASSERT_TRUE(CodonUsage::CodonUsageAnalysis(session));
    const auto lines = Section();
    std::map<std::string, double> sums;
    std::map<std::string, int> sizes;
    // Steps through the six-line rows; character 16 follows "<tr><td><center>", and character 12
    // follows "<td><center>".
    for (std::size_t i = 9; i + 5 < lines.size(); i += 6) {
        const std::string code = lines[i].substr(16, 3);
        ++sizes[code];
        const std::string rscu = lines[i + 5].substr(12);
        if (rscu.rfind(" - ", 0) != 0)
            sums[code] += std::atof(rscu.c_str());
    }
    EXPECT_EQ(sums.size(), 4u); // Met, Ala, Lys and the stops
    for (const auto& [code, sum] : sums) {
        SCOPED_TRACE(code);
        // Allows 0.0005 of rounding for each codon in the family.
        EXPECT_NEAR(sum, sizes[code], 0.0005 * sizes[code]);
    }
}

TEST_F(CodonUsageTest, ReadsEachLocusInItsStoredFrame) {
    SetUpData();
    ws.ReadingFrame(1) = 3; // not stored: the analysis reads the settings
    IniFile::INISetValue(ws.IniPath, "ORF", ws.CurrentSpecies, "2");
    ASSERT_TRUE(CodonUsage::CodonFreq(session));
    // The frame in the settings, 2, overrides the 3 set in the workspace.
    EXPECT_EQ(ws.ReadingFrame(1), 2);
    // In frame 2, allele 1 reads TGG CTG CAA (twice) and allele 2 reads TGG CCA AGT, so TGG is
    // counted 3 times, CTG 2 and AGT 1.
    EXPECT_EQ(ws.GeneticCode(3, 1, 1).Count, 3.0f); // TGG
    EXPECT_EQ(ws.GeneticCode(4, 3, 1).Count, 2.0f); // CTG
    EXPECT_EQ(ws.GeneticCode(2, 1, 3).Count, 1.0f); // AGT
    EXPECT_EQ(ws.GeneticCode(2, 3, 1).Count, 0.0f); // ATG is out of frame
}

TEST_F(CodonUsageTest, NoCompleteCodonAnywhere) {
    SetLoci(ws, {"abcZ"});
    SetProfiles(ws, {{"i1", 0, {1}}}, false);
    // Two bases make no complete codon, so the total is zero.
    SetSequences(ws, {{"GA"}});
    ASSERT_TRUE(CodonUsage::CodonUsageAnalysis(session));
    const auto lines = Section();
    ASSERT_EQ(lines.size(), 9u + 64u * 6u + 2u);
    // With zero codons in all, even the rate per 1000 is shown as a dash.
    EXPECT_EQ(lines[9 + 3], "<td><center> - </center></td>");
    EXPECT_EQ(lines[9 + 5], "<td><center> - </center></td></tr>");
}

TEST_F(CodonUsageTest, RefusalsWriteNothing) {
    SetUpData();
    // A missing sequence is refused even when only a deselected isolate carries that allele.
    ws.Seq(1, 3) = ""; // the deselected isolate's allele has no sequence
    EXPECT_FALSE(CodonUsage::CodonUsageAnalysis(session));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequenceMissing("abcZ")});
    EXPECT_EQ(ui.codonWarnings, 0);

    SetUpData();
    // A genetic code file holding only ATG is refused, naming GGG, the first codon in base order.
    dir.Write(kGeneticCodeFileName, "A,T,G,Met,M\n");
    ui.messages.clear();
    EXPECT_FALSE(CodonUsage::CodonUsageAnalysis(session));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::InvalidGeneticCode(
                               dir.File(kGeneticCodeFileName), "codon GGG has no record.")});

    // With no genetic code file at all, the application-file message is shown.
    std::filesystem::remove(dir.File(kGeneticCodeFileName));
    ui.messages.clear();
    EXPECT_FALSE(CodonUsage::CodonUsageAnalysis(session));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::ApplicationFileMissing()});
    // None of the three refusals created a report file.
    EXPECT_FALSE(dir.Exists("~vextout.htm"));
}

} // namespace
