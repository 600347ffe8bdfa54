#include "recombination/SawyersArrays.h"

#include "RecordingFrontend.h"
#include "TestData.h"
#include "core/GeneticCode.h"
#include "core/TextLines.h"
#include "core/Workspace.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Sawyers::CondensedArray;
using Sawyers::FragmentRecord;
using Sawyers::FragmentStats;
using Sawyers::TopFragments;
using Sawyers::UncondensedArray;

std::vector<uint8_t> Codes(const std::vector<std::string>& rows) {
    std::vector<uint8_t> codes;
    for (const auto& row : rows)
        for (const char c : row)
            codes.push_back(static_cast<uint8_t>(BaseIndex(c)));
    return codes;
}

std::vector<int> Numbered(std::size_t n) {
    std::vector<int> alleles;
    for (std::size_t i = 1; i <= n; ++i)
        alleles.push_back(int(i));
    return alleles;
}

// Sequences 1..n are alleles 1..n; every row is one sequence's letters at the sites.
CondensedArray Condensed(const std::vector<std::string>& rows) {
    CondensedArray array;
    array.alleles = Numbered(rows.size());
    array.sites = rows.empty() ? 0 : int(rows[0].size());
    array.codes = Codes(rows);
    array.siteClass.assign(std::size_t(array.sites), 1);
    return array;
}

// silent marks the silent positions with 's'.
UncondensedArray Uncondensed(const std::vector<std::string>& rows, const std::string& silent) {
    UncondensedArray array;
    array.alleles = Numbered(rows.size());
    array.positions = int(silent.size());
    array.codes = Codes(rows);
    array.positionClass.assign(silent.size(), 1);
    for (std::size_t p = 0; p < silent.size(); ++p) {
        array.isSilent.push_back(silent[p] == 's');
        if (silent[p] == 's')
            array.silentPositions.push_back(int(p + 1));
    }
    return array;
}

FragmentRecord Rec(int length, int first, int last, const std::string& pair) {
    return {length, first, last, pair};
}

TEST(CondensedFragStats, RunsClosedByDifferencesAndTheLastSite) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int64_t sum;
        int max;
        TopFragments top;
    };
    const Case cases[] = {
        // Identical at all five sites, which vary among the other alleles: one run of 5 closed
        // at the last site, recorded as 1 - 5.
        {"IdenticalPair",
         {"GGGGG", "GGGGG", "AAAAA"},
         25,
         5,
         {Rec(5, 1, 5, "abc1 / abc2"), {}, {}, {}}},
        // Runs of 2 closed at site 3 and at the last site; the later one takes rank 1.
        {"DifferenceInTheMiddle",
         {"GGGGG", "GGAGG"},
         8,
         2,
         {Rec(2, 4, 5, "abc1 / abc2"), Rec(2, 1, 2, "abc1 / abc2"), {}, {}}},
        // A difference at the last site closes the run before it: range S - r .. S - 1.
        {"DifferenceAtTheLastSite",
         {"GGGGG", "GGGGA"},
         16,
         4,
         {Rec(4, 1, 4, "abc1 / abc2"), {}, {}, {}}},
        // A run of length 0 is recorded while rank 1 is empty.
        {"ZeroLengthRunRecorded",
         {"GGG", "AGG"},
         4,
         2,
         {Rec(2, 2, 3, "abc1 / abc2"), Rec(0, 1, 0, "abc1 / abc2"), {}, {}}},
        // Five runs of 1: the oldest record falls off rank 4.
        {"FourRecordsKept",
         {"GAGAGAGAG", "GGGGGGGGG"},
         5,
         1,
         {Rec(1, 9, 9, "abc1 / abc2"), Rec(1, 7, 7, "abc1 / abc2"), Rec(1, 5, 5, "abc1 / abc2"),
          Rec(1, 3, 3, "abc1 / abc2")}},
        // A shorter run after a longer one is not recorded.
        {"ShorterRunNotRecorded",
         {"GGGAG", "GGGGG"},
         10,
         3,
         {Rec(3, 1, 3, "abc1 / abc2"), {}, {}, {}}},
        // Pairs in order (1,2), (1,3), (2,3): the labels follow the pair that set the record.
        {"LaterPairTakesRankOne",
         {"GGA", "GAG", "GAA"},
         (1 + 0) + (1 + 1) + 4,
         2,
         {Rec(2, 1, 2, "abc2 / abc3"), Rec(1, 3, 3, "abc1 / abc3"), Rec(1, 1, 1, "abc1 / abc3"),
          Rec(1, 1, 1, "abc1 / abc2")}},
        {"OneSequence", {"GGAGG"}, 0, 0, {}},
        {"NoSites", {"", ""}, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CondensedArray array = Condensed(c.rows);
        const FragmentStats stats =
            Sawyers::CondensedFragStats(array, array.SiteCount(), "abc", true);
        EXPECT_EQ(stats.sum, c.sum);
        EXPECT_EQ(stats.max, c.max);
        for (std::size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_EQ(stats.top[k], c.top[k]);
        }
        const FragmentStats unrecorded =
            Sawyers::CondensedFragStats(array, array.SiteCount(), "abc", false);
        EXPECT_EQ(unrecorded.sum, c.sum);
        EXPECT_EQ(unrecorded.max, c.max);
        EXPECT_EQ(unrecorded.top, TopFragments{});
    }
}

TEST(CondensedFragStats, SitesEndAtTheFirstUnreadableCodeOfSequenceOne) {
    const CondensedArray array = Condensed({"GGNGG", "GGAGG"});
    EXPECT_EQ(array.SiteCount(), 2);
    const FragmentStats stats = Sawyers::CondensedFragStats(array, 2, "abc", true);
    EXPECT_EQ(stats.sum, 4);
    EXPECT_EQ(stats.top[0], Rec(2, 1, 2, "abc1 / abc2"));
}

TEST(UncondensedFragStats, OnlySilentDifferencesCloseRuns) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string silent;
        int64_t sum;
        int max;
        FragmentRecord first;
    };
    const Case cases[] = {
        {"ReplacementDifferenceExtends",
         {"GGGGGG", "GAGGGG"},
         "......",
         36,
         6,
         Rec(6, 1, 6, "abc1 / abc2")},
        {"SilentDifferenceCloses",
         {"GGGGGG", "GGAGGG"},
         "..s...",
         13,
         3,
         Rec(3, 4, 6, "abc1 / abc2")},
        {"SilentAgreementExtends",
         {"GGGGGG", "GGGGGG"},
         "..s..s",
         36,
         6,
         Rec(6, 1, 6, "abc1 / abc2")},
        // The last position counts only where the two agree, silent or not.
        {"ReplacementDifferenceAtTheEnd",
         {"GGGGGG", "GGGGGA"},
         "......",
         25,
         5,
         Rec(5, 1, 5, "abc1 / abc2")},
        {"SilentDifferenceAtTheEnd",
         {"GGGGGG", "GGGGGA"},
         ".....s",
         25,
         5,
         Rec(5, 1, 5, "abc1 / abc2")},
        {"SilentDifferenceAtTheStart",
         {"AGGGGG", "GGGGGG"},
         "s.....",
         25,
         5,
         Rec(5, 2, 6, "abc1 / abc2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UncondensedArray array = Uncondensed(c.rows, c.silent);
        const FragmentStats stats =
            Sawyers::UncondensedFragStats(array, array.Length(), "abc", true);
        EXPECT_EQ(stats.sum, c.sum);
        EXPECT_EQ(stats.max, c.max);
        EXPECT_EQ(stats.top[0], c.first);
    }
}

// Alleles that differ only at replacement codons: no silent site, so every uncondensed run spans
// the whole length, or stops one short where a pair differs at the last position.
TEST(UncondensedFragStats, NoSilentSites) {
    const UncondensedArray same = Uncondensed({"GGGTTT", "GGGTTA", "GGGTTC"}, "......");
    const FragmentStats lastDiffers = Sawyers::UncondensedFragStats(same, 6, "abc", false);
    EXPECT_EQ(lastDiffers.max, 5);
    EXPECT_EQ(lastDiffers.sum, 3 * 25);
    const UncondensedArray other = Uncondensed({"GAGTTT", "GGGTTT", "GCGTTT"}, "......");
    const FragmentStats whole = Sawyers::UncondensedFragStats(other, 6, "abc", false);
    EXPECT_EQ(whole.max, 6);
    EXPECT_EQ(whole.sum, 3 * 36);
}

// ---- The arrays built from the data set ---------------------------------------------------------

GeneticCodeTable ShippedCode() {
    std::string text;
    ReadWholeFile(GeneticCodeSource(), text);
    GeneticCodeTable table;
    EXPECT_EQ(CodonUsage::ParseCodonTable(text, table), "");
    return table;
}

Workspace Locus(const std::vector<std::string>& alleles, const std::vector<int>& carried,
                int frame = 1, const std::vector<int>& deselected = {}) {
    Workspace ws;
    SetLoci(ws, {"abc"});
    std::vector<ProfileRow> rows;
    for (std::size_t i = 0; i < carried.size(); ++i)
        rows.push_back({"i" + std::to_string(i + 1), int(i + 1), {carried[i]}});
    SetProfiles(ws, rows, false);
    SetSequences(ws, {alleles});
    ws.ReadingFrame(1) = static_cast<int16_t>(frame);
    for (const int s : deselected)
        ws.StrainSelected(s) = false;
    ws.GeneticCode = ShippedCode();
    Summary::CalcAlleleFreq(ws);
    return ws;
}

// Codon 1 Gly (GGG/GGA), 2 Phe (TTT/TTC), 3 Met/Ile (replacement), 4 Lys (AAA/AAG).
const std::vector<std::string> kAlleles = {"GGGTTTATGAAA", "GGATTCATAAAG", "GGGTTTATGAAA"};

TEST(SawyersArrays, SilentPolymorphicSitesAndTheirClasses) {
    for (const int frame : {1, 2, 3}) {
        SCOPED_TRACE(frame);
        std::vector<std::string> alleles;
        for (const auto& a : kAlleles)
            alleles.push_back(std::string(std::size_t(frame - 1), 'C') + a);
        const Workspace ws = Locus(alleles, {1, 2, 3, 2}, frame);

        const CondensedArray condensed = Sawyers::CondensedLocusArray(ws, 1);
        EXPECT_EQ(condensed.alleles, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(condensed.sites, 3);
        EXPECT_EQ(condensed.SiteCount(), 3);
        EXPECT_EQ(condensed.codes, Codes({"GTA", "ACG", "GTA"}));
        EXPECT_EQ(condensed.siteClass, (std::vector<int>{3, 1, 1}));

        const UncondensedArray uncondensed = Sawyers::UncondensedLocusArray(ws, 1);
        EXPECT_EQ(uncondensed.alleles, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(uncondensed.positions, 12);
        EXPECT_EQ(uncondensed.Length(), 12);
        EXPECT_EQ(uncondensed.codes, Codes(kAlleles));
        EXPECT_EQ(uncondensed.silentPositions, (std::vector<int>{3, 6, 12}));
        EXPECT_EQ(uncondensed.positionClass,
                  (std::vector<int>{3, 3, 3, 1, 1, 1, 0, 0, 0, 1, 1, 1}));
        EXPECT_EQ(uncondensed.isSilent[2], true);
        EXPECT_EQ(uncondensed.isSilent[3], false);
    }
}

TEST(SawyersArrays, OnlyAllelesOfSelectedIsolatesCount) {
    // Allele 4 changes codon 1 to Arg, but its only isolate is not selected.
    std::vector<std::string> alleles = kAlleles;
    alleles.push_back("AGGTTTATGAAA");
    const Workspace ws = Locus(alleles, {4, 1, 2}, 1, {1});
    const CondensedArray condensed = Sawyers::CondensedLocusArray(ws, 1);
    EXPECT_EQ(condensed.alleles, (std::vector<int>{1, 2}));
    EXPECT_EQ(condensed.codes, Codes({"GTA", "ACG"}));
}

TEST(SawyersArrays, ClassComesFromTheFirstPresentAllele) {
    // Ser written TCT and AGT: silent differences at the first two positions; TCT is fourfold,
    // AGT twofold.
    for (const bool tctFirst : {true, false}) {
        SCOPED_TRACE(tctFirst);
        const std::vector<std::string> alleles = tctFirst ? std::vector<std::string>{"TCT", "AGT"}
                                                          : std::vector<std::string>{"AGT", "TCT"};
        const Workspace ws = Locus(alleles, {1, 2});
        const CondensedArray condensed = Sawyers::CondensedLocusArray(ws, 1);
        EXPECT_EQ(condensed.siteClass, (std::vector<int>(2, tctFirst ? 3 : 1)));
    }
}

TEST(SawyersArrays, ShortAndUnreadableSequences) {
    // Allele 4 ends inside codon 4: it does not make the codon a replacement, but its missing base
    // makes position 12 polymorphic.
    const std::vector<std::string> alleles = {"GGGTTTATGAAA", "GGATTCATGAAA", "GGGTTTATGAAA",
                                              "GGGTTTATGAA", "NGGTTTATGAAA"};
    const Workspace ws = Locus(alleles, {1, 2, 4});
    const UncondensedArray uncondensed = Sawyers::UncondensedLocusArray(ws, 1);
    EXPECT_EQ(uncondensed.silentPositions, (std::vector<int>{3, 6, 12}));
    EXPECT_EQ(uncondensed.Code(3, 12), 0);
    // A reference isolate whose codon holds an N: that codon is never silent.
    const Workspace withN = Locus(alleles, {5, 2, 1});
    const CondensedArray condensed = Sawyers::CondensedLocusArray(withN, 1);
    EXPECT_EQ(condensed.sites, 1); // position 6 only
    EXPECT_EQ(condensed.codes, Codes({"T", "C", "T"}));
}

TEST(SawyersArrays, BuildersReportProgressPerLocus) {
    Workspace ws = Locus(kAlleles, {1, 2});
    RecordingFrontend ui;
    const auto condensed = Sawyers::CondensedFragArray(ws, ui);
    ASSERT_EQ(condensed.size(), 1u);
    EXPECT_EQ(ui.statuses,
              (std::vector<std::string>{"Creating array of silent polymorphic sites ...", ""}));
    EXPECT_EQ(ui.progressMax, 1);
    EXPECT_EQ(ui.progress, 0);
    EXPECT_EQ(ui.yields, 1);
    ui.statuses.clear();
    const auto uncondensed = Sawyers::UncondensedFragArray(ws, ui);
    ASSERT_EQ(uncondensed.size(), 1u);
    EXPECT_EQ(ui.statuses,
              (std::vector<std::string>{"Creating uncondensed fragment array ...", ""}));
}

} // namespace
