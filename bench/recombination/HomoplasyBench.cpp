// One tree search (200 iterations) and the whole second pass of one locus of 100 alleles and 60
// informative sites, the fast search against the literal loops on the same seed; and the whole
// test (both passes) on real Neisseria loci.

#include "BenchScheme.h"
#include "HomoplasyTestData.h"
#include "QuietFrontend.h"
#include "ReferenceHomoplasy.h"
#include "core/Launch.h"
#include "core/Random.h"
#include "core/Session.h"
#include "recombination/ExphMod.h"
#include "recombination/Homoplasy.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

constexpr uint64_t kSeed = 12345;

ExphMod::CharacterMatrix Locus(long alleles, long sites) {
    return RandomMatrix(2024, alleles, sites, 0.02f, 0.25f);
}

void BM_TreeSearch(benchmark::State& state) {
    const auto m = Locus(state.range(0), state.range(1));
    for (auto _ : state) {
        Random r;
        r.Reseed(kSeed);
        benchmark::DoNotOptimize(ExphMod::Tree(m, r));
    }
}
BENCHMARK(BM_TreeSearch)->Args({100, 60})->Args({300, 100})->Unit(benchmark::kMillisecond);

void BM_TreeSearchLiteral(benchmark::State& state) {
    const auto m = Locus(state.range(0), state.range(1));
    for (auto _ : state) {
        Random r;
        r.Reseed(kSeed);
        benchmark::DoNotOptimize(reference::Tree(m, r, ExphMod::kIterations));
    }
}
BENCHMARK(BM_TreeSearchLiteral)->Args({100, 60})->Unit(benchmark::kMillisecond)->Iterations(1);

// What the second pass does for one locus: the search, the simulation, ten shuffled searches.
template <class TreeFn, class ShuffleFn>
long SecondPassOfLocus(const ExphMod::CharacterMatrix& m, long se, long variable, TreeFn tree,
                       ShuffleFn shuffle) {
    Random r;
    r.Reseed(kSeed);
    const long h = tree(m, r) - m.chars;
    long sum = ExphMod::ph(se, variable, h, r).cases;
    for (int t = 0; t < ExphMod::kShuffledMatrices; ++t)
        sum += tree(shuffle(m, r), r);
    return sum;
}

void BM_SecondPassLocus(benchmark::State& state) {
    const auto m = Locus(100, 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(SecondPassOfLocus(
            m, 90, 80, [](const auto& x, Random& r) { return ExphMod::Tree(x, r); },
            [](const auto& x, Random& r) { return ExphMod::Fillsh(x, r); }));
}
BENCHMARK(BM_SecondPassLocus)->Unit(benchmark::kMillisecond);

void BM_SecondPassLocusLiteral(benchmark::State& state) {
    const auto m = Locus(100, 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(SecondPassOfLocus(
            m, 90, 80,
            [](const auto& x, Random& r) { return reference::Tree(x, r, ExphMod::kIterations); },
            [](const auto& x, Random& r) { return reference::Fillsh(x, r); }));
}
BENCHMARK(BM_SecondPassLocusLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole test as the batch runs it on a real isolate table: first pass, then the second pass
// on every locus with ten or more informative sites at Se = S.
void BM_HomoplasyRealIsolates(benchmark::State& state, const char* table) {
    const std::string scheme = std::string(TAVRIN_MLST_DATA) + "/neisseria/";
    if (!std::filesystem::exists(scheme)) {
        state.SkipWithError("no MLST data");
        return;
    }
    QuietFrontend ui;
    const std::string folder = BenchFolder();
    if (folder.empty())
        return;
    {
        Session session(ui, folder, folder);
        if (!LoadSchemeForBench(session, ui, scheme, scheme + table)) {
            state.SkipWithError("setup failed");
        } else {
            session.seeding.fixed = true;
            session.seeding.seed = kSeed;
            for (auto _ : state) {
                if (!Homoplasy::RunWithSettingKeys(session, {{"se", "1.00"}}))
                    state.SkipWithError("analysis refused");
                state.PauseTiming();
                session.report.Clear();
                state.ResumeTiming();
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK_CAPTURE(BM_HomoplasyRealIsolates, small, "isolates_small.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// One isolate per ST: every allele of the scheme's STs, over a thousand per locus.
BENCHMARK_CAPTURE(BM_HomoplasyRealIsolates, all_sts, "isolates_all_sts.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
