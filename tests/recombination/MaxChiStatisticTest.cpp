/*
 * Tests the Maximum Chi-Squared statistic piece by piece: ChiSquare on a 2 × 2 table, the
 * breakpoint search of TwoSeqsChi2 and DerivedChi2 over RangeTexts, the site counts, and the
 * trials TrialChiMax and TrialChiMaxDerived that draw from Random. Most checks compare against
 * ReferenceMaxChi, a literal recount, reseeded with the same seed, so results must agree bit for
 * bit and consume the same draws. The random and real-allele tests turn MaxChi's breakpoint into a
 * nucleotide position as start + after − 1, with 0 kept for no breakpoint.
 */
#include "MlstData.h"
#include "RealAlleles.h"
#include "ReferenceMaxChi.h"
#include "core/Random.h"
#include "recombination/MaxChi.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using MaxChi::Breakpoint;
using MaxChi::ChiSquare;
using MaxChi::RangeTexts;

// Comparing bit patterns demands identical floats, so a result that differs only by rounding still
// fails.
uint32_t Bits(float x) {
    return std::bit_cast<uint32_t>(x);
}

// The length is the longer text, so a shorter text counts its missing positions as differing.
RangeTexts Range(std::string a, std::string b, std::string d = "") {
    RangeTexts r;
    r.length = int(std::max(a.size(), b.size()));
    r.a = std::move(a);
    r.b = std::move(b);
    r.d = std::move(d);
    return r;
}

TEST(ChiSquare, TablesOfTheWorkedExample) {
    // The worked example's split: n = 4 and (0·0 − 2·2)² × 4 / (2·2·2·2) = 4.
    EXPECT_EQ(ChiSquare(0, 2, 2, 0), 4.0f);
    EXPECT_EQ(ChiSquare(0, 2, 1, 1), 16.0f / 12.0f);
    EXPECT_EQ(ChiSquare(1, 1, 2, 0), 16.0f / 12.0f);
    // A denominator of 0 divides by 1: the numerator is 0 as well.
    EXPECT_EQ(ChiSquare(0, 0, 3, 4), 0.0f);
    EXPECT_EQ(ChiSquare(0, 0, 0, 0), 0.0f);
    // Here b + d = 0 leaves an empty column: the product a·d − b·c is 0 too, so the result is 0.
    EXPECT_EQ(ChiSquare(2, 0, 5, 0), 0.0f);
}

// The same bits as the formula written out in single precision, also where the products no
// longer fit in a float's 24 bits.
TEST(ChiSquare, SinglePrecisionLeftToRight) {
    std::mt19937 rng(3);
    for (int i = 0; i < 200000; ++i) {
        // Even rounds keep cells small; odd rounds reach 20000, where the products exceed 2²⁴ and
        // single-precision rounding shows.
        const int high = i % 2 == 0 ? 60 : 20000;
        std::uniform_int_distribution<int> cell(0, high);
        const float a = float(cell(rng)), b = float(cell(rng)), c = float(cell(rng)),
                    d = float(cell(rng));
        ASSERT_EQ(Bits(ChiSquare(a, b, c, d)), Bits(ReferenceMaxChi::ChiSquare(a, b, c, d)))
            << a << " " << b << " " << c << " " << d;
    }
}

TEST(MaxChiStatistic, WorkedExampleBreaksAfterPositionTwo) {
    const RangeTexts range = Range("ACGT", "ACTA");
    EXPECT_EQ(MaxChi::DifferingSites(range), 2);
    // The two differing sites are positions 3 and 4, so the break after 2 holds none on the left
    // and both on the right.
    EXPECT_EQ(MaxChi::TwoSeqsChi2(range), (Breakpoint{4.0f, 2}));
}

TEST(MaxChiStatistic, BreakpointsAndTheirTies) {
    struct Case {
        const char* name;
        RangeTexts range;
        bool derived;
        Breakpoint expected;
    };
    const Case cases[] = {
        // Differences at positions 1 and 4: the breakpoints after 1 and after 3 tie at 16/12;
        // the first keeps the site.
        {"TieKeepsTheLeftmost", Range("AAAA", "CAAC"), false, {16.0f / 12.0f, 1}},
        {"IdenticalSequences", Range("ACGT", "ACGT"), false, {0.0f, 0}},
        {"LetterCaseIgnored", Range("acgt", "ACTA"), false, {4.0f, 2}},
        // A shorter text: the missing characters differ from every nucleotide.
        {"ShorterSequenceDiffersAtTheEnd", Range("ACGT", "AC"), false, {4.0f, 2}},
        {"OnePositionHasNoBreakpoint", Range("A", "C"), false, {0.0f, 0}},
        // The derived allele equals A everywhere: a = b = 0 at every breakpoint.
        {"DerivedEqualsA", Range("ACGTAC", "TTTTTT", "ACGTAC"), true, {0.0f, 0}},
        // D follows A on the left and B on the right: the break lies between.
        {"DerivedSwitchesParent", Range("AAAAAA", "CCCCCC", "AAACCC"), true, {6.0f, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.derived ? MaxChi::DerivedChi2(c.range) : MaxChi::TwoSeqsChi2(c.range),
                  c.expected);
    }
}

TEST(MaxChiStatistic, DerivedSiteCounts) {
    // Positions: 1 D=A (B differs), 2 D=B (A differs), 3 A=B, D differs, 4 all equal, 5 all differ.
    const RangeTexts range = Range("ACGTA", "CAGTC", "AACTG");
    EXPECT_EQ(MaxChi::CountDerivedSites(range), (MaxChi::DerivedSites{1, 1, 1}));
}

TEST(MaxChiStatistic, TrialsKeepTheirSitesDistinct) {
    Random random;
    random.Reseed(5);
    // Every position differs: each trial is the one arrangement, whose statistic is 0.
    for (int t = 0; t < 20; ++t)
        EXPECT_EQ(MaxChi::TrialChiMax(random, 30, 30), 0.0f);
    EXPECT_EQ(MaxChi::TrialChiMax(random, 30, 0), 0.0f);
    EXPECT_EQ(MaxChi::TrialChiMaxDerived(random, 30, {0, 0, 0}), 0.0f);
    // Site counts adding up to 12 cannot fit in 10 positions.
    EXPECT_THROW(MaxChi::TrialChiMaxDerived(random, 10, {6, 6, 0}), std::invalid_argument);
}

// The prefix counts against the literal recount of every breakpoint, trial by trial, with the
// same seed: the same random draws and the same float bits.
TEST(MaxChiAgainstLiteralTest, RandomRanges) {
    std::mt19937 rng(11);
    const char letters[] = "ACGTacgtN";
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Lengths from 1 to 90; a holds only upper-case bases, while mutations also bring lower
        // case and N.
        const int length = std::uniform_int_distribution<int>(1, 90)(rng);
        const double mutation = std::uniform_real_distribution<double>(0.0, 0.5)(rng);
        std::string a;
        for (int i = 0; i < length; ++i)
            a += letters[std::uniform_int_distribution<int>(0, 3)(rng)];
        const auto mutate = [&](std::string s) {
            for (char& ch : s)
                if (std::uniform_real_distribution<double>(0, 1)(rng) < mutation)
                    ch = letters[std::uniform_int_distribution<int>(0, 8)(rng)];
            // Every seventh round truncates the mutated texts, so shorter texts are covered.
            if (round % 7 == 0)
                s.resize(std::size_t(std::uniform_int_distribution<int>(0, length)(rng)));
            return s;
        };
        RangeTexts range;
        range.length = length;
        range.a = a;
        range.b = mutate(a);
        range.d = round % 2 == 0 ? mutate(a) : mutate(range.b);
        // A random start only shifts the reported site; the statistic does not depend on it.
        const int start = std::uniform_int_distribution<int>(1, 50)(rng);
        const uint64_t seed = 9000 + uint64_t(round);
        const int trials = 25;

        const auto two =
            ReferenceMaxChi::TwoSequences(range.a, range.b, start, length, trials, seed, true);
        const Breakpoint observed = MaxChi::TwoSeqsChi2(range);
        ASSERT_EQ(Bits(observed.best), Bits(two.best));
        ASSERT_EQ(observed.after == 0 ? 0 : start + observed.after - 1, two.site);
        Random random;
        random.Reseed(seed);
        // Trials draw after a reseed, matching the reference, which starts its trials from that
        // seed.
        const int m = MaxChi::DifferingSites(range);
        for (int t = 0; t < trials; ++t)
            ASSERT_EQ(Bits(MaxChi::TrialChiMax(random, length, m)), Bits(two.trialValues[t]))
                << "trial " << t + 1;

        const auto derived =
            ReferenceMaxChi::Derived(range.a, range.b, range.d, start, length, trials, seed, true);
        const Breakpoint observedDerived = MaxChi::DerivedChi2(range);
        ASSERT_EQ(Bits(observedDerived.best), Bits(derived.best))
            << range.a << " | " << range.b << " | " << range.d;
        ASSERT_EQ(observedDerived.after == 0 ? 0 : start + observedDerived.after - 1, derived.site);
        // Reseeded again so that the derived trials start from the same draws as the reference's
        // derived run.
        random.Reseed(seed);
        const auto sites = MaxChi::CountDerivedSites(range);
        for (int t = 0; t < trials; ++t)
            ASSERT_EQ(Bits(MaxChi::TrialChiMaxDerived(random, length, sites)),
                      Bits(derived.trialValues[t]))
                << "trial " << t + 1;
    }
}

TEST(MaxChiAgainstLiteralTest, RealAlleles) {
    const std::string mlst = TAVRIN_MLST_DATA;
    // Skips when the allele data folder is absent.
    if (!std::filesystem::exists(RealAlleles::Folder(mlst)))
        GTEST_SKIP() << MlstDataMissing(RealAlleles::Folder(mlst));
    const auto alleles = RealAlleles::FirstAlleles(RealAlleles::Folder(mlst) + "pgm.fas", "pgm", 6);
    ASSERT_EQ(alleles.size(), 6u);
    const int length = int(alleles[0].size());
    RangeTexts range;
    range.length = length;
    // Alleles 2 and 5 serve as parents and allele 6 as derived, over the whole allele from
    // position 1.
    range.a = alleles[1];
    range.b = alleles[4];
    range.d = alleles[5];
    const auto two = ReferenceMaxChi::TwoSequences(range.a, range.b, 1, length, 30, 4, true);
    EXPECT_EQ(Bits(MaxChi::TwoSeqsChi2(range).best), Bits(two.best));
    Random random;
    random.Reseed(4);
    for (int t = 0; t < 30; ++t)
        ASSERT_EQ(Bits(MaxChi::TrialChiMax(random, length, MaxChi::DifferingSites(range))),
                  Bits(two.trialValues[t]));
    const auto derived =
        ReferenceMaxChi::Derived(range.a, range.b, range.d, 1, length, 30, 4, true);
    EXPECT_EQ(Bits(MaxChi::DerivedChi2(range).best), Bits(derived.best));
    random.Reseed(4);
    for (int t = 0; t < 30; ++t)
        ASSERT_EQ(
            Bits(MaxChi::TrialChiMaxDerived(random, length, MaxChi::CountDerivedSites(range))),
            Bits(derived.trialValues[t]));
}

} // namespace
