/*
 * Tests the polymorphic sites section and its helpers: the ruler printed over blocks of sequence,
 * the character picker, the blank-line test, and the full HTML section Summary::Polymorph writes
 * for the selected isolates. The fixture's two loci give one with four variable positions among
 * three selected alleles and one with a single 60-base allele split into blocks of 50. Tests
 * compare Section() line by line with the expected text, then check the log, the allele counts
 * left in the workspace, the refusal when a profile allele lacks a sequence, and the isolate named
 * for an allele.
 */
#include "SummaryFixture.h"
#include "core/Messages.h"
#include "summary/Summary.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Each label is right-aligned so its last digit sits over its base in a line led by three spaces:
// "10" ends above base 10, and the five-digit "10000" grows to the left; length 0 gives an empty
// ruler.
TEST(SeqRuler, LabelsStandOverTheirBases) {
    struct Case {
        long start;
        long length;
        const char* ruler;
    };
    const Case cases[] = {
        {1, 50, "   1       10        20        30        40        50      "},
        {1, 10, "   1       10      "},
        {51, 20, "  51       60        70      "}, // a last block of 20: s, s + 9, s + 19
        {101, 1, " 101     "},
        {1, 0, ""},
        {9951, 50, "9951     9960      9970      9980      9990      10000      "},
    };
    for (const auto& c : cases) {
        // One number carries both inputs, for instance 51020 for start 51 and length 20.
        SCOPED_TRACE(c.start * 1000 + c.length);
        EXPECT_EQ(Summary::SeqRuler(c.start, c.length), c.ruler);
    }
    EXPECT_EQ(Summary::SeqRuler(1, 50).size(), 59u);
}

// FindCharN removes every character in drop from text, ignoring case ("a" removes 'A', "G" removes
// 'g'), then returns the nth remaining character counting from 1, or a space when n is 0 or past
// the end.
TEST(FindCharN, NthCharacterOtherThanTheDroppedOne) {
    struct Case {
        const char* text;
        long n;
        const char* drop;
        char found;
        const char* left;
    };
    const Case cases[] = {
        {"GAT", 1, "A", 'G', "GT"}, {"GAT", 2, "a", 'T', "GT"},  {"GAT", 3, "A", ' ', "GT"},
        {"GA", 1, "G", 'A', "A"},   {"", 1, "G", ' ', ""},       {"GATC", 4, "", 'C', "GATC"},
        {"gAg", 1, "G", 'A', "A"},  {"GAT", 0, "C", ' ', "GAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + std::to_string(c.n) + "/" + c.drop);
        // A copy, because FindCharN leaves text in its shortened form.
        std::string text = c.text;
        EXPECT_EQ(Summary::FindCharN(text, c.n, c.drop), c.found);
        EXPECT_EQ(text, c.left);
    }
}

TEST(OnlySpaces, EmptyOrSpacesOnly) {
    EXPECT_TRUE(Summary::OnlySpaces(""));
    EXPECT_TRUE(Summary::OnlySpaces("     "));
    EXPECT_FALSE(Summary::OnlySpaces("   G "));
    // Only the space character counts; a tab makes the text non-blank.
    EXPECT_FALSE(Summary::OnlySpaces("\t"));
}

class PolymorphismTest : public SummaryFixture {
protected:
    // abcZ: three alleles carried by the selected isolates, a fourth only by the deselected one.
    // adk: every selected isolate carries allele 1; it is longer, so the listing of abcZ runs on
    // to position 50 in its variant lines.
    PolymorphismTest() {
        SetLoci(ws, {"abcZ", "adk"});
        SetProfiles(ws,
                    {{"I1", 0, {1, 1}},
                     {"I2", 0, {2, 1}},
                     {"I3", 0, {2, 1}},
                     {"I&4", 0, {3, 1}},
                     {"off", 0, {4, 2}}},
                    false);
        // Strain 5, "off", is the only isolate carrying abcZ allele 4 and adk allele 2.
        ws.StrainSelected(5) = false;
        std::string adk;
        for (int i = 0; i < 15; ++i)
            adk += "ACGT";
        // abcZ alleles 1 to 3 differ only at positions 1, 2, 5 and 10, the four polymorphic sites;
        // allele 4 takes no part while its only carrier is deselected.
        SetSequences(ws, {{"GATCGATCGA", "GGTCAATCGA", "TTTCGATCGG", "CCCCCCCCCC"},
                          {adk, std::string(60, 'T')}});
    }

    // The same heading opens each locus's table, followed by one row per polymorphic site.
    static Lines TableHeading() {
        return {
            "<h4>Polymorphism frequencies (Number of alleles and strains with polymorphism)</h4>",
            "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">",
            "<tr><td><b><center>Position</center></b></td><td>",
            "<b><center>G <sub>alleles</sub></center></b></td><td>",
            "<b><center>A <sub>alleles</sub></center></b></td><td>",
            "<b><center>T <sub>alleles</sub></center></b></td><td>",
            "<b><center>C <sub>alleles</sub></center></b></td><td>",
            "<b><center>G <sub>strains</sub></center></b></td><td>",
            "<b><center>A <sub>strains</sub></center></b></td><td>",
            "<b><center>T <sub>strains</sub></center></b></td><td>",
            "<b><center>C <sub>strains</sub></center></b></td></tr>",
        };
    }
};

TEST_F(PolymorphismTest, BlockAndTableLineByLine) {
    ASSERT_TRUE(Summary::Polymorph(session));
    // A zero count shows as "-"; the cell text after it opens the next column.
    const std::string none = "<center>-</center></td><td>";
    const std::string next = "</center></td><td>";
    // Allele 1 is the reference line; below it each polymorphic column stacks the bases of later
    // alleles that differ from it, in allele order, so position 2 gets G (allele 2) and then T
    // (allele 3) on a second line, while positions 1, 5 and 10 need one.
    Lines expected = {
        "<a name=\"500000\"></a><h3>Polymorphic Sites</h3>",
        "<h4>4/5 strains selected </h4>",
        "<h4><i>abcZ</i></h4>",
        "<h4>3 alleles, 4 polymorphic sites</h4>",
        "<pre>",
        "   1       10      ",
        "   GATCGATCGA",
        "   TG  A    G" + std::string(40, ' '),
        "    T" + std::string(48, ' '),
        " ",
        "</pre>",
    };
    for (const auto& line : TableHeading())
        expected.push_back(line);
    // For G, A, T and C in turn the row gives the number of selected alleles and then of selected
    // isolates with that base; a count of one names the allele as locus plus number, or the
    // escaped isolate name, and the C isolates cell ends the row.
    const Lines rows = {
        // position 1: G in alleles 1 and 2 (3 isolates), T in allele 3 (one isolate)
        "<tr><td><center>1</center></td><td>",
        "<center>2",
        next,
        none,
        "<center>1",
        "<b>(abcZ3)</b>",
        next,
        none,
        "<center>3",
        next,
        none,
        "<center>1",
        "<b>(I&amp;4)</b>",
        next,
        "<center>-</center></td></tr>",
        // position 2: reference A, then G and T
        "<tr><td><center>2</center></td><td>",
        "<center>1",
        "<b>(abcZ2)</b>",
        next,
        "<center>1",
        "<b>(abcZ1)</b>",
        next,
        "<center>1",
        "<b>(abcZ3)</b>",
        next,
        none,
        "<center>2",
        next,
        "<center>1",
        "<b>(I1)</b>",
        next,
        "<center>1",
        "<b>(I&amp;4)</b>",
        next,
        "<center>-</center></td></tr>",
        // position 5
        "<tr><td><center>5</center></td><td>",
        "<center>2",
        next,
        "<center>1",
        "<b>(abcZ2)</b>",
        next,
        none,
        none,
        "<center>2",
        next,
        "<center>2",
        next,
        none,
        "<center>-</center></td></tr>",
        // position 10
        "<tr><td><center>10</center></td><td>",
        "<center>1",
        "<b>(abcZ3)</b>",
        next,
        "<center>2",
        next,
        none,
        none,
        "<center>1",
        "<b>(I&amp;4)</b>",
        next,
        "<center>3",
        next,
        none,
        "<center>-</center></td></tr>",
        "</table>",
        // adk: one allele, so no polymorphic site: rulers, the reference and blank lines only
        "<h4><i>adk</i></h4>",
        "<h4>1 alleles, 0 polymorphic sites</h4>",
        "<pre>",
        "   1       10        20        30        40        50      ",
        "   " + ws.Seq(2, 1).substr(0, 50),
        " ",
        "  51       60      ",
        "   " + ws.Seq(2, 1).substr(50),
        " ",
        "</pre>",
    };
    expected.insert(expected.end(), rows.begin(), rows.end());
    // adk still gets the table heading and closing tag although no row lies between them.
    for (const auto& line : TableHeading())
        expected.push_back(line);
    expected.push_back("</table>");
    // One rule ends the section after the last locus.
    expected.push_back("<hr>");

    const Lines lines = Section();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    // The log counts the four selected isolates.
    EXPECT_EQ(ui.log, Lines{"Polymorphism frequencies calculated (4 isolates)."});
    EXPECT_EQ(ui.yields, 2);
    // The allele counts stay extended to every allele with a sequence.
    EXPECT_EQ(ws.AlleleCounts.Cols(), 4);
    // I2 and I3 are the two carriers of abcZ allele 2.
    EXPECT_EQ(ws.AlleleCounts(1, 2), 2);
}

TEST_F(PolymorphismTest, ReferenceIsTheLowestSelectedAllele) {
    ws.StrainSelected(1) = false; // allele 1 of abcZ drops out, allele 2 becomes the reference
    ASSERT_TRUE(Summary::Polymorph(session));
    const Lines lines = Section();
    // Only alleles 2 and 3 remain, yet they still differ at all four sites.
    EXPECT_EQ(lines[3], "<h4>2 alleles, 4 polymorphic sites</h4>");
    EXPECT_EQ(lines[6], "   GGTCAATCGA");
    // Against the new reference, allele 3 has T, T, G and G at positions 1, 2, 5 and 10, which fit
    // on a single variant line.
    EXPECT_EQ(lines[7], "   TT  G    G" + std::string(40, ' '));
}

TEST_F(PolymorphismTest, ProfileAllelesWithoutSequenceWriteNothing) {
    // Allele 4 belongs only to the deselected isolate, yet its missing sequence still stops the
    // section with the abcZ message and no report file.
    ws.Seq(1, 4) = "";
    EXPECT_FALSE(Summary::Polymorph(session));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequenceMissing("abcZ")});
    EXPECT_FALSE(dir.Exists("~vextout.htm"));
}

TEST_F(PolymorphismTest, StrainUniqueAlleleLooksAtSelectedIsolatesOnly) {
    // The first selected isolate, in strain order, carrying allele 2 of locus 1 is named, I2,
    // although I3 shares it.
    EXPECT_EQ(Summary::StrainUniqueAllele(ws, 1, 2), "I2");
    // Allele 4's only carrier is deselected, so no name is given.
    EXPECT_EQ(Summary::StrainUniqueAllele(ws, 1, 4), "");
    // With I2 deselected, the next carrier, I3, is named.
    ws.StrainSelected(2) = false;
    EXPECT_EQ(Summary::StrainUniqueAllele(ws, 1, 2), "I3");
}

} // namespace
