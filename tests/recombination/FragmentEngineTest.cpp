/*
 * Checks FragmentEngine, which keeps the fragment sums and maxima of a column arrangement up to
 * date as columns are swapped or shuffled, against full recounts and against the literal test in
 * ReferenceSawyers. An engine is built from a condensed or an uncondensed layout, optionally
 * holding both kinds as measures 0 and 1. Watched lengths are set with WatchLength before Swap,
 * SwapAll or Shuffle, and Sum, Max and ReachesWatchedLength are read after each change. Random
 * arrays, random loci and real alleles feed the comparisons, each run with and without the vector
 * units, and a final test asks the processor itself whether the vector path must be taken.
 */
#include "recombination/FragmentEngine.h"

#include "MlstData.h"
#include "RandomLoci.h"
#include "RealAlleles.h"
#include "ReferenceSawyers.h"
#include "TestData.h"
#include "core/GeneticCode.h"
#include "core/Random.h"
#include "core/TextLines.h"
#include "core/Workspace.h"
#include "recombination/WideFlips.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Sawyers::CondensedArray;
using Sawyers::FragmentEngine;
using Sawyers::FragmentStats;
using Sawyers::UncondensedArray;

// Uniform draw from low to high, both ends included.
int Pick(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// Codes mostly from two bases, so that pairs agree often, with an occasional 0.
uint8_t RandomCode(std::mt19937& rng) {
    // x is 0 with chance 1/20; 1 to 11 give code 1, 12 to 16 give code 2, and 17 to 19 give code 3
    // or 4.
    const int x = Pick(rng, 0, 19);
    return static_cast<uint8_t>(x == 0 ? 0 : x < 12 ? 1 : x < 17 ? 2 : Pick(rng, 3, 4));
}

CondensedArray RandomCondensed(std::mt19937& rng) {
    CondensedArray array;
    // Up to 12 sequences of up to 140 sites; codes are row-major, with sequence k (0-based)
    // starting at k * sites.
    const int n = Pick(rng, 0, 12);
    array.sites = Pick(rng, 0, 140);
    for (int k = 1; k <= n; ++k)
        array.alleles.push_back(Pick(rng, 1, 99));
    for (int i = 0; i < n * array.sites; ++i)
        array.codes.push_back(RandomCode(rng));
    // Mostly a readable first row, so that S usually covers every site.
    for (int s = 0; s < array.sites && n > 0 && Pick(rng, 0, 9) > 0; ++s)
        if (array.codes[std::size_t(s)] == 0)
            array.codes[std::size_t(s)] = 1;
    for (int s = 0; s < array.sites; ++s)
        array.siteClass.push_back(Pick(rng, 0, 4));
    return array;
}

UncondensedArray RandomUncondensed(std::mt19937& rng) {
    UncondensedArray array;
    const int n = Pick(rng, 0, 12);
    // Same shape as the condensed array, but with up to 200 positions, a random share of them
    // silent.
    array.positions = Pick(rng, 0, 200);
    for (int k = 1; k <= n; ++k)
        array.alleles.push_back(Pick(rng, 1, 99));
    for (int i = 0; i < n * array.positions; ++i)
        array.codes.push_back(RandomCode(rng));
    // Each column's first-row zero becomes 1 until a 1-in-10 draw ends the loop, so the first row
    // is usually readable but not always.
    for (int p = 0; p < array.positions && n > 0 && Pick(rng, 0, 9) > 0; ++p)
        if (array.codes[std::size_t(p)] == 0)
            array.codes[std::size_t(p)] = 1;
    // On average silentShare tenths of the positions are silent: 0 gives none and 10 gives every
    // position.
    const int silentShare = Pick(rng, 0, 10);
    // silentPositions holds 1-based positions, while isSilent and positionClass are indexed from
    // 0.
    for (int p = 1; p <= array.positions; ++p) {
        const bool silent = Pick(rng, 0, 9) < silentShare;
        array.isSilent.push_back(silent);
        if (silent)
            array.silentPositions.push_back(p);
        array.positionClass.push_back(Pick(rng, 0, 4));
    }
    return array;
}

// Columns x and y are 1-based and row k starts at codes[k * width]; x equal to y leaves the codes
// unchanged.
void SwapColumns(std::vector<uint8_t>& codes, int n, int width, int x, int y) {
    for (int k = 0; k < n; ++k)
        std::swap(codes[std::size_t(k * width + x - 1)], codes[std::size_t(k * width + y - 1)]);
}

// The condensed array of an uncondensed one's silent columns: what the condensed kind sees of
// the same alleles.
CondensedArray SilentColumns(const UncondensedArray& array) {
    // Copies each silent position's code row by row, so column i of the result is position
    // silentPositions[i - 1] of the input, carrying that position's class.
    CondensedArray condensed;
    condensed.alleles = array.alleles;
    condensed.sites = array.SilentCount();
    for (int k = 1; k <= array.Sequences(); ++k)
        for (const int q : array.silentPositions)
            condensed.codes.push_back(static_cast<uint8_t>(array.Code(k, q)));
    for (const int q : array.silentPositions)
        condensed.siteClass.push_back(array.positionClass[std::size_t(q - 1)]);
    return condensed;
}

// Any swap of two columns, not only the shuffles' swaps: the engine's sum and longest fragment
// equal the plain recount of the swapped array after every swap. Patterns of one, two and more
// words; positions and sites, alone and counted together by one engine.
TEST(FragmentEngine, SwapsAgreeWithRecountedArrays) {
    // Fixed seed: every run draws the same 400 arrays and the same swaps.
    std::mt19937 rng(7);
    int together = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        CondensedArray condensed = RandomCondensed(rng);
        const int sites = condensed.SiteCount();
        FragmentEngine c(Sawyers::CondensedLayout(condensed));
        UncondensedArray uncondensed = RandomUncondensed(rng);
        const int length = uncondensed.Length();
        const int silent = uncondensed.SilentCount();
        FragmentEngine u(Sawyers::UncondensedLayout(uncondensed));
        CondensedArray silentColumns = SilentColumns(uncondensed);
        // joint holds when a condensed layout built from the silent columns matches the
        // uncondensed layout's columns; only then is engine j compared.
        const bool joint = Sawyers::SameColumns(Sawyers::CondensedLayout(silentColumns),
                                                Sawyers::UncondensedLayout(uncondensed));
        together += joint ? 1 : 0;
        // Engine j counts the uncondensed layout as measure 0 and its silent columns as measure 1.
        FragmentEngine j(Sawyers::UncondensedLayout(uncondensed), true);
        // Every other round one pattern at a time, where the processor would flip eight at once.
        if (round % 2 == 1)
            for (FragmentEngine* engine : {&c, &u, &j})
                engine->UseVectorUnits(false);
        // The same threshold is watched on c, on u and on both measures of j.
        const int threshold = Pick(rng, 0, 8);
        c.WatchLength(threshold);
        u.WatchLength(threshold);
        j.WatchLength(threshold, 0);
        j.WatchLength(threshold, 1);
        // The checks come before the swaps, so step 0 tests the freshly built engines and each
        // later step tests the swaps of the step before.
        for (int step = 0; step < 30; ++step) {
            // Recounted from scratch on the current codes, which already carry every swap so far.
            const FragmentStats cs = Sawyers::CondensedFragStats(condensed, sites, "x", false);
            ASSERT_EQ(c.Sum(), cs.sum);
            ASSERT_EQ(c.Max(), cs.max);
            ASSERT_EQ(c.ReachesWatchedLength(), cs.max >= threshold);
            const FragmentStats us = Sawyers::UncondensedFragStats(uncondensed, length, "x", false);
            ASSERT_EQ(u.Sum(), us.sum);
            ASSERT_EQ(u.Max(), us.max);
            ASSERT_EQ(u.ReachesWatchedLength(), us.max >= threshold);
            if (joint) {
                const FragmentStats ss =
                    Sawyers::CondensedFragStats(silentColumns, silent, "x", false);
                // Measure 0 must agree with the uncondensed recount and measure 1 with the recount
                // of the silent columns; Max(0) is not compared here.
                ASSERT_EQ(j.Sum(0), us.sum);
                ASSERT_EQ(j.ReachesWatchedLength(0), us.max >= threshold);
                ASSERT_EQ(j.Sum(1), ss.sum);
                ASSERT_EQ(j.Max(1), ss.max);
                ASSERT_EQ(j.ReachesWatchedLength(1), ss.max >= threshold);
            }
            // Every other step a batch of swaps, settled at once, most of them with one of the
            // first three columns (as a trial's swaps with the first column of a class): columns
            // that move twice or come back within a batch count where they end.
            const int batch = step % 2 == 0 ? 1 : Pick(rng, 2, 6);
            if (sites > 0) {
                std::vector<std::pair<int, int>> swaps;
                for (int b = 0; b < batch; ++b) {
                    const int x = Pick(rng, 1, sites);
                    // In a batch the second column is drawn from the first three, or from fewer
                    // when there are fewer columns.
                    const int y = Pick(rng, 1, batch == 1 ? sites : std::min(sites, 3));
                    swaps.emplace_back(x, y);
                    // The array is swapped pair by pair in order, so the recount sees the
                    // arrangement the whole batch ends in.
                    SwapColumns(condensed.codes, condensed.Sequences(), condensed.sites, x, y);
                }
                if (batch == 1)
                    c.Swap(swaps[0].first, swaps[0].second);
                else
                    c.SwapAll(swaps);
            }
            if (silent > 0) {
                std::vector<std::pair<int, int>> swaps;
                for (int b = 0; b < batch; ++b) {
                    // x and y index the silent columns from 1; the engines take these indices,
                    // while the full array swaps the positions they stand for.
                    const int x = Pick(rng, 1, silent);
                    const int y = Pick(rng, 1, batch == 1 ? silent : std::min(silent, 3));
                    swaps.emplace_back(x, y);
                    SwapColumns(uncondensed.codes, uncondensed.Sequences(), uncondensed.positions,
                                uncondensed.silentPositions[std::size_t(x - 1)],
                                uncondensed.silentPositions[std::size_t(y - 1)]);
                    // silentColumns is swapped alongside, so it stays the condensed view of the
                    // uncondensed array's silent positions.
                    SwapColumns(silentColumns.codes, silentColumns.Sequences(), silentColumns.sites,
                                x, y);
                }
                if (batch == 1) {
                    u.Swap(swaps[0].first, swaps[0].second);
                    j.Swap(swaps[0].first, swaps[0].second);
                } else {
                    u.SwapAll(swaps);
                    j.SwapAll(swaps);
                }
            }
        }
    }
    // At least 51 of the 400 rounds must give a joint layout, so the joint checks actually run.
    EXPECT_GT(together, 50);
}

TEST(FragmentEngine, ArrangementFollowsTheSwaps) {
    CondensedArray array;
    array.alleles = {1, 2};
    array.sites = 4;
    // Two sequences of four sites, stored row by row: the first is all 1 and the second alternates
    // 1 and 2.
    array.codes = {1, 1, 1, 1, 1, 2, 1, 2};
    array.siteClass = {1, 2, 1, 2};
    FragmentEngine engine(Sawyers::CondensedLayout(array));
    // The start order sums to 2. Swapping columns 2 and 3 gives arrangement 1 3 2 4 and sum 4, and
    // swapping them back, after a no-op Swap(3, 3), restores both the arrangement and the sum.
    EXPECT_EQ(engine.Sum(), 1 + 1);
    engine.Swap(2, 3);
    EXPECT_EQ(engine.Arrangement(), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(engine.Sum(), 4);
    engine.Swap(3, 3);
    engine.Swap(3, 2);
    EXPECT_EQ(engine.Arrangement(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(engine.Sum(), 2);
}

// ---- Against the literal test ----------------------------------------------------------------

GeneticCodeTable ShippedCode() {
    // Parses the shipped genetic code; an empty string from ParseCodonTable means it found no
    // error.
    std::string text;
    ReadWholeFile(GeneticCodeSource(), text);
    GeneticCodeTable table;
    EXPECT_EQ(CodonUsage::ParseCodonTable(text, table), "");
    return table;
}

// One series on the engine, trial by trial against the literal test's statistics.
void CompareSeries(FragmentEngine engine, const FragmentStats& real,
                   const ReferenceSawyers::KindOutcome& expected, uint64_t seed, int trials,
                   bool vectorUnits) {
    // Set before the copy below, so the counted engine takes the same path.
    engine.UseVectorUnits(vectorUnits);
    // The real statistics must first match the literal test's, and then the freshly built engine
    // must agree with them.
    ASSERT_EQ(real.sum, expected.sum);
    ASSERT_EQ(real.max, expected.max);
    ASSERT_EQ(real.top, expected.top);
    ASSERT_EQ(engine.Sum(), real.sum);
    ASSERT_EQ(engine.Max(), real.max);
    // Copied before any watch or shuffle, so RunTrials starts from the real arrangement.
    FragmentEngine counted = engine;
    Random random;
    random.Reseed(seed);
    // Watching the real maximum makes ReachesWatchedLength tell whether a trial's maximum reaches
    // it.
    engine.WatchLength(real.max);
    for (int t = 1; t <= trials; ++t) {
        SCOPED_TRACE(t);
        engine.Shuffle(random);
        ASSERT_EQ(engine.Sum(), expected.trialSums[std::size_t(t - 1)]);
        ASSERT_EQ(engine.ReachesWatchedLength(),
                  expected.trialMaxima[std::size_t(t - 1)] >= real.max);
        // Max is checked only on every fifth trial; the sum and the watched length are checked on
        // every trial.
        if (t % 5 == 0) {
            ASSERT_EQ(engine.Max(), expected.trialMaxima[std::size_t(t - 1)]);
        }
    }
    // Reseeded so that RunTrials draws the same shuffles as the loop above; its sum and max counts
    // must then match the literal test's.
    random.Reseed(seed);
    const auto counts = Sawyers::RunTrials(counted, {real}, random, trials);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].sum, expected.sumReached);
    EXPECT_EQ(counts[0].max, expected.maxReached);
}

// Both kinds in one engine: the uncondensed fragments in positions (measure 0) and the condensed
// ones in columns (measure 1), trial by trial against the two literal series.
void CompareJointSeries(const Sawyers::FragmentLayout& uncondensed,
                        const FragmentStats& realUncondensed, const FragmentStats& realCondensed,
                        const ReferenceSawyers::LocusOutcome& expected, uint64_t seed, int trials,
                        bool vectorUnits) {
    // The uncondensed layout with true gives two measures: positions as measure 0 and silent
    // columns as measure 1.
    FragmentEngine engine(uncondensed, true);
    engine.UseVectorUnits(vectorUnits);
    ASSERT_EQ(engine.Sum(0), realUncondensed.sum);
    ASSERT_EQ(engine.Max(0), realUncondensed.max);
    ASSERT_EQ(engine.Sum(1), realCondensed.sum);
    ASSERT_EQ(engine.Max(1), realCondensed.max);
    FragmentEngine counted = engine;
    Random random;
    random.Reseed(seed);
    engine.WatchLength(realUncondensed.max, 0);
    engine.WatchLength(realCondensed.max, 1);
    for (int t = 1; t <= trials; ++t) {
        SCOPED_TRACE(t);
        engine.Shuffle(random);
        const auto i = std::size_t(t - 1);
        ASSERT_EQ(engine.Sum(0), expected.uncondensed.trialSums[i]);
        ASSERT_EQ(engine.Sum(1), expected.condensed.trialSums[i]);
        ASSERT_EQ(engine.ReachesWatchedLength(0),
                  expected.uncondensed.trialMaxima[i] >= realUncondensed.max);
        ASSERT_EQ(engine.ReachesWatchedLength(1),
                  expected.condensed.trialMaxima[i] >= realCondensed.max);
        if (t % 5 == 0) {
            ASSERT_EQ(engine.Max(0), expected.uncondensed.trialMaxima[i]);
            ASSERT_EQ(engine.Max(1), expected.condensed.trialMaxima[i]);
        }
    }
    random.Reseed(seed);
    // One FragmentStats per measure, in measure order, gives one TrialCounts each.
    const auto counts =
        Sawyers::RunTrials(counted, {realUncondensed, realCondensed}, random, trials);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], (Sawyers::TrialCounts{expected.uncondensed.sumReached,
                                               expected.uncondensed.maxReached}));
    EXPECT_EQ(counts[1],
              (Sawyers::TrialCounts{expected.condensed.sumReached, expected.condensed.maxReached}));
}

// Counts loci where both kinds fit in one engine. CompareDataSet adds to it, RealLoci resets it
// for each pass, and RandomDataSets lets it build up over all its rounds.
int jointLoci = 0;

// Every locus of a prepared data set, both kinds, against the literal test; with the vector
// units where the processor has them, or one pattern at a time.
void CompareDataSet(const Workspace& ws, uint64_t seed, int trials, bool vectorUnits) {
    // One true flag per locus, sized NumLoci + 1 so that 1-based locus numbers index it.
    const std::vector<bool> all(std::size_t(ws.NumLoci) + 1, true);
    const auto expected = ReferenceSawyers::Run(ws, all, trials, true, true, seed, true);
    // A second run with no trials, whose condensed site count and classes are compared below.
    const auto condensedOnly = ReferenceSawyers::Run(ws, all, 0, true, false, seed);
    ASSERT_EQ(expected.size(), std::size_t(ws.NumLoci));
    for (int l = 1; l <= ws.NumLoci; ++l) {
        SCOPED_TRACE(ws.LocusNames(l));
        const auto& out = expected[std::size_t(l - 1)];
        const std::string& name = ws.LocusNames(l);

        const CondensedArray condensed = Sawyers::CondensedLocusArray(ws, l);
        const int sites = condensed.SiteCount();
        Sawyers::ClassCounts condensedClasses;
        // Tallies the class of every condensed site, which must equal the second run's counts.
        for (int s = 1; s <= sites; ++s)
            condensedClasses.Add(condensed.siteClass[std::size_t(s - 1)]);
        EXPECT_EQ(sites, condensedOnly[std::size_t(l - 1)].silentSites);
        EXPECT_EQ(condensedClasses, condensedOnly[std::size_t(l - 1)].classes);
        {
            SCOPED_TRACE("condensed");
            CompareSeries(FragmentEngine(Sawyers::CondensedLayout(condensed)),
                          Sawyers::CondensedFragStats(condensed, sites, name, true), out.condensed,
                          seed, trials, vectorUnits);
        }

        const UncondensedArray uncondensed = Sawyers::UncondensedLocusArray(ws, l);
        Sawyers::ClassCounts classes;
        // Only silent positions add to the class counts, which are compared with the trial run's
        // outcome.
        for (const int q : uncondensed.silentPositions)
            classes.Add(uncondensed.positionClass[std::size_t(q - 1)]);
        EXPECT_EQ(uncondensed.SilentCount(), out.silentSites);
        EXPECT_EQ(classes, out.classes);
        const FragmentStats realUncondensed =
            Sawyers::UncondensedFragStats(uncondensed, uncondensed.Length(), name, true);
        {
            SCOPED_TRACE("uncondensed");
            CompareSeries(FragmentEngine(Sawyers::UncondensedLayout(uncondensed)), realUncondensed,
                          out.uncondensed, seed, trials, vectorUnits);
        }
        const auto condensedLayout = Sawyers::CondensedLayout(condensed);
        const auto uncondensedLayout = Sawyers::UncondensedLayout(uncondensed);
        // The joint engine runs only where the condensed and uncondensed layouts share their
        // columns.
        if (Sawyers::SameColumns(condensedLayout, uncondensedLayout)) {
            SCOPED_TRACE("both kinds in one engine");
            ++jointLoci;
            CompareJointSeries(uncondensedLayout, realUncondensed,
                               Sawyers::CondensedFragStats(condensed, sites, name, false), out,
                               seed, trials, vectorUnits);
        }
    }
}

TEST(SawyersAgainstLiteralTest, RandomDataSets) {
    const GeneticCodeTable code = ShippedCode();
    std::mt19937 rng(2024);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        Workspace ws;
        RandomLociShape shape;
        // Every third round adds odd characters to the random loci.
        shape.oddCharacters = round % 3 == 2;
        MakeRandomLoci(ws, code, shape, rng);
        ws.GeneticCode = code;
        Summary::CalcAlleleFreq(ws);
        // Each round gets its own seed and 25 trials, and the vector units alternate between
        // rounds.
        CompareDataSet(ws, 1000 + uint64_t(round), 25, round % 2 == 0);
        // Stops at the first failing round, so one broken data set does not repeat its failures
        // through the remaining rounds.
        if (HasFailure())
            return;
    }
    EXPECT_GT(jointLoci, 100); // most random loci have the same columns in both kinds
}

TEST(SawyersAgainstLiteralTest, RealLoci) {
    const std::string mlst = TAVRIN_MLST_DATA;
    // Skips when the folder of real alleles is absent.
    if (!std::filesystem::exists(RealAlleles::Folder(mlst)))
        GTEST_SKIP() << MlstDataMissing(RealAlleles::Folder(mlst));
    Workspace ws;
    ASSERT_TRUE(RealAlleles::Load(ws, mlst, 20));
    ws.GeneticCode = ShippedCode();
    Summary::CalcAlleleFreq(ws);
    // Both paths run on the same loci; jointLoci is reset so that each pass must find seven joint
    // loci on its own.
    for (const bool vectorUnits : {true, false}) {
        SCOPED_TRACE(vectorUnits ? "vector units" : "one pattern at a time");
        jointLoci = 0;
        CompareDataSet(ws, 77, 60, vectorUnits);
        EXPECT_EQ(jointLoci, 7);
    }
}

// ---- The vector units --------------------------------------------------------------------------

// Asked of the processor here, not of the engine, so that a build that left the vector code out
// cannot pass for a processor without the units.
bool ProcessorHasWideUnits() {
#if defined(__x86_64__) && defined(__GNUC__)
    // Fills in the processor data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
#else
    return false;
#endif
}

// Where the processor has the units, the engines that Sawyer's trials build (both kinds in one,
// and each kind alone) flip patterns of one or two words on them, and their trials give the sums
// of the plain flips. Every other test of the engine passes either way, so without this one the
// trials could lose their vector path unnoticed.
TEST(FragmentEngine, TrialsUseTheVectorUnitsWhereTheProcessorHasThem) {
    if (!ProcessorHasWideUnits())
        GTEST_SKIP() << "this processor lacks the 512-bit vector units (AVX-512 F, CD, DQ, BW): "
                        "the vector path of Sawyer's trials is not tested on it";
    // Where the processor has the units, the library must report them as available too.
    EXPECT_TRUE(Sawyers::WideFlips::Available());
    const GeneticCodeTable code = ShippedCode();
    std::mt19937 rng(31);
    Workspace ws;
    MakeRandomLoci(ws, code, RandomLociShape{}, rng);
    ws.GeneticCode = code;
    Summary::CalcAlleleFreq(ws);
    int engines = 0;
    for (int l = 1; l <= ws.NumLoci; ++l) {
        SCOPED_TRACE(ws.LocusNames(l));
        const auto condensed = Sawyers::CondensedLayout(Sawyers::CondensedLocusArray(ws, l));
        const auto uncondensed = Sawyers::UncondensedLayout(Sawyers::UncondensedLocusArray(ws, l));
        // Patterns of at most two words: 128 slots, two of them the ends.
        ASSERT_LE(std::max(condensed.Columns(), uncondensed.Columns()), 126);
        // The three engines built for each locus: both kinds together, condensed alone, and
        // uncondensed alone.
        const std::vector<FragmentEngine> built = {FragmentEngine(uncondensed, true),
                                                   FragmentEngine(condensed),
                                                   FragmentEngine(uncondensed)};
        for (const FragmentEngine& engine : built) {
            // Each built engine must default to the vector path.
            EXPECT_TRUE(engine.UsesVectorUnits());
            // The two copies shuffle identically under equal seeds, so any difference in their
            // sums comes from the flip path.
            FragmentEngine wide = engine;
            FragmentEngine plain = engine;
            plain.UseVectorUnits(false);
            ASSERT_FALSE(plain.UsesVectorUnits());
            Random a;
            Random b;
            a.Reseed(5);
            b.Reseed(5);
            for (int t = 0; t < 20; ++t) {
                wide.Shuffle(a);
                plain.Shuffle(b);
                for (int m = 0; m < engine.Measures(); ++m)
                    ASSERT_EQ(wide.Sum(m), plain.Sum(m));
            }
            ++engines;
        }
    }
    // Every locus must have produced all three engines.
    EXPECT_EQ(engines, 3 * ws.NumLoci);
}

} // namespace
