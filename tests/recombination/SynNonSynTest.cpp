/*
 * Unit tests of SynNonSyn. They cover synonymous sites of codons, pathways between codons,
 * per-codon differences, Jukes-Cantor distances between alleles, summary statistics and the dNdS
 * report. The fixture reads the codon table in its constructor, so every test has the genetic
 * code. Report tests build a workspace with SetLoci, SetProfiles and SetSequences, run dNdS on the
 * session, and compare the lines that Section returns.
 */
#include "recombination/SynNonSyn.h"

#include "core/Messages.h"
#include "input/ORFs.h"
#include "summary/CodonUsage.h"
#include "summary/SummaryFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <regex>

namespace {

using Lines = std::vector<std::string>;
using SynNonSyn::Codon;

// Reads the first three characters of text without checking its length.
Codon C(const char* text) {
    return {BaseIndex(text[0]), BaseIndex(text[1]), BaseIndex(text[2])};
}

class SynNonSynTest : public SummaryFixture {
protected:
    SynNonSynTest() { EXPECT_TRUE(CodonUsage::ReadCodonTable(ws, ui)); }
    const GeneticCodeTable& code() const { return ws.GeneticCode; }
};

TEST_F(SynNonSynTest, SynonymousSitesOfSingleCodons) {
    struct Case {
        const char* codon;
        float sites;
    };
    // Changes that give a stop are left out of the count. For AGA, the first position gives CGA
    // (Arg), GGA (Gly) and TGA (stop), so 1 of 2 counts, giving 0.5. The third position gives AGG
    // (Arg) out of three, giving 1/3. For CTA, ATA and GTA differ but TTA is Leu (1/3), and every
    // third-position change is Leu (1). Lower case is accepted.
    for (const Case c :
         {Case{"TGG", 0.0f}, Case{"GGG", 1.0f}, Case{"CTA", 1.0f / 3 + 1.0f}, Case{"CAA", 1.0f / 3},
          Case{"ATG", 0.0f}, Case{"tta", 1.0f / 3 + 1.0f / 3}, Case{"AGA", 1.0f / 3 + 0.5f}}) {
        SCOPED_TRACE(c.codon);
        EXPECT_FLOAT_EQ(SynNonSyn::DetermineS(code(), c.codon), c.sites);
    }
    // Incomplete codons and codons with other letters count nothing.
    EXPECT_FLOAT_EQ(SynNonSyn::DetermineS(code(), "GGGNGGCT"), 1.0f);
    EXPECT_FLOAT_EQ(SynNonSyn::DetermineS(code(), "TGGGGGCTACAA"),
                    0.0f + 1.0f + 4.0f / 3 + 1.0f / 3);
}

TEST_F(SynNonSynTest, Pathways) {
    // Zero, one, two and three differing positions give 0, 1, 2 and 6 pathways.
    EXPECT_EQ(SynNonSyn::NumPaths(C("GGG"), C("GGG")), 0);
    EXPECT_EQ(SynNonSyn::NumPaths(C("GGG"), C("GGA")), 1);
    EXPECT_EQ(SynNonSyn::NumPaths(C("GGG"), C("AGA")), 2);
    EXPECT_EQ(SynNonSyn::NumPaths(C("GGG"), C("ATA")), 6);
    EXPECT_EQ(SynNonSyn::NumSyn1Path(code(), C("GGG"), C("GGA")), 1);
    EXPECT_EQ(SynNonSyn::NumSyn1Path(code(), C("GGG"), C("AGG")), 0);

    int valid = -1;
    // Leu to Leu both ways round: four synonymous steps.
    EXPECT_EQ(SynNonSyn::NumSyn2Path(code(), C("TTA"), C("CTG"), valid), 4);
    // Valid counts the pathways that pass no stop codon.
    EXPECT_EQ(valid, 2);
    // Trp to Tyr: through TAG (a stop) or through TGC (Cys).
    EXPECT_EQ(SynNonSyn::NumSyn2Path(code(), C("TGG"), C("TAC"), valid), 0);
    EXPECT_EQ(valid, 1);
    // Trp to the stop TAA: both intermediates (TAG, TGA) are stops.
    EXPECT_EQ(SynNonSyn::NumSyn2Path(code(), C("TGG"), C("TAA"), valid), 0);
    EXPECT_EQ(valid, 0);
    // Lys AAA to Gly GGG: none of the six orders passes a stop.
    EXPECT_EQ(SynNonSyn::NumSyn6Path(code(), C("AAA"), C("GGG"), valid), 6);
    EXPECT_EQ(valid, 6);
}

TEST_F(SynNonSynTest, CodonDifferencesWithoutValidPathwayAreNonSynonymous) {
    // With no valid pathway, every differing position counts as non-synonymous. TGG to TAC uses
    // only the valid route through TGC, which gives two non-synonymous steps.
    const auto d = SynNonSyn::CodonDifferences(code(), C("TGG"), C("TAA"));
    EXPECT_EQ(d.sd, 0.0f);
    EXPECT_EQ(d.nd, 2.0f);
    const auto two = SynNonSyn::CodonDifferences(code(), C("TGG"), C("TAC"));
    EXPECT_EQ(two.sd, 0.0f);
    EXPECT_EQ(two.nd, 2.0f);
    const auto six = SynNonSyn::CodonDifferences(code(), C("AAA"), C("GGG"));
    EXPECT_EQ(six.sd, 1.0f);
    EXPECT_EQ(six.nd, 2.0f);
    const SynNonSyn::DifferenceTable table(code());
    // Bases are numbered G=1, A=2, T=3, C=4, and the index is (first-1)*16+(second-1)*4+(third-1).
    // So TGG is 32 and TAA is 37.
    EXPECT_EQ(table((3 - 1) * 16 + (1 - 1) * 4 + (1 - 1), (3 - 1) * 16 + (2 - 1) * 4 + (2 - 1)).nd,
              2.0f); // TGG, TAA
}

TEST_F(SynNonSynTest, JukesCantorUndefinedOrWithoutSitesGivesZero) {
    const SynNonSyn::DifferenceTable table(code());
    const auto a = SynNonSyn::CodonIndices("GGGAAA");
    // GGG to GGC and AAA to AAG are the two synonymous differences.
    const auto b = SynNonSyn::CodonIndices("GGCAAG");
    // Two synonymous differences over two sites: p = 1.
    EXPECT_EQ(SynNonSyn::CompareAlleles(table, a, b, 2.0f, 4.0f).dS, 0.0f);
    // Exactly 0.75 is still undefined.
    EXPECT_EQ(SynNonSyn::CompareAlleles(table, a, b, 8.0f / 3, 4.0f).dS, 0.0f);
    EXPECT_EQ(SynNonSyn::CompareAlleles(table, a, b, 0.0f, 0.0f).dS, 0.0f);
    // Over four sites p = 0.5, so dS = -0.75 ln(1 - 2/3), about 0.824.
    EXPECT_FLOAT_EQ(SynNonSyn::CompareAlleles(table, a, b, 4.0f, 4.0f).dS,
                    static_cast<float>(-0.75 * std::log(1.0 - 4.0 * 0.5 / 3.0)));
    // A shorter allele b and letters other than G, A, T, C leave those codons out.
    EXPECT_EQ(
        SynNonSyn::CompareAlleles(table, a, SynNonSyn::CodonIndices("GGC"), 4.0f, 4.0f).dS,
        SynNonSyn::CompareAlleles(table, a, SynNonSyn::CodonIndices("GGCNAG"), 4.0f, 4.0f).dS);
}

TEST_F(SynNonSynTest, StatisticsOfOnePairAndOfSeveral) {
    // A single pair has no spread, so its interval collapses to the value.
    const auto one = SynNonSyn::Summarise({0.25f}, {0.5f});
    EXPECT_EQ(one.pairs, 1);
    EXPECT_EQ(one.sdDS, 0.0f);
    EXPECT_EQ(one.lowDS, 0.25);
    EXPECT_EQ(one.highDN, 0.5);
    // The deviations from the mean 0.3 are -0.2, -0.1 and 0.3. The standard deviation divides by
    // n-1 = 2. The interval is the mean ± 1.96·sd/√n.
    const auto three = SynNonSyn::Summarise({0.1f, 0.2f, 0.6f}, {0.0f, 0.0f, 0.3f});
    EXPECT_FLOAT_EQ(three.meanDS, 0.3f);
    EXPECT_FLOAT_EQ(three.sdDS, static_cast<float>(std::sqrt((0.04 + 0.01 + 0.09) / 2)));
    EXPECT_NEAR(three.lowDS, 0.3 - 1.96 * three.sdDS / std::sqrt(3.0), 1e-6);
    EXPECT_EQ(SynNonSyn::Summarise({}, {}).pairs, 0);
}

// Locus abc: two alleles that differ at one synonymous third position (Gly GGG / GGC, then Leu,
// Gln, Trp). Locus def: one allele only.
TEST_F(SynNonSynTest, ReportOfOnePairAndOfASingleAllele) {
    SetLoci(ws, {"abc", "def"});
    // Strains b and c share abc allele 2, and strain d is deselected below. That leaves alleles 1
    // and 2 as the only pair, so one comparison is made.
    SetProfiles(ws, {{"a", 0, {1, 1}}, {"b", 0, {2, 1}}, {"c", 0, {2, 1}}, {"d", 0, {3, 1}}},
                false);
    SetSequences(ws, {{"GGGCTACAATGG", "GGCCTACAATGG", "GGCCTACAATGA"}, {"ATGGGGAA"}});
    ws.StrainSelected(4) = false;
    ASSERT_TRUE(SynNonSyn::dNdS(session));
    EXPECT_EQ(ui.codonWarnings, 1);
    // S is (1 + 4/3 + 1/3 + 0) ≈ 2.667 for both alleles, so N ≈ 9.33. One synonymous difference
    // gives p = 0.375, so dS = -0.75 ln(0.5) ≈ 0.5199. For def, ATG and GGG give S = 1 and the
    // trailing AA is dropped.
    EXPECT_EQ(
        Section(),
        (Lines{
            "<a name=\"500000\"></a><h3>Synonymous and Non-Synonymous Substitutions</h3>",
            "<h4>3/4 strains selected </h4>",
            "<h4><i>abc</i></h4>",
            "Mean number of synonymous sites, S = 2.7<br>",
            "Mean number of non-synonymous sites, N = 9.3<br>",
            "Number of coding sites analysed, S+N = 12<p>",
            "Number of pairwise comparisons made : 1<br>",
            "Mean synonymous substitutions per synonymous site, <i>d</i><sub>S</sub> = "
            "0.5199<br>Std. Deviation (<i>d</i><sub>S</sub>) = 0.0000; ",
            "95% Confidence Interval (<i>d</i><sub>S</sub>) : 0.5199 - 0.5199<p>",
            "Mean non-synonymous substitutions per non-synonymous site, <i>d</i><sub>N</sub> = "
            "0.0000<br>Std. Deviation (<i>d</i><sub>N</sub>) = 0.0000; ",
            "95% Confidence Interval (<i>d</i><sub>N</sub>) : 0.0000 - 0.0000<p>",
            "<i>d</i><sub>N</sub>/<i>d</i><sub>S</sub> = 0.0000<br>",
            "<h4><i>def</i></h4>",
            "Mean number of synonymous sites, S = 1.0<br>",
            "Mean number of non-synonymous sites, N = 5.0<br>",
            "Number of coding sites analysed, S+N = 6<p>",
            "No variation at this locus.<p>",
            "<hr>",
        }));
    EXPECT_EQ(ui.log, Lines{"dS/dN calculations performed (3 isolates)."});
    EXPECT_EQ(ui.statuses.front(),
              "Calculating numbers of synonymous and non-synonymous substitutions ...");
    EXPECT_EQ(ui.statuses.back(), "");
    // The progress maximum is one step for each locus.
    EXPECT_EQ(ui.progressMax, 2);
}

TEST_F(SynNonSynTest, BothRatiosWhenBothMeansAreNotZero) {
    SetLoci(ws, {"abc"});
    SetProfiles(ws, {{"a", 0, {1}}, {"b", 0, {2}}, {"c", 0, {3}}}, false);
    // Pairs (1,2): one synonymous difference; (1,3) and (2,3): also one non-synonymous (GGG/AGG).
    SetSequences(ws, {{"GGGCTACAATGGAAA", "GGCCTACAATGGAAA", "GGCCTACAATGGAGA"}});
    ws.ReadingFrame(1) = 1;
    ASSERT_TRUE(SynNonSyn::dNdS(session));
    const Lines lines = Section();
    // This is one line more than a one-locus section showing only dN/dS, because dS/dN follows it
    // at index 12.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[6], "Number of pairwise comparisons made : 3<br>");
    EXPECT_EQ(lines[11].rfind("<i>d</i><sub>N</sub>/<i>d</i><sub>S</sub> = ", 0), 0u);
    EXPECT_EQ(lines[12].rfind("<i>d</i><sub>S</sub>/<i>d</i><sub>N</sub> = ", 0), 0u);
    // dS/dN is written with one decimal.
    EXPECT_TRUE(std::regex_match(
        lines[12], std::regex(R"(<i>d</i><sub>S</sub>/<i>d</i><sub>N</sub> = \d+\.\d<br>)")));
    EXPECT_TRUE(std::regex_match(
        lines[11], std::regex(R"(<i>d</i><sub>N</sub>/<i>d</i><sub>S</sub> = \d+\.\d{4}<br>)")));
}

// The stored reading frame cuts the sequences: a leading base and frame 2 give the same section.
TEST_F(SynNonSynTest, StoredReadingFrameIsUsed) {
    SetLoci(ws, {"abc"});
    SetProfiles(ws, {{"a", 0, {1}}, {"b", 0, {2}}}, false);
    SetSequences(ws, {{"GGGCTACAATGG", "GGCCTACAATGG"}});
    ASSERT_TRUE(SynNonSyn::dNdS(session));
    const Lines inFrame = Section();
    // Clearing the report makes the next Section hold only the second run.
    session.report.Clear();
    SetSequences(ws, {{"TGGGCTACAATGG", "TGGCCTACAATGG"}});
    ws.ReadingFrame(1) = 2;
    ORFs::SetOrfIni(ws);
    // The frame is reset after SetOrfIni stores frame 2. The sections can then match only if dNdS
    // uses the stored frame to drop the leading T.
    ws.ReadingFrame(1) = 1;
    ASSERT_TRUE(SynNonSyn::dNdS(session));
    EXPECT_EQ(Section(), inFrame);
}

TEST_F(SynNonSynTest, MissingSequenceStopsBeforeAnything) {
    SetLoci(ws, {"abc"});
    // Profile b names allele 3, but only two abc sequences exist. dNdS must therefore refuse
    // before it gives any codon warning or log line.
    SetProfiles(ws, {{"a", 0, {1}}, {"b", 0, {3}}}, false);
    SetSequences(ws, {{"GGG", "GGC"}});
    EXPECT_FALSE(SynNonSyn::dNdS(session));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequenceMissing("abc")});
    EXPECT_EQ(ui.codonWarnings, 0);
    EXPECT_TRUE(ui.log.empty());
}

} // namespace
