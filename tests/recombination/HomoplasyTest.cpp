/*
 * Unit tests for the homoplasy test: site recoding, the variable and informative counts of a
 * locus, the Se slider and its label, the ratio text, and the batch settings keys. Fixtures then
 * build small workspaces and run FirstPass, which writes the table of informative sites, and
 * SecondPass, which writes each locus's homoplasy section. Expected second-pass lines come from
 * the literal reference loops run on the same fixed seed, so the tests depend on the order in
 * which random numbers are drawn. SecondPass always takes a FirstPass result as its input.
 */
#include "recombination/Homoplasy.h"

#include "HomoplasyTestData.h"
#include "ReferenceHomoplasy.h"
#include "core/Launch.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "input/ORFs.h"
#include "platform/AppError.h"
#include "summary/CodonUsage.h"
#include "summary/SummaryFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Codons GG followed by each of the given third bases: glycine whatever the third base, so every
// codon is synonymous.
std::string Gly(const std::string& thirds) {
    std::string seq;
    for (const char c : thirds)
        seq += std::string("GG") + c;
    return seq;
}

// Turns an int literal list into bytes so it can be compared with the uint8_t recoding and info
// vectors.
std::vector<uint8_t> Codes(std::initializer_list<int> codes) {
    return std::vector<uint8_t>(codes.begin(), codes.end());
}

// From these cases: a site is informative only if its second most common base occurs at least
// twice. The majority base is recoded 0, the second base 1, and every other base or code 2. Ties
// go to the earlier of A, C, G, T. For example, {T,T,T,C,C,C} is a tie of three, so C becomes 0
// and T becomes 1.
TEST(HomoplasySites, InformativeSitesAndTheirRecoding) {
    constexpr int A = Homoplasy::kCodeA, C = Homoplasy::kCodeC, G = Homoplasy::kCodeG,
                  T = Homoplasy::kCodeT, X = Homoplasy::kCodeOther;
    struct Case {
        const char* name;
        std::vector<int> codes;
        std::optional<std::vector<uint8_t>> recoded;
    };
    const std::vector<Case> cases = {
        {"two alleles carry one base, all others another",
         {A, A, A, A, C, C},
         Codes({0, 0, 0, 0, 1, 1})},
        {"a single allele differs", {A, A, A, A, A, C}, std::nullopt},
        {"three bases, second base once", {A, A, A, A, A, C, G, X}, std::nullopt},
        {"three bases, second base tie goes to C",
         {A, A, A, A, C, C, G, G},
         Codes({0, 0, 0, 0, 1, 1, 2, 2})},
        {"majority tie goes to the first of A, C, G, T",
         {T, T, T, C, C, C},
         Codes({1, 1, 1, 0, 0, 0})},
        {"other characters count for the majority", {A, A, A, A, C, X}, std::nullopt},
        {"other characters are recoded 2", {G, G, G, T, T, T, X}, Codes({0, 0, 0, 1, 1, 1, 2})},
        {"four bases", {A, A, A, C, C, G, T}, Codes({0, 0, 0, 1, 1, 2, 2})},
        {"three bases, majority T", {T, T, T, G, G, C, C}, Codes({0, 0, 0, 2, 2, 1, 1})},
        {"majority and others only", {X, A, A, A}, Codes({2, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Homoplasy::Filltar(c.codes), c.recoded);
    }
}

// Each row is an allele and each column a site. Column 2 counts as variable but column 3 does not,
// even though both mix one base with missing codes, so the result depends on which row holds the
// missing code.
TEST(HomoplasySites, VariableSites) {
    constexpr int A = Homoplasy::kCodeA, C = Homoplasy::kCodeC, X = Homoplasy::kCodeOther;
    const std::vector<std::vector<int>> rows = {{A, A, X, A}, {A, C, A, X}, {A, A, A, X}};
    EXPECT_FALSE(Homoplasy::IsVariableSite(rows, 0));
    EXPECT_TRUE(Homoplasy::IsVariableSite(rows, 1));
    EXPECT_TRUE(Homoplasy::IsVariableSite(rows, 2));  // the first row has no base there
    EXPECT_FALSE(Homoplasy::IsVariableSite(rows, 3)); // a missing base differs from nothing
}

TEST(HomoplasySites, LocusCounts) {
    // Column 0 (A,A,C,C,C) and column 3 (T,T,A,A,T) are informative, while column 1 has one C only
    // and column 2 is constant. The info matrix is stored allele by allele, two entries per
    // allele. State is 1-based: allele 4 has codes (0,1), so its site 2 is 1. Identical alleles
    // are still counted, giving 5 alleles.
    const auto locus = Homoplasy::DataInLocus("x", {"AAGT", "AAGT", "CAGA", "CCGA", "CAGT"});
    EXPECT_EQ(locus.sites, 4);
    EXPECT_EQ(locus.alleles, 5);
    EXPECT_EQ(locus.variable, 3);
    EXPECT_EQ(locus.informative, 2);
    EXPECT_EQ(locus.info, Codes({1, 0, 1, 0, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(locus.State(4, 2), 1);

    // Identical sequences have no variable sites, so the locus is not eligible. An empty list of
    // sequences gives zero alleles.
    const auto same = Homoplasy::DataInLocus("y", {"ACGT", "ACGT", "ACGT"});
    EXPECT_EQ(same.variable, 0);
    EXPECT_EQ(same.informative, 0);
    EXPECT_FALSE(Homoplasy::Eligible(same));
    EXPECT_EQ(Homoplasy::DataInLocus("z", {}).alleles, 0);
}

TEST(HomoplasyDialog, EffectiveSitesRoundHalvesToEven) {
    struct Case {
        int slider;
        long sites;
        long se;
    };
    for (const Case c : {Case{60, 97, 58}, Case{70, 45, 31}, Case{65, 10, 6}, Case{75, 2, 2},
                         Case{90, 5, 4}, Case{62, 25, 16}, Case{100, 33, 33}, Case{60, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.slider) + " x " + std::to_string(c.sites));
        EXPECT_EQ(Homoplasy::EffectiveSites(c.slider, c.sites), c.se);
    }
}

TEST(HomoplasyDialog, SliderLabel) {
    // The slider value in hundredths is shown as a proportion with two decimals.
    EXPECT_EQ(Homoplasy::SeLabel(60), "0.60");
    EXPECT_EQ(Homoplasy::SeLabel(73), "0.73");
    EXPECT_EQ(Homoplasy::SeLabel(100), "1.00");
}

TEST(HomoplasyReport, RatioAndItsZeroDenominator) {
    // (12 - 2.5) / (13.4 - 2.5) = 9.5 / 10.9 = 0.8716, shown with three decimals. When the mean of
    // the shuffled matrices equals the expected homoplasies, the result is text instead of a
    // number.
    EXPECT_EQ(Homoplasy::HomoplasyRatio(12, 2.5f, 13.4f), "0.872");
    EXPECT_EQ(Homoplasy::HomoplasyRatio(3, 4.0f, 4.0f),
              "not defined (the mean of the shuffled matrices equals the expected homoplasies)");
}

// Se must be a proportion from 0.60 to 1.00 with at most two decimals, and it is stored as slider
// hundredths: "0.8" becomes 80 and "1" becomes 100. Loci are split on ";" and an empty name is
// rejected. Each failure returns a message naming the key and its value.
TEST(HomoplasyKeys, SettingsTable) {
    struct Case {
        const char* name;
        Homoplasy::KeyValues keys;
        std::string problem;
        int slider;
        std::optional<std::vector<std::string>> loci;
    };
    const std::vector<Case> cases = {
        {"defaults", {}, "", 60, std::nullopt},
        {"se two decimals", {{"se", "0.75"}}, "", 75, std::nullopt},
        {"se one decimal", {{"se", "0.8"}}, "", 80, std::nullopt},
        {"se whole", {{"se", "1"}}, "", 100, std::nullopt},
        {"se 1.00 and loci",
         {{"se", "1.00"}, {"loci", "abcZ;adk"}},
         "",
         100,
         std::vector<std::string>{"abcZ", "adk"}},
        {"se below range",
         {{"se", "0.59"}},
         "\"se=0.59\": expected a proportion from 0.60 to 1.00",
         60,
         std::nullopt},
        {"se above range",
         {{"se", "1.01"}},
         "\"se=1.01\": expected a proportion from 0.60 to 1.00",
         60,
         std::nullopt},
        {"se three decimals",
         {{"se", "0.605"}},
         "\"se=0.605\": expected a proportion from 0.60 to 1.00",
         60,
         std::nullopt},
        {"se as hundredths",
         {{"se", "60"}},
         "\"se=60\": expected a proportion from 0.60 to 1.00",
         60,
         std::nullopt},
        {"se text",
         {{"se", "0.6x"}},
         "\"se=0.6x\": expected a proportion from 0.60 to 1.00",
         60,
         std::nullopt},
        {"empty locus name",
         {{"loci", "abcZ;;adk"}},
         "\"loci=abcZ;;adk\": expected locus names joined by \";\"",
         60,
         std::nullopt},
        {"unknown key", {{"trials", "5"}}, "unknown setting \"trials\"", 60, std::nullopt},
    };
    // The keys are listed in this fixed order.
    EXPECT_EQ(Homoplasy::SettingKeys(), (std::vector<std::string>{"se", "loci"}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Homoplasy::HomoplasyOptions options;
        EXPECT_EQ(Homoplasy::ApplySettingKeys(c.keys, options), c.problem);
        // The options are checked only when no problem was reported.
        if (c.problem.empty()) {
            EXPECT_EQ(options.sliderValue, c.slider);
            EXPECT_EQ(options.loci, c.loci);
        }
    }
}

// Two loci: abc (six alleles, one informative site, a codon where the alleles code for Ala and
// Thr that the test leaves out) and def (two alleles of one isolate group each).
class HomoplasyFirstPassTest : public SummaryFixture {
protected:
    // In abc the first three codons are GGx, GGx and ATG. The fourth is GCA in alleles 1 to 3 and
    // ACA in alleles 4 to 6. Isolates 1 to 3 carry def allele 1 and isolates 4 to 6 carry def
    // allele 2.
    void SetUpData() {
        SetLoci(ws, {"abc", "def"});
        std::vector<ProfileRow> rows;
        for (int i = 1; i <= 6; ++i)
            rows.push_back({"iso" + std::to_string(i), 0, {i, i <= 3 ? 1 : 2}});
        SetProfiles(ws, rows, false);
        SetSequences(ws, {{"GGAGGAATGGCA", "GGAGGAATGGCA", "GGAGGAATGGCA", "GGAGGAATGACA",
                           "GGCGGAATGACA", "GGCGGCATGACA"},
                          {"GGAGGA", "GGCGGA"}});
    }
};

// The first three codons keep their third bases and the mixed fourth codon is dropped. Allele 5
// (thirds C, A, G) is left out because its only isolate is deselected.
TEST_F(HomoplasyFirstPassTest, ThirdSitesOfSynonymousCodonsPerPresentAllele) {
    SetUpData();
    // ThirdSitesNoDups is called here without FirstPass, so the codon table is read first.
    ASSERT_TRUE(CodonUsage::ReadCodonTable(ws, ui));
    ws.StrainSelected(5) = false; // allele 5 of abc is carried by no selected isolate
    const auto third = Homoplasy::ThirdSitesNoDups(session);
    EXPECT_EQ(third, (std::vector<Lines>{{"AAG", "AAG", "AAG", "AAG", "CCG"}, {"AA", "CA"}}));
    EXPECT_EQ(ui.statuses.front(),
              "Creating array of third sites and removing non-synonymous codons ...");
    EXPECT_EQ(ui.statuses.back(), "");
    // 8 = 2 loci x 4 codon positions of the longest sequence.
    EXPECT_EQ(ui.yields, 8); // once per codon position up to the longest sequence, per locus
}

// Prepending TT shifts the coding start to base 3. SetOrfIni stores frame 3, and the frame is then
// set back to 1. FirstPass still finds three codons, so it reads the stored start rather than the
// current ReadingFrame value.
TEST_F(HomoplasyFirstPassTest, ThirdSitesFollowTheStoredReadingFrame) {
    SetUpData();
    for (long a = 1; a <= 6; ++a)
        ws.Seq(1, a) = "TT" + ws.Seq(1, a);
    ws.ReadingFrame(1) = 3;
    ORFs::SetOrfIni(ws);
    ws.ReadingFrame(1) = 1;
    const auto first = Homoplasy::FirstPass(session);
    ASSERT_TRUE(first);
    // After the shift the thirds are the same as before. Codon 1 (A four times, C twice) is
    // informative, and codon 2 (C once) is only variable.
    EXPECT_EQ(first->loci[0].sites, 3);
    EXPECT_EQ(first->loci[0].variable, 2);
    EXPECT_EQ(first->loci[0].informative, 1);
}

// abc has 2 variable sites and 1 informative site, and def has 1 and 0, matching the rows of the
// table.
TEST_F(HomoplasyFirstPassTest, ReportTableAndResult) {
    SetUpData();
    const auto first = Homoplasy::FirstPass(session);
    ASSERT_TRUE(first);
    EXPECT_EQ(ui.codonWarnings, 1);
    EXPECT_EQ(Section(), (Lines{
                             "<a name=\"500000\"></a><h3>Homoplasy Test</h3>",
                             "<b>First pass</b> determines the number of informative sites at "
                             "each locus.<p>",
                             "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">",
                             "<tr><td><b><center>Locus</center></b></td>",
                             "<td><b><center>Alleles analysed</center></b></td>",
                             "<td><b><center>Variable sites</center></b></td>",
                             "<td><b><center>Informative sites</center></b></td></tr>",
                             "<tr><td><center><b><i>abc</i></b></center></td>",
                             "<td><center>6</center></td>",
                             "<td><center>2</center></td>",
                             "<td><center>1</center></td></tr>",
                             "<tr><td><center><b><i>def</i></b></center></td>",
                             "<td><center>2</center></td>",
                             "<td><center>1</center></td>",
                             "<td><center>0</center></td></tr>",
                             "</table><p>",
                         }));
    ASSERT_EQ(first->loci.size(), 2u);
    EXPECT_EQ(first->loci[0].sites, 3);
    // One informative column over six alleles: alleles 1 to 4 have A, the majority, recoded 0, and
    // alleles 5 and 6 have C, recoded 1.
    EXPECT_EQ(first->loci[0].info, Codes({0, 0, 0, 0, 1, 1}));
    // Neither locus is ticked, since they have only one and zero informative sites. The
    // second-pass fixture, with ten or more, gets a tick.
    EXPECT_EQ(Homoplasy::CheckBoxes(*first), (std::vector<bool>{false, false}));
}

TEST_F(HomoplasyFirstPassTest, LocusNamesAreEscaped) {
    SetUpData();
    ws.LocusNames(2) = "d<e>f";
    ASSERT_TRUE(Homoplasy::FirstPass(session));
    // Index 11 is the first row line of the second locus, so the name goes through HTML escaping.
    EXPECT_EQ(Section()[11], "<tr><td><center><b><i>d&lt;e&gt;f</i></b></center></td>");
}

// An empty sequence for allele 6 makes FirstPass fail with the locus named. This happens before
// any codon warning and before the report file is created.
TEST_F(HomoplasyFirstPassTest, MissingSequenceStopsBeforeAnything) {
    SetUpData();
    ws.Seq(1, 6) = "";
    EXPECT_FALSE(Homoplasy::FirstPass(session));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::SequenceMissing("abc")});
    EXPECT_EQ(ui.codonWarnings, 0);
    EXPECT_FALSE(std::filesystem::exists(session.report.Path()));
}

// With no isolate selected, FirstPass still succeeds, and every count is zero.
TEST_F(HomoplasyFirstPassTest, NoIsolateSelectedGivesZeroCounts) {
    SetUpData();
    for (long s = 1; s <= ws.NumStrains; ++s)
        ws.StrainSelected(s) = false;
    const auto first = Homoplasy::FirstPass(session);
    ASSERT_TRUE(first);
    for (const auto& locus : first->loci) {
        EXPECT_EQ(locus.alleles, 0);
        EXPECT_EQ(locus.variable, 0);
        EXPECT_EQ(locus.informative, 0);
    }
}

// A locus "big" of nine alleles and forty glycine codons with third bases from a fixed pattern,
// and a locus "def" with too few informative sites.
class HomoplasySecondPassTest : public SummaryFixture {
protected:
    // Isolate i carries big allele i. Isolates 1 to 4 carry def allele 1 and the rest carry def
    // allele 2.
    void SetUpData() {
        SetLoci(ws, {"big", "def"});
        std::vector<ProfileRow> rows;
        for (int i = 1; i <= 9; ++i)
            rows.push_back({"iso" + std::to_string(i), 0, {i, i <= 4 ? 1 : 2}});
        SetProfiles(ws, rows, false);
        Random pattern;
        // This generator only builds the data. It is separate from the seed-77 generator that the
        // analysis uses.
        pattern.Reseed(4242);
        std::vector<std::string> big;
        for (int a = 0; a < 9; ++a) {
            std::string thirds;
            for (int k = 0; k < 40; ++k)
                thirds += "ACGT"[pattern.Index(4) - 1];
            big.push_back(Gly(thirds));
        }
        // Ten more codons that only two groups of alleles tell apart: informative, few conflicts.
        for (int a = 0; a < 9; ++a)
            big[static_cast<std::size_t>(a)] += Gly(std::string(10, a < 4 ? 'A' : 'C'));
        SetSequences(ws, {big, {"GGAGGA", "GGCGGA"}});
        // With a fixed seed of 77, SecondPass draws the same sequence of random numbers that
        // ExpectedLocus recreates.
        session.seeding.fixed = true;
        session.seeding.seed = 77;
    }

    // The lines a second pass of one locus writes, computed with the literal loops.
    Lines ExpectedLocus(const Homoplasy::LocusSites& locus, long se) const {
        // The draws follow a set order: the tree of the real matrix, then ph, then ten shuffles
        // each followed by its tree. Changing this order changes every number that follows.
        const ExphMod::CharacterMatrix pristine{locus.alleles, locus.informative, locus.info};
        // Both limits are set far above what nine alleles need, so the reference search is not cut
        // short.
        const reference::Limits unbounded{1000000, 1000000};
        Random r;
        r.Reseed(77);
        // True homoplasies are the tree length found minus the number of informative sites.
        const long h = reference::Tree(pristine, r, 200, unbounded) - locus.informative;
        const auto e = reference::ph(se, locus.variable, h, r);
        Lines lines = {"<a name=\"500000\"></a><h4><i>" + locus.name + "</i></h4>",
                       "Value of Se assumed: " + std::to_string(se) + "<br>",
                       "True homoplasies: " + std::to_string(h),
                       "<br>Expected homoplasies if clonal: " + FormatNumber(e.expected, "0.0"),
                       "<p>Homoplasies in 10 shuffled matrices:<br>"};
        long sum = 0;
        for (int t = 0; t < 10; ++t) {
            const auto shuffled = reference::Fillsh(pristine, r);
            const long sh = reference::Tree(shuffled, r, 200, unbounded) - locus.informative;
            sum += sh;
            lines.push_back(std::to_string(sh) + " &nbsp;");
        }
        // The sum is divided by 10.0 and then narrowed to float, the same type HomoplasyRatio
        // takes for its mean.
        const float mean = static_cast<float>(sum / 10.0);
        lines.push_back("<p>Mean number of homoplasies (10 trials) in a MPT of a matrix obtained "
                        "by shuffling real matrix: " +
                        FormatNumber(mean, "0.0"));
        lines.push_back("<br>" + std::to_string(e.cases) +
                        " case(s) of (expected homoplasies > true homoplasies) out of 1000 "
                        "trials<br>P(exph >= trueh) = " +
                        FormatNumber(e.cases / 1000.0, "0.000"));
        lines.push_back("<br>Homoplasy ratio (trueh-exph)/(meansh-exph) = " +
                        Homoplasy::HomoplasyRatio(h, e.expected, mean));
        return lines;
    }

    static inline const std::string kSecondPassLine =
        "<b>Second Pass</b> determines the observed number of homoplasies in a maximum-parsimony "
        "tree (MPT) and the expected homoplasies if there was no recombination.<p>";
};

TEST_F(HomoplasySecondPassTest, ReportLinesMatchTheLiteralLoopsOnTheSameSeed) {
    SetUpData();
    const auto first = Homoplasy::FirstPass(session);
    ASSERT_TRUE(first);
    const Homoplasy::LocusSites& big = first->loci[0];
    // The ten extra two-group codons guarantee at least ten informative sites, which makes big
    // eligible.
    ASSERT_GE(big.informative, 10);
    EXPECT_EQ(Homoplasy::CheckBoxes(*first), (std::vector<bool>{true, false}));

    Homoplasy::HomoplasyOptions options;
    // A slider of 100 makes Se equal to all sites of the locus, which is why ExpectedLocus gets
    // big.sites.
    options.sliderValue = 100;
    ASSERT_TRUE(Homoplasy::SecondPass(session, *first, options));
    Lines expected = {kSecondPassLine};
    const Lines locus = ExpectedLocus(big, big.sites);
    expected.insert(expected.end(), locus.begin(), locus.end());
    expected.push_back("<hr>");
    // Section() begins at the locus anchor, so the second-pass line before it is checked in the
    // file below.
    EXPECT_EQ(Section(), Lines(expected.begin() + 1, expected.end()));
    const Lines all = FileLines(session.report.Path());
    // The second pass is added directly after the first-pass table, with nothing written in
    // between.
    EXPECT_EQ(*(all.end() - static_cast<long>(expected.size()) - 1), "</table><p>");
    EXPECT_EQ(*(all.end() - static_cast<long>(expected.size())), kSecondPassLine);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.log.back(), "Homplasy Test performed.");
    EXPECT_NE(std::find(ui.statuses.begin(), ui.statuses.end(),
                        "Determining homoplasies in shuffled matrix 10 ..."),
              ui.statuses.end());
    EXPECT_EQ(ui.statuses.back(), "");
    // There are eleven tree searches (the real matrix plus ten shuffles), and each yields at least
    // 200 times.
    EXPECT_GE(ui.yields, 11 * 200);

    // Proceed again on the same first pass: the same seed gives the same section.
    ASSERT_TRUE(Homoplasy::SecondPass(session, *first, options));
    EXPECT_EQ(Section(), Lines(expected.begin() + 1, expected.end()));
}

TEST_F(HomoplasySecondPassTest, NamedLocusWithTooFewSitesIsSkippedWithTheMessage) {
    SetUpData();
    const auto first = Homoplasy::FirstPass(session);
    ASSERT_TRUE(first);
    Homoplasy::HomoplasyOptions options;
    options.sliderValue = 100;
    // Names match regardless of case. def, with too few informative sites, gets the message and is
    // skipped, while big is still written, even though def is listed first.
    options.loci = Lines{"DEF", "Big"};
    ASSERT_TRUE(Homoplasy::SecondPass(session, *first, options));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::NotEnoughInformativeSites()});
    const Lines section = Section();
    EXPECT_EQ(section.front(), "<a name=\"500000\"></a><h4><i>big</i></h4>");

    options.loci = Lines{"def"};
    ui.messages.clear();
    ASSERT_TRUE(Homoplasy::SecondPass(session, *first, options));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::NotEnoughInformativeSites()});
    const Lines all = FileLines(session.report.Path());
    // When the only locus named is skipped, just the second-pass line and the rule are written.
    EXPECT_EQ(Lines(all.end() - 2, all.end()), (Lines{kSecondPassLine, "<hr>"}));
}

TEST_F(HomoplasySecondPassTest, UnknownLocusNameWritesNothing) {
    SetUpData();
    const auto first = Homoplasy::FirstPass(session);
    ASSERT_TRUE(first);
    const auto before = FileLines(session.report.Path());
    Homoplasy::HomoplasyOptions options;
    options.loci = Lines{"big", "xyz"};
    // One unknown name fails the whole pass before anything is written, so the report stays
    // exactly as it was.
    EXPECT_FALSE(Homoplasy::SecondPass(session, *first, options));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::UnknownLocus("xyz")});
    EXPECT_EQ(FileLines(session.report.Path()), before);
}

TEST_F(HomoplasySecondPassTest, SeBelowTheVariableSitesIsRefusedForThatLocus) {
    SetUpData();
    const auto first = Homoplasy::FirstPass(session);
    ASSERT_TRUE(first);
    const auto& big = first->loci[0];
    // The default slider of 60 is used, and it gives fewer effective sites than big has variable
    // sites.
    const long se = Homoplasy::EffectiveSites(60, big.sites);
    ASSERT_LT(se, big.variable);
    // Empty options mean the default slider and all loci. The refused locus still gets its
    // heading, its Se line and the rule.
    ASSERT_TRUE(Homoplasy::SecondPass(session, *first, {}));
    EXPECT_EQ(Section(), (Lines{"<a name=\"500000\"></a><h4><i>big</i></h4>",
                                "Value of Se assumed: " + std::to_string(se) + "<br>",
                                "Se is smaller than the number of variable sites (" +
                                    std::to_string(big.variable) +
                                    "): the expected homoplasies cannot be simulated, so this "
                                    "locus is not analysed.  Choose a larger value of Se.<p>",
                                "<hr>"}));
    EXPECT_EQ(ui.log.back(), "Homplasy Test performed.");
}

TEST_F(HomoplasySecondPassTest, BatchFormRunsBothPasses) {
    SetUpData();
    // One call runs FirstPass and then SecondPass with the parsed keys, so the report holds one
    // heading for each pass.
    ASSERT_TRUE(Homoplasy::RunWithSettingKeys(session, {{"se", "1.00"}, {"loci", "big"}}));
    const Lines all = FileLines(session.report.Path());
    EXPECT_EQ(std::count(all.begin(), all.end(), "<a name=\"500000\"></a><h3>Homoplasy Test</h3>"),
              1);
    EXPECT_EQ(std::count(all.begin(), all.end(), kSecondPassLine), 1);
    EXPECT_EQ(all.back(), "<hr>");
    EXPECT_EQ(ui.codonWarnings, 1);
    // An invalid setting throws AppError here, whereas ApplySettingKeys returns the problem as
    // text.
    EXPECT_THROW(Homoplasy::RunWithSettingKeys(session, {{"se", "2"}}), AppError);
}

} // namespace
