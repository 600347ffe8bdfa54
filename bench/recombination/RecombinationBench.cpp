// Sawyer's runs test on seven loci of 50 real alleles each, both fragment kinds, and the maximum
// chi-squared test over 450 positions of two real alleles; each beside the literal loops it is
// held against in the tests, with the same seed, and with the P values of both compared.

#include "QuietFrontend.h"
#include "RealAlleles.h"
#include "ReferenceMaxChi.h"
#include "ReferenceSawyers.h"
#include "core/Launch.h"
#include "core/Random.h"
#include "core/Session.h"
#include "input/ORFs.h"
#include "recombination/FragmentEngine.h"
#include "recombination/MaxChi.h"
#include "recombination/Sawyers.h"
#include "recombination/SawyersArrays.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kSeed = 12345;
constexpr int kAllelesPerLocus = 50;

// A session in a fresh folder with the genetic code file, the real alleles, their reading frames
// stored for the species, and the test's preparation done.
struct AlleleSession {
    AlleleSession() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        folder = pattern + "/";
        std::filesystem::copy_file(std::string(TAVRIN_BIN_DIR) + "/" + kGeneticCodeFileName,
                                   folder + kGeneticCodeFileName);
        session = std::make_unique<Session>(ui, folder, folder);
        session->ws.CurrentSpecies = "Neisseria";
        session->seeding = {true, kSeed};
        if (!RealAlleles::Load(session->ws, TAVRIN_MLST_DATA, kAllelesPerLocus))
            return;
        ORFs::SetOrfIni(session->ws);
        ready = Sawyers::PrepareSawyers(*session);
    }
    ~AlleleSession() {
        session.reset();
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }

    QuietFrontend ui;
    std::string folder;
    std::unique_ptr<Session> session;
    bool ready = false;
};

AlleleSession& Alleles() {
    static AlleleSession alleles;
    return alleles;
}

bool Ready(benchmark::State& state) {
    if (Alleles().ready)
        return true;
    state.SkipWithError("no MLST data or setup failed");
    return false;
}

// The trial counts of every locus and kind as the analysis computes them: sum and longest
// fragment, condensed then uncondensed (both in one pass, as the analysis does with one seed).
std::vector<int> FastCounts(const Workspace& ws, int trials) {
    std::vector<int> counts;
    for (int l = 1; l <= ws.NumLoci; ++l) {
        const auto c = Sawyers::CondensedLocusArray(ws, l);
        const auto u = Sawyers::UncondensedLocusArray(ws, l);
        const auto cl = Sawyers::CondensedLayout(c);
        const auto ul = Sawyers::UncondensedLayout(u);
        const auto cs = Sawyers::CondensedFragStats(c, c.SiteCount(), "", false);
        const auto us = Sawyers::UncondensedFragStats(u, u.Length(), "", false);
        Random random;
        random.Reseed(kSeed);
        if (Sawyers::SameColumns(cl, ul)) {
            Sawyers::FragmentEngine engine(ul, true);
            const auto both = Sawyers::RunTrials(engine, {us, cs}, random, trials);
            counts.insert(counts.end(), {both[1].sum, both[1].max, both[0].sum, both[0].max});
            continue;
        }
        Sawyers::FragmentEngine ce(cl);
        const auto cc = Sawyers::RunTrials(ce, {cs}, random, trials)[0];
        random.Reseed(kSeed);
        Sawyers::FragmentEngine ue(ul);
        const auto uc = Sawyers::RunTrials(ue, {us}, random, trials)[0];
        counts.insert(counts.end(), {cc.sum, cc.max, uc.sum, uc.max});
    }
    return counts;
}

std::vector<int> BaselineCounts(const Workspace& ws, int trials) {
    std::vector<int> counts;
    const std::vector<bool> all(std::size_t(ws.NumLoci) + 1, true);
    for (const auto& out : ReferenceSawyers::Run(ws, all, trials, true, true, kSeed))
        counts.insert(counts.end(), {out.condensed.sumReached, out.condensed.maxReached,
                                     out.uncondensed.sumReached, out.uncondensed.maxReached});
    return counts;
}

// The whole command, report included, on every locus with both kinds.
void BM_SawyersTest(benchmark::State& state) {
    if (!Ready(state))
        return;
    Session& session = *Alleles().session;
    Sawyers::SawyersOptions options;
    options.trials = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!Sawyers::PerformSawyersTest(session, options))
            state.SkipWithError("test refused");
        state.PauseTiming();
        session.report.Clear();
        state.ResumeTiming();
    }
}
// Process CPU time: the loci's series run on every core.
BENCHMARK(BM_SawyersTest)
    ->Arg(1000)
    ->Arg(10000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The literal loops, and a check that they give the analysis' counts.
void BM_SawyersBaseline(benchmark::State& state) {
    if (!Ready(state))
        return;
    const Workspace& ws = Alleles().session->ws;
    const int trials = static_cast<int>(state.range(0));
    std::vector<int> counts;
    for (auto _ : state)
        counts = BaselineCounts(ws, trials);
    if (counts != FastCounts(ws, trials))
        state.SkipWithError("the baseline's P values differ from the analysis'");
}
// 10000 trials take the literal loops about a minute: run them with
// --benchmark_filter=BM_SawyersBaseline/10000.
BENCHMARK(BM_SawyersBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The trials alone, 10,000 on every locus and both kinds, with the patterns flipped on the
// processor's vector units where it has them (1) or one at a time (0): the same counts, and what
// a processor without the vector units makes of them.
void BM_SawyersTrials(benchmark::State& state) {
    if (!Ready(state))
        return;
    const Workspace& ws = Alleles().session->ws;
    struct Series {
        Sawyers::FragmentEngine engine;
        std::vector<Sawyers::FragmentStats> real;
    };
    std::vector<Series> series;
    for (int l = 1; l <= ws.NumLoci; ++l) {
        const auto c = Sawyers::CondensedLocusArray(ws, l);
        const auto u = Sawyers::UncondensedLocusArray(ws, l);
        const auto cl = Sawyers::CondensedLayout(c);
        const auto ul = Sawyers::UncondensedLayout(u);
        const auto cs = Sawyers::CondensedFragStats(c, c.SiteCount(), "", false);
        const auto us = Sawyers::UncondensedFragStats(u, u.Length(), "", false);
        if (Sawyers::SameColumns(cl, ul)) {
            series.push_back({Sawyers::FragmentEngine(ul, true), {us, cs}});
        } else {
            series.push_back({Sawyers::FragmentEngine(cl), {cs}});
            series.push_back({Sawyers::FragmentEngine(ul), {us}});
        }
    }
    for (Series& one : series)
        one.engine.UseVectorUnits(state.range(0) == 1);
    std::vector<int> counts;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Series> fresh = series;
        counts.clear();
        state.ResumeTiming();
        for (Series& one : fresh) {
            Random random;
            random.Reseed(kSeed);
            for (const auto& c : Sawyers::RunTrials(one.engine, one.real, random, 10000))
                counts.insert(counts.end(), {c.sum, c.max});
        }
    }
    benchmark::DoNotOptimize(counts);
}
BENCHMARK(BM_SawyersTrials)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// ---- Maximum chi-squared -----------------------------------------------------------------------

// Locus pgm (450 nucleotides): alleles 1 and 2, and 3 as the derived one.
MaxChi::MaxChiOptions MaxChiChoice(bool derived, int trials) {
    MaxChi::MaxChiOptions options;
    options.locus = "pgm";
    options.test = derived ? MaxChi::Test::Derived : MaxChi::Test::TwoSequences;
    options.a = 1;
    options.b = 2;
    options.d = 3;
    options.trials = trials;
    return options;
}

// The whole command, report included.
void BM_MaxChiTest(benchmark::State& state) {
    if (!Ready(state))
        return;
    Session& session = *Alleles().session;
    const auto options = MaxChiChoice(state.range(0) == 1, 10000);
    for (auto _ : state) {
        if (!MaxChi::Run(session, options))
            state.SkipWithError("test refused");
        state.PauseTiming();
        session.report.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MaxChiTest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The literal loops with the same seed (fewer trials: each recounts every breakpoint), and a
// check that the analysis' trials give the same values.
void BM_MaxChiBaseline(benchmark::State& state) {
    if (!Ready(state))
        return;
    const Workspace& ws = Alleles().session->ws;
    const int l = 7;
    const bool derived = state.range(0) == 1;
    const int trials = static_cast<int>(state.range(1));
    MaxChi::RangeTexts range;
    range.a = ws.Seq(l, 1);
    range.b = ws.Seq(l, 2);
    range.d = ws.Seq(l, 3);
    range.length = ws.LocusSeqLength(l);
    ReferenceMaxChi::Outcome outcome;
    for (auto _ : state)
        outcome = derived ? ReferenceMaxChi::Derived(range.a, range.b, range.d, 1, range.length,
                                                     trials, kSeed, true)
                          : ReferenceMaxChi::TwoSequences(range.a, range.b, 1, range.length, trials,
                                                          kSeed, true);
    Random random;
    random.Reseed(kSeed);
    for (int t = 0; t < trials; ++t) {
        const float value =
            derived
                ? MaxChi::TrialChiMaxDerived(random, range.length, MaxChi::CountDerivedSites(range))
                : MaxChi::TrialChiMax(random, range.length, MaxChi::DifferingSites(range));
        if (value != outcome.trialValues[std::size_t(t)]) {
            state.SkipWithError("the baseline's trials differ from the analysis'");
            return;
        }
    }
}
BENCHMARK(BM_MaxChiBaseline)
    ->Args({0, 1000})
    ->Args({1, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
